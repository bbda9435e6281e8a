#pragma once

#include <QPointer>
#include <memory>

class QApplication;

namespace mandrol
{

class EndSignals;
class SingleCopy;
class TdmMandrol;
class TfmLOGIN;
class TfmMAINMENU;
class TfmSPLASH;

// The program's start-up: the first-start window where no configuration exists yet, the
// splash window, the single-copy lock, data module, main window, the record card's companion
// windows and the login dialog, in this order; then the login and the event loop. The lock
// comes before the database so that a second copy never opens it.
// Owns the windows that live for the whole run.
class Startup
{
public:
    static constexpr int SplashSteps = 6;

    Startup();
    ~Startup();

    // The whole run; returns the program's exit code.
    int run(QApplication& application);

    // Shows the splash window and creates the long-lived parts, stepping its bar once per
    // part. False when the program must end at once (the first start cancelled, the database
    // not opened, another copy runs).
    bool prepare();
    // Hides and frees the splash window.
    void closeSplash();
    int exitCode() const { return m_exitCode; }

    TfmSPLASH* splash() const;
    TfmMAINMENU* mainWindow() const { return m_mainWindow.get(); }
    TfmLOGIN* loginDialog() const { return m_login.get(); }

private:
    bool offerFirstStart();
    void showSplash();
    void stepSplash();
    bool claimSingleCopy();
    bool createDataModule();
    void createMainWindow();

    void armExitGuard();

    std::unique_ptr<EndSignals> m_endSignals;
    std::unique_ptr<SingleCopy> m_singleCopy;
    std::unique_ptr<TdmMandrol> m_dataModule;
    std::unique_ptr<TfmMAINMENU> m_mainWindow;
    std::unique_ptr<TfmLOGIN> m_login;
    QPointer<TfmSPLASH> m_splash;
    int m_exitCode = 0;
};

} // namespace mandrol
