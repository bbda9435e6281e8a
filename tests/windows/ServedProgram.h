#pragma once

#include "common/ScriptedResponder.h"
#include "common/TestDatabase.h"
#include "common/TestServer.h"

#include <QTemporaryDir>
#include <memory>

class QMdiSubWindow;
class QWidget;

namespace mandrol
{
class TdmMandrol;
class TfmLOGIN;
class TfmMAINMENU;
} // namespace mandrol

namespace mandrol::test
{

// One workstation of the program on the sample company, reaching its database through a
// Firebird server of the test's own: logged in as the first administrator, its main window
// shown. The server can be stopped under it, and the run ended as closing the program does.
class ServedProgram
{
public:
    ServedProgram(); // throws std::runtime_error when the server or the program cannot start
    ~ServedProgram();

    TestServer& server() { return *m_server; }
    ScriptedResponder& responder() { return m_responder; }
    const TestDatabase& database() const { return m_database; }
    TfmMAINMENU& mainWindow() { return *m_mainWindow; }

    QMdiSubWindow* openChild(const QString& windowClass);
    // A modal window made as its command makes it, shown without waiting for it.
    std::unique_ptr<QWidget> showModal(const QString& windowClass);
    // Closes the windows and the data module, whose commit ends the run.
    void end();

private:
    std::unique_ptr<TestServer> m_server;
    TestDatabase m_database;
    QTemporaryDir m_configDir;
    QByteArray m_previousIni;
    ScriptedResponder m_responder;
    std::unique_ptr<TdmMandrol> m_module;
    std::unique_ptr<TfmLOGIN> m_login;
    std::unique_ptr<TfmMAINMENU> m_mainWindow;
};

} // namespace mandrol::test
