/*
 * Runs a window for maintaining one code table, laid out from a CodeTableDefinition: a searchable
 * grid, field editors, buttons and a context menu, all working on the same Dataset. The
 * constructors build the widgets and connect the signals; FormShow(), reached from showEvent(),
 * applies the rights, opens or refreshes the tables and fills the search choices. After that the
 * commands change the dataset, its stateChanged signal updates the buttons, and its afterPost and
 * afterDelete signals commit. Database work goes through GuardedCommand::save, whose result tells
 * whether it succeeded.
 */
#include "ui/ReferenceTableEditor.h"

#include "data/Dataset.h"
#include "data/TdmMandrol.h"
#include "ui/ChildWindow.h"
#include "ui/CodeUseCount.h"
#include "ui/DbEdit.h"
#include "ui/DbGrid.h"
#include "ui/DbListCombo.h"
#include "ui/DbLookupCombo.h"
#include "ui/EditStatusBar.h"
#include "ui/FreshLists.h"
#include "ui/GuardedCommand.h"
#include "ui/IncrementalSearch.h"
#include "ui/MessageService.h"
#include "ui/SizeRule.h"
#include "ui/TypedEntry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mandrol
{

// The dataset's table name is read from m_definition, because the parameter has been moved from by
// then. This needs m_definition to be declared before m_dataset in the class.
ReferenceTableEditor::ReferenceTableEditor(CodeTableDefinition definition, QWidget* parent)
    : QWidget(parent), m_definition(std::move(definition)),
      m_dataset(new Dataset(dmMandrol()->IBTransaction1(), m_definition.table, this)),
      m_ownsDataset(true)
{
    m_dataset->setObjectName(QStringLiteral("ta") + m_definition.table);
    // Set on the window's own table only; the constructor for a shared table leaves that table's
    // delete callback as it is.
    m_dataset->setBeforeDelete([this] { return deleteQuestion(); });
    buildWindow();
}

ReferenceTableEditor::ReferenceTableEditor(CodeTableDefinition definition, Dataset* shared,
                                           QWidget* parent)
    : QWidget(parent), m_definition(std::move(definition)), m_dataset(shared), m_ownsDataset(false)
{
    buildWindow();
}

// Repeats the cancel of closeEvent() for a window that is destroyed without being closed, for
// instance along with its parent. The null test covers a shared table that went away first. A
// table of the window's own needs nothing here, being its child.
ReferenceTableEditor::~ReferenceTableEditor()
{
    qApp->removeEventFilter(this);
    // A shared table outlives the window; what the window left pending is not saved.
    if (!m_ownsDataset && m_dataset && m_dataset->isEditing())
        m_dataset->cancel();
}

// The order of the steps matters. buildFieldArea() creates m_fieldColumn before the fields are
// added to it, and the buttons must exist before dsStateChange() sets them, whether it is called
// at the end or by the dataset's signal.
void ReferenceTableEditor::buildWindow()
{
    setObjectName(m_definition.windowClass);
    setWindowTitle(m_definition.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(SizeRule::scaled(m_definition.size));
    for (const EditFieldDefinition& field : std::as_const(m_definition.editFields))
        m_dataset->setDisplayLabel(field.column, field.label);

    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("tsOversigt"));
    PageControl1->addTab(page, QStringLiteral("&1 Oversigt"));
    layout->addWidget(PageControl1, 1);

    auto* pageLayout = new QHBoxLayout(page);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(buildSearchGroup());
    DBGrid1 = new DbGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(m_dataset, m_definition.listColumns);
    listColumn->addWidget(DBGrid1, 1);
    pageLayout->addLayout(listColumn, 3);
    pageLayout->addWidget(buildFieldArea(page), 2);

    buildButtons();
    layout->addLayout(m_buttonRow);
    StatusBar1 = new EditStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->bind(m_dataset, m_definition.createdColumn, m_definition.changedColumn);
    layout->addWidget(StatusBar1);
    buildContextMenu();
    connectDataset();
    dsStateChange();
}

QWidget* ReferenceTableEditor::buildSearchGroup()
{
    auto* group = new QGroupBox(QStringLiteral("S&øgning"), this);
    auto* grid = new QGridLayout(group);
    cboxSOGEFELT = new QComboBox(group);
    cboxSOGEFELT->setObjectName(QStringLiteral("cboxSOGEFELT"));
    edSOGEFTER = new QLineEdit(group);
    edSOGEFTER->setObjectName(QStringLiteral("edSOGEFTER"));
    grid->addWidget(new QLabel(QStringLiteral("På"), group), 0, 0);
    grid->addWidget(cboxSOGEFELT, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Efter"), group), 1, 0);
    grid->addWidget(edSOGEFTER, 1, 1);
    connect(cboxSOGEFELT, &QComboBox::activated, this, &ReferenceTableEditor::cboxSOGEFELTChange);
    connect(edSOGEFTER, &QLineEdit::textChanged, this, &ReferenceTableEditor::edSOGEFTERChange);
    return group;
}

// The fields scroll when the window is made smaller than they need.
QWidget* ReferenceTableEditor::buildFieldArea(QWidget* page)
{
    auto* area = new QScrollArea(page);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* fields = new QWidget(area);
    m_fieldColumn = new QVBoxLayout(fields);
    m_fieldColumn->setContentsMargins(0, 0, 0, 0);
    area->setWidget(fields);
    buildEditFields();
    // The horizontal scroll bar is off, so fields wider than the area could not be reached. The
    // minimum is therefore the fields' width plus the vertical bar's, for example 300 + 16 = 316.
    // It is measured after buildEditFields(), as an empty column would give too small a width.
    area->setMinimumWidth(fields->minimumSizeHint().width() +
                          area->verticalScrollBar()->sizeHint().width());
    return area;
}

void ReferenceTableEditor::buildEditFields()
{
    for (const EditFieldDefinition& field : std::as_const(m_definition.editFields))
        addEditField(field);
    m_fieldColumn->addStretch(1);
    // Null when the first field is a choice list or the column has no editor; the focus is then
    // not held.
    auto* keyEdit = qobject_cast<DbEdit*>(fieldEditor(m_definition.firstField));
    if (m_definition.holdFocusOnEmptyKey && keyEdit)
        connect(keyEdit, &QLineEdit::textChanged, this, &ReferenceTableEditor::holdFocusOnEmptyKey);
}

// Makes either a choice list or a text editor for the column, never both, and optionally a lookup
// combo beside it. The unused pointers in FieldControls stay null, which fieldEditor() and
// applyRights() test for. Editor and lookup are bound to the same column, so they are two ways of
// setting one value.
void ReferenceTableEditor::addEditField(const EditFieldDefinition& field)
{
    FieldControls controls{field.column, field.filledByDatabase};
    QWidget* editor = nullptr;
    if (!field.choices.isEmpty()) {
        controls.choices = new DbListCombo(this);
        controls.choices->setObjectName(QStringLiteral("dbcb") + field.column);
        controls.choices->setItems(field.choices);
        controls.choices->bind(m_dataset, field.column);
        editor = controls.choices;
    } else {
        controls.edit = new DbEdit(this);
        controls.edit->setObjectName(QStringLiteral("dbe") + field.column);
        controls.edit->setLengthLimit(field.lengthLimit);
        controls.edit->setUpperCase(field.upperCase);
        controls.edit->setLettersOnly(field.lettersOnly);
        controls.edit->bind(m_dataset, field.column);
        // Tab passes over a field the database fills in, while a mouse click can still reach it.
        if (field.filledByDatabase)
            controls.edit->setFocusPolicy(Qt::ClickFocus);
        editor = controls.edit;
    }
    auto* fieldRow = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(fieldRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(editor);
    if (field.lookup) {
        controls.lookup = makeLookup(field.column, *field.lookup);
        rowLayout->addWidget(controls.lookup, 2);
    }
    m_fields.append(controls);
    // count() as the position puts the row last: with two rows in place the new one gets index 2.
    // The closing stretch is added only after the loop in buildEditFields(), so it stays below
    // these rows.
    insertEditRow(m_fieldColumn->count(), field.label, fieldRow, editor);
}

// The lookup table reads in the same transaction as the edited table. It is only prepared here and
// put in m_lookupTables; FormShow() opens it.
DbLookupCombo* ReferenceTableEditor::makeLookup(const QString& column, const LookupList& lookup)
{
    auto* table = new Dataset(m_dataset->transaction(), lookup.table, this);
    table->setObjectName(QStringLiteral("ta") + lookup.table);
    table->setOrder(lookup.order);
    m_lookupTables.append(table);
    auto* combo = new DbLookupCombo(this);
    combo->setObjectName(QStringLiteral("dblcb") + column);
    combo->setLookup(table, lookup.keyColumn, lookup.columns);
    // Zero in either of these settings leaves the combo's own default.
    if (lookup.dropDownRows > 0)
        combo->setMaxVisibleItems(lookup.dropDownRows);
    if (lookup.listWidth > 0)
        combo->setListWidth(lookup.listWidth);
    combo->bind(m_dataset, column);
    return combo;
}

void ReferenceTableEditor::insertEditRow(int position, const QString& label, QWidget* field,
                                         QWidget* buddy)
{
    auto* row = new QWidget(this);
    auto* rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(1);
    auto* caption = new QLabel(label, row);
    // The label's shortcut letter moves the focus to its buddy. When the field is a container
    // holding editor and lookup, the editor itself must be passed as buddy, since the container is
    // no place to type.
    caption->setBuddy(buddy ? buddy : field);
    rowLayout->addWidget(caption);
    rowLayout->addWidget(field);
    m_fieldColumn->insertWidget(position, row);
}

void ReferenceTableEditor::buildButtons()
{
    m_buttonRow = new QHBoxLayout;
    const auto makeButton = [this](const QString& name, const QString& caption,
                                   void (ReferenceTableEditor::*command)()) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, command);
        return button;
    };
    BitBtnOPRET = makeButton(QStringLiteral("BitBtnOPRET"), QStringLiteral("&Opret"),
                             &ReferenceTableEditor::BitBtnOPRETClick);
    BitBtnGEM = makeButton(QStringLiteral("BitBtnGEM"), QStringLiteral("&Gem"),
                           &ReferenceTableEditor::BitBtnGEMClick);
    BitBtnSLET = makeButton(QStringLiteral("BitBtnSLET"), QStringLiteral("&Slet"),
                            &ReferenceTableEditor::BitBtnSLETClick);
    BitBtnLUK = makeButton(QStringLiteral("BitBtnLUK"), QStringLiteral("&Luk"),
                           &ReferenceTableEditor::BitBtnLUKClick);
    m_buttonRow->addWidget(BitBtnOPRET);
    m_buttonRow->addWidget(BitBtnGEM);
    m_buttonRow->addWidget(BitBtnSLET);
    m_buttonRow->addStretch(1);
    m_buttonRow->addWidget(BitBtnLUK);
}

// Places the button right after Slet and before the stretch: Slet has index 2, so the new button
// gets 3. A second button added this way also gets 3 and pushes the first one to the right.
void ReferenceTableEditor::addButton(QPushButton* button)
{
    button->setAutoDefault(false);
    m_buttonRow->insertWidget(m_buttonRow->indexOf(BitBtnSLET) + 1, button);
}

// The action is added to the window as well as to the menu: the window makes its shortcut work
// while the menu is closed, and eventFilter() searches the window's actions(). PopupMenu1 must
// exist before the first call.
QAction* ReferenceTableEditor::addMenuAction(const QString& name, const QString& caption,
                                             const QKeySequence& key,
                                             void (ReferenceTableEditor::*command)())
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(key);
    // Limits the key to focus inside this window, so that other open windows can use the same keys
    // without making them ambiguous.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, command);
    addAction(action);
    PopupMenu1->addAction(action);
    return action;
}

