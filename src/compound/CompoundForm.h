#pragma once

#include "workbench/WorkbenchForm.h"

#include <QList>
#include <QString>

// One of the three seven-red compound windows, as data: the same window
// class, a caption and a load of its own.
struct CompoundForm
{
    QString name;                // "GAganf"
    QString caption;
    WorkbenchSource source;      // MultiPick, BankerDrag, or LastTable (reopens)

    bool generates() const { return source != WorkbenchSource::LastTable; }

    static inline const QString Table = QStringLiteral("zuhef");
    // What one compound ticket costs: seven bets of two yuan.
    static constexpr qint64 TicketPrice = 14;

    static const QList<CompoundForm> &all();
    static const CompoundForm &of(WorkbenchSource source);
    static const CompoundForm *find(const QString &name);
};
