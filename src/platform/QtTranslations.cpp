#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace QtTranslations {

QTranslator *InstallItalian()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // "qt_it" gathers the catalogues of every Qt module (qtbase_it, qtmultimedia_it, ...).
    if (!translator->load(QStringLiteral("qt_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace QtTranslations
