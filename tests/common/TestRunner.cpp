#include "common/TestRunner.h"

#include "data/fb/FbApi.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace mandrol::test
{

namespace
{

std::map<std::string, TestFactory>& registry()
{
    static std::map<std::string, TestFactory> tests;
    return tests;
}

} // namespace

int registerTest(const char* name, TestFactory factory)
{
    registry().emplace(name, std::move(factory));
    return 0;
}

int runRegisteredTests(int argc, char** argv)
{
    // The first argument may name one test class; the rest go to QTest.
    std::string only;
    std::vector<char*> args(argv, argv + argc);
    if (args.size() > 1 && args[1][0] != '-') {
        only = args[1];
        args.erase(args.begin() + 1);
        if (!registry().count(only)) {
            std::fprintf(stderr, "No test class %s\n", only.c_str());
            return 1;
        }
    }
    int failures = 0;
    for (const auto& [name, factory] : registry()) {
        if (!only.empty() && name != only)
            continue;
        std::unique_ptr<QObject> test(factory());
        failures += QTest::qExec(test.get(), int(args.size()), args.data());
    }
    return failures;
}

} // namespace mandrol::test

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Tests never read or write the files of the user who runs them.
    QStandardPaths::setTestModeEnabled(true);
    const int failures = mandrol::test::runRegisteredTests(argc, argv);
    // The engine's threads end here, as at the program's own end: left to the exit handlers,
    // they would still be ending while the leak check stops every thread to scan it.
    mandrol::fb::shutdownEngine();
    return failures;
}
