#include "dbopdat/TForm1.h"
#include "ui/EndSignals.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    // Before any thread exists; a logout then closes the window as its close box does, where
    // otherwise the database library's own handler would keep the tool running.
    mandrol::EndSignals::block();
    QApplication app(argc, argv);
    const mandrol::EndSignals endSignals;
    // The window's class, which the desktop entry names (StartupWMClass), and the entry itself
    // for desktops that find it by name: the menu and task bar show the entry's icon and name.
    QApplication::setApplicationName(QStringLiteral("MandrolDbopdat"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dk.mandrol.Dbopdat"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dbopdat/mandrol.png")));
    // Danish texts on the toolkit's own buttons and dialogs.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QStringLiteral("qtbase_da"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);
    mandrol::TForm1 form;
    form.show();
    return QApplication::exec();
}
