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
    return mandrol::AdminTool(out, err).run(QCoreApplication::arguments());
}
