#pragma once

#include "wheels/WheelCatalogue.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

// Proves a wheel table right by brute force, independently of how it was
// found: every ticket well formed, the row limits kept, and every x-subset of
// the positions (every one holding all bankers, for a banker/drag table) met
// by some ticket in at least y positions.
class WheelChecker
{
public:
    // Empty when the table is sound, otherwise what is wrong with it.
    static QString check(const WheelTableSpec &spec, const QList<QList<int>> &rows);
    static QString check(const WheelTableSpec &spec, const std::vector<uint64_t> &tickets);
};
