#include "data/fb/FbApi.h"
#include "tools/AdminTool.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mandrol-admin"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int exitCode = mandrol::AdminTool(out, err).run(QCoreApplication::arguments());
    // The embedded engine ends here, in the normal flow, not in the exit handlers.
    mandrol::fb::shutdownEngine();
    return exitCode;
}
