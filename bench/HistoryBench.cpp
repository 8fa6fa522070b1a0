#include "bench/HistoryBench.h"

#include "app/Profiles.h"
#include "data/Database.h"
#include "data/HistoryCache.h"
#include "data/OmissionState.h"
#include "data/TemplateDatabases.h"
#include "history/HistoryStore.h"
#include "history/HistoryTextParser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

const QString BenchProfile = QStringLiteral("bench");

QString defaultHistoryText()
{
    // The real draw history kept with the tests.
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath()
        + QStringLiteral("/../tests/data/ssq-history-2013-2026.txt");
}

// The draws of a history text, read by the program's own importer (reading
// is not what this workload times).
QList<ParsedDraw> readDraws(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const HistoryTextParser::Result read = HistoryTextParser::readWhole(HistoryTextParser::linesOf(file.readAll()));
    return read.ok() ? read.draws : QList<ParsedDraw>();
}

bool ensureBenchProfile()
{
    TemplateDatabases::ensureInProgramFolder();
    Profiles profiles;
    if (!profiles.names().contains(BenchProfile))
        return profiles.add(BenchProfile, QString()) > 0;
    return Profiles::prepareFolder(BenchProfile);
}

} // namespace

int historyWorkload(QTextStream &out, const QStringList &arguments)
{
    const QString path = arguments.isEmpty() ? defaultHistoryText() : arguments.first();
    const QList<ParsedDraw> draws = readDraws(path);
    if (draws.isEmpty()) {
        out << "history: no draws in " << path << '\n';
        return 1;
    }
    if (!ensureBenchProfile()) {
        out << "history: the profile \"bench\" could not be prepared\n";
        return 1;
    }

    HistoryCache cache;
    OmissionState omissions;
    HistoryStore store(BenchProfile, cache, omissions);
    store.setPools(33, 16);
    const HistoryStore::OpenResult opened = store.open();
    if (!opened.ready()) {
        out << "history: " << opened.databases.errorText << '\n';
        return 1;
    }
    // A fixed workload: the same draws onto an empty history on every run.
    if (cache.drawCount() > 0 && !store.clear().ok()) {
        out << "history: the old history could not be cleared\n";
        return 1;
    }
    // Clearing leaves the workbench copy as it was; emptied here as well, or
    // every run would start from a longer copy and the next start would have
    // to rebuild it.
    try {
        Database(store.workbenchDatabasePath()).exec(QStringLiteral("DELETE FROM [fig]"));
    } catch (const DatabaseError &error) {
        out << "history: " << error.message() << '\n';
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    const HistoryOutcome outcome = store.appendParsedDraws(draws);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!outcome.ok()) {
        out << "history: " << outcome.message << '\n';
        return 1;
    }
    out << "append_" << draws.size() << "_s: " << QString::number(seconds, 'f', 3) << '\n';
    return 0;
}
