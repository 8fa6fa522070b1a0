#pragma once

#include <QString>

class HistoryCache;
class QLineEdit;

// The workbench's "suggest from history" fills. Both look at the draws whose
// Idx is greater than idxFrom (0: the whole history) of one parameter column,
// show no message and leave the boxes alone when the column is unknown.

// Writes the smallest and largest value (or, with useAvg, the average minus
// and plus p percent of half the range) into txtLow and txtHigh. A disabled
// txtLow means "write nothing"; txtLow's mask also decides the form of both
// texts. An empty stretch leaves both boxes as they were.
void fillRangeFromHistory(bool useAvg, QLineEdit *txtLow, QLineEdit *txtHigh, const QString &field, int idxFrom,
                          const HistoryCache &history, int p = 0);

// Writes a blank and then the topN values drawn most often, each followed by
// a blank, into txtOut.
void fillFrequentValues(int topN, QLineEdit *txtOut, const QString &field, int idxFrom,
                        const HistoryCache &history);
