#include "workstation/Workstation.h"

#include "data/HeapReuse.h"
#include "data/fb/FbApi.h"
#include "shell/DanishTranslations.h"
#include "ui/StyleCache.h"

#include <QApplication>
#include <iostream>
#include <string>

// A workstation for the several-workstation tests: reads one command a line from stdin and
// answers each on stdout, ending with a line that starts with "ok" or "error".
int main(int argc, char** argv)
{
    // The heap keeps freed memory as the program's does.
    mandrol::HeapReuse::settle();
    QApplication application(argc, argv);
    mandrol::DanishTranslations::install(application);
    mandrol::StyleCache::bound();
    {
        mandrol::test::Workstation workstation;
        std::string line;
        while (!workstation.hasQuit() && std::getline(std::cin, line)) {
            for (const QString& answer : workstation.run(QString::fromStdString(line).trimmed()))
                std::cout << answer.toStdString() << '\n';
            std::cout.flush();
        }
    }
    // The workstation has detached; the engine ends before the exit handlers run, as at the
    // program's own end.
    mandrol::fb::shutdownEngine();
    return 0;
}
