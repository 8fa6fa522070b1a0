/*
 * Connects two buttons of a workbench window to the saving and loading of its filter settings.
 * Saving asks for a name and has SavedSettings append the panel's values as a row. Loading lets
 * the player choose a row, reads it, turns it into a SettingLoad and passes that to apply(), which
 * writes the controls. Each click builds its own SavedSettings on the window's connection, and a
 * busy window ignores the click. A DatabaseError from save() or read() becomes a message and a
 * false or empty result.
 */
#include "workbench/SettingsCommands.h"

#include "board/SavedSelections.h"
#include "data/DisplayFormats.h"
#include "data/PanelFields.h"
#include "platform/Dialogs.h"
#include "workbench/FilterPanel.h"
#include "workbench/SavedSettings.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/FilterSettingsBrowser.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

// The window is the QObject parent and so owns this object. Its buttons are looked up here once,
// so they must exist before the construction.
SettingsCommands::SettingsCommands(WorkbenchWindow *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("SettingsCommands"));
    connectCommand(QStringLiteral("Command7"), &SettingsCommands::saveSetting);
    connectCommand(QStringLiteral("Command6"), &SettingsCommands::loadSetting);
}

void SettingsCommands::connectCommand(const QString &name, bool (SettingsCommands::*command)())
{
    // A window without a button of this name, or with another kind of control there, simply goes
    // without the command.
    auto *button = qobject_cast<QAbstractButton *>(m_window->control(name));
    if (!button)
        return;
    WorkbenchCommands::enable(button);
    connect(button, &QAbstractButton::clicked, this, [this, command] { (this->*command)(); });
}

bool SettingsCommands::saveSetting()
{
    if (m_window->isBusy())
        return false;
    // Stamped once, before the loop: after a refused empty name the same proposal is offered
    // again.
    const QString proposal = SavedSelections::stampedName(SavePrefix, DisplayFormats::now());
    std::optional<QString> name;
    for (;;) {
        name = Dialogs::instance().input(m_window, SavePrompt, SaveTitle, proposal);
        if (!name)
            return false;
        // A row without a name could not be told from the others in the browser.
        if (!name->isEmpty())
            break;
        Dialogs::instance().message(m_window, EmptyNameText, SaveTitle, Dialogs::Ok, Dialogs::Icon::Warning);
    }
    SavedSettings settings(m_window->database().connection(), m_window->form().panelFields());
    // The values are taken after the name dialog has closed, just before they are stored.
    return store(m_window, settings, *name, m_window->panel()->values());
}

bool SettingsCommands::store(QWidget *window, SavedSettings &settings, const QString &name, const PanelValues &values)
{
    try {
        settings.save(name, values);
    } catch (const DatabaseError &error) {
        reportFailure(window, QStringLiteral("保存过滤设置"), error.message());
        return false;
    }
    return true;
}

// Empty for three reasons: nothing was chosen, the row no longer exists, or reading it failed.
// Only the last shows a message here.
std::optional<StoredSetting> SettingsCommands::chooseRow(QWidget *window, SavedSettings &settings,
                                                         const QString &browser)
{
    const std::optional<qint64> row = FilterSettingsBrowser::choose(window, settings, browser);
    if (!row)
        return std::nullopt;
    try {
        return settings.read(*row);
    } catch (const DatabaseError &error) {
        reportFailure(window, QStringLiteral("读取过滤设置"), error.message());
        return std::nullopt;
    }
}

bool SettingsCommands::loadSetting()
{
    if (m_window->isBusy())
        return false;
    SavedSettings settings(m_window->database().connection(), m_window->form().panelFields());
    const std::optional<StoredSetting> stored =
        chooseRow(m_window, settings, m_window->form().texts().settingsBrowser);
    if (!stored)
        return false;
    // The panel's mode is asked for after the browser has closed; it decides the fields when the
    // row stores no mode.
    apply(settings.loadOf(*stored, m_window->panel()->listMode()));
    return true;
}

void SettingsCommands::apply(const SettingLoad &load)
{
    FilterPanel *panel = m_window->panel();
    auto *listOption = panel->control<QRadioButton>(QStringLiteral("Option36"));
    if (load.listMode && listOption) {
        // A checked radio button in an exclusive group cannot be cleared by setChecked(false), so
        // leaving list mode means checking its partner.
        if (*load.listMode)
            listOption->setChecked(true);
        else if (listOption->isChecked())
            // The filters read Option36 alone; with it cleared "范围查询" is in force.
            panel->control<QRadioButton>(QStringLiteral("Option22"))->setChecked(true);
    }
    // The panel shows the boxes of the mode in force before any is filled.
    if (panel->listMode())
        panel->applyListLook();
    else
        panel->applyRangeLook();
    // A control that is absent or of another type fails the cast below and is skipped; the
    // remaining assignments still go ahead.
    for (const SettingLoad::Assignment &assignment : load.assignments) {
        QWidget *control = panel->control(assignment.control);
        switch (assignment.kind) {
        case PanelField::Kind::Text:
            if (auto *box = qobject_cast<QLineEdit *>(control))
                box->setText(assignment.value.toString());
            break;
        case PanelField::Kind::Check:
        case PanelField::Kind::NegatedCheck:
            if (auto *tick = qobject_cast<QCheckBox *>(control)) {
                const int value = assignment.value.toInt();
                // Box values are not Qt's numbers: Qt has 1 for partially checked and 2 for
                // checked, so a plain cast would swap them. Here 1 gives Checked, 2 gives
                // PartiallyChecked, and any other nonzero value, such as -1, gives Checked.
                tick->setCheckState(value == 0 ? Qt::Unchecked : value == 2 ? Qt::PartiallyChecked : Qt::Checked);
            }
            break;
        case PanelField::Kind::Boolean:
            // A stored false changes nothing: the option is cleared when another one of its group
            // is checked.
            if (auto *option = qobject_cast<QRadioButton *>(control); option && assignment.value.toBool())
                option->setChecked(true);
            break;
        }
    }
}

void SettingsCommands::reportFailure(QWidget *window, const QString &what, const QString &message)
{
    Dialogs::instance().message(window, SavedSettings::failureText(what, message),
                                WorkbenchDatabase::ErrorTitle, Dialogs::Ok, Dialogs::Icon::Critical);
}
