/*
 * Shows one member at a time in a tabbed window, with commands to create, save, delete, browse and
 * export. The tables, the member position and the pending rows are held in m_tables and m_editing,
 * and the datasets' signals drive the caption, status bar, buttons and computed boxes. Opening
 * goes in two steps: the first show opens the tables and sets m_opened, then a queued FormActivate
 * applies the stored placement and goes to the first member. Tabs other than the overview are
 * built when first entered, so work on their controls must cope with controls that do not exist
 * yet. Commands that store rows pass through readyToStore first.
 */
#include "recordcard/TfmSTAMKORT.h"

#include "data/Dataset.h"
#include "data/TdmMandrol.h"
#include "data/UserSettings.h"
#include "data/fb/DbError.h"
#include "recordcard/BadgeDates.h"
#include "recordcard/CardLinks.h"
#include "recordcard/DeferredPage.h"
#include "recordcard/IdPhotoBox.h"
#include "recordcard/IdPhotoCommands.h"
#include "recordcard/MemberChanges.h"
#include "recordcard/MemberDataExtract.h"
#include "recordcard/OverviewPage.h"
#include "recordcard/PersonTabPage.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/RecordCardEditing.h"
#include "recordcard/RecordCardStatusBar.h"
#include "recordcard/RecordCardTabs.h"
#include "recordcard/SearchOrder.h"
#include "recordcard/TabPageBuilder.h"
#include "recordcard/TfmHISTORIK.h"
#include "recordcard/VCardExport.h"
#include "shell/Session.h"
#include "shell/WaitPanel.h"
#include "ui/ChildWindow.h"
#include "ui/DbErrorText.h"
#include "ui/DbGrid.h"
#include "ui/DbSuggestCombo.h"
#include "ui/EditStateDisplay.h"
#include "ui/Formats.h"
#include "ui/FreshLists.h"
#include "ui/GuardedCommand.h"
#include "ui/MessageService.h"
#include "ui/PartNames.h"
#include "ui/SizeRule.h"
#include "ui/TypedEntry.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace mandrol
{

namespace
{

const QString Title = QStringLiteral("Stamkort");

// These are positions in PageControl1 and must follow the order in which createPages adds the
// tabs. Tabs from FirstPersonTab on take their definition from perPerson() at index minus 2, so
// DecorationTab is entry 2 and ServiceTab is entry 0. Reordering that list means changing these
// numbers too.
constexpr int OverviewTab = 0;
constexpr int DetailsTab = 1;
constexpr int ServiceTab = 2;
constexpr int DecorationTab = 4;
constexpr int FirstPersonTab = 2;

} // namespace

// The order of the body matters: the pages and m_editing need m_tables, connectTables needs the
// overview page that createPages makes, and the slots it connects write to the status bar and
// buttons. The tables are not opened here but in FormShow.
TfmSTAMKORT::TfmSTAMKORT(QWidget* parent)
    : QWidget(parent), m_tables(new RecordCardDatasets(dmMandrol()->IBTransaction1(), this)),
      m_readOnly(!Session::allows(Right::EditRecordCard))
{
    m_editing = new RecordCardEditing(*m_tables, m_readOnly, this);
    setObjectName(QStringLiteral("fmSTAMKORT"));
    setWindowTitle(Title);
    resize(SizeRule::scaled(RecordCardSettings::DesignSize));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    createPages();
    StatusBar1 = new RecordCardStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(createButtons());
    layout->addWidget(StatusBar1);
    createActions();
    connectTables();
    // Connected last because adding the first tab to an empty QTabWidget already emits
    // currentChanged, which would run PageControl1Change before the status bar and the buttons
    // exist.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfmSTAMKORT::PageControl1Change);
}

TfmSTAMKORT::~TfmSTAMKORT() = default;

// Only the overview is made at once. The other tabs get a DeferredPage with a function that makes
// the content later, so everything those functions capture must still be there when the tab is
// first entered.
void TfmSTAMKORT::createPages()
{
    tsOversigt = new OverviewPage(*m_tables);
    PageControl1->addTab(tsOversigt, QStringLiteral("&1 Oversigt"));
    addDeferredPage(QStringLiteral("&2 Detaljer"), [this] {
        QWidget* details =
            TabPageBuilder(*m_tables, m_readOnly)
                .build(RecordCardTabs::details(), RecordCardTabs::detailsArrangement());
        details->setObjectName(QStringLiteral("tsDetaljer"));
        return details;
    });
    // The build function keeps a reference to the definition and not a copy, so the list behind
    // perPerson() has to outlive the card.
    for (const PersonTabDefinition& tab : RecordCardTabs::perPerson())
        addDeferredPage(tab.caption, [this, &tab] {
            return new PersonTabPage(tab, TabPageBuilder(*m_tables, m_readOnly), *m_tables);
        });
}

void TfmSTAMKORT::addDeferredPage(const QString& caption, std::function<QWidget*()> build)
{
    auto* page = new DeferredPage(std::move(build));
    PageControl1->addTab(page, caption);
    connect(page, &DeferredPage::built, this, &TfmSTAMKORT::pageBuilt);
}

// Catches up on what a page missed by not existing: choice lists, photo commands, links and the
// latest service boxes. It runs through the built signal that addDeferredPage connects.
void TfmSTAMKORT::pageBuilt(QWidget* content)
{
    // Before the tables are open there are no rows to offer; FormShow then fills the pages already
    // built through fillBuiltChoiceLists.
    if (m_opened)
        fillChoiceLists(*content);
    if (auto* box = content->findChild<IdPhotoBox*>()) {
        photo = box;
        // The setting is applied here because the photo page is normally built after FormActivate,
        // which finds no photo to apply it to.
        photo->setFitsPicture(m_settings.fitPhoto);
        new IdPhotoCommands(*photo, m_tables->members(), m_readOnly, this);
    }
    // labelOf searches the whole card, so once the address page exists its label is found for
    // later pages as well. The isAncestorOf test keeps those pages from adding another CardLinks
    // to the same label.
    QLabel* address = labelOf(QStringLiteral("dbeADRESSE"));
    if (address && content->isAncestorOf(address))
        new CardLinks(address, labelOf(QStringLiteral("dbeEMAIL")), m_tables->members(), this);
    showLatestService();
}

QWidget* TfmSTAMKORT::createButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    const auto button = [&](const char* name, const QString& caption) {
        auto* pushButton = new QPushButton(caption, buttons);
        pushButton->setObjectName(QLatin1String(name));
        layout->addWidget(pushButton);
        return pushButton;
    };
    BitBtnLUK = button("BitBtnLUK", QStringLiteral("&Luk"));
    BitBtnOPRET = button("BitBtnOPRET", QStringLiteral("&Opret"));
    BitBtnGEM = button("BitBtnGEM", QStringLiteral("&Gem"));
    BitBtnSLET = button("BitBtnSLET", QStringLiteral("&Slet"));
    connect(BitBtnLUK, &QPushButton::clicked, this, &TfmSTAMKORT::closeWindow);
    connect(BitBtnOPRET, &QPushButton::clicked, this, &TfmSTAMKORT::BitBtnOPRETClick);
    connect(BitBtnGEM, &QPushButton::clicked, this, &TfmSTAMKORT::BitBtnGEMClick);
    connect(BitBtnSLET, &QPushButton::clicked, this, &TfmSTAMKORT::BitBtnSLETClick);
    return buttons;
}

