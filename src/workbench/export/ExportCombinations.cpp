#include "workbench/export/ExportCombinations.h"

#include "data/ProgramFolder.h"
#include "platform/DesktopServices.h"
#include "platform/RowBlock.h"
#include "platform/Dialogs.h"
#include "platform/SpreadsheetSink.h"
#include "platform/WorkerWait.h"
#include "workbench/CombinationTable.h"
#include "workbench/FilterPanel.h"
#include "workbench/PanelFilterContext.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/PanelValues.h"

#include <algorithm>
#include <vector>

QString ExportCombinations::fileName(const WorkbenchForm &form)
{
    // The three windows on zuhe share "Zuhe.xlsx", spelt with a capital.
    const QString base = form.table == QStringLiteral("zuhe") ? QStringLiteral("Zuhe") : form.table;
    return base + QStringLiteral(".xlsx");
}

QStringList ExportCombinations::numberHeaders(const CombinationBallSet &ballSet)
{
    QStringList headers;
    for (int k = 1; k <= 6; ++k)
        headers << (ballSet.hasBlue ? QStringLiteral("红%1位") : QStringLiteral("第%1位")).arg(k);
    if (ballSet.hasBlue)
        headers << QStringLiteral("蓝球位");
    return headers;
}

QList<int> ExportCombinations::exportedChoices(const CombinationBallSet &ballSet)
{
    // Every box but the positions', whose numbers are the number columns.
    const ParameterRegistry &parameters = ParameterRegistry::of(ballSet);
    QList<int> choices;
    for (const IntegratedChoice &choice : parameters.integratedChoices()) {
        const ParameterRow *row = parameters.rowOfOption(choice.option);
        if (row && ParameterRegistry::positionOf(row->parameter) == 0)
            choices << choice.index;
    }
    return choices;
}

QList<ExportParameterColumn> ExportCombinations::columnsFor(const PanelValues &panel, const FilterContext &context,
                                                           const CombinationBallSet &ballSet,
                                                           const FilterRegistry &filters)
{
    const ParameterRegistry &parameters = ParameterRegistry::of(ballSet);
    QList<ExportParameterColumn> columns;
    for (int k : exportedChoices(ballSet)) {
        if (panel.check(QStringLiteral("Check1(%1)").arg(k)) != 1)
            continue;
        const IntegratedChoice &choice = parameters.integratedChoices().at(k);
        const ParameterRow *row = parameters.rowOfOption(choice.option);
        const FilterEntry *entry = row ? filters.entry(row->parameter) : nullptr;
        if (!entry || !entry->compute)
            continue;
        FilterContext columnContext = panel.filterInputs(*row, context).context;
        columnContext.ballSet = ballSet;
        columns.append(ExportParameterColumn(*entry, columnContext));
    }
    return columns;
}

QString ExportCombinations::refusalText(qint64 survivors)
{
    return QStringLiteral("目前剩余%1注，超过一张表格最多能容纳的%2注，无法导出。请继续过滤后再导出。")
        .arg(survivors)
        .arg(MostSurvivors);
}

ExportCombinations::Result ExportCombinations::write(const CombinationTable &table,
                                                     const QList<ExportParameterColumn> &columns,
                                                     const QString &path, std::atomic<qint64> *written)
{
    Result result;
    const qint64 survivors = table.survivorCount();
    if (survivors > MostSurvivors) {
        result.refused = true;
        result.error = refusalText(survivors);
        return result;
    }
    SpreadsheetSink sink(path, SpreadsheetSink::Memory::Constant);
    const CombinationBallSet ballSet = table.ballSet();
    const int figs = ballSet.figCount();
    sink.newSheet(QStringLiteral("Sheet1"));
    int column = 0;
    sink.writeText(0, column++, QStringLiteral("序号"));
    for (const QString &header : numberHeaders(ballSet))
        sink.writeText(0, column++, header);
    for (const ExportParameterColumn &parameter : columns)
        sink.writeText(0, column++, parameter.title());

    const std::vector<qint64> rows = ExportParameterColumn::survivorsInIdxOrder(table);
    const qint64 count = qint64(rows.size());
    const int parameters = int(columns.size());
    // The parameters of a block of survivors are computed at once before their rows are written.
    constexpr qint64 BlockRows = RowBlock::Rows;
    std::vector<uint64_t> packed(static_cast<size_t>(BlockRows));
    std::vector<int32_t> values(size_t(BlockRows) * size_t(std::max(parameters, 1)));
    for (qint64 begin = 0; begin < count && !sink.failed(); begin += BlockRows) {
        const qint64 blockRows = std::min(BlockRows, count - begin);
        for (qint64 i = 0; i < blockRows; ++i)
            packed[size_t(i)] = table.packed(rows[size_t(begin + i)]);
        for (int c = 0; c < parameters; ++c)
            columns.at(c).compute(packed.data(), blockRows, values.data() + size_t(c) * size_t(BlockRows));
        for (qint64 i = 0; i < blockRows; ++i) {
            const int sheetRow = int(begin + i + 1);
            sink.writeNumber(sheetRow, 0, double(sheetRow));
            for (int fig = 1; fig <= figs; ++fig)
                sink.writeNumber(sheetRow, fig, PackedTicket::ball(packed[size_t(i)], fig));
            for (int c = 0; c < parameters; ++c)
                sink.writeNumber(sheetRow, figs + 1 + c, values[size_t(c) * size_t(BlockRows) + size_t(i)]);
        }
        if (written)
            written->store(begin + blockRows, std::memory_order_relaxed);
    }
    if (!sink.save()) {
        result.error = sink.errorText();
        return result;
    }
    result.ok = true;
    result.rows = count;
    result.parameterColumns = parameters;
    return result;
}

ExportCombinations::Result ExportCombinations::run(WorkbenchWindow *window, const AppSession &session)
{
    Result result;
    const std::shared_ptr<CombinationTable> table = window->table();
    if (!table || window->isBusy())
        return result;
    const WorkbenchForm &form = window->form();
    const FilterPanel &panel = *window->panel();
    const qint64 survivors = table->survivorCount();
    if (survivors > MostSurvivors) {
        result.refused = true;
        result.error = refusalText(survivors);
        Dialogs::instance().message(window, result.error, ErrorTitle, Dialogs::Ok, Dialogs::Icon::Warning);
        return result;
    }
    // The inputs as they stand now; the worker reads nothing of the window.
    const QList<ExportParameterColumn> columns = columnsFor(panel.values(), PanelFilterContext::read(panel, session),
                                                           form.ballSet, FilterRegistry::instance());
    const QString path = ProgramFolder::path(fileName(form));
    result = runShowingProgress(window, QStringLiteral("多选参数导出"),
                                QStringLiteral("正在写入表格文件%1").arg(fileName(form)), survivors,
                                [table, columns, path](std::atomic<qint64> &written) {
                                    return write(*table, columns, path, &written);
                                });
    if (!result.ok) {
        Dialogs::instance().message(window, QStringLiteral("表格文件没有写成，原有的文件保持不变。\n") + result.error,
                                    ErrorTitle, Dialogs::Ok, Dialogs::Icon::Critical);
        return result;
    }
    if (!DesktopServices::openFile(path))
        Dialogs::instance().message(window, SpreadsheetSink::savedNotShownText(path),
                                    SpreadsheetSink::SavedNotShownTitle, Dialogs::Ok, Dialogs::Icon::Information);
    return result;
}
