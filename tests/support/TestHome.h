#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program folder for one test: sets ZORVEL_HOME to a temporary folder
// and forgets the cached program folder; the folder is removed afterwards.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Path of a data file kept with the tests (tests/data), for example the real
// draw history; ends the test with a message when the file is missing.
QString projectDataFile(const QString &name);
QString fixtureFile(const QString &name);
