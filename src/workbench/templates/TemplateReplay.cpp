/*
 * Replays a list of template steps on one table as all or nothing. run() first gives the list to
 * check(), which looks up each step's code in the window's code table and in the caller's runners
 * and stops at the first step that does not pass. It then keeps the table's state, calls the
 * runners in list order, and puts that state back when one of them throws a standard exception.
 * The result goes back to the caller as an Outcome.
 */
#include "workbench/templates/TemplateReplay.h"

#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/ParameterRegistry.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/IntegratedFilter.h"
#include "workbench/templates/TemplateStepCodes.h"

#include <QSet>
#include <new>

// The values fill the members by position and neighbours share a type, so a swapped pair would
// still compile, and putBack() would then write columns into the wrong places. Keep this order
// equal to the declaration.
TableStepState TableStepState::of(const CombinationTable &table)
{
    return {table.unslt(),  table.preunslt(), table.tmpunslt(), table.gpslt(),  table.canshu(),
            table.errnum(), table.jsqihao(),  table.sknum(),    table.reasons()};
}

void TableStepState::putBack(CombinationTable &table) const
{
    table.writableUnslt() = unslt;
    table.writablePreunslt() = preunslt;
    table.writableTmpunslt() = tmpunslt;
    table.writableGpslt() = gpslt;
    table.writableCanshu() = canshu;
    table.writableErrnum() = errnum;
    table.writableJSqihao() = jsqihao;
    table.writableSKnum() = sknum;
    table.writableReasons() = reasons;
}

// ------------------------------------------------------------------ runners

TemplateReplay::Runners TemplateReplay::basicRunners()
{
    Runners runners;
    // The empty second member leaves accepts null, so check() takes this code with any values.
    runners.insert(1, {[](CombinationTable &table, const TemplateStep &) { CombinationCommands::invertLastStep(table); },
                       {}});
    runners.insert(2, {[](CombinationTable &table, const TemplateStep &) { CombinationCommands::invertAll(table); }, {}});
    return runners;
}

std::function<bool(const TemplateStep &)> TemplateReplay::integratedTicksKnown(const ParameterRegistry &parameters,
                                                                               const FilterRegistry &filters)
{
    // The indexes are gathered once and copied into the returned function, which therefore does
    // not need the two registries to stay alive. With only 3 and 5 in the set, chk5 = 1 passes,
    // chk4 = 1 is turned down, and chk4 = 0 passes because it is no tick.
    QSet<int> runnable;
    for (const IntegratedChoice &choice : parameters.integratedChoices())
        if (IntegratedFilter::entryOf(choice, parameters, filters))
            runnable.insert(choice.index);
    return [runnable](const TemplateStep &step) {
        for (auto it = step.values.cbegin(); it != step.values.cend(); ++it) {
            if (!it.key().startsWith(QStringLiteral("chk"), Qt::CaseInsensitive) || it.value().isNull())
                continue;
            bool ok = false;
            const int k = it.key().mid(3).toInt(&ok);
            if (ok && it.value().toInt() == 1 && !runnable.contains(k))
                return false;
        }
        return true;
    };
}

// ------------------------------------------------------------------ replay

QString TemplateReplay::refusalText(const TemplateStep &step, int position)
{
    return QStringLiteral("模板第%1步（代码%2）无法在本窗口执行，模板未运行。").arg(position).arg(step.codeText());
}

QString TemplateReplay::failureText(const TemplateStep &step, int position, const QString &why)
{
    QString text = QStringLiteral("模板第%1步（代码%2）执行失败，组合已恢复到调用模板之前。").arg(position).arg(step.codeText());
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    return text;
}

std::optional<TemplateReplay::Outcome> TemplateReplay::check(const QList<TemplateStep> &steps,
                                                             const WorkbenchForm &form, const Runners &runners)
{
    for (int i = 0; i < steps.size(); ++i) {
        const TemplateStep &step = steps.at(i);
        const std::optional<int> code = step.code();
        const TemplateStepCode *entry = code ? TemplateStepCodes::find(form, *code) : nullptr;
        const auto runner = code ? runners.constFind(*code) : runners.constEnd();
        bool runs = entry && runner != runners.constEnd();
        // Only the presence of a readable number is tested here: a count of 0 passes and reaches
        // the runner.
        if (runs && entry->takesCount() && !step.number(QStringLiteral("sknum")))
            runs = false;
        if (runs && entry->takesGroupSize() && !step.number(QStringLiteral("skzu")))
            runs = false;
        if (runs && runner->accepts && !runner->accepts(step))
            runs = false;
        if (!runs) {
            Outcome refused;
            refused.refused = true;
            refused.message = refusalText(step, i + 1);
            return refused;
        }
    }
    return std::nullopt;
}

TemplateReplay::Outcome TemplateReplay::run(CombinationTable &table, const QList<TemplateStep> &steps,
                                            const WorkbenchForm &form, const Runners &runners)
{
    // This check is what lets the loop below dereference step.code() without a test of its own.
    if (std::optional<Outcome> refused = check(steps, form, runners))
        return *refused;
    Outcome outcome;
    if (steps.isEmpty())
        return outcome;
    const TableStepState before = TableStepState::of(table);
    for (int i = 0; i < steps.size(); ++i) {
        const TemplateStep &step = steps.at(i);
        QString why;
        try {
            runners.value(*step.code()).run(table, step);
            ++outcome.stepsRun;
            continue;
        } catch (const std::bad_alloc &) {
            // This handler stands before the general one because bad_alloc is itself a
            // std::exception and would otherwise be reported by its what() text.
            why = QStringLiteral("内存不足");
        } catch (const std::exception &error) {
            why = QString::fromUtf8(error.what());
        }
        // Reached only after an exception, since a finished step continues the loop. If step 3 of
        // 5 throws, the changes of steps 1 and 2 are undone too, while stepsRun stays 2.
        before.putBack(table);
        outcome.failed = true;
        outcome.message = failureText(step, i + 1, why);
        return outcome;
    }
    return outcome;
}
