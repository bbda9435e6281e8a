/*
 * Starts the data module, main window and login on a database reached through a test server, and
 * takes them down again. The constructor runs the sample script, serves the database, and sets the
 * configuration variable before the module is created from a default ConfigFile. end() closes the
 * windows before it releases the module, and the destructor calls it before restoring the
 * environment.
 */
#include "ServedProgram.h"

#include "common/Components.h"
#include "common/TestDataModule.h"
#include "gallery/shots/Stage.h"

#include "data/ConfigFile.h"
#include "data/TdmMandrol.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmMAINMENU.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <stdexcept>

namespace mandrol::test
{

ServedProgram::ServedProgram() : m_server(std::make_unique<TestServer>())
{
    m_database.runScript(TestDatabase::sampleCompanyFile());
    m_database.serveThrough(*m_server);
    const QString iniPath =
        TestDataModule::writeConfig(m_configDir.path(), m_server->params(m_database.path()));
    m_previousIni = qgetenv(ConfigFile::EnvironmentVariable);
    qputenv(ConfigFile::EnvironmentVariable, iniPath.toUtf8());
    m_module = std::make_unique<TdmMandrol>();
    if (m_module->create(ConfigFile()) != TdmMandrol::StartResult::Started)
        throw std::runtime_error("the data module did not start on the server");
    gallery::Stage::registerWindows();
    m_mainWindow = std::make_unique<TfmMAINMENU>();
    m_login = std::make_unique<TfmLOGIN>();
    gallery::Stage::logIn(*m_mainWindow, *m_login);
}

ServedProgram::~ServedProgram()
{
    end();
    // qgetenv gives an empty array for an unset variable, so empty is restored as unset.
    if (m_previousIni.isEmpty())
        qunsetenv(ConfigFile::EnvironmentVariable);
    else
        qputenv(ConfigFile::EnvironmentVariable, m_previousIni);
}

QMdiSubWindow* ServedProgram::openChild(const QString& windowClass)
{
    return gallery::Stage::openChildOf(*m_mainWindow, windowClass);
}

std::unique_ptr<QWidget> ServedProgram::showModal(const QString& windowClass)
{
    return gallery::Stage::showModalOver(*m_mainWindow, windowClass);
}

void ServedProgram::end()
{
    // A second call, as from the destructor after an explicit end(), finds no main window and
    // resets pointers that are already empty.
    if (m_mainWindow) {
        test::component<QMdiArea>(*m_mainWindow, "mdiArea")->closeAllSubWindows();
        gallery::Stage::settle();
    }
    m_mainWindow.reset();
    m_login.reset();
    m_module.reset();
}

} // namespace mandrol::test
