#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// Message boxes, input boxes, file dialogs and popup-menu choices all go through
// this service, so tests can answer them by script.
class Dialogs
{
public:
    enum class Icon { None, Information, Question, Warning, Critical };
    enum Button { NoButton = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8 };
    using Buttons = int;
    // Or-ed into the buttons of a message: Cancel (or No) is the default
    // answer, the one Enter gives and an unscripted test gets.
    static constexpr Buttons DefaultToCancel = 0x100;

    virtual ~Dialogs() = default;

    // An empty title shows the program's own title.
    virtual Button message(QWidget *parent, const QString &text, const QString &title = QString(),
                           Buttons buttons = Ok, Icon icon = Icon::None) = 0;
    // nullopt when the player cancelled; a masked box hides what is typed.
    virtual std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title,
                                         const QString &proposal = QString(), bool masked = false) = 0;
    // Empty when the player cancelled.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &folder,
                             const QString &filter) = 0;
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &path,
                             const QString &filter) = 0;
    // Index of the chosen item, -1 when none was chosen.
    virtual int popupChoice(QWidget *parent, const QStringList &items, const QPoint &globalPosition) = 0;

    static Dialogs &instance();
    // Installs a service (tests install ScriptedDialogs); nullptr restores the real one.
    static void install(Dialogs *dialogs);

    static QString programTitle();
};

// The real service: Qt's message box, input dialog, file dialog and menu.
class QtDialogs : public Dialogs
{
public:
    Button message(QWidget *parent, const QString &text, const QString &title, Buttons buttons,
                   Icon icon) override;
    std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title,
                                 const QString &proposal, bool masked) override;
    QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &path, const QString &filter) override;
    int popupChoice(QWidget *parent, const QStringList &items, const QPoint &globalPosition) override;
};
