#include "platform/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    if (&Dialogs::instance() == this)
        Dialogs::install(nullptr);
}

void ScriptedDialogs::answerMessage(Button button)
{
    m_answers.enqueue({Kind::Message, int(button)});
}

void ScriptedDialogs::answerInput(const std::optional<QString> &text)
{
    m_answers.enqueue({Kind::Input, text.value_or(QString()), !text.has_value()});
}

void ScriptedDialogs::answerOpenFile(const QString &path)
{
    m_answers.enqueue({Kind::OpenFile, path});
}

void ScriptedDialogs::answerSaveFile(const QString &path)
{
    m_answers.enqueue({Kind::SaveFile, path});
}

void ScriptedDialogs::answerPopup(int index)
{
    m_answers.enqueue({Kind::Popup, index});
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const Shown &s : m_shown)
        if (s.kind == Kind::Message)
            texts << s.text;
    return texts;
}

QString ScriptedDialogs::lastMessage() const
{
    const QStringList texts = messageTexts();
    return texts.isEmpty() ? QString() : texts.last();
}

void ScriptedDialogs::clear()
{
    m_answers.clear();
    m_shown.clear();
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::takeAnswer(Kind kind)
{
    // Answers are consumed in order; an answer of another kind waits for its turn.
    for (qsizetype i = 0; i < m_answers.size(); ++i) {
        if (m_answers.at(i).kind == kind)
            return m_answers.takeAt(i);
    }
    return std::nullopt;
}

Dialogs::Button ScriptedDialogs::message(QWidget *, const QString &text, const QString &title, Buttons buttons,
                                         Icon icon)
{
    Shown shown{Kind::Message, title.isEmpty() ? programTitle() : title, text};
    shown.buttons = buttons;
    shown.icon = icon;
    m_shown.append(shown);
    if (const auto answer = takeAnswer(Kind::Message))
        return Button(answer->value.toInt());
    if (buttons & DefaultToCancel) {
        for (Button b : {Cancel, No})
            if (buttons & b)
                return b;
    }
    for (Button b : {Ok, Yes, No, Cancel})
        if (buttons & b)
            return b;
    return Ok;
}

std::optional<QString> ScriptedDialogs::input(QWidget *, const QString &prompt, const QString &title,
                                              const QString &proposal, bool masked)
{
    Shown shown{Kind::Input, title, prompt};
    shown.masked = masked;
    shown.proposal = proposal;
    m_shown.append(shown);
    const auto answer = takeAnswer(Kind::Input);
    if (!answer || answer->cancelled)
        return std::nullopt;
    return answer->value.toString();
}

QString ScriptedDialogs::openFile(QWidget *, const QString &title, const QString &folder, const QString &)
{
    Shown shown{Kind::OpenFile, title, folder};
    m_shown.append(shown);
    const auto answer = takeAnswer(Kind::OpenFile);
    return answer ? answer->value.toString() : QString();
}

QString ScriptedDialogs::saveFile(QWidget *, const QString &title, const QString &path, const QString &)
{
    Shown shown{Kind::SaveFile, title, path};
    m_shown.append(shown);
    const auto answer = takeAnswer(Kind::SaveFile);
    return answer ? answer->value.toString() : QString();
}

int ScriptedDialogs::popupChoice(QWidget *, const QStringList &items, const QPoint &)
{
    Shown shown{Kind::Popup, QString(), QString()};
    shown.items = items;
    m_shown.append(shown);
    const auto answer = takeAnswer(Kind::Popup);
    return answer ? answer->value.toInt() : -1;
}
