#include "platform/SongFont.h"

#include <QStringList>

QFont songFont(double pointSize, SongPitch pitch)
{
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString mono = QStringLiteral("Noto Sans Mono CJK SC");
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("NSimSun"),
                      pitch == SongPitch::Fixed ? mono : serif, pitch == SongPitch::Fixed ? serif : mono,
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(pointSize);
    return font;
}
