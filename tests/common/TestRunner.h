#pragma once

#include <QObject>
#include <functional>

namespace mandrol::test
{

using TestFactory = std::function<QObject*()>;

// Test classes register themselves; one executable per folder runs them all,
// or only the class named as its first argument.
int registerTest(const char* name, TestFactory factory);
int runRegisteredTests(int argc, char** argv);

} // namespace mandrol::test

#define MANDROL_TEST(Class)                                                                        \
    static const int Class##Registered =                                                           \
        mandrol::test::registerTest(#Class, [] { return static_cast<QObject*>(new Class); });
