#pragma once

#include "shell/WindowRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <optional>

class QAction;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

namespace mandrol
{

class MainStatusBar;
class TfmLOGIN;
class WaitPanel;
enum class Right;

// The program's frame: the child windows live in its MDI area, every other window and
// function is reached from its menus. Closing it ends the program.
class TfmMAINMENU : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QString LoggedInUser READ loggedInUser)
    Q_PROPERTY(int UserLevel READ userLevel)
    Q_PROPERTY(QString IniFileName READ iniFileName)

public:
    static constexpr QSize DesignSize{724, 510};
    static constexpr QSize ResetSize{800, 600};
    static constexpr QSize SmallestScreen{800, 600};

    explicit TfmMAINMENU(QWidget* parent = nullptr);
    ~TfmMAINMENU() override;

    // Restores the window if minimised and brings it to the front (a second copy asks this).
    void bringToFront();
    // Runs the login, then sets the user, placement and caption and shows the window.
    // False when the login was cancelled or failed: the program ends.
    bool showFirstTime(TfmLOGIN& login);

    QString loggedInUser() const;
    int userLevel() const;
    QString iniFileName() const;

    // The wait panel (pnVENT) a record card shows while it opens its tables.
    void showWait(int progressMaximum = 0);
    void hideWait();
    // A notice in the status bar; clicking it runs `open`.
    void showNotice(const QString& text, const std::function<void()>& open);

    // Open child windows of a window class ("TfmSTAMKORT"), whatever its namespace.
    int openWindowCount(const QString& windowClass) const;
    bool isRecordCardOpen() const;
    // Refuses a job that changes many members while a record card is open in `mainWindow`,
    // saying "Der kan ikke <what>, når Stamkort er åbent.": the card's rows would go stale.
    static bool refusedWhileRecordCardOpen(QWidget* mainWindow, const QString& caption,
                                           const QString& what);

    // Windows registered as companions live hidden for the whole run (made at start-up).
    void createCompanion(const QString& windowClass);
    QWidget* companion(const QString& windowClass) const;

    // Opens a registered window as its command does: a child window in the MDI area, or a
    // modal dialog run at once; `prepare` may set it up before it is shown. False when the
    // window is not registered or could not be opened.
    bool openWindow(const QString& windowClass, const std::function<void(QWidget*)>& prepare = {});

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* mdiArea;
    WaitPanel* pnVENT;
    MainStatusBar* StatusBar1;
    QToolBar* ToolBar1;
    QTimer* tiKEYBOARD;
    QMenu* mnuVINDUE;
    QMenu* PopupMenu1;
    QAction* Stamkort;
    QAction* Klip;
    QAction* Kopi;
    QAction* SaetInd;
    QAction* Slet;
    QAction* SideOmSideVandret;
    QAction* SideOmSideLodret;
    QAction* Overlappet;
    QAction* MinimerAlle;
    QAction* Arranger;
    QAction* Luk;
    QAction* NulstilVinduetsStorrelse;

    // A menu command that opens a window: available when the window is registered and the
    // user's level allows it.
    struct WindowCommand {
        QAction* action;
        QString windowClass;
        std::optional<Right> right;
    };

    QAction* makeAction(const QString& caption, const QString& hint, const QString& picture,
                        const std::function<void()>& slot);
    void createActions();
    void createWindowActions();
    void createMenus();
    void createFileMenu();
    void createReferenceMenu(QMenu* fileMenu);
    void createReportMenu();
    void createFunctionMenu();
    void createWindowMenu();
    void createToolBar();
    void createWorkAreaMenu();
    QAction* addWindowCommand(QMenu* menu, const QString& caption, const QString& windowClass,
                              std::optional<Right> right = std::nullopt);
    void addCommand(QAction* action, const QString& windowClass, std::optional<Right> right);
    void updateCommandAvailability();
    void fillWindowList();

    void StamkortExecute();
    void BeregningEnkadreringClick();
    void NulstilVinduetsStorrelseClick();
    bool openChild(const WindowRegistry::Entry& entry,
                   const std::function<void(QWidget*)>& prepare);
    bool runModal(const WindowRegistry::Entry& entry, const std::function<void(QWidget*)>& prepare);

    void startSession(const QString& user, int level);
    void applyPlacement();
    void savePlacement();
    QString companyNumber() const;
    void warnAboutSmallScreen();

    QList<WindowCommand> m_commands;
    QHash<QString, QWidget*> m_companions;
    QList<QAction*> m_windowList;
};

// The main window of the run.
TfmMAINMENU* fmMAINMENU();

} // namespace mandrol
