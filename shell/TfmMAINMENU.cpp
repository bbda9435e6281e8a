/*
 * Builds the program's main frame and routes its commands to windows. The constructor creates the
 * MDI area and status bar, then the actions, which the menus and toolbar share. Commands tied to a
 * window class are collected in m_commands and enabled from the window registry and the session's
 * rights, at construction and again after login. Opening goes through openWindow, which looks the
 * class up and passes it to openChild or runModal. After construction, showFirstTime runs the
 * login, starts the session and shows the window; closeEvent closes the child windows before the
 * placement is saved.
 */
#include "shell/TfmMAINMENU.h"

#include "data/ConfigFile.h"
#include "data/Dataset.h"
#include "data/TdmMandrol.h"
#include "data/UserSettings.h"
#include "data/WindowPlacement.h"
#include "frister/DeadlineNotice.h"
#include "shell/FocusedFieldEditing.h"
#include "shell/MainStatusBar.h"
#include "shell/Pictures.h"
#include "shell/Session.h"
#include "shell/SubWindowArrangement.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmSPLASH.h"
#include "shell/UserGuide.h"
#include "shell/WaitPanel.h"
#include "ui/ChildWindow.h"
#include "ui/GuardedCommand.h"
#include "ui/MessageService.h"
#include "ui/PartNames.h"
#include "ui/PrinterSettings.h"
#include "ui/SizeRule.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

namespace mandrol
{

namespace
{

// Set by the constructor and cleared by the destructor, so fmMAINMENU() gives nullptr outside the
// window's lifetime.
TfmMAINMENU* g_mainMenu = nullptr;

// applyPlacement reads this section and savePlacement writes it; the two must use the same name or
// the placement is not found again.
const QString PlacementSection = QStringLiteral("Hovedmenu");
// Serves both as registry key and as the class name openWindowCount compares with, so it must
// match the C++ class name without its namespace.
const QString RecordCard = QStringLiteral("TfmSTAMKORT");
const QString CriteriaWindow = QStringLiteral("TfmKRITERIER");
const QString EnkadreringCalculation = QStringLiteral("TfmBeregnEnkadrering");

// One row of the reference menu. The caption is decoded as UTF-8 because of its Danish letters,
// the class name as Latin-1.
struct ReferenceCommand {
    const char* caption;
    const char* windowClass;
};

// Row order is menu order, and "&" marks the access key. A row whose class is not registered still
// gets its menu entry, but disabled.
constexpr ReferenceCommand ReferenceCommands[] = {
    {"&Afdelinger...", "TfmAFDELINGER"},
    {"&Beføjelser...", "TfmBEFOJELSER"},
    {"&Dekorationskoder...", "TfmDEKOKODER"},
    {"&Enheder...", "TfmENHEDER"},
    {"En&kadrering...", "TfmENKADRERING"},
    {"&Faggrupper...", "TfmFAGGRP"},
    {"Fu&nktionskoder...", "TfmFUNKKODE"},
    {"&Grader...", "TfmGRADER"},
    {"&Virovorerisgårde...", "TfmHJVG"},
    {"&Markeringskoder...", "TfmMARKKODE"},
    {"&Postnummer...", "TfmPOSTNR"},
    {"Udm&ærkelsestegn...", "TfmDUELIGTEGN"},
    {"Uddannel&se...", "TfmUDDTITLER"},
    {"&Udrustning...", "TfmUDRUSTNING"},
    {"&Våben...", "TfmVABEN"},
};

// One row of the report menu. The key and title are handed to the criteria window, which the
// reports share.
struct ReportCommand {
    const char* caption; // nullptr: a separator
    const char* reportKey;
    const char* title;
};

// A row of three null pointers becomes a separator; createReportMenu tests the caption before it
// converts any of the texts.
constexpr ReportCommand ReportCommands[] = {
    {"&Alarmeringsplan...", "ALARMERINGSPLAN", "Udskrift - Alarmeringsplan"},
    {"&Enkadreringsplan DeMARS/DeMAP...", "ENKADRERINGSPLAN",
     "Udskrift - Enkadreringsplan DeMARS/DeMAP"},
    {nullptr, nullptr, nullptr},
    {"&Uddannelsesoversigt...", "UDDANNELSESOVERSIGT", "Udskrift - Uddannelsesoversigt"},
    {nullptr, nullptr, nullptr},
    {"&Stamkort...", "STAMKORT", "Udskrift - Stamkort"},
    {nullptr, nullptr, nullptr},
    {"&Telefonliste...", "TELEFONLISTE", "Udskrift - Telefonliste"},
    {nullptr, nullptr, nullptr},
    {"&Våbenopbevaringskontrol...", "VÅBENOPBEVARINGSKONTROL",
     "Udskrift - Våbenopbevaringskontrol"},
    {"Vå&benliste...", "VÅBENLISTE", "Udskrift - Våbenliste"},
    {"U&dlånt udrustning...", "UDRUSTNING", "Udskrift - Udlånt udrustning"},
};

// A hint is "short|long": the short part is the tooltip, the long part goes to the status
// bar; a hint without a bar serves as both.
void applyHint(QAction* action, const QString& hint)
{
    // "Klip|Klipper det markerede til udklipsholderen" gives the tooltip "Klip" and the rest as
    // status text, while "Arranger" gives the same word for both. Splitting happens at the first
    // bar, so a further bar would stay in the status text.
    action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    action->setStatusTip(hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1)
                                                         : hint);
}

} // namespace