void ReferenceTableEditor::buildContextMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    addMenuAction(QStringLiteral("Frste1"), QStringLiteral("&Første"),
                  QKeySequence(Qt::CTRL | Qt::Key_PageUp), &ReferenceTableEditor::Frste1Click);
    addMenuAction(QStringLiteral("Forrige1"), QStringLiteral("Fo&rrige"),
                  QKeySequence(Qt::Key_PageUp), &ReferenceTableEditor::Forrige1Click);
    addMenuAction(QStringLiteral("Nste1"), QStringLiteral("&Næste"), QKeySequence(Qt::Key_PageDown),
                  &ReferenceTableEditor::Nste1Click);
    addMenuAction(QStringLiteral("Sidste1"), QStringLiteral("S&idste"),
                  QKeySequence(Qt::CTRL | Qt::Key_PageDown), &ReferenceTableEditor::Sidste1Click);
    PopupMenu1->addSeparator();
    Opret1 =
        addMenuAction(QStringLiteral("Opret1"), QStringLiteral("&Opret"),
                      QKeySequence(Qt::CTRL | Qt::Key_N), &ReferenceTableEditor::BitBtnOPRETClick);
    Gem1 = addMenuAction(QStringLiteral("Gem1"), QStringLiteral("&Gem"),
                         QKeySequence(Qt::CTRL | Qt::Key_S), &ReferenceTableEditor::BitBtnGEMClick);
    Slet1 = addMenuAction(QStringLiteral("Slet1"), QStringLiteral("&Slet"),
                          QKeySequence(Qt::CTRL | Qt::Key_Delete),
                          &ReferenceTableEditor::BitBtnSLETClick);
    PopupMenu1->addSeparator();
    addMenuAction(QStringLiteral("Luk1"), QStringLiteral("&Luk"), ChildWindow::closeKey(),
                  &ReferenceTableEditor::BitBtnLUKClick);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    // Fields would otherwise keep keys such as Ctrl+Delete for themselves.
    qApp->installEventFilter(this);
}

