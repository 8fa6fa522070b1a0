/*
 * Runs NumberPrompt against scripted dialogs: a test queues the answers, starts the prompt, then
 * compares the result and the boxes shown with what it expects. promptOf() turns a variant into
 * settings, and the data slot joins each variant with answers, outcome and complaints. ask() is
 * tested as the whole loop up to a value or a departure, askOnce() as a single step of it. Answers
 * must be queued before the prompt that consumes them runs.
 */
#include "app/NumberPrompt.h"
#include "platform/InputMessages.h"
#include "platform/ScriptedDialogs.h"

#include <QTest>

// The one number question every number box of the program asks through:
// what leaves, what is read, which complaint comes, and when it asks again.
class TestNumberPrompt : public QObject
{
    Q_OBJECT

    enum Variant { Plain, BlankLeaves, Ball, BallLeavesOnNoNumber, Cancellable, Count };

    // Every variant starts from the same texts and the proposal "2" and changes only the settings
    // it is about, so a differing outcome can be traced to those settings.
    static NumberPrompt promptOf(Variant variant)
    {
        NumberPrompt prompt{QStringLiteral("请输入"), QStringLiteral("标题"), QStringLiteral("2")};
        switch (variant) {
        case Plain: break;
        case BlankLeaves: prompt.blankLeaves = true; break;
        case Ball:
        // Both ball variants share the 16-bit reading, the exit on 0 and the range 1 to 33; they
        // differ only in whether unreadable input leaves or brings a complaint.
        case BallLeavesOnNoNumber:
            prompt.read = NumberPrompt::Read::Int16;
            prompt.zeroLeaves = true;
            prompt.noNumberLeaves = variant == BallLeavesOnNoNumber;
            prompt.rules = {{1, 33, InputMessages::outside(1, 33)}};
            break;
        case Cancellable:
            // Only the lower limit 0 is set here; the upper one stays at the default of a fresh
            // NumberRule.
            prompt.rules = {{0, NumberRule().high, InputMessages::NotPositive}};
            prompt.buttons = Dialogs::Ok | Dialogs::Cancel;
            prompt.cancelLeaves = true;
            break;
        // Count is a variant of its own, not the number of enumerators. Its two rules overlap, so
        // their order decides which message is shown: -1 breaks both, while 0 breaks only the
        // second.
        case Count:
            prompt.rules = {{0, NumberRule().high, InputMessages::NotPositive}, {1, 9, InputMessages::outside(1, 9)}};
            break;
        }
        return prompt;
    }

private Q_SLOTS:
    void asksUntilAnAnswerPassesOrThePlayerLeaves_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("answers");        // "<cancel>" cancels the box
        QTest::addColumn<bool>("cancelComplaint");        // the first complaint is answered Cancel
        QTest::addColumn<QVariant>("value");              // invalid: the player left
        QTest::addColumn<QStringList>("complaints");