// Gives nullptr before the main window is constructed and after it is destroyed; callers at
// start-up or shutdown have to check.
TfmMAINMENU* fmMAINMENU()
{
    return g_mainMenu;
}

// The order of construction matters: the member pointers have no initial value, so a part must be
// created before a later step uses it.
TfmMAINMENU::TfmMAINMENU(QWidget* parent) : QMainWindow(parent)
{
    g_mainMenu = this;
    setObjectName(QStringLiteral("fmMAINMENU"));
    setWindowTitle(QStringLiteral("MandROL - "));
    resize(SizeRule::scaled(DesignSize));
    // Centres within the area the taskbar leaves free. With 1920 x 1040 free and a 724 x 510
    // window, the centres (959, 519) and (361, 254) put the corner at (598, 265).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    mdiArea = new QMdiArea(this);
    mdiArea->setBackground(QColor(128, 128, 128));
    setCentralWidget(mdiArea);
    pnVENT = new WaitPanel(this);
    StatusBar1 = new MainStatusBar(this);
    setStatusBar(StatusBar1);

    // The menus and the toolbar insert the actions made here, and createWorkAreaMenu needs both
    // its action and mdiArea, so createActions has to come first.
    createActions();
    createMenus();
    createToolBar();
    createWorkAreaMenu();
    // Covers the time before login; showFirstTime repeats it once the session knows the user,
    // because the rights depend on that.
    updateCommandAvailability();

    // The status bar is refreshed once a second. The timer is a child of the window and is
    // destroyed with it.
    tiKEYBOARD = new QTimer(this);
    tiKEYBOARD->setInterval(1000);
    connect(tiKEYBOARD, &QTimer::timeout, StatusBar1, &MainStatusBar::refresh);
    tiKEYBOARD->start();
    // Reads the pointers by value, so it must stay after the create functions that set them. A new
    // part belongs in this list only once it has been created.
    nameParts({{mdiArea, "mdiArea"},
               {StatusBar1, "StatusBar1"},
               {mnuVINDUE, "mnuVINDUE"},
               {PopupMenu1, "PopupMenu1"},
               {tiKEYBOARD, "tiKEYBOARD"},
               {Stamkort, "Stamkort"},
               {Klip, "Klip"},
               {Kopi, "Kopi"},
               {SaetInd, "SaetInd"},
               {Slet, "Slet"},
               {SideOmSideVandret, "SideOmSideVandret"},
               {SideOmSideLodret, "SideOmSideLodret"},
               {Overlappet, "Overlappet"},
               {MinimerAlle, "MinimerAlle"},
               {Arranger, "Arranger"},
               {Luk, "Luk"},
               {NulstilVinduetsStorrelse, "NulstilVinduetsStorrelse"}});
}