// Qt first offers a shortcut key to the focused widget as ShortcutOverride, and a widget that
// accepts it gets the key as ordinary input. Returning true with the event ignored hides the offer
// from the field, so the action fires. With Ctrl+Delete in a field, an enabled Slet1 runs its
// command; if Slet1 is disabled, the field is asked as usual. The filter sees the whole
// application's events, hence the test that the widget lies inside this window.
bool ReferenceTableEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
        !isAncestorOf(static_cast<QWidget*>(watched)))
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* action : actions()) {
        if (action->isEnabled() && action->shortcut() == pressed) {
            event->ignore();
            return true;
        }
    }
    return false;
}

void ReferenceTableEditor::connectDataset()
{
    connect(m_dataset, &Dataset::stateChanged, this, &ReferenceTableEditor::dsStateChange);
    // A saved or deleted row is made permanent at once, so that a crash cannot lose it and the
    // other workstations see it.
    connect(m_dataset, &Dataset::afterPost, this, &ReferenceTableEditor::commitSavedWork);
    connect(m_dataset, &Dataset::afterDelete, this, &ReferenceTableEditor::commitSavedWork);
}

// Runs after each post and delete. While saveAsOne() holds commits it does nothing, and the rows
// wait for the single commit at the end.
void ReferenceTableEditor::commitSavedWork()
{
    if (!m_commitsHeld)
        GuardedCommand::save([] { dmMandrol()->commitRetaining(); });
}

