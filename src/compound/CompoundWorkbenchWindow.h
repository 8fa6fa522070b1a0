#pragma once

#include "compound/CompoundForm.h"
#include "compound/CompoundParameterRegistry.h"
#include "workbench/CombinationTableWindow.h"
#include "workbench/filters/NumberFilterRegistry.h"

class NumberFilterCommands;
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
    // An option of "超级过滤" (NumberFilterFrame::sevenReds): 历史同4号滤,
    // 历史同5号滤, 历史同6号滤 ask how many draws to search, then take out the
    // tickets still in that share that many reds with one of them; 相克号过滤,
    // 相生号过滤, 保留号过滤 (which marks what 相生号过滤 marks) ask for one to
    // seven numbers, then take out the tickets still in that hold them all or
    // some but not all; 保留号分组过滤 and 相克号分组过滤 ask for one to nine
    // numbers and a group size k, then keep only (or take out) the tickets
    // still in that hold k or more different ones of them. Any button runs.
    void runNumberFilter(const QString &optionName, Qt::MouseButton button = Qt::LeftButton);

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
    NumberFilterFrame m_numberFrame;
    NumberFilterCommands *m_numberFilters = nullptr;
    QLabel *m_amount = nullptr;
    bool m_keepMode = true;
};