// Clears the global pointer only if it still refers to this window, so destroying an older
// instance would not hide a newer one.
TfmMAINMENU::~TfmMAINMENU()
{
    if (g_mainMenu == this)
        g_mainMenu = nullptr;
}

void TfmMAINMENU::showNotice(const QString& text, const std::function<void()>& open)
{
    StatusBar1->showNotice(text, open);
}

// The window owns the action, so one action can sit in a menu and on the toolbar at once and show
// the same enabled state in both. An empty hint or picture leaves Qt's default tooltip or no icon.
QAction* TfmMAINMENU::makeAction(const QString& caption, const QString& hint,
                                 const QString& picture, const std::function<void()>& slot)
{
    auto* action = new QAction(caption, this);
    if (!hint.isEmpty())
        applyHint(action, hint);
    if (!picture.isEmpty())
        action->setIcon(Pictures::toolbarIcon(picture));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// The actions exist here without a place in the window; their shortcuts take effect when
// createMenus adds them to a menu.
void TfmMAINMENU::createActions()
{
    Stamkort = makeAction(QStringLiteral("&Stamkort"), QStringLiteral("Stamkort|Åbner stamkort"),
                          QStringLiteral("stamkort"), [this] { StamkortExecute(); });
    // No right is required: the command is available as soon as the record card is registered.
    addCommand(Stamkort, RecordCard, std::nullopt);
    Klip = makeAction(QStringLiteral("&Klip"),
                      QStringLiteral("Klip|Klipper det markerede til udklipsholderen"),
                      QStringLiteral("klip"), &FocusedFieldEditing::cut);
    Klip->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    Kopi = makeAction(QStringLiteral("K&opi"),
                      QStringLiteral("Kopi|Kopier det markerede til udklipsholderen"),
                      QStringLiteral("kopi"), &FocusedFieldEditing::copy);
    Kopi->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    SaetInd = makeAction(
        QStringLiteral("Sæt i&nd"),
        QStringLiteral("Sæt ind|Indsætter udklipsholderens indhold på indsætningspunktet"),
        QStringLiteral("saetind"), &FocusedFieldEditing::paste);
    SaetInd->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    Slet = makeAction(QStringLiteral("&Slet"), QStringLiteral("Slet|Sletter det markerede"),
                      QString(), &FocusedFieldEditing::deleteSelection);
    Slet->setShortcut(QKeySequence(Qt::Key_Delete));
    createWindowActions();
    NulstilVinduetsStorrelse = makeAction(QStringLiteral("&Nulstil vinduets størrelse"), QString(),
                                          QString(), [this] { NulstilVinduetsStorrelseClick(); });
}

// The handlers read mdiArea through `this` at the moment of the click, and the arrangement is
// worked out from the windows open then.
void TfmMAINMENU::createWindowActions()
{
    SideOmSideVandret = makeAction(
        QStringLiteral("Side om side &vandret"),
        QStringLiteral("Side om side vandret|Arranger vinduerne, så de placeres side om side "
                       "vandret"),
        QStringLiteral("vandret"), [this] { SubWindowArrangement::tileHorizontally(*mdiArea); });
    SideOmSideLodret = makeAction(
        QStringLiteral("Side om side &lodret"),
        QStringLiteral("Side om side lodret|Arranger vinduerne, så de placeres side om side "
                       "lodret"),
        QStringLiteral("lodret"), [this] { SubWindowArrangement::tileVertically(*mdiArea); });
    Overlappet = makeAction(
        QStringLiteral("&Overlappet"), QStringLiteral("Overlappet|Placerer vinduerne overlappet"),
        QStringLiteral("overlappet"), [this] { SubWindowArrangement::cascade(*mdiArea); });
    MinimerAlle = makeAction(QStringLiteral("&Minimimer alle"),
                             QStringLiteral("Minimer|Minimer alle vinduer"), QString(),
                             [this] { SubWindowArrangement::minimizeAll(*mdiArea); });
    Arranger = makeAction(QStringLiteral("&Arranger ikoner"), QStringLiteral("Arranger"), QString(),
                          [this] { SubWindowArrangement::arrangeIcons(*mdiArea); });
    Luk = makeAction(QStringLiteral("&Luk"), QStringLiteral("Luk|Lukker det aktive vindue"),
                     QStringLiteral("luk"), [this] { mdiArea->closeActiveSubWindow(); });
    // Taken from ChildWindow so that this command and the child windows agree on one key;
    // openChild calls releaseCloseKey for the same reason.
    Luk->setShortcut(ChildWindow::closeKey());
}

// Puts an action under the control of updateCommandAvailability. nullopt as the right means that
// registration alone decides. An action added after the last update keeps its state until the next
// one.
void TfmMAINMENU::addCommand(QAction* action, const QString& windowClass,
                             std::optional<Right> right)
{
    m_commands.append({action, windowClass, right});
}

// For commands that do nothing but open a window. The class name is captured by copy because the
// handler runs long after this call has returned.
QAction* TfmMAINMENU::addWindowCommand(QMenu* menu, const QString& caption,
                                       const QString& windowClass, std::optional<Right> right)
{
    QAction* action =
        menu->addAction(caption, this, [this, windowClass] { openWindow(windowClass); });
    addCommand(action, windowClass, right);
    return action;
}

// The order of these calls is the order on the menu bar: Filer, Rediger, Udskrifter, Funktioner,
// Vindue, Hjælp.
void TfmMAINMENU::createMenus()
{
    createFileMenu();
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Rediger"));
    edit->addActions({Klip, Kopi, SaetInd, Slet});
    createReportMenu();
    createFunctionMenu();
    createWindowMenu();
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hjælp"));
    QAction* guide = help->addAction(QStringLiteral("&Brugervejledning"), this,
                                     [this] { UserGuide::open(this); });
    // F1 as in every desktop program, also while a child window has the focus.
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    guide->setShortcutContext(Qt::ApplicationShortcut);
    help->addSeparator();
    help->addAction(QStringLiteral("&Om Mandrol..."), this,
                    [] { TfmSPLASH::createAboutBox()->exec(); });
}

void TfmMAINMENU::createFileMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Filer"));
    // A separate action from the toolbar's Stamkort, with its own caption and shortcut. Both run
    // StamkortExecute, and both are registered with addCommand so that they are enabled and
    // disabled alike.
    QAction* recordCard =
        file->addAction(QStringLiteral("&Stamkort..."), this, [this] { StamkortExecute(); });
    recordCard->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    applyHint(recordCard, QStringLiteral("Stamkort|Åbner stamkort"));
    addCommand(recordCard, RecordCard, std::nullopt);
    file->addSeparator();
    createReferenceMenu(file);
    file->addSeparator();
    file->addAction(QStringLiteral("Printer&opsætning..."), this,
                    [this] { PrinterSettings::setup(this); });
    file->addSeparator();
    // Goes through close() and thus closeEvent, so a child window that refuses to close also stops
    // this command.
    QAction* quit = file->addAction(QStringLiteral("&Afslut"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(QStringLiteral("Alt+X")));
}

// The entries pass no right, so each is available when its window class is registered.
void TfmMAINMENU::createReferenceMenu(QMenu* fileMenu)
{
    QMenu* references = fileMenu->addMenu(QStringLiteral("&Referencer"));
    for (const ReferenceCommand& command : ReferenceCommands)
        addWindowCommand(references, QString::fromUtf8(command.caption),
                         QString::fromLatin1(command.windowClass));
}

void TfmMAINMENU::createReportMenu()
{
    QMenu* reports = menuBar()->addMenu(QStringLiteral("&Udskrifter"));
    for (const ReportCommand& report : ReportCommands) {
        if (!report.caption) {
            reports->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(report.reportKey);
        const QString title = QString::fromUtf8(report.title);
        // Key and title are copied into the handler, since the loop variables are gone when the
        // user clicks. The inner lambda may use references because openWindow calls it before it
        // returns.
        QAction* action = reports->addAction(QString::fromUtf8(report.caption), this, [=, this] {
            openWindow(CriteriaWindow, [&](QWidget* window) {
                // "&Stamkort..." opens the criteria window titled "Udskrift - Stamkort" with
                // ReportKey "STAMKORT". Both are set before the window is shown, as openWindow
                // runs this step first.
                window->setWindowTitle(title);
                window->setProperty("ReportKey", key);
            });
        });
        // The reports share one window class, so they become available or unavailable together.
        addCommand(action, CriteriaWindow, std::nullopt);
    }
    reports->addSeparator();
    QAction* deadlines =
        addWindowCommand(reports, QStringLiteral("&Frister..."), QStringLiteral("TfmFRISTER"));
    deadlines->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
}

// Import, calculation and erasing former members each carry a right that the user's level must
// allow; the other two entries depend on registration alone.
void TfmMAINMENU::createFunctionMenu()
{
    QMenu* functions = menuBar()->addMenu(QStringLiteral("&Funktioner"));
    addWindowCommand(functions, QStringLiteral("I&mport af data fra DeMars til Stamkort..."),
                     QStringLiteral("TfmIMPEXCEL"), Right::ImportDeMars);
    functions->addSeparator();
    // Does not use addWindowCommand because the click must first pass the check for an open record
    // card. It is therefore registered by hand in the next step.
    QAction* calculation = functions->addAction(QStringLiteral("&Beregning enkadrering..."), this,
                                                [this] { BeregningEnkadreringClick(); });
    addCommand(calculation, EnkadreringCalculation, Right::CalculateEnkadrering);
    functions->addSeparator();
    addWindowCommand(functions, QStringLiteral("Br&ugere..."), QStringLiteral("TfmBRUGERE"));
    addWindowCommand(functions, QStringLiteral("Slet &tidligere medlemmer..."),
                     QStringLiteral("TfmSLETTIDLIGERE"), Right::EraseFormerMembers);
    functions->addSeparator();
    addWindowCommand(functions, QStringLiteral("&Indstillinger..."),
                     QStringLiteral("TfmINDSTILLINGER"));
}

void TfmMAINMENU::createWindowMenu()
{
    mnuVINDUE = menuBar()->addMenu(QStringLiteral("&Vindue"));
    mnuVINDUE->addActions(
        {SideOmSideVandret, SideOmSideLodret, Overlappet, MinimerAlle, Arranger, Luk});
    // The list of open windows is rebuilt each time the menu is about to open, so nothing has to
    // update it when windows open, close or change title.
    connect(mnuVINDUE, &QMenu::aboutToShow, this, &TfmMAINMENU::fillWindowList);
}

// Replaces the window entries at the end of the menu. The fixed entries stay, because m_windowList
// holds just what this method added.
void TfmMAINMENU::fillWindowList()
{
    // Deleting an action also takes it out of the menu; without this the entries would pile up at
    // each opening. It happens at the next opening, not on closing, so a chosen entry still exists
    // while its handler runs.
    qDeleteAll(m_windowList);
    m_windowList.clear();
    const QList<QMdiSubWindow*> windows = mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    // The separator goes into the list too, so it disappears with the entries and is absent when
    // no window is open.
    m_windowList.append(mnuVINDUE->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        // The entry outlives this call and its window may be closed meanwhile; the QPointer then
        // turns null and the handler does nothing.
        QPointer<QMdiSubWindow> window = windows[i];
        // The first window gets "&1" and its title, with 1 as access key. The tenth gets "&10",
        // whose access key is again 1.
        QAction* entry = mnuVINDUE->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()), this, [this, window] {
                if (window)
                    mdiArea->setActiveSubWindow(window);
            });
        entry->setCheckable(true);
        entry->setChecked(window == mdiArea->activeSubWindow());
        m_windowList.append(entry);
    }
}