// Lets several posts and deletes become permanent in one commit. The inner block ends before
// commitSavedWork(), as the flag must be cleared for that call to commit. If work throws, the
// guard still clears the flag and the commit is skipped. Calls must not be nested: the inner one
// would clear the flag and commit the outer one's unfinished work.
void ReferenceTableEditor::saveAsOne(const std::function<void()>& work)
{
    {
        m_commitsHeld = true;
        const auto release = qScopeGuard([this] { m_commitsHeld = false; });
        work();
    }
    commitSavedWork();
}

// Gives the text editor or choice list, not the lookup combo beside it. The result is null for a
// column without an editor, so callers with an uncertain column must test it.
QWidget* ReferenceTableEditor::fieldEditor(const QString& column) const
{
    for (const FieldControls& controls : m_fields) {
        if (controls.column == column)
            return controls.edit ? static_cast<QWidget*>(controls.edit) : controls.choices;
    }
    return nullptr;
}

// Takes a copy of the rights that the buttons and commands use until the next call. A change of
// rights therefore has no effect before this has run again.
void ReferenceTableEditor::applyRights()
{
    m_rights = rights();
    Opret1->setEnabled(m_rights.mayCreate);
    Gem1->setEnabled(m_rights.mayChange);
    // Either right is enough, because the command has two meanings: it cancels a pending edit,
    // which needs mayChange, or deletes the row, which needs mayDelete. BitBtnSLETClick() checks
    // the one that applies.
    Slet1->setEnabled(m_rights.mayChange || m_rights.mayDelete);
    for (const FieldControls& controls : std::as_const(m_fields)) {
        const bool readOnly = controls.filledByDatabase || !m_rights.mayChange;
        if (controls.edit)
            controls.edit->setReadOnly(readOnly);
        if (controls.choices)
            controls.choices->setReadOnly(readOnly);
        if (controls.lookup)
            controls.lookup->setReadOnly(readOnly);
    }
    // The buttons depend on the rights as well as the dataset's state, and a change of rights
    // sends no stateChanged.
    dsStateChange();
}

void ReferenceTableEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_firstShow.run([this] { FormShow(); });
}

// The rights come first, so the fields are already locked or open when the rows arrive. The order
// is set before the table is opened or refreshed, and the lookup tables are opened after it.
void ReferenceTableEditor::FormShow()
{
    applyRights();
    GuardedCommand::save([this] {
        m_dataset->setOrder(m_definition.initialOrder);
        if (m_ownsDataset)
            m_dataset->open();
        else
            m_dataset->refresh();
        for (Dataset* table : std::as_const(m_lookupTables))
            table->open();
        new FreshLists(*this, QList<Dataset*>{m_dataset.data()} + m_lookupTables);
    });
    showEveryColumn();
    for (const SearchChoice& choice : std::as_const(m_definition.searchChoices))
        cboxSOGEFELT->addItem(choice.label);
    cboxSOGEFELT->setCurrentIndex(0); // selecting the first choice here does not re-sort
    // edSOGEFTERChange() returns at once while m_choice is negative, so this is what lets typing
    // search.
    m_choice = 0;
    edSOGEFTER->clear();
    edSOGEFTER->setFocus();
}

// The list's columns are known once the table is open; where they need more room than the
// design size gives, the window grows rather than hide them.
void ReferenceTableEditor::showEveryColumn()
{
    DBGrid1->setMinimumWidth(DBGrid1->widthOfEveryColumn());
    // Once the layout has taken the new width in.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // With a minimum width of 900 and an actual width of 820, the frame grows by 80. A
            // window that is wide enough is neither resized nor moved.
            const int missing = minimumSizeHint().width() - width();
            QWidget* frame = ChildWindow::frameOf(this);
            if (missing > 0)
                ChildWindow::openCentred(*frame, frame->size() + QSize(missing, 0));
        },
        Qt::QueuedConnection);
}

// Sorts the list by the chosen column and starts a new search. Leaving edit mode comes before the
// new order. If either step fails, the combo returns to m_choice, so that the choice shown still
// matches the sorting; setting the index in code does not emit activated, so this method is not
// entered again.
void ReferenceTableEditor::cboxSOGEFELTChange(int index)
{
    const QString column = m_definition.searchChoices.value(index).column;
    const bool sorted = GuardedCommand::save([&] {
        m_dataset->checkBrowseMode();
        m_dataset->setOrder({column});
    });
    if (!sorted) {
        cboxSOGEFELT->setCurrentIndex(m_choice);
        return;
    }
    // Must come before clear(): emptying a filled search box calls edSOGEFTERChange(), which reads
    // m_choice to find its column.
    m_choice = index;
    edSOGEFTER->clear();
    edSOGEFTER->setFocus();
}

void ReferenceTableEditor::edSOGEFTERChange(const QString& text)
{
    if (m_choice < 0)
        return;
    const QString column = m_definition.searchChoices.value(m_choice).column;
    GuardedCommand::save([&] { IncrementalSearch::locate(*m_dataset, column, text); });
    StatusBar1->refreshTimes();
}

// The Slet button's caption follows the state too, since the same button cancels during an edit
// and deletes otherwise.
void ReferenceTableEditor::dsStateChange()
{
    const EditButtonStates buttons = EditStateDisplay::buttons(m_dataset->state(), m_rights);
    BitBtnOPRET->setEnabled(buttons.opret);
    BitBtnGEM->setEnabled(buttons.gem);
    BitBtnSLET->setEnabled(buttons.slet);
    BitBtnSLET->setText(buttons.sletCaption);
}

void ReferenceTableEditor::BitBtnOPRETClick()
{
    // The tests run left to right and stop at the first failure: without the right nothing is
    // touched, and no row is appended while typed text is refused. The focus moves to the first
    // field only when the new row is there.
    if (!m_rights.mayCreate || !TypedEntry::takeAll(*this) ||
        !GuardedCommand::save([this] { m_dataset->append(); }))
        return;
    if (QWidget* first = fieldEditor(m_definition.firstField))
        first->setFocus();
}

