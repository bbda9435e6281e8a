#include "shell/Startup.h"

#include "data/ConfigFile.h"
#include "data/TdmMandrol.h"
#include "shell/DanishTranslations.h"
#include "shell/ExitGuard.h"
#include "shell/Pictures.h"
#include "shell/SingleCopy.h"
#include "shell/TfmFOERSTESTART.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmMAINMENU.h"
#include "shell/TfmSPLASH.h"
#include "shell/WindowRegistry.h"
#include "ui/AltLetterGuard.h"
#include "ui/EndSignals.h"
#include "ui/MessageBoxNotices.h"
#include "ui/MessageService.h"
#include "ui/StyleCache.h"

#include <QApplication>

namespace mandrol
{

namespace
{

constexpr int StartFailedExitCode = 1;

} // namespace

Startup::Startup() = default;

Startup::~Startup()
{
    ExitGuard::disarm();
    closeSplash();
    // The windows go before the data module, whose end commits the run's transaction.
    m_login.reset();
    m_mainWindow.reset();
    m_dataModule.reset();
    m_singleCopy.reset();
    m_endSignals.reset();
}

int Startup::run(QApplication& application)
{
    m_endSignals = std::make_unique<EndSignals>();
    // From then on no box waits for a click: the end's last commit may fail with the database
    // gone, and the user has logged out.
    QObject::connect(m_endSignals.get(), &EndSignals::endRequested,
                     [] { MessageService::setResponder(MessageService::answerOnStandardError); });
    DanishTranslations::install(application);
    AltLetterGuard::install();
    StyleCache::bound();
    QApplication::setWindowIcon(Pictures::windowIcon());
    registerAllWindows();
    const bool ready = prepare();
    closeSplash();
    if (!ready || m_endSignals->received())
        return m_exitCode;
    // The application's loop would start afresh: an end asked for before it runs is kept.
    if (!m_mainWindow->showFirstTime(*m_login) || m_endSignals->received())
        return 0;
    return application.exec();
}

bool Startup::prepare()
{
    if (!offerFirstStart())
        return false;
    showSplash();
    if (!claimSingleCopy() || !createDataModule())
        return false;
    stepSplash();
    createMainWindow();
    stepSplash();
    m_mainWindow->createCompanion(QStringLiteral("TfmANDENSOG"));
    stepSplash();
    m_mainWindow->createCompanion(QStringLiteral("TfmADRKORT"));
    stepSplash();
    m_login = std::make_unique<TfmLOGIN>();
    stepSplash();
    return true;
}

// Without any configuration the administrator makes one here. Cancelled, nothing was written
// and nothing went wrong: the program ends quietly. False then.
bool Startup::offerFirstStart()
{
    if (!ConfigFile::noneYet())
        return true;
    TfmFOERSTESTART firstStart;
    return firstStart.exec() == QDialog::Accepted;
}

void Startup::showSplash()
{
    m_splash = new TfmSPLASH;
    m_splash->startAsSplash(SplashSteps);
    m_splash->show();
    stepSplash();
    m_splash->setWindowTitle(QStringLiteral("Programmet starter. Vent..."));
    m_splash->repaint();
}

void Startup::stepSplash()
{
    m_splash->stepProgress();
    // Lets the splash window paint between the steps.
    QCoreApplication::processEvents();
}

bool Startup::claimSingleCopy()
{
    m_singleCopy = std::make_unique<SingleCopy>();
    return m_singleCopy->claim();
}

bool Startup::createDataModule()
{
    MessageBoxNotices::installForRun();
    m_dataModule = std::make_unique<TdmMandrol>();
    QObject::connect(m_dataModule.get(), &TdmMandrol::connected, [this] { armExitGuard(); });
    // Every failure has been shown with its reason. The program ends there: a login on a
    // database that is not open could only blame the user's password.
    if (m_dataModule->create(ConfigFile()) != TdmMandrol::StartResult::Started) {
        m_exitCode = StartFailedExitCode;
        return false;
    }
    return true;
}

void Startup::createMainWindow()
{
    m_mainWindow = std::make_unique<TfmMAINMENU>();
    QObject::connect(m_singleCopy.get(), &SingleCopy::activationRequested, m_mainWindow.get(),
                     &TfmMAINMENU::bringToFront);
}

// At once after the first connection: before it, the database library has registered no exit
// handlers to run ahead of; after it, the display can be lost while the tables open.
void Startup::armExitGuard()
{
    TdmMandrol* dataModule = m_dataModule.get();
    ExitGuard::arm([dataModule] { dataModule->endQuietly(); });
}

TfmSPLASH* Startup::splash() const
{
    return m_splash.data();
}

void Startup::closeSplash()
{
    if (!m_splash)
        return;
    m_splash->hide();
    delete m_splash.data();
}

} // namespace mandrol