// Shows the same action objects as the menus, so enabling or disabling a command acts on both
// places.
void TfmMAINMENU::createToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("Værktøjslinje"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->addAction(Stamkort);
    ToolBar1->addSeparator();
    ToolBar1->addActions({Klip, Kopi, SaetInd});
    ToolBar1->addSeparator();
    ToolBar1->addActions({SideOmSideVandret, SideOmSideLodret, Overlappet, Luk});
}

void TfmMAINMENU::createWorkAreaMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(NulstilVinduetsStorrelse);
    // With this policy Qt sends a signal instead of a context menu event. Its position is relative
    // to mdiArea, while popup() expects screen coordinates, hence the mapping.
    mdiArea->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mdiArea, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { PopupMenu1->popup(mdiArea->mapToGlobal(position)); });
}

// A command needs a registered window and, if it names a right, a session that allows it.
// TfmFRISTER names none, so registration is enough; TfmIMPEXCEL also needs Right::ImportDeMars.
// Actions outside m_commands are left as they are.
void TfmMAINMENU::updateCommandAvailability()
{
    for (const WindowCommand& command : std::as_const(m_commands))
        command.action->setEnabled(WindowRegistry::has(command.windowClass) &&
                                   (!command.right || Session::allows(*command.right)));
}

bool TfmMAINMENU::event(QEvent* event)
{
    // Menus and toolbar buttons send their status tips up to this window. Returning true keeps
    // QMainWindow from also writing the text as an ordinary status bar message. An empty tip, sent
    // when the pointer leaves, is passed on as well.
    if (event->type() == QEvent::StatusTip) {
        StatusBar1->showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// The session holds the user and level; this window keeps no copy, so the properties follow the
// session.
QString TfmMAINMENU::loggedInUser() const
{
    return Session::loggedInUser();
}

int TfmMAINMENU::userLevel() const
{
    return Session::userLevel();
}

QString TfmMAINMENU::iniFileName() const
{
    return ConfigFile::pathInUse();
}

// The steps after login depend on each other: the session must start before the command rights are
// read, and the window must be placed before its screen is measured. On refusal none of them runs
// and the window stays unshown.
bool TfmMAINMENU::showFirstTime(TfmLOGIN& login)
{
    if (login.exec() != QDialog::Accepted)
        return false;
    // Lets waiting events through, such as repainting where the login dialog stood, before the
    // work that follows.
    QCoreApplication::processEvents();
    startSession(login.userName(), login.loginLevel());
    setWindowTitle(QStringLiteral("MandROL - ") + companyNumber());
    updateCommandAvailability();
    applyPlacement();
    warnAboutSmallScreen();
    DeadlineNotice::showAtLogin(*this);
    return true;
}

// Tells both the session and the data module who is logged in. The result of the guarded call is
// not used, so start-up continues when it reports failure.
void TfmMAINMENU::startSession(const QString& user, int level)
{
    Session::start(user, level);
    // The audit columns record who changed a row.
    GuardedCommand::run([&] { dmMandrol()->setProgramUser(user); });
}

// Reads KOMPAGNINR from the first row of the settings table. Without a data module, or with the
// table closed or empty, the result is an empty string and the caption stays "MandROL - ".
QString TfmMAINMENU::companyNumber() const
{
    const Dataset* settings = dmMandrol() ? dmMandrol()->taINDSTILLINGER : nullptr;
    if (!settings || !settings->isOpen() || settings->isEmpty())
        return QString();
    return settings->valueAt(0, QStringLiteral("KOMPAGNINR")).toString();
}

// Makes the window visible for the first time. Position and size are set before showMaximized, so
// that Qt has a normal geometry to return to when the user restores the window.
void TfmMAINMENU::applyPlacement()
{
    const UserSettings config;
    const WindowPlacement placement = WindowPlacement::read(config.ini(), PlacementSection, size());
    move(placement.geometry.topLeft());
    resize(placement.geometry.size());
    if (placement.maximized)
        showMaximized();
    else
        showNormal();
    // The keyboard goes to the window the login dialog leaves behind.
    activateWindow();
}

// pos() and size() are the counterparts of the move() and resize() in applyPlacement; replacing
// one side alone, for instance by frameGeometry(), would make the window shift or grow at each
// run. A failed save gives a warning and does not stop the closing.
void TfmMAINMENU::savePlacement()
{
    UserSettings config;
    WindowPlacement{QRect(pos(), size()), isMaximized()}.write(config.ini(), PlacementSection);
    QString problem;
    if (!config.save(&problem))
        MessageService::warning(QStringLiteral("MandROL"),
                                QStringLiteral("Vinduets placering kunne ikke gemmes.\n") +
                                    problem);
}

void TfmMAINMENU::warnAboutSmallScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QSize size = screen->size();
    // One side too small is enough: 1280 x 590 warns, 800 x 600 does not. Qt counts in
    // device-independent pixels, so 1200 x 900 at 150 % scaling is measured as 800 x 600.
    if (size.width() < SmallestScreen.width() || size.height() < SmallestScreen.height())
        MessageService::error(QStringLiteral("MandROL"),
                              QStringLiteral("For at få fuldt udbytte af MandROL, skal "
                                             "skærmens\nopløsning være sat til mindst 800 x 600 "
                                             "pixels.\n\nDette gøres i skrivebordets "
                                             "skærmindstillinger."));
}

void TfmMAINMENU::closeEvent(QCloseEvent* event)
{
    // Child windows may still hold changes; one that refuses to close keeps the program open.
    mdiArea->closeAllSubWindows();
    for (const QMdiSubWindow* window : mdiArea->subWindowList()) {
        // Visibility decides, not the length of the list: frames are deleted on close, which Qt
        // does later from the event loop, so a closed frame can still be listed here.
        if (window->isVisible()) {
            event->ignore();
            return;
        }
    }
    // Reached when no child window is left visible; a refused closing leaves the stored placement
    // untouched.
    savePlacement();
    QMainWindow::closeEvent(event);
}

void TfmMAINMENU::bringToFront()
{
    // Before login the window is not shown yet, so this part is skipped and the login dialog alone
    // is raised.
    if (isVisible()) {
        // Removes just the minimised flag, so a window that was maximised before it was minimised
        // comes back maximised.
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        raise();
        activateWindow();
    }
    // The login or another modal dialog stays in front of the window.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void TfmMAINMENU::NulstilVinduetsStorrelseClick()
{
    // Leaves the maximised state first, so that the position and size below apply to the normal
    // window.
    showNormal();
    move(0, 0);
    resize(SizeRule::scaled(ResetSize));
}

void TfmMAINMENU::showWait(int progressMaximum)
{
    pnVENT->showCentred(progressMaximum);
}

void TfmMAINMENU::hideWait()
{
    pnVENT->hidePanel();
}

// The meta-object gives the name with its namespace: "mandrol::TfmSTAMKORT" is cut to
// "TfmSTAMKORT" before the comparison. A class without Q_OBJECT would report its base class and
// not be counted. Frames without content are passed over.
int TfmMAINMENU::openWindowCount(const QString& windowClass) const
{
    int count = 0;
    for (const QMdiSubWindow* window : mdiArea->subWindowList()) {
        const QWidget* content = window->widget();
        if (content && QString::fromLatin1(content->metaObject()->className())
                               .section(QStringLiteral("::"), -1) == windowClass)
            ++count;
    }
    return count;
}

bool TfmMAINMENU::isRecordCardOpen() const
{
    return openWindowCount(RecordCard) > 0;
}

// Returns true when the job must not run, after telling the user. A null pointer or a window of
// another type counts as no open card and gives false.
bool TfmMAINMENU::refusedWhileRecordCardOpen(QWidget* mainWindow, const QString& caption,
                                             const QString& what)
{
    const auto* main = qobject_cast<TfmMAINMENU*>(mainWindow);
    if (!main || !main->isRecordCardOpen())
        return false;
    // `what` completes the sentence: "beregnes enkadrering" gives "Der kan ikke beregnes
    // enkadrering, når Stamkort er åbent."
    MessageService::error(caption,
                          QStringLiteral("Der kan ikke %1, når Stamkort er åbent.").arg(what));
    return true;
}

// Does nothing for classes that are unregistered or of another kind. Call it once per class: a
// second call would replace the stored pointer without deleting the first window.
void TfmMAINMENU::createCompanion(const QString& windowClass)
{
    const WindowRegistry::Entry* entry = WindowRegistry::find(windowClass);
    if (!entry || entry->kind != WindowRegistry::Kind::Companion)
        return;
    GuardedCommand::run([&] {
        QWidget* window = entry->create(this);
        // Makes it a window of its own even when it has a parent, instead of an area drawn inside
        // the main window.
        window->setWindowFlag(Qt::Window);
        window->hide();
        m_companions.insert(windowClass, window);
    });
}

// Gives nullptr for a class that createCompanion has not stored.
QWidget* TfmMAINMENU::companion(const QString& windowClass) const
{
    return m_companions.value(windowClass);
}

void TfmMAINMENU::StamkortExecute()
{
    // Checked before the wait panel appears, so an unregistered card does not make it flash up.
    if (!WindowRegistry::has(RecordCard))
        return;
    // After a successful opening the panel is not hidden here; it stays until hideWait is called.
    showWait();
    // A card that failed to open must not leave the wait panel behind.
    if (!openWindow(RecordCard))
        hideWait();
}

// The check is made at the click rather than by disabling the command, so the user is told why the
// calculation cannot run.
void TfmMAINMENU::BeregningEnkadreringClick()
{
    if (!refusedWhileRecordCardOpen(this, QStringLiteral("Beregning af enkadrering"),
                                    QStringLiteral("beregnes enkadrering")))
        openWindow(EnkadreringCalculation);
}

// The registry entry's kind decides how the window opens. For a modal dialog, true means that it
// ran, not that the user accepted it.
bool TfmMAINMENU::openWindow(const QString& windowClass,
                             const std::function<void(QWidget*)>& prepare)
{
    const WindowRegistry::Entry* entry = WindowRegistry::find(windowClass);
    if (!entry)
        return false;
    switch (entry->kind) {
    case WindowRegistry::Kind::Child:
        return openChild(*entry, prepare);
    case WindowRegistry::Kind::Modal:
        return runModal(*entry, prepare);
    // Gives false although the class is registered; such a window is fetched with companion()
    // instead.
    case WindowRegistry::Kind::Companion:
        break; // shown by the window that uses it
    }
    return false;
}

// Runs guarded, so a failure while the window is made or set up comes back as false to openWindow,
// where StamkortExecute uses it to remove the wait panel.
bool TfmMAINMENU::openChild(const WindowRegistry::Entry& entry,
                            const std::function<void(QWidget*)>& prepare)
{
    return GuardedCommand::run([&] {
        QWidget* window = entry.create(mdiArea);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (prepare)
            prepare(window);
        // The window comes made at its converted design size: the frame's outer size.
        const QSize designSize = window->size();
        // Adding the window gives it a frame and may change its size, which is why designSize is
        // read before this step and after `prepare`.
        QMdiSubWindow* frame = mdiArea->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // A frame does not take the program's icon by itself, only the toolkit's.
        frame->setWindowIcon(Pictures::windowIcon());
        // Luk in the main menu has the same key. Qt treats a shortcut held by two active actions
        // as ambiguous and triggers neither.
        ChildWindow::releaseCloseKey(*frame);
        ChildWindow::openCentred(*frame, designSize);
        frame->show();
    });
}

bool TfmMAINMENU::runModal(const WindowRegistry::Entry& entry,
                           const std::function<void(QWidget*)>& prepare)
{
    return GuardedCommand::run([&] {
        // A dialog with WA_DeleteOnClose deletes itself during exec(). The QPointer is then null
        // and the delete below has no effect, where a plain pointer would be deleted twice.
        QPointer<QWidget> window = entry.create(this);
        if (prepare)
            prepare(window);
        // Anything that is not a QDialog is created, prepared and deleted again without being
        // shown.
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            dialog->exec();
        delete window.data(); // unless it freed itself
    });
}

} // namespace mandrol
