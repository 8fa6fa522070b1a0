#pragma once

#include "board/BallColour.h"
#include "data/OmissionState.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// The stored omission rows of one ball, [Ylqs] or [YlqsB] of the history
// database, in stored order: the k-th row belongs to draw k. Read in one
// statement so that the analysis windows never query per cell.
class OmissionRows
{
public:
    OmissionRows() = default;
    explicit OmissionRows(QList<OmissionRow> rows) : m_rows(std::move(rows)) {}

    // Throws DatabaseError when the table cannot be read.
    static OmissionRows read(Database &history, BallColour colour);
    static QString tableName(BallColour colour);
    static int numbers(BallColour colour);

    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Draw k's row (k = 1..size()), nullptr beyond the rows.
    const OmissionRow *ofDraw(int draw) const;
    const OmissionRow *newest() const { return ofDraw(size()); }
    // The first row stored with this issue, nullptr when there is none.
    const OmissionRow *withIssue(long long issue) const;
    // Number n's omission in a row; nullopt when the row has no such number.
    static std::optional<int> omission(const OmissionRow &row, int number);

    const QList<OmissionRow> &rows() const { return m_rows; }

private:
    QList<OmissionRow> m_rows;
};
