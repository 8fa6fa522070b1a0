#pragma once

#include "compound/CompoundForm.h"
#include "compound/CompoundParameterRegistry.h"
#include "workbench/CombinationTableWindow.h"

class QLabel;
class QRadioButton;

// The window class of the three seven-red compound windows (GAganf,
// Gdanaganf, GAganfMb) on the table zuhef: the grid, loading, the table's
// lease and the page row come from CombinationTableWindow; this class adds
// the compound panel (the 22 range lines, the frames of options), the
// amount to pay in Label6 and the commands on the marks.
//
//     CompoundWorkbenchWindow window(CompoundForm::of(source), services, mainWindow);
//     if (window.initialize()) {
//         window.load(request, progress);   // or window.reopen() in GAganfMb
//         window.exec();
//     }
//
// Its filters run on any mouse press of their option button, always in the
// range mode, and write no reasons; the caption never changes.
class CompoundWorkbenchWindow : public CombinationTableWindow
{
    Q_OBJECT

public:
    CompoundWorkbenchWindow(const CompoundForm &form, const WorkbenchServices &services, QWidget *parent = nullptr);
    ~CompoundWorkbenchWindow() override;

    const CompoundForm &form() const { return m_form; }

    // The filter mode, from Option1(0): true keeps what meets a filter.
    bool keepMode() const { return m_keepMode; }

    // Label6: survivors × 14, "元" after a command or filter.
    void showSurvivorCount() override;

    // The steps as the buttons run them.
    void runRangeFilter(const CompoundParameterRow &row);
    void runIntegratedFilter();
    enum class MarkCommand { ResetAll, UndoLast, InvertAll, InvertLast };
    void runMarkCommand(MarkCommand command);
    // 历史同4号滤, 历史同5号滤, 历史同6号滤: asks how many draws to search, then
    // takes out the tickets still in that share `shared` reds with one of them.
    void runHistoryMatch(int shared);
    // 相克号过滤 (0), 相生号过滤 (1), 保留号过滤 (2, which marks what 1 marks):
    // asks for one to seven numbers, then takes out the tickets still in that
    // hold them all (0) or some but not all (1, 2).
    void runRelation(int index);
    // 保留号分组过滤 (kept) and 相克号分组过滤: asks for one to nine numbers
    // and a group size k, then keeps only (or takes out) the tickets still in
    // that hold k or more different ones of them.
    void runGroup(bool kept);

    static QStringList headerTexts();
    // "1400元": the amount of `survivors` tickets with its unit.
    static QString amountText(qint64 survivors, const QString &unit);

protected:
    void loadEnding() override;
    QStringList loadHeaders() const override { return headerTexts(); }
    QStringList refreshHeaders() const override { return headerTexts(); }
    int columnTwips(int column) const override;
    void gridWidthChanged(int width) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildRangeColumn();
    QWidget *buildMiddleBand();
    QWidget *buildFilterFrame();
    QWidget *buildCommandRow();
    QRadioButton *addOption(const QString &name, const QString &caption);
    QString boxText(const QString &name) const;
    void markUsed(QWidget *option);
    bool hasTable();

    CompoundForm m_form;
    QLabel *m_amount = nullptr;
    bool m_keepMode = true;
};
