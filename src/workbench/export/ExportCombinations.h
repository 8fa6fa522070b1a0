#pragma once

#include "workbench/CombinationBallSet.h"
#include "workbench/filters/ExportParameterColumn.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

class CombinationTable;
class FilterRegistry;
class PanelValues;
class WorkbenchWindow;
class AppSession;
struct WorkbenchForm;

// "多选参数导出": the survivors of a workbench table, in idx order, into sheet
// "Sheet1" of a workbook in the program folder: the running number, the
// numbers, then one column per ticked parameter in the panel's fixed order
// (never the order of ticking). The rows are written in order in the
// constant-memory mode, so the memory stays the same for a million rows; the
// old file is replaced only by a new one written whole. Nothing of the table
// changes (canshu, marks, reasons).
class ExportCombinations
{
public:
    static inline const QString ErrorTitle = QStringLiteral("列表显示错误");
    // One sheet holds the header and this many rows.
    static constexpr qint64 MostSurvivors = 1048575;

    struct Result
    {
        bool ok = false;
        bool refused = false;   // too many survivors: nothing was written
        qint64 rows = 0;        // survivor rows written
        int parameterColumns = 0;
        QString error;          // what failed
    };

    // "Zuhe.xlsx", "zuheRead.xlsx", … "zuheR.xlsx": by the form's table.
    static QString fileName(const WorkbenchForm &form);
    // The number columns' headers after "序号".
    static QStringList numberHeaders(const CombinationBallSet &ballSet);
    // The Check1 boxes that export a column, in the order of the columns.
    static QList<int> exportedChoices(const CombinationBallSet &ballSet);
    // The columns of the ticked boxes (value 1), each from its row's inputs as the panel holds them.
    static QList<ExportParameterColumn> columnsFor(const PanelValues &panel, const FilterContext &context,
                                                  const CombinationBallSet &ballSet, const FilterRegistry &filters);

    // Writes the workbook; may run on a worker thread while nothing else
    // touches the table. `written` (may be null) counts the rows written so
    // far, for a progress window to read.
    static Result write(const CombinationTable &table, const QList<ExportParameterColumn> &columns,
                        const QString &path, std::atomic<qint64> *written = nullptr);

    static QString refusalText(qint64 survivors);

    // The command of a window: on a worker thread, with a progress window
    // counting the rows written, then the desktop opens the file; every
    // failure is told, and a file nothing could open is named with its folder.
    static Result run(WorkbenchWindow *window, const AppSession &session);
};
