#include "support/TestHome.h"

#include "data/ProgramFolder.h"

#include <QFileInfo>

TestHome::TestHome()
{
    qputenv("ZORVEL_HOME", m_dir.path().toUtf8());
    ProgramFolder::reset();
}

TestHome::~TestHome()
{
    ProgramFolder::reset();
}

QString projectDataFile(const QString &name)
{
    const QString path = QStringLiteral(ZORVEL_PROJECT_DATA) + QLatin1Char('/') + name;
    // A missing data file must stop the test with its name, not with a crash
    // on an empty history further down.
    if (!QFileInfo::exists(path))
        qFatal("test data file missing: %s", qPrintable(path));
    return path;
}

QString fixtureFile(const QString &name)
{
    return QStringLiteral(ZORVEL_TEST_DATA) + QLatin1Char('/') + name;
}