        const QString notANumber = InputMessages::NotANumber;
        QTest::newRow("an empty answer leaves") << int(Plain) << QStringList{""} << false << QVariant() << QStringList();
        QTest::newRow("Cancel leaves") << int(Plain) << QStringList{"<cancel>"} << false << QVariant() << QStringList();
        // The same two blanks bring a complaint here and a silent exit in the BlankLeaves row,
        // while a truly empty answer leaves even under Plain.
        QTest::newRow("blanks are no number") << int(Plain) << QStringList{"  ", "3"} << false << QVariant(3.0)
                                              << QStringList{notANumber};
        QTest::newRow("blanks leave") << int(BlankLeaves) << QStringList{"  "} << false << QVariant() << QStringList();
        QTest::newRow("a fraction stays") << int(Plain) << QStringList{"2.5"} << false << QVariant(2.5) << QStringList();
        QTest::newRow("16 bits round half to even") << int(Ball) << QStringList{"2.5"} << false << QVariant(2.0)
                                                    << QStringList();
        // 0.5 rounds to the even 0, and zeroLeaves is applied to the rounded value.
        QTest::newRow("what rounds to 0 leaves") << int(Ball) << QStringList{"0.5"} << false << QVariant()
                                                 << QStringList();
        // 40000 does not fit into 16 bits but gets the range message, not the one for unreadable
        // text. Then "abc" is no number, 34 is just outside, and 33 passes as the upper limit
        // itself.
        QTest::newRow("beyond 16 bits breaks the range")
            << int(Ball) << QStringList{"40000", "abc", "34", "33"} << false << QVariant(33.0)
            << QStringList{QStringLiteral("请输入1~33之间的数字"), notANumber, QStringLiteral("请输入1~33之间的数字")};
        QTest::newRow("no number leaves without a word") << int(BallLeavesOnNoNumber) << QStringList{"abc"} << false
                                                         << QVariant() << QStringList();
        QTest::newRow("nor does a number beyond 16 bits") << int(BallLeavesOnNoNumber) << QStringList{"40000"}
                                                          << false << QVariant() << QStringList();
        // 0 is accepted here because this variant does not set zeroLeaves and its rule begins at
        // 0.
        QTest::newRow("OK on a complaint asks again") << int(Cancellable) << QStringList{"-1", "0"} << false
                                                      << QVariant(0.0) << QStringList{InputMessages::NotPositive};
        // The queued "5" must never be read: the player leaves from the complaint box.
        QTest::newRow("Cancel on a complaint leaves") << int(Cancellable) << QStringList{"-1", "5"} << true
                                                      << QVariant() << QStringList{InputMessages::NotPositive};
        QTest::newRow("the first rule broken speaks")
            << int(Count) << QStringList{"-1", "0", "10", "9"} << false << QVariant(9.0)
            << QStringList{InputMessages::NotPositive, QStringLiteral("请输入1~9之间的数字"),
                           QStringLiteral("请输入1~9之间的数字")};
    }
    void asksUntilAnAnswerPassesOrThePlayerLeaves()
    {
        QFETCH(int, variant);
        QFETCH(QStringList, answers);
        QFETCH(bool, cancelComplaint);
        QFETCH(QVariant, value);
        QFETCH(QStringList, complaints);
        ScriptedDialogs dialogs;
        // A cancelled box is an empty optional, which keeps it apart from an empty string typed by
        // the player.
        for (const QString &answer : answers)
            dialogs.answerInput(answer == QLatin1String("<cancel>") ? std::nullopt : std::optional<QString>(answer));
        // Only a Cancel is queued. Complaints without a scripted reply count as OK, as the rows
        // that go on asking show.
        if (cancelComplaint)
            dialogs.answerMessage(Dialogs::Cancel);
        const NumberPrompt prompt = promptOf(Variant(variant));
        const std::optional<NumberPrompt::Answer> answer = prompt.ask(nullptr);
        QCOMPARE(answer.has_value(), value.isValid());
        if (answer)
            QCOMPARE(answer->value, value.toDouble());
        // The whole list is compared, so an extra, missing or reordered complaint fails as well.
        QCOMPARE(dialogs.messageTexts(), complaints);
        // Each repeated question must show the original proposal again, not the answer that was
        // just refused.
        for (const ScriptedDialogs::Shown &shown : dialogs.shown())
            if (shown.kind == ScriptedDialogs::Kind::Message) {
                QCOMPARE(shown.title, QStringLiteral("输入错误"));
                QCOMPARE(shown.buttons, prompt.buttons);
            } else {
                QCOMPARE(shown.text, prompt.prompt);
                QCOMPARE(shown.proposal, prompt.proposal);
            }
    }

    // One box at a time: a complaint answered with OK is Refused, and the
    // caller decides what comes next (the banker count starts its dialog over).
    void askOnceReportsARefusal()
    {
        ScriptedDialogs dialogs;
        dialogs.answerInput(QStringLiteral("abc"));
        NumberPrompt prompt = promptOf(Cancellable);
        NumberPrompt::Answer answer;
        // No reply to the complaint is queued, so it counts as OK and the single step ends as
        // Refused without asking again.
        QCOMPARE(prompt.askOnce(nullptr, answer), NumberPrompt::Outcome::Refused);
        dialogs.answerInput(QStringLiteral("7"));
        QCOMPARE(prompt.askOnce(nullptr, answer), NumberPrompt::Outcome::Answered);
        QCOMPARE(answer.value, 7.0);
        QCOMPARE(answer.text, QStringLiteral("7"));
        // Nothing is left over, so the two calls together used up both queued inputs.
        QCOMPARE(dialogs.pendingAnswers(), 0);
    }
};

QTEST_MAIN(TestNumberPrompt)
#include "TestNumberPrompt.moc"
