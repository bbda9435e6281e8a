#include "dbopdat/TForm1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MandrolDbopdat"));
    // Danish texts on the toolkit's own buttons and dialogs.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QStringLiteral("qtbase_da"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);
    mandrol::TForm1 form;
    form.show();
    return QApplication::exec();
}
