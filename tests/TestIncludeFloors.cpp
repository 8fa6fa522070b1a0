#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The folders of src/ stand on floors. A file may include what lies on a lower
// floor and what lies in its own folder; a folder may include another folder
// of its own floor only where no cycle forms between the folders of that floor.
// A new folder under src/ is given its floor here, or this test fails.
//
//   0  platform, data                    small layers, the SQLite wrapper, paths, settings
//   1  app, history, board, wheels       start-up, profiles, printing; the history;
//                                        the selection board; the wheel tables
//   2  workbench, compound, prize,       the windows that work on combination tables
//      analysis                          and on the history
//   3  main                              the main window, which opens everything
//
// A window lower down that must open a higher one asks a launcher interface it
// was handed instead of including the higher folder.
namespace {

const QHash<QString, int> &floors()
{
    static const QHash<QString, int> table = {
        {QStringLiteral("platform"), 0},  {QStringLiteral("data"), 0},
        {QStringLiteral("app"), 1},       {QStringLiteral("history"), 1},
        {QStringLiteral("board"), 1},     {QStringLiteral("wheels"), 1},
        {QStringLiteral("workbench"), 2}, {QStringLiteral("compound"), 2},
        {QStringLiteral("prize"), 2},     {QStringLiteral("analysis"), 2},
        {QStringLiteral("main"), 3},
    };
    return table;
}

struct Include
{
    QString file;   // relative to the source tree, e.g. "app/Profiles.cpp"
    int line = 0;
    QString target; // as written, e.g. "wheels/WheelCatalogue.h"
    QString from;   // folder of the file
    QString to;     // folder the include names
};

QString where(const Include &include)
{
    return QStringLiteral("src/%1:%2: #include \"%3\"").arg(include.file).arg(include.line).arg(include.target);
}

QString folderOf(const QString &relativePath)
{
    return relativePath.section(QLatin1Char('/'), 0, 0);
}

// Every `#include "folder/…"` of every file under `sourceTree`; an include
// without a folder (a moc file, a file beside the includer) names none.
QList<Include> includesUnder(const QString &sourceTree, QStringList *problems)
{
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s*"([^"/]+)/([^"]*)")re"));
    QList<Include> includes;
    const QDir root(sourceTree);
    QStringList files;
    QDirIterator it(sourceTree, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    files.sort();
    for (const QString &relative : files) {
        QFile file(root.filePath(relative));
        if (!file.open(QIODevice::ReadOnly)) {
            *problems << QStringLiteral("src/%1: cannot be read").arg(relative);
            continue;
        }
        const QString from = folderOf(relative);
        if (!relative.contains(QLatin1Char('/')) || !floors().contains(from)) {
            *problems << QStringLiteral("src/%1: the folder \"%2\" has no floor in the table of this test")
                             .arg(relative, from);
            continue;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch match = includeLine.match(lines.at(i));
            if (!match.hasMatch())
                continue;
            includes.append({relative, i + 1, match.captured(1) + QLatin1Char('/') + match.captured(2), from,
                             match.captured(1)});
        }
    }
    return includes;
}

// The folders `from` reaches through includes between folders of its floor.
QSet<QString> reachedSideways(const QString &from, const QMap<QString, QSet<QString>> &sideways)
{
    QSet<QString> reached;
    QStringList pending{from};
    while (!pending.isEmpty()) {
        const QString folder = pending.takeLast();
        for (const QString &next : sideways.value(folder))
            if (!reached.contains(next)) {
                reached.insert(next);
                pending << next;
            }
    }
    return reached;
}

// One line per include that breaks the floors, naming the file and the line.
QStringList floorViolations(const QString &sourceTree)
{
    QStringList problems;
    const QList<Include> includes = includesUnder(sourceTree, &problems);
    QMap<QString, QSet<QString>> sideways;
    for (const Include &include : includes) {
        if (include.to == include.from)
            continue;
        if (!floors().contains(include.to)) {
            problems << where(include) + QStringLiteral(": the folder \"%1\" has no floor in the table of this test")
                                             .arg(include.to);
            continue;
        }
        const int fromFloor = floors().value(include.from);
        const int toFloor = floors().value(include.to);
        if (toFloor > fromFloor)
            problems << where(include)
                            + QStringLiteral(": runs upward, from %1 (floor %2) to %3 (floor %4)")
                                  .arg(include.from)
                                  .arg(fromFloor)
                                  .arg(include.to)
                                  .arg(toFloor);
        else if (toFloor == fromFloor)
            sideways[include.from].insert(include.to);
    }
    for (const Include &include : includes) {
        if (include.to == include.from || !sideways.value(include.from).contains(include.to))
            continue;
        if (reachedSideways(include.to, sideways).contains(include.from))
            problems << where(include)
                            + QStringLiteral(": runs sideways from %1 to %2, and %2 includes %1 again (a cycle on "
                                             "floor %3)")
                                  .arg(include.from, include.to)
                                  .arg(floors().value(include.from));
    }
    return problems;
}

void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestIncludeFloors : public QObject
{
    Q_OBJECT

private slots:
    // The source tree this test was built from.
    void sourceTreeKeepsItsFloors()
    {
        const QString sourceTree = QStringLiteral(ZORVEL_SOURCE_TREE);
        QVERIFY2(QFileInfo(sourceTree + QStringLiteral("/main/main.cpp")).isFile(), qPrintable(sourceTree));
        const QStringList problems = floorViolations(sourceTree);
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
    }

    // The check itself, on a small made-up tree.
    void breachesAreNamed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("downward and own folder") << "workbench/A.cpp"
                                                 << QByteArray("#include \"workbench/A.h\"\n#include \"data/D.h\"\n"
                                                               "#include \"app/P.h\"\n#include \"A.moc\"\n")
                                                 << QStringList();
        QTest::newRow("upward") << "data/D.cpp" << QByteArray("#include \"data/D.h\"\n\n#include \"main/M.h\"\n")
                                << QStringList{QStringLiteral("src/data/D.cpp:3: #include \"main/M.h\": runs upward, "
                                                              "from data (floor 0) to main (floor 3)")};
        QTest::newRow("sideways without a cycle") << "app/Q.cpp" << QByteArray("#include \"board/B.h\"\n")
                                                  << QStringList();
        QTest::newRow("sideways cycle")
            << "wheels/W.h" << QByteArray("  #  include \"app/P.h\"\n")
            << QStringList{QStringLiteral("src/app/P.cpp:2: #include \"wheels/W.h\": runs sideways from app to "
                                          "wheels, and wheels includes app again (a cycle on floor 1)"),
                           QStringLiteral("src/wheels/W.h:1: #include \"app/P.h\": runs sideways from wheels to app, "
                                          "and app includes wheels again (a cycle on floor 1)")};
        QTest::newRow("a folder without a floor")
            << "gadgets/G.cpp" << QByteArray("#include \"data/D.h\"\n")
            << QStringList{QStringLiteral(
                   "src/gadgets/G.cpp: the folder \"gadgets\" has no floor in the table of this test")};
    }
    void breachesAreNamed()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        writeFile(tree.filePath(QStringLiteral("data/D.h")), "#pragma once\n");
        writeFile(tree.filePath(QStringLiteral("app/P.cpp")), "#include \"app/P.h\"\n#include \"wheels/W.h\"\n");
        writeFile(tree.filePath(QStringLiteral("board/B.h")), "#include \"data/D.h\"\n");
        writeFile(tree.filePath(QStringLiteral("main/main.cpp")), "#include \"app/P.h\"\n");
        writeFile(tree.filePath(file), text);
        QCOMPARE(floorViolations(tree.path()), expected);
    }
};

QTEST_GUILESS_MAIN(TestIncludeFloors)
#include "TestIncludeFloors.moc"
