/*
 * Saves the range boxes of the compound window under a name and fills them again from a stored
 * row. Both directions take the control names from CompoundPanelFields::map() and look each one up
 * in the window, passing over a name that is no line edit there. The constructor connects the two
 * buttons it finds, so the window must have built them before it creates this object.
 */
#include "compound/CompoundSettingsCommands.h"

#include "board/SavedSelections.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "data/CompoundPanelFields.h"
#include "data/DisplayFormats.h"
#include "platform/Dialogs.h"
#include "workbench/SavedSettings.h"
#include "workbench/SettingsCommands.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/filters/PanelValues.h"

#include <QAbstractButton>
#include <QLineEdit>

CompoundSettingsCommands::CompoundSettingsCommands(CompoundWorkbenchWindow *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("CompoundSettingsCommands"));
    for (const auto &[name, command] : {std::pair{QStringLiteral("Command7"), &CompoundSettingsCommands::saveSetting},
                                        std::pair{QStringLiteral("Command6"), &CompoundSettingsCommands::loadSetting}}) {
        auto *button = qobject_cast<QAbstractButton *>(m_window->control(name));
        if (!button)
            continue;
        WorkbenchCommands::enable(button);
        // The init-capture copies the member pointer, because the loop's pair is gone by the time
        // a click arrives.
        connect(button, &QAbstractButton::clicked, this, [this, command = command] { (this->*command)(); });
    }
}

PanelValues CompoundSettingsCommands::boxValues() const
{
    PanelValues values;
    for (const PanelField &field : CompoundPanelFields::map().setting())
        if (const auto *box = qobject_cast<QLineEdit *>(m_window->control(field.control)))
            values.setText(field.control, box->text());
    return values;
}

bool CompoundSettingsCommands::saveSetting()
{
    if (m_window->isBusy())
        return false;
    // The proposal is only the dialog's starting text; the row is stored under what the user
    // confirms.
    const QString proposal = SavedSelections::stampedName(SettingsCommands::SavePrefix, DisplayFormats::now());
    const std::optional<QString> name =
        Dialogs::instance().input(m_window, SettingsCommands::SavePrompt, SettingsCommands::SaveTitle, proposal);
    // A row without a name could not be chosen again: nothing is stored.
    if (!name || name->isEmpty())
        return false;
    SavedSettings settings(m_window->database().connection(), CompoundPanelFields::map());
    return SettingsCommands::store(m_window, settings, *name, boxValues());
}

bool CompoundSettingsCommands::loadSetting()
{
    if (m_window->isBusy())
        return false;
    SavedSettings settings(m_window->database().connection(), CompoundPanelFields::map());
    // FilterSettingsBrowser of filnum.mdb, listing the compound rows only: a full-ticket
    // row keeps other ranges in the same columns.
    const std::optional<StoredSetting> stored =
        SettingsCommands::chooseRow(m_window, settings, QStringLiteral("frmFind"));
    if (!stored)
        return false;
    // Boxes the row has no assignment for keep their text. setText sends no key press, so the
    // window's key filter does not see the restored values.
    for (const SettingLoad::Assignment &assignment : settings.loadOf(*stored, false).assignments)
        if (auto *box = qobject_cast<QLineEdit *>(m_window->control(assignment.control)))
            box->setText(assignment.value.toString());
    return true;
}
