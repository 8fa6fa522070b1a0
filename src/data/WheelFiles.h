#pragma once

#include <QList>
#include <QString>

// The five wheel databases that sit beside the program.
enum class WheelFamily { Basic, Extended, Super, SevenRed, BankerDrag };

// What each wheel database is called in the program folder. What the
// databases hold, and how they are built, is the wheels' own business
// (WheelCatalogue, WheelDatabases); the profiles only need to keep clear of
// these names.
class WheelFiles
{
public:
    static QList<WheelFamily> families();
    static QString databaseName(WheelFamily family);
    // The database engine's default extension is appended to the bare name.
    static QString fileName(WheelFamily family);
};
