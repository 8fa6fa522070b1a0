#pragma once

#include "data/HistoryCache.h"
#include "data/OmissionState.h"
#include "history/HistoryImportCommands.h"
#include "history/HistoryStore.h"
#include "platform/ScriptedDialogs.h"

#include <QString>
#include <memory>

// One entered profile as the main window holds it: its history store on 33
// reds and 16 blues, the import commands and scripted dialogs. `changes`
// counts the history changes the commands announce.
struct HistoryImportSession
{
    explicit HistoryImportSession(const QString &profile);

    HistoryCache cache;
    OmissionState omissions;
    HistoryStore store;
    HistoryStore::OpenResult opened;
    std::unique_ptr<HistoryImportCommands> commands;
    ScriptedDialogs dialogs;
    int changes = 0;
};
