#pragma once

#include "history/ParsedDraw.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A minimal reader of history sample texts for tests and nothing more: each
// line is an optional seven-digit issue followed by seven two-digit numbers
// (six reds, then the blue), separated by blanks. Lines that do not have this
// form are skipped.
QList<ParsedDraw> parseHistorySample(const QByteArray &text);
QList<ParsedDraw> readHistorySample(const QString &path);

// The real draws of 2013 to 2026 in the project's test data, read once.
const QList<ParsedDraw> &realHistoryDraws();
