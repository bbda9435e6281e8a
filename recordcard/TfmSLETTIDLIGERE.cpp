/*
 * Lists members whose service ended more than a chosen number of years ago and deletes the ticked
 * ones. fillList() runs the query for the years in seAAR, when the dialog is made and whenever the
 * number changes, and keeps each PERSONID in the row's name item. deleteTicked() collects those
 * keys, asks, hands them to MemberDeletion, commits and fills the list again. The selection lives
 * in the table alone, so each refill clears the ticks.
 */
#include "recordcard/TfmSLETTIDLIGERE.h"

#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "recordcard/MemberDeletion.h"
#include "shell/TfmMAINMENU.h"
#include "ui/DbErrorText.h"
#include "ui/Formats.h"
#include "ui/MessageService.h"
#include "ui/SizeRule.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mandrol
{

namespace
{

const QString Caption = QStringLiteral("Slet tidligere medlemmer");

// Members whose every service period has ended, the last before the cut.
const QString FormerMembers =
    QStringLiteral("SELECT S.PERSONID, S.EFTERNAVN, S.FORNAVNE, S.FOEDSELSDATO, MAX(T.TJENUDNTIL) "
                   "FROM STAMKORT S JOIN TJENUDN T ON T.PERSONID = S.PERSONID "
                   "GROUP BY S.PERSONID, S.EFTERNAVN, S.FORNAVNE, S.FOEDSELSDATO "
                   "HAVING COUNT(*) = COUNT(T.TJENUDNTIL) AND MAX(T.TJENUDNTIL) < ? "
                   "ORDER BY S.EFTERNAVN, S.FORNAVNE, S.PERSONID");

// The name column also carries the tick and the member's key. The headings set in the constructor
// follow this order.
enum Column { Name, Born, Ended, ColumnCount };

} // namespace

TfmSLETTIDLIGERE::TfmSLETTIDLIGERE(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSLETTIDLIGERE"));
    setWindowTitle(Caption);
    seAAR = new QSpinBox(this);
    seAAR->setObjectName(QStringLiteral("seAAR"));
    // At least one year, so the cut in fillList() lies in the past whatever is chosen.
    seAAR->setRange(1, 99);
    seAAR->setValue(DefaultYears);
    auto* before = new QLabel(QStringLiteral("Medlemmer, hvis sidste tjeneste sluttede for mere "
                                             "end"),
                              this);
    before->setBuddy(seAAR);
    sgMEDLEMMER = new QTableWidget(0, ColumnCount, this);
    sgMEDLEMMER->setObjectName(QStringLiteral("sgMEDLEMMER"));
    sgMEDLEMMER->setHorizontalHeaderLabels(
        {QStringLiteral("Navn"), QStringLiteral("Født"), QStringLiteral("Tjeneste sluttet")});
    sgMEDLEMMER->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgMEDLEMMER->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgMEDLEMMER->verticalHeader()->hide();
    sgMEDLEMMER->horizontalHeader()->setStretchLastSection(true);
    const auto button = [this](const char* name, const QString& caption) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QLatin1String(name));
        return pushButton;
    };
    BitBtnMARKERALLE = button("BitBtnMARKERALLE", QStringLiteral("Marker &alle"));
    BitBtnSLET = button("BitBtnSLET", QStringLiteral("&Slet..."));
    BitBtnLUK = button("BitBtnLUK", QStringLiteral("&Luk"));
    // Connected after setValue(), because fillList() needs the table and two of the buttons, which
    // do not exist at that point. The first filling is the call at the end of the constructor.
    connect(seAAR, &QSpinBox::valueChanged, this, &TfmSLETTIDLIGERE::fillList);
    connect(BitBtnMARKERALLE, &QPushButton::clicked, this, &TfmSLETTIDLIGERE::tickAll);
    connect(BitBtnSLET, &QPushButton::clicked, this, &TfmSLETTIDLIGERE::deleteTicked);
    connect(BitBtnLUK, &QPushButton::clicked, this, &QDialog::accept);

    auto* years = new QHBoxLayout;
    years->addWidget(before);
    years->addWidget(seAAR);
    years->addWidget(new QLabel(QStringLiteral("år siden:"), this));
    years->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnMARKERALLE);
    buttons->addStretch();
    buttons->addWidget(BitBtnSLET);
    buttons->addWidget(BitBtnLUK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(years);
    layout->addWidget(sgMEDLEMMER, 1);
    layout->addLayout(buttons);
    resize(SizeRule::scaled(DesignSize));
    fillList();
}

bool TfmSLETTIDLIGERE::refusedWhileRecordCardOpen(QWidget* mainWindow)
{
    return TfmMAINMENU::refusedWhileRecordCardOpen(mainWindow, Caption,
                                                   QStringLiteral("slettes tidligere medlemmer"));
}

