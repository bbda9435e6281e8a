/*
 * Loads Qt's Danish base translation and installs it on the application.
 */
#include "shell/DanishTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mandrol
{

bool DanishTranslations::install(QCoreApplication& application)
{
    // The application owns the translator, which must outlive this call because installing does
    // not copy it.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_da"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace mandrol
