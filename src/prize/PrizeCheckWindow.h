#pragma once

#include "prize/PrizeCheckForm.h"
#include "prize/PrizeRules.h"

#include <QDialog>
#include <memory>

class HugeTableView;
class PrizeGridModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The prize checker window (GAganDj, GAganRDj or GAganfDj, as its form says),
// application-modal, showing a check that was made before it opened: the
// survivors above (MSFlexGrid1) and, where the form has them, the rows out
// with their reasons below (MSFlexGrid3 in GAganDj, MSFlexGrid2 in GAganRDj);
// the full-ticket form adds the per-rank table (MSFlexGrid2) and the cost,
// income and profit of the survivors. "中奖排序(&A)" orders both lists by
// hits, "翻页(&U)" shows a page of idx values of one list, and cmdQut closes:
// in GAganDj it first adds the check to the profit-and-loss reports.
class PrizeCheckWindow : public QDialog
{
    Q_OBJECT

public:
    // The rules are read from the profile's settings when the window is built.
    PrizeCheckWindow(const PrizeCheckForm &form, std::shared_ptr<const PrizeCheck> check, const QString &profile,
                     QWidget *parent = nullptr);
    ~PrizeCheckWindow() override;

    const PrizeCheckForm &form() const { return m_form; }
    const PrizeCheck &check() const { return *m_check; }
    const PrizeRules &rules() const { return m_rules; }
    const PrizeFigures &figures() const { return m_figures; }
    PrizeGridModel *model(PrizeList list) const;
    HugeTableView *grid(PrizeList list) const;
    QWidget *control(const QString &name) const;

    // Command1: both lists by hits.
    void sortByHits();
    // Command111 / Command2: the page named in Text1 / Text2.
    void showPage(PrizeList list);
    // cmdQut. GAganDj writes the report first and stays open when it cannot.
    void addToReportAndReturn();

    // The report cmdQut wrote last (empty before, or when none was written).
    QString writtenReport() const { return m_writtenReport; }

private:
    void buildControls();
    QWidget *buildList(PrizeList list);
    QWidget *buildFigures();
    void setColumns(PrizeList list, bool afterLoad);
    void showListTitles();
    void showFigures();
    void fillRankTable();

    PrizeCheckForm m_form;
    std::shared_ptr<const PrizeCheck> m_check;
    QString m_profile;
    PrizeRules m_rules;
    PrizeFigures m_figures;
    bool m_sorted = false;   // the report lists the hits order from then on
    QString m_writtenReport;

    PrizeGridModel *m_models[2] = {nullptr, nullptr};
    HugeTableView *m_grids[2] = {nullptr, nullptr};
    QLineEdit *m_pageBoxes[2] = {nullptr, nullptr};
    QLabel *m_titles[2] = {nullptr, nullptr};
    QTableWidget *m_rankTable = nullptr;
    QLabel *m_cost = nullptr;
    QLabel *m_income = nullptr;
    QLabel *m_profit = nullptr;
};