// Posts only if a row is being edited, but the reread or commit below takes place even when there
// was nothing to post. The post itself already leads to commitSavedWork() through afterPost, so
// Save needs no step of its own.
void ReferenceTableEditor::BitBtnGEMClick()
{
    if (!m_rights.mayChange || !TypedEntry::takeAll(*this))
        return;
    GuardedCommand::save([this] {
        if (m_dataset->isEditing())
            m_dataset->post();
        switch (m_definition.saveBehaviour) {
        case SaveBehaviour::SaveAndReread:
            m_dataset->refresh();
            break;
        case SaveBehaviour::SaveAndCommit:
            dmMandrol()->commitRetaining();
            break;
        case SaveBehaviour::Save:
            break;
        }
    });
}

// During an edit this undoes the pending changes and leaves the stored row alone; otherwise it
// deletes the row. An edit without mayChange is left as it is, even if mayDelete is set. No
// question is asked here: for the window's own table that is deleteQuestion(), set as its
// before-delete callback.
void ReferenceTableEditor::BitBtnSLETClick()
{
    if (m_dataset->isEditing()) {
        if (m_rights.mayChange)
            m_dataset->cancel();
    } else if (m_rights.mayDelete) {
        GuardedCommand::save([this] { m_dataset->remove(); });
    }
}

void ReferenceTableEditor::BitBtnLUKClick()
{
    ChildWindow::close(this);
}

// True lets the deletion go on. A row still being edited is only cancelled, so the stored row
// stays. Otherwise a code in use brings two questions, first about its use and then about the
// deletion, and No to either one stops it.
bool ReferenceTableEditor::deleteQuestion()
{
    if (m_dataset->isEditing()) {
        m_dataset->cancel();
        return false;
    }
    if (!inUseQuestion())
        return false;
    return MessageService::question(QStringLiteral("Slet post"),
                                    m_definition.deleteQuestion +
                                        QStringLiteral("\r\nHandlingen kan ikke fortrydes."),
                                    QMessageBox::No);
}

// The database lets a code in use go (the members' rows keep the code's text); the user is
// told how much uses it first.
bool ReferenceTableEditor::inUseQuestion()
{
    const QString used = CodeUseCount::describe(*m_dataset, m_definition.uses);
    if (used.isEmpty())
        return true;
    // Read only after a use was found, as first() requires a non-empty list.
    const QString code = m_dataset->text(m_definition.uses.first().codeColumn).trimmed();
    // Both texts go in through one arg() call, so a code containing "%2" is shown as it is and not
    // replaced by the list of uses.
    return MessageService::question(
        QStringLiteral("Slet post"),
        QStringLiteral("Koden %1 bruges af %2. Skal den alligevel slettes?").arg(code, used),
        QMessageBox::No);
}

// Called at each change of the key field's text. During an insert it brings the focus back as long
// as the dataset's value for the key is null; it goes by that value, not by the text on screen.
// The editor is not null here, because the signal is connected only when it was found.
void ReferenceTableEditor::holdFocusOnEmptyKey()
{
    if (m_dataset->state() == DatasetState::Insert &&
        m_dataset->value(m_definition.firstField).isNull())
        fieldEditor(m_definition.firstField)->setFocus();
}

void ReferenceTableEditor::Frste1Click()
{
    move(&Dataset::first);
}

void ReferenceTableEditor::Forrige1Click()
{
    move(&Dataset::prior);
}

void ReferenceTableEditor::Nste1Click()
{
    move(&Dataset::next);
}

void ReferenceTableEditor::Sidste1Click()
{
    move(&Dataset::last);
}

// Moving stores the pending row: what is typed in the field is judged first.
void ReferenceTableEditor::move(void (Dataset::*step)())
{
    // If the typed text is refused, the dataset stays on its row and the user can correct it.
    if (TypedEntry::takeAll(*this))
        GuardedCommand::save([&] { (m_dataset->*step)(); });
}

void ReferenceTableEditor::closeEvent(QCloseEvent* event)
{
    // Closing in the middle of an insert or edit discards it without a question.
    if (m_dataset->isEditing())
        m_dataset->cancel();
    // A shared table stays open for its other users. The window's own is closed after the cancel
    // above, so no pending row is left when it closes.
    if (m_ownsDataset)
        m_dataset->close();
    QWidget::closeEvent(event);
}

} // namespace mandrol
