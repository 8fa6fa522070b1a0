#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QVariant>

// Answers dialogs from a script and records every dialog that was shown.
// Unscripted calls are recorded too and get the safe answer: the first offered
// button of a message box (Cancel or No where the message makes that the
// default), Cancel for an input, no file, no popup choice.
class ScriptedDialogs : public Dialogs
{
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Popup };

    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
        Buttons buttons = Ok;
        Icon icon = Icon::None;
        bool masked = false;
        QString proposal;
        QStringList items;
    };

    ScriptedDialogs();            // installs itself
    ~ScriptedDialogs() override;  // restores the real service

    void answerMessage(Button button);
    void answerInput(const std::optional<QString> &text);
    void answerOpenFile(const QString &path);
    void answerSaveFile(const QString &path);
    void answerPopup(int index);

    const QList<Shown> &shown() const { return m_shown; }
    QStringList messageTexts() const;
    QString lastMessage() const;
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

    Button message(QWidget *parent, const QString &text, const QString &title, Buttons buttons,
                   Icon icon) override;
    std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title,
                                 const QString &proposal, bool masked) override;
    QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &path, const QString &filter) override;
    int popupChoice(QWidget *parent, const QStringList &items, const QPoint &globalPosition) override;

private:
    struct Answer
    {
        Kind kind;
        QVariant value;
        bool cancelled = false;
    };
    std::optional<Answer> takeAnswer(Kind kind);

    QQueue<Answer> m_answers;
    QList<Shown> m_shown;
};
