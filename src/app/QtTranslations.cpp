#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace QtTranslations {

bool install()
{
    static bool baseLoaded = false;
    static bool tried = false;
    if (tried || !QCoreApplication::instance())
        return baseLoaded;
    tried = true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QString::fromLatin1(name), folder) && QCoreApplication::installTranslator(translator)) {
            if (qstrcmp(name, "qtbase_zh_CN") == 0)
                baseLoaded = true;
        } else {
            delete translator;
        }
    }
    return baseLoaded;
}

} // namespace QtTranslations
