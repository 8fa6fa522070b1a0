// Each window gives every Alt letter to one control: where two share a
// letter, Alt+letter only moves the focus between them. The main window, the
// hub, the fourteen workbench forms and the compound forms are looked at
// here; TestWindowsOnScreen looks at every other window it opens.

#include "analysis/AnalysisHubWindow.h"
#include "compound/CompoundForm.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "main/AnalysisLauncher.h"
#include "main/MainWindow.h"
#include "support/MainWindowFixture.h"
#include "support/Mnemonics.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <memory>

// One fixture, and so one main window, serves the whole run. Workbench and compound windows are
// built on it as locals, and leave their test's scope before cleanupTestCase drops the fixture.
class TestMnemonics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lettersAreReadFromCaptions_data();
    void lettersAreReadFromCaptions();
    void aSharedLetterIsFound();
    void mainWindowAndHub();
    void workbenchForms_data();
    void workbenchForms();
    void compoundForms_data();
    void compoundForms();

private:
    // A failed check returns from this helper only, so the calling test goes on: mainWindowAndHub
    // still looks at the hub after the main window has failed.
    static void expectNone(const QStringList &duplicates);

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestMnemonics::initTestCase()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->openWithHistory(MainWindowFixture::realHistory().mid(0, 40)));
}

void TestMnemonics::cleanupTestCase()
{
    m_fixture.reset();
}

void TestMnemonics::expectNone(const QStringList &duplicates)
{
    // The lines are printed before the check, because a failing QVERIFY2 leaves the function at
    // once and its own message carries just the count.
    for (const QString &line : duplicates)
        qWarning("%s", qPrintable(line));
    QVERIFY2(duplicates.isEmpty(), qPrintable(QStringLiteral("%1 shared letters, listed above").arg(duplicates.size())));
}

void TestMnemonics::lettersAreReadFromCaptions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("letter");
    QTest::newRow("in brackets") << QStringLiteral("全部复位(&S)") << QStringLiteral("S");
    QTest::newRow("lower case") << QStringLiteral("&open") << QStringLiteral("O");
    QTest::newRow("none") << QStringLiteral("多选参数导出") << QString();
    QTest::newRow("a written ampersand") << QStringLiteral("A && B") << QString();
    // The doubled ampersand is consumed as a pair and stands for a literal one; the single one
    // after it marks B. Taking the first ampersand that has a letter somewhere behind it would not
    // tell this row from the one above.
    QTest::newRow("after a written one") << QStringLiteral("A && &B") << QStringLiteral("B");
    QTest::newRow("at the end") << QStringLiteral("end&") << QString();
}

void TestMnemonics::lettersAreReadFromCaptions()
{
    QFETCH(QString, caption);
    QFETCH(QString, letter);
    const QChar found = Mnemonics::letterOf(caption);
    // A null QChar put into a QString gives a string of length one, not an empty one, so "no
    // letter" has to be turned into QString() before it is compared.
    QCOMPARE(found.isNull() ? QString() : QString(found), letter);
}

void TestMnemonics::aSharedLetterIsFound()
{
    // The window is never shown, so isVisible() is false for all four buttons. The test passes
    // only if a button hidden by hide() is told apart from one that is merely not on screen yet.
    QWidget window;
    window.setObjectName(QStringLiteral("probe"));
    new QPushButton(QStringLiteral("保存(&S)"), &window);
    new QPushButton(QStringLiteral("设置(&S)"), &window);
    auto *hidden = new QPushButton(QStringLiteral("隐藏(&H)"), &window);
    new QPushButton(QStringLiteral("帮助(&H)"), &window);
    hidden->hide();
    const QStringList duplicates = Mnemonics::duplicatesIn(&window);
    // Two buttons on S make one entry, not two. The H pair adds none, since one of its buttons is
    // hidden.
    QCOMPARE(duplicates.size(), 1);
    QVERIFY(duplicates.first().contains(QStringLiteral("Alt+S")));
}

void TestMnemonics::mainWindowAndHub()
{
    expectNone(Mnemonics::duplicatesIn(m_fixture->window()));
    // The hub is fetched only after the menu entry has been triggered; the check below stops the
    // test if there is none by then.
    m_fixture->window()->menuEntry(QStringLiteral("mnuSy"))->trigger();
    auto *launcher = m_fixture->window()->findChild<AnalysisLauncher *>(QStringLiteral("AnalysisLauncher"));
    QVERIFY(launcher && launcher->hub());
    expectNone(Mnemonics::duplicatesIn(launcher->hub()));
    launcher->hub()->close();
}

void TestMnemonics::workbenchForms_data()
{
    QTest::addColumn<QString>("form");
    for (const WorkbenchForm &form : WorkbenchForm::all())
        QTest::newRow(qPrintable(form.name)) << form.name;
}

void TestMnemonics::workbenchForms()
{
    QFETCH(QString, form);
    const WorkbenchForm *described = WorkbenchForm::find(form);
    QVERIFY(described);
    // Built directly and never shown. The main window is its parent, but the local is destroyed
    // first, at the end of the row, and takes itself off the parent's child list.
    WorkbenchWindow window(*described, WorkbenchTestWindows::launcher(*m_fixture).services(), m_fixture->window());
    expectNone(Mnemonics::duplicatesIn(&window));
}

void TestMnemonics::compoundForms_data()
{
    // The row carries a position, not a name, so CompoundForm::all() must keep its order between
    // this function and the test that looks the form up again.
    QTest::addColumn<int>("index");
    for (int i = 0; i < CompoundForm::all().size(); ++i)
        QTest::newRow(qPrintable(CompoundForm::all().at(i).name)) << i;
}

void TestMnemonics::compoundForms()
{
    QFETCH(int, index);
    CompoundWorkbenchWindow window(CompoundForm::all().at(index), WorkbenchTestWindows::launcher(*m_fixture).services(),
                                   m_fixture->window());
    expectNone(Mnemonics::duplicatesIn(&window));
}

QTEST_MAIN(TestMnemonics)
#include "TestMnemonics.moc"
