#include "shell/Startup.h"
#include "shell/TimeZone.h"

#include <QApplication>

int main(int argc, char** argv)
{
    mandrol::TimeZone::settle();
    // The application name stays the executable's name: the single-copy lock compares them
    // to tell a crashed copy's lock from a running one.
    QApplication application(argc, argv);
    mandrol::Startup startup;
    return startup.run(application);
}