void TfmSLETTIDLIGERE::fillList()
{
    // An invalid QTime gives midnight. With 5 years on 10 June 2024 the cut is 10 June 2019 at
    // 00:00, and since the query compares with <, a service that ended on 9 June is listed and one
    // that ended on 10 June is not.
    const QDateTime cut(QDate::currentDate().addYears(-seAAR->value()), QTime());
    sgMEDLEMMER->setRowCount(0);
    try {
        fb::Statement select(dmMandrol()->IBTransaction1(), FormerMembers);
        // COUNT(*) counts all of a member's periods and COUNT(T.TJENUDNTIL) only those with an end
        // date. Three periods with two end dates give 3 against 2, which keeps a member still in
        // service off the list. The inner join also leaves out members without a service record.
        select.execute({cut});
        while (select.next()) {
            const int row = sgMEDLEMMER->rowCount();
            sgMEDLEMMER->insertRow(row);
            // Both names go in with one arg() call, so a percent sign followed by a digit in the
            // first is not taken for a placeholder.
            auto* name = new QTableWidgetItem(QStringLiteral("%1, %2").arg(
                select.value(1).toString(), select.value(2).toString()));
            // tickedMembers() takes the key from here, so the row needs no link to the query once
            // it is filled.
            name->setData(Qt::UserRole, select.value(0));
            name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
            // The flag alone shows no box; the item must also have a check state.
            name->setCheckState(Qt::Unchecked);
            sgMEDLEMMER->setItem(row, Name, name);
            sgMEDLEMMER->setItem(row, Born,
                                 new QTableWidgetItem(Formats::date(select.value(3).toDateTime())));
            sgMEDLEMMER->setItem(row, Ended,
                                 new QTableWidgetItem(Formats::date(select.value(4).toDateTime())));
        }
    } catch (const fb::DbError& error) {
        // Rows read before the error stay in the table, and the widths and buttons below are still
        // set from them.
        DbErrorText::show(error);
    }
    sgMEDLEMMER->resizeColumnsToContents();
    // The width found from the contents counts only above a minimum: before scaling, 150 becomes
    // 220 while 300 stays.
    sgMEDLEMMER->setColumnWidth(Name,
                                std::max(sgMEDLEMMER->columnWidth(Name), SizeRule::scaled(220)));
    sgMEDLEMMER->setColumnWidth(Born,
                                std::max(sgMEDLEMMER->columnWidth(Born), SizeRule::scaled(90)));
    // With no rows there is nothing to tick or delete.
    BitBtnSLET->setEnabled(sgMEDLEMMER->rowCount() > 0);
    BitBtnMARKERALLE->setEnabled(sgMEDLEMMER->rowCount() > 0);
}

// Goes by the ticks and not by the selected rows. item() needs no null check, as fillList() gives
// each row a name item.
QList<int> TfmSLETTIDLIGERE::tickedMembers() const
{
    QList<int> members;
    for (int row = 0; row < sgMEDLEMMER->rowCount(); ++row)
        if (sgMEDLEMMER->item(row, Name)->checkState() == Qt::Checked)
            members.append(sgMEDLEMMER->item(row, Name)->data(Qt::UserRole).toInt());
    return members;
}

void TfmSLETTIDLIGERE::tick(int row)
{
    sgMEDLEMMER->item(row, Name)->setCheckState(Qt::Checked);
}

void TfmSLETTIDLIGERE::tickAll()
{
    for (int row = 0; row < sgMEDLEMMER->rowCount(); ++row)
        tick(row);
}

void TfmSLETTIDLIGERE::deleteTicked()
{
    // Taken once, so that the question, the deletion and the closing message count the same
    // members even though fillList() has cleared the ticks by then.
    const QList<int> members = tickedMembers();
    if (members.isEmpty()) {
        MessageService::information(Caption, QStringLiteral("Marker de medlemmer, der skal "
                                                            "slettes."));
        return;
    }
    // One member gives "1 medlem" and "det", three give "3 medlemmer" and "dem". The number has
    // its own arg() call because the form with several arguments takes only strings.
    const QString question =
        QStringLiteral("Skal %1 %2 slettes med alt, hvad der er gemt om %3?\n\nDet kan ikke "
                       "fortrydes.")
            .arg(members.size())
            .arg(members.size() == 1 ? QStringLiteral("medlem") : QStringLiteral("medlemmer"),
                 members.size() == 1 ? QStringLiteral("det") : QStringLiteral("dem"));
    if (!MessageService::question(Caption, question, QMessageBox::No))
        return;
    // The null button text leaves out the cancel button, as the callback below has no way to stop
    // the deletion.
    QProgressDialog progress(QStringLiteral("Sletter medlemmer …"), {}, 0, int(members.size()),
                             this);
    progress.setWindowTitle(Caption);
    // A deletion expected to take less than half a second shows no progress window.
    progress.setMinimumDuration(500);
    try {
        // The commit is reached only when the whole list has gone through. An error jumps past it
        // to the catch block, which returns without refilling, so the ticks stay for another
        // attempt.
        MemberDeletion::deleteMembers(dmMandrol()->IBTransaction1(), members,
                                      [&](int done) { progress.setValue(done); });
        dmMandrol()->commitRetaining();
    } catch (const fb::DbError& error) {
        // Closes the progress window first, so that it does not stand beside the error message.
        progress.reset();
        DbErrorText::show(error);
        return;
    }
    progress.reset();
    // Refilled before the message, so the deleted members are already gone from the list behind
    // it.
    fillList();
    MessageService::information(Caption,
                                QStringLiteral("%1 %2 slettet.")
                                    .arg(members.size())
                                    .arg(members.size() == 1 ? QStringLiteral("medlem er")
                                                             : QStringLiteral("medlemmer er")));
}

// Gives every row, ticked or not, as name, birth date and end date joined by "|", in the form the
// table shows them.
QStringList TfmSLETTIDLIGERE::listedMembers() const
{
    QStringList rows;
    for (int row = 0; row < sgMEDLEMMER->rowCount(); ++row)
        rows.append(QStringLiteral("%1|%2|%3")
                        .arg(sgMEDLEMMER->item(row, Name)->text(),
                             sgMEDLEMMER->item(row, Born)->text(),
                             sgMEDLEMMER->item(row, Ended)->text()));
    return rows;
}

} // namespace mandrol
