/*
 * Shows a member's changes as a table that can be narrowed to one tab of the record card. The
 * constructor builds the widgets and lets fill() write one row for each change; the list is not
 * needed after that, as filtering only hides rows. showTab() and the combo box keep each other in
 * step, whichever of them is used. shownRows() reads the table back and so follows the current
 * filter.
 */
#include "recordcard/TfmHISTORIK.h"

#include "recordcard/CardFieldNames.h"
#include "ui/Formats.h"
#include "ui/SizeRule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mandrol
{

namespace
{

// Titles and the cells built in fill() must keep this same order. ColumnCount stays last, so that
// it equals the number of columns, 7.
enum Column { When, Who, Tab, Field, Action, Before, After, ColumnCount };

const QStringList Titles = {QStringLiteral("Tidspunkt"), QStringLiteral("Bruger"),
                            QStringLiteral("Faneblad"),  QStringLiteral("Felt"),
                            QStringLiteral("Handling"),  QStringLiteral("Før"),
                            QStringLiteral("Efter")};

} // namespace

TfmHISTORIK::TfmHISTORIK(const QString& memberName, const QList<MemberChange>& changes,
                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmHISTORIK"));
    setWindowTitle(QStringLiteral("Historik - %1").arg(memberName));
    cbFANEBLAD = new QComboBox(this);
    cbFANEBLAD->setObjectName(QStringLiteral("cbFANEBLAD"));
    cbFANEBLAD->addItem(QLatin1String(AllTabs));
    cbFANEBLAD->addItems(CardFieldNames::tabs());
    auto* tabLabel = new QLabel(QStringLiteral("&Faneblad:"), this);
    tabLabel->setBuddy(cbFANEBLAD);
    sgHISTORIK = new QTableWidget(0, ColumnCount, this);
    sgHISTORIK->setObjectName(QStringLiteral("sgHISTORIK"));
    sgHISTORIK->setHorizontalHeaderLabels(Titles);
    sgHISTORIK->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgHISTORIK->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgHISTORIK->verticalHeader()->hide();
    sgHISTORIK->horizontalHeader()->setStretchLastSection(true);
    BitBtnLUK = new QPushButton(QStringLiteral("&Luk"), this);
    BitBtnLUK->setObjectName(QStringLiteral("BitBtnLUK"));
    connect(BitBtnLUK, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only after the entries are in: adding the first one changes the current text and
    // would call showTab() before the table is made.
    connect(cbFANEBLAD, &QComboBox::currentTextChanged, this, &TfmHISTORIK::showTab);

    auto* filter = new QHBoxLayout;
    filter->addWidget(tabLabel);
    filter->addWidget(cbFANEBLAD);
    filter->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnLUK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(sgHISTORIK, 1);
    layout->addLayout(buttons);
    fill(changes);
    resize(SizeRule::scaled(DesignSize));
}

// Rows follow the order of the list and nothing is sorted here, so newest first depends on the
// caller.
void TfmHISTORIK::fill(const QList<MemberChange>& changes)
{
    sgHISTORIK->setRowCount(int(changes.size()));
    for (int row = 0; row < changes.size(); ++row) {
        const MemberChange& change = changes[row];
        // The tab name found here is what showTab() compares with, so it must be spelled as in
        // CardFieldNames::tabs(), which fills the combo box.
        const CardFieldNames::Place place = CardFieldNames::of(change.table, change.column);
        const QStringList cells = {Formats::date(change.when) + QLatin1Char(' ') +
                                       Formats::time(change.when),
                                   change.who,
                                   place.tab,
                                   change.column.isEmpty() ? QString() : place.label,
                                   change.action,
                                   change.before,
                                   change.after};
        // Each cell gets an item, even for an empty text, because showTab() and shownRows() use
        // item() without a null check.
        for (int column = 0; column < ColumnCount; ++column)
            sgHISTORIK->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    sgHISTORIK->resizeColumnsToContents();
}

void TfmHISTORIK::showTab(const QString& tab)
{
    const bool all = tab == QLatin1String(AllTabs);
    // The AllTabs text hides nothing; a name that no row carries hides every row.
    for (int row = 0; row < sgHISTORIK->rowCount(); ++row)
        sgHISTORIK->setRowHidden(row, !all && sgHISTORIK->item(row, Tab)->text() != tab);
    // A call from code moves the combo box too. Its signal then runs showTab() a second time,
    // where the texts agree and the recursion ends. A text missing from the list leaves the box as
    // it is.
    if (cbFANEBLAD->currentText() != tab)
        cbFANEBLAD->setCurrentText(tab);
}

QStringList TfmHISTORIK::shownRows() const
{
    QStringList rows;
    for (int row = 0; row < sgHISTORIK->rowCount(); ++row) {
        if (sgHISTORIK->isRowHidden(row))
            continue;
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column)
            cells.append(sgHISTORIK->item(row, column)->text());
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace mandrol
