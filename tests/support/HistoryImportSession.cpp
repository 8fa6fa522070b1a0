/*
 * Opens a profile's history store, with the pool sizes set beforehand, and counts the changes its
 * import commands signal.
 */
#include "support/HistoryImportSession.h"

HistoryImportSession::HistoryImportSession(const QString &profile) : store(profile, cache, omissions)
{
    store.setPools(33, 16);
    opened = store.open();
    commands = std::make_unique<HistoryImportCommands>(nullptr, store);
    QObject::connect(commands.get(), &HistoryImportCommands::historyChanged, [this] { ++changes; });
}
