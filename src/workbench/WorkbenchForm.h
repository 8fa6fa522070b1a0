#pragma once

#include "data/DatabaseSchema.h"
#include "workbench/CombinationBallSet.h"

#include <QList>
#include <QString>

class PanelFields;

// Where the rows of a workbench window come from.
enum class WorkbenchSource {
    MultiPick,        // 复选: every 6-of-n ticket, or the simulation's ticket list
    BankerDrag,       // 胆拖
    Wheel,            // 旋转矩阵
    LastTable,        // the last multi-pick or banker/drag table, reopened
    TextList,         // tickets read from a text file
    GroupTemplate,    // the number-group template 组号模板
    LastWheelTable,   // the last wheel table, reopened
};

// The texts in which the two ball sets' windows differ.
struct WorkbenchTexts
{
    QString invertAll;              // Command2
    QString invertLast;             // Command3
    QString listMode;               // Option36
    QString settingsFrame;          // the frame of Option1
    QString integratedFrame;        // the frame of Option37
    QString exportOption;           // the export command's control name
    QString settingsBrowser;        // the browser of the saved settings, "frmFind" or "frmFindR"
    QString allParametersLabel;     // Label14(1), beside Combo1(20)
};

// One of the fourteen workbench windows, as data: WorkbenchWindow builds any
// of them from its description.
struct WorkbenchForm
{
    enum Feature : quint32 {
        GeneratesOnLoad = 1u << 0,       // drops its table and fills it afresh
        DrawsProgress = 1u << 1,         // the 64-segment bar while generating
        TakesTicketList = 1u << 2,       // the simulation's ticket list replaces the enumeration
        GridByNumbers = 1u << 3,         // the grid lists rows by fig1, fig2, … (the wheel tables)
        ClearsGroupTemplate = 1u << 4,   // cmdAdmb empties the template instead of adding to it
    };

    QString name;                 // "GAgan"
    CombinationBallSet ballSet;
    WorkbenchSource source = WorkbenchSource::MultiPick;
    QString table;                // "zuhe"
    quint32 features = 0;
    QString check17Caption;       // the integrated filter's box of the AC value

    bool has(Feature feature) const { return (features & feature) != 0; }
    bool redOnly() const { return !ballSet.hasBlue; }
    DatabaseKind databaseKind() const;
    QString databaseFile() const;   // "filnum.mdb" / "filnumR.mdb"
    WorkbenchTexts texts() const;
    // The stored fields of the panel: saved settings and template steps.
    const PanelFields &panelFields() const;

    // The caption the window has before it loads, and after every step.
    static inline const QString DesignCaption = QStringLiteral("复选组合情况排列总表（每页至多显示10000注）：");
    static QString countCaption(qint64 survivors);

    static const QList<WorkbenchForm> &all();
    // nullptr for a name that is not a workbench window.
    static const WorkbenchForm *find(const QString &name);
    // The generating window of a source: the red-only twin when no blue is ticked.
    static const WorkbenchForm &generating(WorkbenchSource source, bool withBlue);
};
