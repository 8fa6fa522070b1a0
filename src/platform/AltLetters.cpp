#include "platform/AltLetters.h"

#include <QRegularExpression>

QString captionWithoutAltLetter(QString caption)
{
    static const QRegularExpression bracketed(QStringLiteral("[(（]&[^&][)）]"));
    caption.remove(bracketed);
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption.at(i);
    }
    return plain;
}