// Makes an action that belongs to the card itself, which both puts it in the context menu and lets
// its key work. With an empty `work` the action is left unconnected.
QAction* TfmSTAMKORT::addCommand(const QString& caption, const QKeySequence& key,
                                 const std::function<void()>& work)
{
    auto* action = new QAction(caption, this);
    action->setShortcut(key);
    // The key acts only while the focus is in this card or one of its children, so with several
    // cards open it reaches the one being worked in.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (work)
        connect(action, &QAction::triggered, this, work);
    addAction(action);
    return action;
}

void TfmSTAMKORT::createActions()
{
    // With this policy Qt builds the context menu from the card's own actions in the order they
    // were added, so the order of the calls below, separators included, is the order of the menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto separator = [this] {
        auto* line = new QAction(this);
        line->setSeparator(true);
        addAction(line);
    };
    Frste1 = addCommand(QStringLiteral("&Første stamkort"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                        [this] { navigate(&Dataset::first); });
    Forrige1 = addCommand(QStringLiteral("Fo&rrige stamkort"), QKeySequence(Qt::Key_PageUp),
                          [this] { navigate(&Dataset::prior); });
    Nste1 = addCommand(QStringLiteral("&Næste stamkort"), QKeySequence(Qt::Key_PageDown),
                       [this] { navigate(&Dataset::next); });
    Sidste1 =
        addCommand(QStringLiteral("S&idste stamkort"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                   [this] { navigate(&Dataset::last); });
    separator();
    // The three commands work whatever the buttons show; on tab 1 only Gem does something.
    Opret1 = addCommand(QStringLiteral("&Opret"), QKeySequence(Qt::CTRL | Qt::Key_N),
                        [this] { BitBtnOPRETClick(); });
    Gem1 = addCommand(QStringLiteral("&Gem"), QKeySequence(Qt::CTRL | Qt::Key_S),
                      [this] { BitBtnGEMClick(); });
    Slet1 = addCommand(QStringLiteral("&Slet"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                       [this] { BitBtnSLETClick(); });
    for (QAction* action : {Opret1, Gem1, Slet1})
        action->setEnabled(!m_readOnly);
    separator();
    GemsomvCardfil1 = addCommand(QStringLiteral("&Gem som vCard-fil..."), {}, [this] {
        VCardExport::run(this, m_tables->members(), *m_tables->table(QStringLiteral("POSTNR")));
    });
    separator();
    Historik1 = addCommand(QStringLiteral("&Historik..."), QKeySequence(Qt::CTRL | Qt::Key_H),
                           [this] { showHistory(); });
    Registerindsigt1 =
        addCommand(QStringLiteral("Re&gisterindsigt..."), {}, [this] { writeRegisterExtract(); });
    Registerindsigt1->setEnabled(Session::allows(Right::HandOverMemberData));
    separator();
    // Ctrl+F4 is the main window's, which closes the active child window; shown here only.
    Luk1 = addCommand(QStringLiteral("&Luk\tCtrl+F4"), {}, [this] { closeWindow(); });
    nameParts({{Frste1, "Frste1"},
               {Forrige1, "Forrige1"},
               {Nste1, "Nste1"},
               {Sidste1, "Sidste1"},
               {Opret1, "Opret1"},
               {Gem1, "Gem1"},
               {Slet1, "Slet1"},
               {GemsomvCardfil1, "GemsomvCardfil1"},
               {Historik1, "Historik1"},
               {Registerindsigt1, "Registerindsigt1"},
               {Luk1, "Luk1"}});
}

// Ties the display to the datasets, so code that moves, stores or deletes rows need not refresh
// the card itself.
void TfmSTAMKORT::connectTables()
{
    Dataset& members = m_tables->members();
    // The badge dates depend on the member, but are recalculated here only while their tab is in
    // front; PageControl1Change does it when the tab is entered.
    connect(&members, &Dataset::currentRowChanged, this, [this] {
        updateCaption();
        if (PageControl1->currentIndex() == DecorationTab)
            Aarstegn();
    });
    connect(&members, &Dataset::rowUpdated, this, &TfmSTAMKORT::updateCaption);
    for (Dataset* table : m_tables->perPerson() + QList<Dataset*>{&members}) {
        connect(table, &Dataset::currentRowChanged, this, &TfmSTAMKORT::StatusBarAjour);
        connect(table, &Dataset::rowUpdated, this, &TfmSTAMKORT::StatusBarAjour);
        connect(table, &Dataset::stateChanged, this, &TfmSTAMKORT::showEditState);
    }
    // The latest service boxes read the last row and not the current one, so they follow resets,
    // updates and removals, while moving between the rows does not concern them.
    Dataset* service = m_tables->table(QStringLiteral("TJENUDN"));
    connect(service, &Dataset::rowsReset, this, &TfmSTAMKORT::showLatestService);
    connect(service, &Dataset::rowUpdated, this, &TfmSTAMKORT::showLatestService);
    connect(service, &Dataset::rowRemoved, this, &TfmSTAMKORT::showLatestService);
    connect(tsOversigt, &OverviewPage::orderChanged, this, &TfmSTAMKORT::StatusBarAjour);
    connect(tsOversigt, &OverviewPage::cellClicked, this, &TfmSTAMKORT::updateCaption);
}

// Finds a label through its buddy control. The result is null while the page holding the control
// is unbuilt, and callers must check for that.
QLabel* TfmSTAMKORT::labelOf(const QString& controlName) const
{
    const QWidget* control = findChild<QWidget*>(controlName);
    // The test for a buddy comes first because `control` may be null; without it, a label with no
    // buddy would compare equal to a control that was not found.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy() && label->buddy() == control)
            return label;
    return nullptr;
}

void TfmSTAMKORT::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_firstShow.run([this] { FormShow(); });
}

// Opens the tables and prepares the overview, then leaves placement and the first member to
// FormActivate. When opening fails it returns early with m_opened still false, which keeps
// FormActivate, showMember and FormClose from working on a card without data.
void TfmSTAMKORT::FormShow()
{
    // Stays true until FormActivate has finished, so that a showMember call in between is only
    // remembered and not overridden by the move to the first member.
    m_firstActivation = true;
    const UserSettings config;
    m_settings = RecordCardSettings::read(config.ini());
    auto* wait = window()->findChild<WaitPanel*>();
    if (wait)
        wait->showCentred(RecordCardDatasets::TableCount);
    try {
        m_tables->open(SearchOrder::all()[m_settings.searchOrder].column, [wait](int step) {
            // The step is capped at the count given to showCentred, so a higher step from the
            // tables leaves the panel at its end value.
            if (wait)
                wait->setProgress(std::min(step, RecordCardDatasets::TableCount));
            // Lets the wait panel repaint during the long opening. User input is held back until
            // later, so clicks and keys do not reach a half-opened card.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const fb::DbError& error) {
        // The card cannot work without its tables: tell why and go away.
        if (wait)
            wait->hidePanel();
        DbErrorText::show(error);
        // Closing is queued so that the show event now being handled can end first. As m_opened is
        // false, closeEvent leaves the stored settings untouched.
        QMetaObject::invokeMethod(this, &TfmSTAMKORT::closeWindow, Qt::QueuedConnection);
        return;
    }
    if (wait)
        wait->hidePanel();
    m_opened = true;
    m_tables->showRecordsOf(recordsShownOn(OverviewTab));
    tsOversigt->prepare(config.ini(), m_settings.searchOrder);
    ChildWindow::setDesignSize(*frame(), designSize());
    // The design size is set on the frame just before, because the stored placement is read
    // relative to it.
    m_settings.placement =
        RecordCardSettings::storedPlacement(config.ini(), ChildWindow::designSize(*frame()));
    updateCaption();
    // Covers pages built before m_opened was set, which pageBuilt left without choices; later
    // pages are filled as they are built.
    fillBuiltChoiceLists();
    new FreshLists(*this, m_tables->codeTables(), [this] {
        m_tables->rereadPerPerson();
        fillBuiltChoiceLists();
    });
    // The three buttons start disabled and are set by showEditState, which runs at a table's state
    // change or an accepted change of tab.
    disableEditCommands();
    PageControl1->setCurrentIndex(OverviewTab);
    // Queued so that the placement is applied after the show event has been dealt with, when the
    // window has its frame.
    QMetaObject::invokeMethod(this, &TfmSTAMKORT::FormActivate, Qt::QueuedConnection);
}

QSize TfmSTAMKORT::designSize()
{
    // The list spans the page within its margins; every page is as wide as the one shown.
    const QMargins margins = tsOversigt->layout()->contentsMargins();
    // Everything across the frame that is not list: borders, tab frame and page margins. With a
    // frame of 800, a page of 780 and margins of 9 and 9 this is 20 + 18 = 38, so a list of 700
    // needs 738. That width counts only if it exceeds the scaled design width, and the height of 0
    // leaves the design height as it is.
    const int besideList = frame()->width() - PageControl1->currentWidget()->width() +
                           margins.left() + margins.right();
    return SizeRule::scaled(RecordCardSettings::DesignSize)
        .expandedTo(QSize(tsOversigt->listWidth() + besideList, 0));
}

// Does its work once, after a successful opening; the flag cleared near the end turns further
// calls away.
void TfmSTAMKORT::FormActivate()
{
    if (!m_firstActivation || !m_opened)
        return;
    applyPlacement(m_settings.placement);
    if (photo)
        photo->setFitsPicture(m_settings.fitPhoto);
    tsOversigt->applyOrder(m_settings.searchOrder);
    navigate(&Dataset::first);
    // From here on showMember acts at once. A member asked for during the opening is shown now,
    // after the move to the first one, which would otherwise replace it.
    m_firstActivation = false;
    showWantedMember();
}

// A later request replaces one that is still waiting. During the opening it is only stored, and
// FormActivate carries it out.
void TfmSTAMKORT::showMember(int personId, const QString& tabCaption)
{
    m_wantedMember = WantedMember{personId, tabCaption};
    if (m_opened && !m_firstActivation)
        showWantedMember();
}

void TfmSTAMKORT::showWantedMember()
{
    if (!m_wantedMember)
        return;
    // Takes the request out before searching, so it is used once, even when the member is not
    // found.
    const WantedMember wanted = *std::exchange(m_wantedMember, std::nullopt);
    Dataset& members = m_tables->members();
    bool found = false;
    GuardedCommand::save([&] {
        found = members.locate([&](int row) {
            return members.valueAt(row, QStringLiteral("PERSONID")).toInt() == wanted.personId;
        });
    });
    if (!found) {
        MessageService::information(Title, QStringLiteral("Medlemmet findes ikke længere."));
        return;
    }
    // The caption must match in full, with the ampersand of its shortcut key, as in "&2 Detaljer".
    // Without a match the current tab stays. The switch goes through PageControl1Change like one
    // made by the user.
    for (int index = 0; index < PageControl1->count(); ++index)
        if (PageControl1->tabText(index) == wanted.tabCaption)
            PageControl1->setCurrentIndex(index);
}

void TfmSTAMKORT::applyPlacement(const WindowPlacement& placement)
{
    QWidget* window = frame();
    const QRect area = window->parentWidget() ? window->parentWidget()->rect() : QRect();
    // The normal geometry is set before maximising, so that restoring the window later has this
    // size and position to return to.
    window->setGeometry(ChildWindow::keptInside(placement.geometry, area));
    m_maximized = placement.maximized;
    if (placement.maximized)
        window->showMaximized();
    else
        window->showNormal();
    // Each call connects a new slot, so applyPlacement is meant to run once per card, as it does
    // from FormActivate.
    followMaximized();
}

// The work area restores a maximised card when it activates another child window, which it
// maximises instead; the card stays maximised in the user's eyes, so such a restore does not
// count. Whether it was one is known once the activation is done.
void TfmSTAMKORT::followMaximized()
{
    // Outside a work area there is nothing to follow, and FormClose relies on the window's own
    // state.
    auto* subWindow = qobject_cast<QMdiSubWindow*>(frame());
    if (!subWindow || !subWindow->mdiArea())
        return;
    connect(subWindow, &QMdiSubWindow::windowStateChanged, this,
            [this, subWindow](Qt::WindowStates, Qt::WindowStates state) {
                // Maximising counts at once; only the loss of that state needs the delayed check
                // below.
                if (state.testFlag(Qt::WindowMaximized)) {
                    m_maximized = true;
                    return;
                }
                QMetaObject::invokeMethod(
                    this,
                    [this, subWindow] {
                        QMdiSubWindow* active = subWindow->mdiArea()->activeSubWindow();
                        // If card A is maximised and B is activated, A is restored and B
                        // maximised; B is then the active maximised window and A keeps m_maximized
                        // true. If the user restores A itself, A is still active and the flag
                        // becomes false.
                        if (active == subWindow || !active || !active->isMaximized())
                            m_maximized = subWindow->isMaximized();
                    },
                    Qt::QueuedConnection);
            });
}

// Geometry, maximising and closing concern the surrounding subwindow when the card sits in a work
// area, and otherwise the card itself. Use this instead of `this` for such calls.
QWidget* TfmSTAMKORT::frame()
{
    auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    return subWindow ? static_cast<QWidget*>(subWindow) : this;
}

// Closing the subwindow closes the card inside it in turn, which brings control to closeEvent and
// the saving of the settings.
void TfmSTAMKORT::closeWindow()
{
    frame()->close();
}

void TfmSTAMKORT::closeEvent(QCloseEvent* event)
{
    if (m_opened)
        FormClose();
    QWidget::closeEvent(event);
}

void TfmSTAMKORT::FormClose()
{
    UserSettings config;
    // A card made smaller than its design would open with its tabs behind scroll arrows.
    QRect kept = frame()->geometry();
    // Width and height grow separately: with a design of 900 by 600, a card of 700 by 650 is kept
    // as 900 by 650.
    kept.setSize(kept.size().expandedTo(designSize()));
    m_settings.placement = {kept, frame()->isMaximized() || m_maximized};
    m_settings.searchOrder = tsOversigt->orderIndex();
    if (photo) // a card closed before its details were shown keeps the setting
        m_settings.fitPhoto = photo->fitsPicture();
    m_settings.write(config.ini());
    QString problem;
    // A failed save only gives a warning, and the card still closes.
    if (!config.save(&problem))
        MessageService::warning(Title, QStringLiteral("Vinduets placering kunne ikke gemmes.\n") +
                                           problem);
}

// The signal arrives when the tab has already changed, so refusing means switching back to
// m_activeTab, the last tab accepted.
bool TfmSTAMKORT::PageControl1Changing(int index)
{
    if (index == m_activeTab || !m_editing->hasPending())
        return false;
    // Without the blocker the switch back would run PageControl1Change again, which would accept
    // the old tab as entered and repeat its loading and focusing.
    const QSignalBlocker blocker(PageControl1);
    PageControl1->setCurrentIndex(m_activeTab);
    MessageService::error(
        Title, QStringLiteral("Ændringer skal gemmes eller fortrydes, før der kan skiftes til "
                              "andet faneblad."));
    return true;
}

// The content is built before the records are loaded and before the badge dates and the focus,
// since those look up controls on the page. The overview is no DeferredPage, so the cast skips it.
void TfmSTAMKORT::PageControl1Change(int index)
{
    if (PageControl1Changing(index))
        return;
    if (auto* page = qobject_cast<DeferredPage*>(PageControl1->widget(index)))
        page->content();
    m_activeTab = index;
    GuardedCommand::save([&] { m_tables->showRecordsOf(recordsShownOn(index)); });
    if (index == OverviewTab)
        tsOversigt->enter();
    // Must follow showRecordsOf, which decides the tables whose records are shown; the move then
    // puts the tab on the latest service record.
    if (index == DetailsTab || index == ServiceTab)
        GuardedCommand::save([this] { m_tables->table(QStringLiteral("TJENUDN"))->last(); });
    if (index == DecorationTab)
        Aarstegn();
    if (index != OverviewTab) // a tab chosen by its key is filled in from its first field
        focusControl(index, m_editing->ownTable(index)->table());
    showEditState(); // nothing is pending on a tab just entered
}

void TfmSTAMKORT::BitBtnOPRETClick()
{
    if (!readyToStore())
        return;
    const int tab = PageControl1->currentIndex();
    GuardedCommand::save([&] {
        // The focus moves to the new row's first field only when create returns a table; a null
        // result means there is no row to fill in.
        if (const Dataset* table = m_editing->create(tab))
            focusControl(tab, table->table());
    });
}

// The first control of `table` on the tab, or the one of its `column`.
void TfmSTAMKORT::focusControl(int index, const QString& table, const QString& column)
{
    // Index 4 gives entry 4 - 2 = 2. The overview has no definitions here, as 0 - 2 would be a
    // negative index, so callers must pass a tab from 1 up.
    const QList<ControlDefinition>& controls =
        index == DetailsTab ? RecordCardTabs::details()
                            : RecordCardTabs::perPerson()[index - FirstPersonTab].controls;
    // The first match in definition order decides, and the search ends there even if the control
    // itself is not found on the page.
    for (const ControlDefinition& control : controls)
        if (control.table == table && (column.isEmpty() || control.column == column)) {
            if (auto* widget = PageControl1->widget(index)->findChild<QWidget*>(control.name))
                widget->setFocus();
            return;
        }
}

// What is typed and the periods are judged before a command stores the pending rows.
bool TfmSTAMKORT::readyToStore()
{
    // Moves what is still only typed in the controls into the rows first, so that the period check
    // after it sees the entered dates.
    if (!TypedEntry::takeAll(*this))
        return false;
    const RecordCardEditing::PeriodColumns* period = m_editing->periodNotConfirmed();
    // A period that was not confirmed stops the command and puts the user in its end field.
    if (period)
        focusControl(PageControl1->currentIndex(), period->table, period->to);
    return !period;
}

void TfmSTAMKORT::BitBtnGEMClick()
{
    if (readyToStore())
        GuardedCommand::save([this] { m_editing->save(); });
}

// Does not ask readyToStore, so a row with unusable input or an unconfirmed period can still be
// discarded.
void TfmSTAMKORT::BitBtnSLETClick()
{
    GuardedCommand::save([this] { m_editing->discardOrDelete(PageControl1->currentIndex()); });
}

QStringList TfmSTAMKORT::recordsShownOn(int index)
{
    if (index == OverviewTab)
        return {};
    if (index == DetailsTab) // the latest service record
        return {QStringLiteral("TJENUDN")};
    return {RecordCardTabs::perPerson()[index - FirstPersonTab].table};
}

// The times come from the first table of the current tab, so tablesOfTab must give at least one
// for each tab. The signals of other tables lead here too, but change only what the current tab
// shows.
void TfmSTAMKORT::StatusBarAjour()
{
    StatusBar1->showTimes(*m_editing->tablesOfTab(PageControl1->currentIndex()).first());
    StatusBar1->showOrder(tsOversigt->orderText());
}

// The delete button changes its caption with the state because the same click either discards
// pending changes or deletes the row. Ends in StatusBarAjour, so one call brings the whole bottom
// of the card up to date.
void TfmSTAMKORT::showEditState()
{
    const int tab = PageControl1->currentIndex();
    StatusBar1->showState(EditStateDisplay::stateWord(m_editing->tabState(tab)));
    const EditButtonStates buttons = m_editing->buttons(tab);
    BitBtnOPRET->setEnabled(buttons.opret);
    BitBtnGEM->setEnabled(buttons.gem);
    BitBtnSLET->setEnabled(buttons.slet);
    BitBtnSLET->setText(buttons.sletCaption);
    StatusBarAjour();
}

// The texts and BadgeDates::Years run in parallel, and the year count forms the name of the box:
// an entry of 25 belongs to edTEGN25DATO. Boxes not yet built are passed over.
void TfmSTAMKORT::Aarstegn()
{
    const auto dates = BadgeDates::texts(m_tables->members().value(QStringLiteral("ANCDATO")));
    for (size_t i = 0; i < BadgeDates::Years.size(); ++i)
        if (auto* box =
                findChild<QLineEdit*>(QStringLiteral("edTEGN%1DATO").arg(BadgeDates::Years[i])))
            box->setText(dates[i]);
}

void TfmSTAMKORT::showLatestService()
{
    const Dataset& service = *m_tables->table(QStringLiteral("TJENUDN"));
    // The latest record is the one that comes last in the table, whichever row is current. With no
    // records the index is -1.
    const int last = service.rowCount() - 1;
    for (const ControlDefinition& box : RecordCardTabs::details())
        if (box.kind == ControlKind::Computed && box.table == service.table())
            if (auto* edit = findChild<QLineEdit*>(box.name)) {
                edit->setText(Formats::display(service.valueAt(last, box.column)));
                // Puts the cursor at the start without selecting, so a text longer than its box
                // shows its beginning.
                edit->home(false);
            }
}

void TfmSTAMKORT::updateCaption()
{
    const Dataset& members = m_tables->members();
    // All parts go into a single arg call, so a percent sign with a digit inside a name is not
    // taken for a place to fill.
    setWindowTitle(
        QStringLiteral("%1 - [%2 %3 %4]")
            .arg(Title, Formats::date(members.value(QStringLiteral("FOEDSELSDATO")).toDateTime()),
                 members.text(QStringLiteral("FORNAVNE")),
                 members.text(QStringLiteral("EFTERNAVN"))));
}

void TfmSTAMKORT::fillBuiltChoiceLists()
{
    // isBuilt is asked before content(), since content() would build the page and undo the
    // deferral.
    for (int index = 0; index < PageControl1->count(); ++index)
        if (auto* page = qobject_cast<DeferredPage*>(PageControl1->widget(index));
            page && page->isBuilt())
            fillChoiceLists(*page->content());
}

// Goes through the definitions of all tabs and lets findChild pick out those on this page, so
// callers need not know which tab it is.
void TfmSTAMKORT::fillChoiceLists(QWidget& page)
{
    QList<ControlDefinition> controls = RecordCardTabs::details();
    for (const PersonTabDefinition& tab : RecordCardTabs::perPerson())
        controls += tab.controls;
    for (const ControlDefinition& control : controls) {
        if (control.kind != ControlKind::Suggest || control.lookup.table.isEmpty())
            continue;
        auto* combo = page.findChild<DbSuggestCombo*>(control.name);
        if (!combo)
            continue;
        const Dataset& source = *m_tables->table(control.lookup.table);
        QStringList values;
        // Suggestions come from the first shown column alone, in the order of the table's rows, so
        // a lookup with a table must name at least one column.
        for (int row = 0; row < source.rowCount(); ++row)
            values.append(source.valueAt(row, control.lookup.shownColumns.first()).toString());
        combo->setSuggestions(values);
    }
}

void TfmSTAMKORT::disableEditCommands()
{
    for (QWidget* button : {BitBtnOPRET, BitBtnGEM, BitBtnSLET})
        button->setEnabled(false);
}

// Storing comes before moving within the same guarded step: if storing throws, the move is not
// reached and the card stays on the member with the unsaved changes.
void TfmSTAMKORT::navigate(void (Dataset::*move)())
{
    if (!readyToStore())
        return;
    GuardedCommand::save([&] {
        m_editing->storePending();
        (m_tables->members().*move)();
    });
}

std::optional<int> TfmSTAMKORT::shownMember() const
{
    const Dataset& members = m_tables->members();
    const QVariant personId = members.value(QStringLiteral("PERSONID"));
    // Checked before toInt, which would turn a missing id into 0 and pass it on as a member.
    if (members.currentRow() < 0 || personId.isNull())
        return std::nullopt;
    return personId.toInt();
}

void TfmSTAMKORT::showHistory()
{
    const std::optional<int> member = shownMember();
    if (!member)
        return;
    // Both reads and the dialog are inside the guard. The changes are read once before the dialog
    // opens, and exec holds this function until it is closed, so the local objects last as long as
    // it is shown.
    GuardedCommand::save([&] {
        const MemberDataExtract extract(dmMandrol()->IBTransaction1(), *member);
        TfmHISTORIK history(extract.memberName(),
                            MemberChanges::read(dmMandrol()->IBTransaction1(), *member), this);
        history.exec();
    });
}

void TfmSTAMKORT::writeRegisterExtract()
{
    if (const std::optional<int> member = shownMember())
        GuardedCommand::save(
            [&] { MemberDataExtract::run(this, dmMandrol()->IBTransaction1(), *member); });
}

} // namespace mandrol
