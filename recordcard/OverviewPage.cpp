/*
 * Runs the overview tab: a member grid with a search bar above it and two counters. Choosing an
 * order in the combo box or clicking a blue title both end in applyOrder, which reorders the
 * dataset; typing searches the column of that order and moves the dataset's current row. The combo
 * box index is the shared state, and it doubles as an index into SearchOrder::all(). prepare()
 * must fill the grid and the combo box before the page is used.
 */
#include "recordcard/OverviewPage.h"

#include "data/Dataset.h"
#include "recordcard/BlueTitleHeader.h"
#include "recordcard/EndMarkerStepper.h"
#include "recordcard/MemberSearch.h"
#include "recordcard/OverviewColumns.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/SearchOrder.h"
#include "recordcard/TfmANDENSOG.h"
#include "ui/DbGrid.h"
#include "ui/GuardedCommand.h"
#include "ui/MessageService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace mandrol
{

namespace
{

const QString Title = QStringLiteral("Stamkort");

} // namespace

OverviewPage::OverviewPage(RecordCardDatasets& tables, QWidget* parent)
    : QWidget(parent), m_tables(tables), m_stepper(new EndMarkerStepper(tables.members(), this))
{
    setObjectName(QStringLiteral("tsOversigt"));
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Klik på blå overskrift for at ændre sortering"));
    m_titles = new BlueTitleHeader(DBGrid1);
    DBGrid1->setHorizontalHeader(m_titles);
    // The grid's header has just been replaced, so clicks on the new one are passed on to the
    // grid's own titleClicked signal.
    connect(m_titles, &QHeaderView::sectionClicked, DBGrid1, &DbGrid::titleClicked);
    connect(DBGrid1, &DbGrid::titleClicked, this, &OverviewPage::DBGrid1TitleClick);
    connect(DBGrid1, &QAbstractItemView::clicked, this, &OverviewPage::cellClicked);
    auto* top = new QHBoxLayout;
    top->addWidget(createSearchBar(), 1);
    top->addWidget(createCounters());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
}

QWidget* OverviewPage::createSearchBar()
{
    auto* bar = new QWidget(this);
    cboxINDEKS = new QComboBox(bar);
    cboxINDEKS->setObjectName(QStringLiteral("cboxINDEKS"));
    // activated is emitted for the user's choice but not for setCurrentIndex, so applyOrder can
    // set the index without calling itself again.
    connect(cboxINDEKS, &QComboBox::activated, this, &OverviewPage::cboxINDEKSChange);
    edSogEfter = new QLineEdit(bar);
    edSogEfter->setObjectName(QStringLiteral("edSogEfter"));
    // The filter lets the arrow keys move through the members while the focus stays in the search
    // field.
    edSogEfter->installEventFilter(this);
    connect(edSogEfter, &QLineEdit::textChanged, this, &OverviewPage::edSogEfterChange);
    BitBtnANDENSOG = new QPushButton(QStringLiteral("&Anden søgning..."), bar);
    BitBtnANDENSOG->setObjectName(QStringLiteral("BitBtnANDENSOG"));
    connect(BitBtnANDENSOG, &QPushButton::clicked, this, &OverviewPage::BitBtnANDENSOGClick);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Søg på"), cboxINDEKS);
    form->addRow(QStringLiteral("Søg efter"), edSogEfter);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(BitBtnANDENSOG, 0, Qt::AlignBottom);
    layout->addStretch();
    return bar;
}

QWidget* OverviewPage::createCounters()
{
    auto* group = new QGroupBox(QStringLiteral("Personer"), this);
    lblPOSTER = new QLabel(group);
    lblPOSTER->setObjectName(QStringLiteral("lblPOSTER"));
    lblPNR = new QLabel(group);
    lblPNR->setObjectName(QStringLiteral("lblPNR"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("I alt:"), lblPOSTER);
    form->addRow(QStringLiteral("P-nr.:"), lblPNR);
    return group;
}

void OverviewPage::prepare(const IniFile& ini, int orderIndex)
{
    const QList<GridColumn> columns = OverviewColumns::all(ini);
    DBGrid1->setDataset(&m_tables.members(), columns);
    // The blue sections are positions in this particular column list, so they must be worked out
    // again whenever the columns change.
    QSet<int> blue;
    for (int i = 0; i < columns.size(); ++i)
        if (OverviewColumns::isBlue(columns[i].field))
            blue.insert(i);
    m_titles->setBlueSections(blue);
    // Refilling moves the index through -1 and 0 before the wanted one is set; listeners must not
    // take these for choices.
    const QSignalBlocker quiet(cboxINDEKS);
    cboxINDEKS->clear();
    // Items are added in the sequence of SearchOrder::all(), which makes a combo box index valid
    // as an order index.
    for (const SearchOrder& order : SearchOrder::all())
        cboxINDEKS->addItem(order.text);
    cboxINDEKS->setCurrentIndex(orderIndex);
    // The search field is not blocked: clearing a text that is not empty runs edSogEfterChange
    // with an empty one, which needs the order index set above.
    edSogEfter->clear();
    countMembers();
}

void OverviewPage::applyOrder(int index)
{
    cboxINDEKS->setCurrentIndex(index);
    // value() gives a default entry for an index out of range, where plain indexing would not be
    // allowed.
    GuardedCommand::run([&] { m_tables.setMemberOrder(SearchOrder::all().value(index).column); });
    edSogEfter->setFocus();
    emit orderChanged();
}

int OverviewPage::orderIndex() const
{
    return cboxINDEKS->currentIndex();
}

QString OverviewPage::orderText() const
{
    return cboxINDEKS->currentText();
}

int OverviewPage::listWidth() const
{
    return DBGrid1->widthOfEveryColumn();
}

void OverviewPage::enter()
{
    countMembers();
    edSogEfter->setFocus();
}

// Both numbers are fetched before either label is set, so a failed count leaves the former pair
// standing.
void OverviewPage::countMembers()
{
    GuardedCommand::run([&] {
        const RecordCardDatasets::MemberCounts counts = m_tables.countMembers();
        lblPOSTER->setNum(counts.members);
        lblPNR->setNum(counts.withPNumber);
    });
}

void OverviewPage::cboxINDEKSChange(int index)
{
    applyOrder(index);
}

void OverviewPage::DBGrid1TitleClick(int column)
{
    const QString field = DBGrid1->datasetModel()->columns().value(column).field;
    // Titles that are not blue do nothing, and neither does a column number out of range, since
    // its field is empty.
    if (OverviewColumns::isBlue(field))
        applyOrder(SearchOrder::indexOfColumn(field));
}

void OverviewPage::edSogEfterChange(const QString& text)
{
    const QString column = SearchOrder::all().value(orderIndex()).column;
    // An order without a column offers nothing to search in, and a closed dataset has no rows.
    if (column.isEmpty() || !m_tables.members().isOpen())
        return;
    const MemberSearch::Result result =
        MemberSearch::searchAsYouType(m_tables.members(), column, text);
    if (result.outcome == MemberSearch::Outcome::InvalidDate)
        MessageService::information(Title, QStringLiteral("Fejl i den indtastede af dato."));
    // An invalid date or a search without a hit gives row -1, which moveTo ignores, so the current
    // member stays.
    moveTo(result.row);
}

// Handles Up and Down in the search field. Press and release are both swallowed, so the line edit
// does not react to them, but the step is taken on release alone; acting on both would move two
// rows per keystroke.
bool OverviewPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edSogEfter &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            if (event->type() == QEvent::KeyRelease)
                edSogEfterKeyUp(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OverviewPage::edSogEfterKeyUp(int key)
{
    GuardedCommand::run([&] {
        if (key == Qt::Key_Down)
            m_stepper->down();
        else
            m_stepper->up();
    });
}

void OverviewPage::BitBtnANDENSOGClick()
{
    TfmANDENSOG& dialog = TfmANDENSOG::instance();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Dataset& members = m_tables.members();
    // currentRow() may be negative when there is no current row, so the start is raised to 0.
    const int start =
        dialog.searchFrom() == TfmANDENSOG::SearchFrom::Top ? 0 : std::max(members.currentRow(), 0);
    const int row = MemberSearch::findText(members, dialog.column(), dialog.searchText(), start);
    if (row < 0)
        MessageService::warning(Title, QStringLiteral("Ingen stamkort fundet."));
    moveTo(row);
}

// Takes a search result as it comes: a negative row means no hit and changes nothing.
void OverviewPage::moveTo(int row)
{
    if (row < 0)
        return;
    GuardedCommand::run([&] { m_tables.members().moveTo(row); });
}

} // namespace mandrol
