/*
 * Maps each wheel family to the base name of its database. fileName() adds the extension to what
 * databaseName() returns, so a name is changed in the switch alone; a value outside the
 * enumeration gives an empty base name.
 */
#include "data/WheelFiles.h"

QList<WheelFamily> WheelFiles::families()
{
    return {WheelFamily::Basic, WheelFamily::Extended, WheelFamily::Super, WheelFamily::SevenRed,
            WheelFamily::BankerDrag};
}

QString WheelFiles::databaseName(WheelFamily family)
{
    switch (family) {
    case WheelFamily::Basic: return QStringLiteral("Xuanzhuanjb");
    case WheelFamily::Extended: return QStringLiteral("XuanzhuanF6");
    case WheelFamily::Super: return QStringLiteral("Xuanzhuancj");
    case WheelFamily::SevenRed: return QStringLiteral("xuanzhuanF7");
    case WheelFamily::BankerDrag: return QStringLiteral("XuanzhuanDT");
    }
    return {};
}

QString WheelFiles::fileName(WheelFamily family)
{
    return databaseName(family) + QStringLiteral(".mdb");
}
