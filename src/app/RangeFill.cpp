#include "app/RangeFill.h"

#include "data/HistoryCache.h"
#include "data/SuggestedRanges.h"
#include "platform/MaskedEdit.h"

#include <QLineEdit>

namespace {

std::optional<int> maskLengthOf(const QLineEdit *box)
{
    if (const auto *masked = qobject_cast<const MaskedEdit *>(box))
        return int(masked->mask().size());
    return std::nullopt;
}

} // namespace

void fillRangeFromHistory(bool useAvg, QLineEdit *txtLow, QLineEdit *txtHigh, const QString &field, int idxFrom,
                          const HistoryCache &history, int p)
{
    if (!txtLow || !txtLow->isEnabled())
        return;
    const std::optional<ParameterSummary> summary = SuggestedRanges::summarize(history, field, idxFrom);
    if (!summary)
        return;
    const std::optional<RangeTexts> texts = SuggestedRanges::rangeTexts(*summary, useAvg, maskLengthOf(txtLow), p);
    if (!texts)
        return;
    txtLow->setText(texts->low);
    if (txtHigh)
        txtHigh->setText(texts->high);
}

void fillFrequentValues(int topN, QLineEdit *txtOut, const QString &field, int idxFrom, const HistoryCache &history)
{
    if (!txtOut)
        return;
    const std::optional<ParameterSummary> summary = SuggestedRanges::summarize(history, field, idxFrom);
    if (!summary)
        return;
    txtOut->setText(SuggestedRanges::frequentValuesText(*summary, topN));
}
