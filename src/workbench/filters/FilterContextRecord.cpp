/*
 * Copies a filter's inputs between a FilterContext and the map of extra values kept with a step.
 * record() picks the groups to write by flag, while restore() goes by the keys it finds and so
 * needs no flags. The key strings tie the two together: a renamed key makes restore() pass over
 * values recorded under the old one.
 */
#include "workbench/filters/FilterContextRecord.h"

#include <QByteArray>
#include <QtEndian>

namespace {

const QString RedMaxKey = QStringLiteral("redMax");
const QString BlueMaxKey = QStringLiteral("blueMax");
const QString NewestRedsKey = QStringLiteral("newestReds");
const QString OmissionsKey = QStringLiteral("redOmission");
const QString IntervalLowKey = QStringLiteral("intervalLow");
const QString IntervalHighKey = QStringLiteral("intervalHigh");
const QString IntervalSetKey = QStringLiteral("intervalSet");
const QString IntervalSetModeKey = QStringLiteral("intervalSetMode");
const QString ParityOddKey = QStringLiteral("parityOdd");
const QString ParityEvenKey = QStringLiteral("parityEven");

// The length comes from the array type itself, so the recorded bytes follow the array when its
// size changes.
constexpr int OmissionCount = int(std::tuple_size_v<decltype(FilterContext::redOmission)>);

} // namespace

namespace FilterContextRecord {

void record(const FilterContext &context, ContextInput inputs, QVariantMap &extra)
{
    if (reads(inputs, ContextInput::Pools)) {
        extra.insert(RedMaxKey, context.redMax);
        extra.insert(BlueMaxKey, context.blueMax);
    }
    // Kept as an unsigned 64-bit value and read back by toULongLong(), so no high bit is lost.
    if (reads(inputs, ContextInput::NewestDraw))
        extra.insert(NewestRedsKey, qulonglong(context.newestReds));
    if (reads(inputs, ContextInput::Omissions)) {
        // Four bytes per omission, little-endian on every machine: entry 3 takes bytes 12 to 15.
        // The loop fills the whole array, so it can start uninitialized.
        QByteArray bytes(OmissionCount * 4, Qt::Uninitialized);
        for (int n = 0; n < OmissionCount; ++n)
            qToLittleEndian<qint32>(context.redOmission[size_t(n)], bytes.data() + 4 * n);
        extra.insert(OmissionsKey, bytes);
    }
    if (reads(inputs, ContextInput::Interval)) {
        extra.insert(IntervalLowKey, int(context.intervalLow));
        extra.insert(IntervalHighKey, int(context.intervalHigh));
        extra.insert(IntervalSetKey, context.intervalSet);
        extra.insert(IntervalSetModeKey, context.intervalSetMode);
    }
    if (reads(inputs, ContextInput::Parity)) {
        extra.insert(ParityOddKey, int(context.parityOdd));
        extra.insert(ParityEvenKey, int(context.parityEven));
    }
}

void restore(const QVariantMap &extra, FilterContext &context)
{
    if (extra.contains(RedMaxKey))
        context.redMax = extra.value(RedMaxKey).toInt();
    if (extra.contains(BlueMaxKey))
        context.blueMax = extra.value(BlueMaxKey).toInt();
    if (extra.contains(NewestRedsKey))
        context.newestReds = extra.value(NewestRedsKey).toULongLong();
    if (extra.contains(OmissionsKey)) {
        const QByteArray bytes = extra.value(OmissionsKey).toByteArray();
        // Only whole entries that fit are read. An array of 10 bytes sets entries 0 and 1, since
        // entry 2 would need 12, and the others keep what the context held.
        for (int n = 0; n < OmissionCount && 4 * (n + 1) <= bytes.size(); ++n)
            context.redOmission[size_t(n)] = qFromLittleEndian<qint32>(bytes.constData() + 4 * n);
    }
    // The low bound's key stands for the whole group, because record() writes the four together. A
    // map with this key but without the others would set those to zero, empty or false.
    if (extra.contains(IntervalLowKey)) {
        context.intervalLow = int16_t(extra.value(IntervalLowKey).toInt());
        context.intervalHigh = int16_t(extra.value(IntervalHighKey).toInt());
        context.intervalSet = extra.value(IntervalSetKey).toString();
        context.intervalSetMode = extra.value(IntervalSetModeKey).toBool();
    }
    // The odd key likewise vouches for the pair.
    if (extra.contains(ParityOddKey)) {
        context.parityOdd = int8_t(extra.value(ParityOddKey).toInt());
        context.parityEven = int8_t(extra.value(ParityEvenKey).toInt());
    }
}

} // namespace FilterContextRecord
