/*
 * Tests editing on the member's record card through its own buttons, menu actions and fields:
 * creating, storing, discarding and deleting, and what is asked or refused on the way. A test
 * opens a card on one member and tab, makes a change, and then compares the card, the messages
 * caught by the responder and the database. The helpers read through the transaction the card
 * stores in, so they see rows before they are committed; a rollback or a committed read shows what
 * a commit has made permanent.
 */
#include "CardHost.h"
#include "SmallCompany.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/IniFile.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "recordcard/MemberDeletion.h"
#include "recordcard/OverviewPage.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/RecordCardEditing.h"
#include "recordcard/RecordCardStatusBar.h"
#include "recordcard/ServiceFollowUp.h"
#include "shell/Session.h"
#include "ui/DbCheckBox.h"
#include "ui/DbDateEdit.h"
#include "ui/Formats.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace mandrol;

namespace
{

// The tab helpers find an index by the table shown on the tab, so that the tests need not carry
// the numbers themselves.
int detailsTab()
{
    return test::tabOf("STAMKORT");
}

int serviceTab()
{
    return test::tabOf("TJENUDN");
}

int educationTab()
{
    return test::tabOf("UDDANNELSE");
}

int decorationsTab()
{
    return test::tabOf("DEKO");
}

// The padding matters for years such as 2105, which must be typed as "05" and not as "5".
QString twoDigits(int year)
{
    return QString::number(year % 100).rightJustified(2, '0');
}

// One service record as serviceFollowUp() enters it on the card.
struct Period {
    QDate from;
    // An invalid date means an open-ended period and is stored as null.
    QDate to;
    // Goes into FUNKTION. In the data 998 moves the seniority date, while an open-ended 999 does
    // not.
    int function;
    // Goes into ENKADRERING; the unit of the latest period is the one expected in the member's
    // ENHED.
    QString unit;
};

} // namespace

// Makes the list known to Qt's meta type system, which the test data columns go through. The macro
// specialises a Qt template and therefore stands at global scope, outside the namespace above.
Q_DECLARE_METATYPE(QList<Period>)

class RecordCardEditingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    std::unique_ptr<test::SmallCompany> m_company;
    std::unique_ptr<test::CardHost> m_host;
    // Comes from the host's openCard() and is set by openOn(); the pointer becomes null by itself
    // when the card is destroyed.
    QPointer<TfmSTAMKORT> m_card;

    // Refers into the open card, so openOn() must have run first; the same goes for table() and
    // current().
    Dataset& members() { return m_card->tables().members(); }
    Dataset& table(const char* name) { return *m_card->tables().table(name); }
    int current() { return members().value("PERSONID").toInt(); }
    fb::Transaction& transaction() { return m_module->transaction(); }
    // Runs in the module's transaction, which the card stores in as well. It therefore sees rows
    // that are stored but not committed; committedScalar() on the database is the way to ask for
    // committed rows only.
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        return fb::Statement(transaction(), sql).executeScalar(params);
    }
    QString lastMessage() { return m_module->responder().last().text; }

    // Opens a card in last-name order on `personId` and the tab.
    void openOn(int personId, int tab)
    {
        IniFile ini(m_module->iniPath());
        // The order is a setting and not an argument of openCard(), so it has to be saved in the
        // settings file before the card opens.
        ini.writeInteger("Stamkort", "SøgPå", 1);
        QVERIFY(ini.save());
        m_card = m_host->openCard();
        QVERIFY(members().locate(
            [&](int row) { return members().valueAt(row, "PERSONID").toInt() == personId; }));
        test::cardTabs(*m_card)->setCurrentIndex(tab);
        // The card can turn down a tab change, so the test makes sure that it really stands on the
        // tab it is about.
        QCOMPARE(test::cardTabs(*m_card)->currentIndex(), tab);
    }

    // Counts the member's own STAMKORT row along with the rows of the per-person tables: 1 means a
    // member without any records, 0 a member that is gone. Table names cannot be SQL parameters,
    // so they are put into the text, while the id is passed as one.
    int rowsOf(int personId)
    {
        int rows = 0;
        for (const QString& name : MemberDeletion::perPersonTables() + QStringList{"STAMKORT"})
            rows +=
                scalar(QString("SELECT COUNT(*) FROM %1 WHERE PERSONID = ?").arg(name), {personId})
                    .toInt();
        return rows;
    }

    // The line edit of a field: a plain edit, or the text part of a date edit.
    QLineEdit* entry(const QString& name)
    {
        // With an unknown name, or a widget of another kind, the casts end in null, which
        // typeAndLeave() checks for.
        QWidget* field = m_card->findChild<QWidget*>(name);
        if (auto* date = qobject_cast<DbDateEdit*>(field))
            return date->lineEdit();
        return qobject_cast<QLineEdit*>(field);
    }

    // Keyboard focus, and with it QApplication::focusWidget(), needs an active window, so this
    // comes before any test types keys or asks where the focus is.
    void activate()
    {
        QApplication::setActiveWindow(m_host.get());
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    }

    // Types over the field's text as the user does, then leaves the field with Tab.
    void typeAndLeave(const QString& name, const QString& text)
    {
        activate();
        QLineEdit* edit = entry(name);
        QVERIFY(edit);
        edit->setFocus();
        // With the old text selected the first key replaces it; otherwise the new text would be
        // typed into what is already there.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Reads the database and not the card's dataset, so a value that is still pending on the card
    // does not show up here.
    QVariant stored(const QString& column)
    {
        return scalar(QString("SELECT %1 FROM STAMKORT WHERE PERSONID = ?").arg(column),
                      {current()});
    }

    // The current member's stored value as the card shows it.
    QString storedText(const QString& table, const QString& column)
    {
        // The id is that of Anders whichever member is current, which fits the one test that uses
        // this. The value is formatted for display so that it can be compared directly with typed
        // text such as "30-11-1970".
        return Formats::display(
            scalar(QString("SELECT %1 FROM %2 WHERE PERSONID = ?").arg(column, table),
                   {m_company->anders()}));
    }

    // The first panel of the status bar tells the card's state: "Gennemse" while browsing,
    // "Rediger" with a changed record and "Opret" with a new one.
    QString stateWord()
    {
        return test::component<RecordCardStatusBar>(*m_card, "StatusBar1")->panelText(0);
    }

    // Anders's card on tab 2, with a year and a contract date to type over.
    void openAndersWithAYearAndAContract()
    {
        // Written by SQL before the card opens, so that the card loads these values as stored ones
        // and nothing is pending when the test begins.
        fb::Statement(transaction(),
                      "UPDATE STAMKORT SET MILITARARGANG = 1985, KONTRAKTDATO = '2001-03-04' "
                      "WHERE PERSONID = ?")
            .execute({m_company->anders()});
        openOn(m_company->anders(), detailsTab());
    }

private slots:
    void init()
    {
        // The order counts: transaction() reaches through m_module, so the module has to exist
        // before the company can be filled in. The host comes last, and cards are opened by the
        // tests themselves.
        Session::start("TEST", UserRights::FuldAdgang);
        m_module = std::make_unique<test::TestDataModule>();
        m_company = std::make_unique<test::SmallCompany>(transaction());
        m_host = std::make_unique<test::CardHost>();
    }

    void cleanup()
    {
        // The host goes first because its card still works on the transaction, then the company,
        // and last the module that the transaction belongs to.
        m_host.reset();
        m_company.reset();
        m_module.reset();
    }

    void newMemberIsStoredKeyedAndCurrent_data()
    {
        QTest::addColumn<QDate>("born");
        QTest::addColumn<QString>("firstNames");
        QTest::addColumn<QString>("lastName");
        QTest::newRow("new name") << QDate(1975, 1, 1) << "Eva"
                                  << "Friis";
        // Same names and birth date as an existing member, so only the key can tell which of the
        // two rows is current after storing.
        QTest::newRow("twin of Anders") << QDate(1970, 2, 1) << "Anders"
                                        << "Andersen";
        // Neither a birth date nor a name is given, and the record is stored all the same.
        QTest::newRow("empty names") << QDate() << ""
                                     << "";
    }

    void newMemberIsStoredKeyedAndCurrent()
    {
        QFETCH(QDate, born);
        QFETCH(QString, firstNames);
        QFETCH(QString, lastName);
        openOn(m_company->dorte(), detailsTab());
        test::component<QPushButton>(*m_card, "BitBtnOPRET")->click();
        QCOMPARE(test::component<RecordCardStatusBar>(*m_card, "StatusBar1")->panelText(0),
                 QString("Opret"));
        const QWidget* birthDate = m_card->findChild<QWidget*>("dbdeFODSELSDAG");
        // A date edit holds a line edit of its own which may have the focus, so a focused child
        // counts as well.
        QVERIFY(m_card->focusWidget() == birthDate ||
                birthDate->isAncestorOf(m_card->focusWidget()));
        // Without a valid date the column is left untouched instead of being set to an invalid
        // value.
        if (born.isValid())
            members().setValue("FOEDSELSDATO", born.startOfDay());
        members().setValue("FORNAVNE", firstNames);
        members().setValue("EFTERNAVN", lastName);
        test::component<QPushButton>(*m_card, "BitBtnGEM")->click();

        // The key is given on storing, so the new row is found as the highest one, which must lie
        // above the company's last member.
        const int newest = scalar("SELECT MAX(PERSONID) FROM STAMKORT").toInt();
        QVERIFY(newest > m_company->dorte());
        QCOMPARE(current(), newest);
        QCOMPARE(members().state(), DatasetState::Browse);
        // The four members of the company and the new one.
        QCOMPARE(members().rowCount(), 5);
        QCOMPARE(test::cardTabs(*m_card)->currentIndex(), detailsTab());
        QCOMPARE(test::component<RecordCardStatusBar>(*m_card, "StatusBar1")->panelText(0),
                 QString("Gennemse"));
        // Records added now belong to the new member.
        test::cardTabs(*m_card)->setCurrentIndex(serviceTab());
        test::component<QPushButton>(*m_card, "BitBtnOPRET")->click();
        table("TJENUDN").setValue("TJENUDNFRA", QDate(2020, 1, 1).startOfDay());
        test::component<QPushButton>(*m_card, "BitBtnGEM")->click();
        QCOMPARE(scalar("SELECT COUNT(*) FROM TJENUDN WHERE PERSONID = ?", {newest}).toInt(), 1);
        // Takes back whatever is not committed and keeps the transaction usable. What remains is
        // one row in STAMKORT and one in TJENUDN, hence the 2 below.
        transaction().rollbackRetaining(); // Gem committed both
        QCOMPARE(rowsOf(newest), 2);
    }

    void serviceFollowUp_data()
    {
        QTest::addColumn<QList<Period>>("periods");
        QTest::addColumn<QDate>("seniority");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("warned");
        const QDate start(1990, 1, 1);
        const QDate end(1994, 12, 31);
        // 1995 counts 365 days with both ends included, and 1 January 1990 moved on by that length
        // is 1 January 1991. The periods follow each other day by day, so there is no warning.
        QTest::newRow("998 period moves the date by its length")
            << QList<Period>{{start, end, 130, "1DEL"},
                             {QDate(1995, 1, 1), QDate(1995, 12, 31), 998, "1DEL"},
                             {QDate(1996, 1, 1), {}, 130, "2DEL"}}
            << QDate(1991, 1, 1) << "2DEL" << false;
        // The first period ends on 31 December 1994 and the next begins on 3 January 1995, so two
        // days are uncovered. The warning does not hold anything back: date and unit are still
        // expected to be set.
        QTest::newRow("gap") << QList<Period>{{start, end, 130, "1DEL"},
                                              {QDate(1995, 1, 3), {}, 130, "2DEL"}}
                             << start << "2DEL" << true;
        // The second period begins on 1 June 1994, seven months before the first one ends, and
        // gives the same warning as a gap.
        QTest::newRow("overlap") << QList<Period>{{start, end, 130, "1DEL"},
                                                  {QDate(1994, 6, 1), {}, 130, "2DEL"}}
                                 << start << "2DEL" << true;
        QTest::newRow("open-ended 999 adds nothing")
            << QList<Period>{{start, end, 130, "1DEL"}, {QDate(1995, 1, 1), {}, 999, "2DEL"}}
            << start << "2DEL" << false;
        QTest::newRow("current record without unit empties ENHED")
            << QList<Period>{{start, {}, 130, ""}} << start << "" << false;
    }

    void serviceFollowUp()
    {
        QFETCH(QList<Period>, periods);
        QFETCH(QDate, seniority);
        QFETCH(QString, unit);
        QFETCH(bool, warned);
        // A unit that none of the periods uses, so that ENHED can only have its expected value,
        // the empty one included, if storing really wrote it.
        fb::Statement(transaction(), "UPDATE STAMKORT SET ENHED = 'GAMMEL' WHERE PERSONID = ?")
            .execute({m_company->bo()});
        openOn(m_company->bo(), serviceTab());
        Dataset& service = table("TJENUDN");
        // For three periods Opret1 is triggered three times: the second and third time it also
        // stores the period before, and the last period stays pending for Gem1 below.
        for (const Period& period : periods) {
            test::component<QAction>(*m_card, "Opret1")->trigger(); // stores the record before
            service.setValue("TJENUDNFRA", period.from.startOfDay());
            service.setValue("TJENUDNTIL",
                             period.to.isValid() ? QVariant(period.to.startOfDay()) : QVariant());
            service.setValue("FUNKTION", period.function);
            service.setValue("ENKADRERING", period.unit);
        }
        // Storing the earlier periods may already have given messages; only those from the final
        // Gem1 are to be counted.
        m_module->responder().clear();
        test::component<QAction>(*m_card, "Gem1")->trigger();

        QCOMPARE(members().value("ANCDATO").toDateTime().date(), seniority);
        QCOMPARE(members().text("ENHED"), unit);
        // The same date is read back from the database, since the dataset alone would not show
        // that the follow-up was stored.
        QCOMPARE(scalar("SELECT ANCDATO FROM STAMKORT WHERE PERSONID = ?", {m_company->bo()})
                     .toDateTime()
                     .date(),
                 seniority);
        QCOMPARE(m_module->responder().shown().size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(m_module->responder().last().title, QString("Tjeneste og udnævnelser"));
            QCOMPARE(lastMessage(), QString("Der er oprettet datoer, der ikke er sammenhængende."));
            QCOMPARE(m_module->responder().last().icon, QMessageBox::Critical);
        }
        // Bo starts with his STAMKORT row alone, so each period adds exactly one: three periods
        // give 4.
        QCOMPARE(rowsOf(m_company->bo()), 1 + int(periods.size()));
        QCOMPARE(service.currentRow(), service.rowCount() - 1); // the latest record
        QCOMPARE(service.value("TJENUDNFRA").toDateTime().date(), periods.last().from);
    }

    void memberWithoutServiceRecordsHasNoCurrentUnit()
    {
        // Needs no open card, as the unit is looked up through the transaction alone. Without any
        // service record the result is null.
        QVERIFY(ServiceFollowUp::currentUnit(transaction(), m_company->bo()).isNull());
        QCOMPARE(ServiceFollowUp::currentUnit(transaction(), m_company->anders()).toString(),
                 QString("2DEL"));
    }

    // While something is pending the delete button discards it instead of deleting. The
    // decorations and education tabs rename it for that time, whereas the service tab keeps
    // "&Slet", so there the caption does not tell which of the two it will do.
    void discardingTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("caption"); // of the delete button while pending
        QTest::addColumn<QString>("word");
        QTest::newRow("tab 5, badge check box") << decorationsTab() << "Fortr&yd"
                                                << "Rediger";
        QTest::newRow("tab 4, new record") << educationTab() << "Fortr&yd"
                                           << "Opret";
        QTest::newRow("tab 3, new record") << serviceTab() << "&Slet"
                                           << "Opret";
    }

    void discardingTabs()
    {
        QFETCH(int, tab);
        QFETCH(QString, caption);
        QFETCH(QString, word);
        openOn(m_company->anders(), tab);
        // Counted before anything is changed, so that the last check shows the discarded record
        // left no row behind.
        const int stored = rowsOf(m_company->anders());
        // The badge check box belongs to the member's own row and brings the card into "Rediger";
        // the other tabs start a new record and so come into "Opret".
        if (tab == decorationsTab()) {
            auto* box = m_card->findChild<DbCheckBox*>("dbchbTEGN10AR");
            // Aimed two pixels from the left edge, at the box itself, because the middle of a wide
            // check box can lie outside its box and text.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
            QCOMPARE(members().text("TEGN10AR"), QString("JA"));
        } else {
            test::component<QPushButton>(*m_card, "BitBtnOPRET")->click();
        }
        QCOMPARE(test::component<QPushButton>(*m_card, "BitBtnSLET")->text(), caption);
        QCOMPARE(test::component<RecordCardStatusBar>(*m_card, "StatusBar1")->panelText(0), word);
        QVERIFY(test::component<QPushButton>(*m_card, "BitBtnGEM")->isEnabled());
        QVERIFY(!test::component<QPushButton>(*m_card, "BitBtnOPRET")->isEnabled());
        m_module->responder().clear();
        test::component<QPushButton>(*m_card, "BitBtnSLET")->click();

        QVERIFY(m_module->responder().shown().isEmpty()); // no question
        QVERIFY(!m_card->editing().hasPending());
        QVERIFY(members().value("TEGN10AR").isNull());
        QCOMPARE(test::component<QPushButton>(*m_card, "BitBtnSLET")->text(), QString("&Slet"));
        QCOMPARE(test::component<RecordCardStatusBar>(*m_card, "StatusBar1")->panelText(0),
                 QString("Gennemse"));
        QCOMPARE(rowsOf(m_company->anders()), stored);
    }

    void aRefusalDuringGemKeepsTheRowPendingAndCommitsNothing()
    {
        openOn(m_company->anders(), decorationsTab());
        test::component<QPushButton>(*m_card, "BitBtnOPRET")->click();
        // A value that is expected to be refused on storing. The member's own row is changed as
        // well, so that one step of Gem succeeds before the other fails.
        table("DEKO").setValue("DEKORATION", QString(40, 'X'));
        members().setValue("TEGN10AR", "JA");
        test::component<QPushButton>(*m_card, "BitBtnGEM")->click();
        QCOMPARE(m_module->responder().last().icon, QMessageBox::Critical);
        // The refused row is still an unsaved new one, so what was typed is not lost.
        QCOMPARE(table("DEKO").state(), DatasetState::Insert);
        QCOMPARE(members().state(), DatasetState::Browse); // stored before the failing step
        // Had Gem committed the member's row before the failure, the rollback could not undo it
        // and JA would still be read below.
        transaction().rollbackRetaining();
        QVERIFY(scalar("SELECT TEGN10AR FROM STAMKORT WHERE PERSONID = ?", {m_company->anders()})
                    .isNull());
    }

    // One changed value is enough to hold the card on its tab. Once it is discarded, the very same
    // tab change goes through.
    void tabChangeIsRefusedWhileChangesArePending()
    {
        openOn(m_company->anders(), serviceTab());
        table("TJENUDN").setValue("GRAD", "OS");
        test::cardTabs(*m_card)->setCurrentIndex(educationTab());
        QCOMPARE(test::cardTabs(*m_card)->currentIndex(), serviceTab());
        QCOMPARE(lastMessage(),
                 QString("Ændringer skal gemmes eller fortrydes, før der kan skiftes "
                         "til andet faneblad."));
        QCOMPARE(m_module->responder().last().title, QString("Stamkort"));
        QCOMPARE(table("TJENUDN").state(), DatasetState::Edit);
        test::component<QPushButton>(*m_card, "BitBtnSLET")->click(); // Fortryd
        test::cardTabs(*m_card)->setCurrentIndex(educationTab());
        QCOMPARE(test::cardTabs(*m_card)->currentIndex(), educationTab());
    }

    void movingToAnotherMemberStoresPendingRecords()
    {
        openOn(m_company->anders(), decorationsTab());
        // Leaves two things pending in two tables: a new decoration and, two lines on, a change in
        // the member's own row. The move to the next member has to store both.
        test::component<QAction>(*m_card, "Opret1")->trigger();
        table("DEKO").setValue("ARSTAL", 2001);
        members().setValue("TEGN20AR", "JA");
        test::component<QAction>(*m_card, "Nste1")->trigger();
        QCOMPARE(current(), m_company->bo());
        // Read in the card's transaction, so the uncommitted row counts: one decoration from the
        // company and the new one make 2.
        QCOMPARE(
            scalar("SELECT COUNT(*) FROM DEKO WHERE PERSONID = ?", {m_company->anders()}).toInt(),
            2);
        QCOMPARE(scalar("SELECT TEGN20AR FROM STAMKORT WHERE PERSONID = ?", {m_company->anders()})
                     .toString(),
                 QString("JA"));
        // Stored, not committed: another workstation does not see it until "&Gem".
        const QString committed = "SELECT COUNT(*) FROM STAMKORT WHERE TEGN20AR = 'JA'";
        QCOMPARE(m_module->database().committedScalar(committed).toInt(), 0);
    }

    void deletingARecordAsksByTab_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        // Anders has two service records: No keeps both and Yes leaves one.
        QTest::newRow("No") << int(QMessageBox::No) << 2;
        QTest::newRow("Yes") << int(QMessageBox::Yes) << 1;
    }

    void deletingARecordAsksByTab()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        // Without this commit the committed count at the end would miss the company's rows, and
        // the answer No could not be seen to leave 2.
        transaction().commitRetaining(); // the company, as other workstations find it
        openOn(m_company->anders(), serviceTab());
        // Given in advance, because the question is asked and answered while click() is still
        // running.
        m_module->responder().answer(QMessageBox::StandardButton(answer));
        test::component<QPushButton>(*m_card, "BitBtnSLET")->click();
        QCOMPARE(m_module->responder().last().title,
                 QString("Slet post i Tjenenste og Udnævnelser"));
        QCOMPARE(lastMessage(),
                 QString("Skal denne post slettes?\r\nHandlingen kan ikke fortrydes."));
        QCOMPARE(table("TJENUDN").rowCount(), left);
        // Committed at once: another workstation no longer finds a deleted record.
        QCOMPARE(m_module->database()
                     .committedScalar("SELECT COUNT(*) FROM TJENUDN WHERE PERSONID = ?",
                                      {m_company->anders()})
                     .toInt(),
                 left);
    }

    // With no record to delete, neither the button nor the menu action asks anything; Bo's one row
    // is his STAMKORT row.
    void deletingOnTab3WithoutRecordsDoesNothing()
    {
        openOn(m_company->bo(), serviceTab());
        test::component<QPushButton>(*m_card, "BitBtnSLET")->click();
        test::component<QAction>(*m_card, "Slet1")->trigger();
        QVERIFY(m_module->responder().shown().isEmpty());
        QCOMPARE(rowsOf(m_company->bo()), 1);
    }

    void deletingAMemberTakesAllItsRecords_data()
    {
        QTest::addColumn<bool>("failHalfWay");
        QTest::newRow("all deleted") << false;
        QTest::newRow("a refusal half-way keeps everything") << true;
    }

    void deletingAMemberTakesAllItsRecords()
    {
        QFETCH(bool, failHalfWay);
        const int anders = m_company->anders();
        // Adds a row to each of three more tables, so that the deletion has further kinds of
        // records to take along.
        fb::Statement(transaction(), "INSERT INTO UDDANNELSE (PERSONID) VALUES (?)")
            .execute({anders});
        fb::Statement(transaction(), "INSERT INTO DUELIG (PERSONID) VALUES (?)").execute({anders});
        fb::Statement(transaction(), "INSERT INTO VABENOPBKONTROL (PERSONID) VALUES (?)")
            .execute({anders});
        // The trigger makes the database refuse any deletion from MARKERING, so that deleting the
        // member fails once it gets to that table.
        if (failHalfWay) {
            fb::Statement(transaction(), "CREATE EXCEPTION MARKERING_FAST 'Markeringen er låst'")
                .execute();
            // Firebird puts definitions into effect on commit, so the exception is committed
            // before the trigger that names it is created.
            transaction().commitRetaining();
            fb::Statement(transaction(),
                          "CREATE TRIGGER MARKERING_LAAST FOR MARKERING BEFORE DELETE AS "
                          "BEGIN EXCEPTION MARKERING_FAST; END")
                .execute();
        }
        // Sets the point a failed deletion falls back to. The rows added above are then not lost
        // along with the deletion that is undone, and the count can still be 9.
        transaction().commitRetaining();
        // One row in STAMKORT, two service records, one decoration, one marking, one piece of
        // equipment and the three added above make 9.
        QCOMPARE(rowsOf(anders), 9);
        openOn(anders, detailsTab());
        m_module->responder().answer(QMessageBox::Yes);
        test::component<QPushButton>(*m_card, "BitBtnSLET")->click();
        // The question comes first; if the deletion is refused, the error message follows and is
        // the last one.
        const Message question = m_module->responder().shown().first();
        QCOMPARE(question.title, QString("Slet post"));
        QCOMPARE(question.text,
                 QString("Skal stamkortet slettes?\r\nHandlingen kan ikke fortrydes."));
        if (failHalfWay) {
            QVERIFY(m_module->responder().last().details.contains("Markeringen er låst"));
            QCOMPARE(rowsOf(anders), 9);
            QCOMPARE(current(), anders);
        } else {
            QCOMPARE(rowsOf(anders), 0);
            QCOMPARE(current(), m_company->bo()); // the following member in last-name order
            QCOMPARE(members().rowCount(), 3);
        }
    }

    // The overview has no record of its own to edit: create and delete do nothing there, and Gem1
    // is left with the commit.
    void ctrlSOnTheOverviewOnlyCommits()
    {
        openOn(m_company->anders(), test::OverviewTab);
        // An uncommitted row that has nothing to do with the card. It outlives the rollback below
        // only if Gem1 has committed the whole transaction.
        fb::Statement(transaction(), "INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE) VALUES (1, 'X')")
            .execute();
        test::component<QAction>(*m_card, "Opret1")->trigger();
        test::component<QAction>(*m_card, "Slet1")->trigger();
        QVERIFY(!m_card->editing().hasPending());
        QCOMPARE(test::component<QAction>(*m_card, "Gem1")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_S));
        test::component<QAction>(*m_card, "Gem1")->trigger();
        transaction().rollbackRetaining();
        QCOMPARE(scalar("SELECT COUNT(*) FROM FUNKKODE WHERE FUNKTION = 1").toInt(), 1);
        QCOMPARE(members().rowCount(), 4);
        QVERIFY(m_module->responder().shown().isEmpty());
    }

    // Typed text that is refused stays in the field for correction, selected and with the
    // focus, however the field was to be stored or left: by Tab, Alt+G, Ctrl+S or PgDn. The
    // card stays in "Rediger" on the member and stores nothing until the text is corrected.
    void aRefusedEntryStaysTypedForCorrection_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("correction"); // also what is stored after Ctrl+S
        const QKeySequence altG(Qt::ALT | Qt::Key_G);
        const QKeySequence ctrlS(Qt::CTRL | Qt::Key_S);
        const QKeySequence tab(Qt::Key_Tab);
        const QKeySequence pageDown(Qt::Key_PageDown);
        const QString notADate =
            "'31-11-1970' er ikke en gyldig dato. Skriv datoen som dd-mm-åååå.";
        // The same wrong date is tried with each of the four ways to store or leave. The first
        // entry is written as std::pair to give the braced list its element type.
        for (const auto& [name, keys] :
             {std::pair{"Alt+G", altG}, {"Ctrl+S", ctrlS}, {"Tab", tab}, {"PgDn", pageDown}})
            QTest::newRow(qPrintable(QString("no 31 November, %1").arg(name)))
                << detailsTab() << "dbdeFODSELSDAG"
                << "FOEDSELSDATO"
                << "31-11-1970" << keys << notADate << "30-11-1970";
        QTest::newRow("a letter in the year, Alt+G")
            << detailsTab() << "dbeMILITARARGANG"
            << "MILITARARGANG"
            << "9x9" << altG << "'9x9' er ikke et gyldigt heltal."
            << "1986";
        // Fifteen digits make a proper number but do not fit a 32-bit integer, so the message
        // names the highest value instead of calling the text no number.
        QTest::newRow("a year too large, Tab")
            << detailsTab() << "dbeMILITARARGANG"
            << "MILITARARGANG"
            << "123456789012345" << tab << "'123456789012345' er for stort; højst 2147483647."
            << "1986";
        const QString notAPostalCode =
            " er ikke et gyldigt postnummer. Et postnummer er fire cifre.";
        QTest::newRow("letters as postal code, Alt+G")
            << detailsTab() << "dbePOSTNR"
            << "POSTNR"
            << "ab" << altG << "'ab'" + notAPostalCode << "8000";
        QTest::newRow("three digits as postal code, Tab")
            << detailsTab() << "dbePOSTNR"
            << "POSTNR"
            << "800" << tab << "'800'" + notAPostalCode << "8000";
        const QString notAnExpiry = " er ikke et gyldigt udløb. Skriv udløbet som mm.åååå.";
        QTest::newRow("month 13, Tab")
            << educationTab() << "dbeUDLOB"
            << "UDLOB"
            << "13.2028" << tab << "'13.2028'" + notAnExpiry << "12.2028";
        QTest::newRow("month 00, Ctrl+S")
            << educationTab() << "dbeUDLOB"
            << "UDLOB"
            << "00.2028" << ctrlS << "'00.2028'" + notAnExpiry << "01.2028";
        // The month is complete but two places of the year are still blank; the correction fills
        // them in to 03.2020.
        QTest::newRow("half a year, Alt+G")
            << educationTab() << "dbeUDLOB"
            << "UDLOB"
            << "03.20" << altG << "'03.20'" + notAnExpiry << "03.2020";
    }

    void aRefusedEntryStaysTypedForCorrection()
    {
        QFETCH(int, tab);
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, message);
        QFETCH(QString, correction);
        // Gives the education tab a record with a stored expiry, so that the refused text has a
        // value it must not overwrite.
        fb::Statement(transaction(),
                      "INSERT INTO UDDANNELSE (PERSONID, UDLOB) VALUES (?, '06.2004')")
            .execute({m_company->anders()});
        openAndersWithAYearAndAContract();
        test::cardTabs(*m_card)->setCurrentIndex(tab);
        const QString table = tab == educationTab() ? "UDDANNELSE" : "STAMKORT";
        // Read before typing, in display form, to show afterwards that the refused text did not
        // reach the database.
        const QString before = storedText(table, column);
        QLineEdit* edit = entry(field);
        activate();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);

        QTest::keySequence(edit, keys);

        // Waits for the message, which may come only after the key press has been handled.
        QTRY_COMPARE(m_module->responder().shown().size(), 1);
        QCOMPARE(lastMessage(), message);
        QCOMPARE(m_module->responder().last().title, QString("Fejl"));
        // In a field with an input mask text() leaves out the blanks, so "03.20" compares equal to
        // what was typed, while displayText() in the next check still has them.
        QCOMPARE(edit->text(), typed);
        QCOMPARE(edit->selectedText(), edit->displayText()); // with a mask's blanks
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(stateWord(), QString("Rediger"));
        QCOMPARE(current(), m_company->anders());
        QCOMPARE(storedText(table, column), before);

        // Typed without selecting first: the refused text is still selected and focused, as
        // checked above, so the correction replaces it.
        QTest::keyClicks(edit, correction);
        QTest::keySequence(edit, QKeySequence(Qt::CTRL | Qt::Key_S));
        // Still the one message from before, so the correction itself raised none.
        QCOMPARE(m_module->responder().shown().size(), 1);
        QCOMPARE(stateWord(), QString("Gennemse"));
        QCOMPARE(storedText(table, column), correction);
    }

    void datesAreTakenAsPeopleTypeThem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // empty: refused, the stored date stays
        // The expected years are worked out from today's date, because the century of a two-digit
        // year depends on it.
        const int thisYear = QDate::currentDate().year();
        const QString latestAllowed = twoDigits(thisYear + 10);
        const QString nextYear = twoDigits(thisYear + 1);
        // Seven ways to write the same day, two of them without separators, and all shown in the
        // same full form.
        for (const char* form :
             {"1-1-1990", "1.1.1990", "1/1/1990", "01011990", "010190", "1-1-90", "01-01-1990"})
            QTest::newRow(form) << "dbdeKONTRAKTDATO" << form << "01-01-1990";
        // If the current year is 2025, "35" is read as 2035, while "36" in the next row would be
        // eleven years ahead and becomes 1936.
        QTest::newRow("two digits: ten years ahead at most")
            << "dbdeKONTRAKTDATO"
            << "31-12-" + latestAllowed << "31-12-" + QString::number(thisYear + 10);
        QTest::newRow("two digits: eleven years ahead is the century before")
            << "dbdeKONTRAKTDATO"
            << "1-1-" + twoDigits(thisYear + 11) << "01-01-" + QString::number(thisYear + 11 - 100);
        QTest::newRow("two digits: next year")
            << "dbdeKONTRAKTDATO"
            << "1-1-" + nextYear << "01-01-" + QString::number(thisYear + 1);
        // A birth date gets no years ahead at all: in 2025, "26" is read as 1926, which is the
        // current year minus 99, where a contract date would give 2026.
        QTest::newRow("birth date: never in the future")
            << "dbdeFODSELSDAG"
            << "1-1-" + nextYear << "01-01-" + QString::number(thisYear - 99);
        QTest::newRow("birth date: 1-1-70") << "dbdeFODSELSDAG"
                                            << "1-1-70"
                                            << "01-01-1970";
        QTest::newRow("mixed separators") << "dbdeKONTRAKTDATO"
                                          << "1-1.1990"
                                          << "";
        // Digits alone are accepted as six or eight, ddmmyy or ddmmyyyy; seven fit neither.
        QTest::newRow("seven digits") << "dbdeKONTRAKTDATO"
                                      << "0101199"
                                      << "";
        QTest::newRow("no 13th month") << "dbdeKONTRAKTDATO"
                                       << "1.13.1990"
                                       << "";
    }

    void datesAreTakenAsPeopleTypeThem()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        openAndersWithAYearAndAContract();
        const QString before = entry(field)->text();

        typeAndLeave(field, typed);

        // A refused date stays as it was typed, and an accepted one is rewritten in full.
        QCOMPARE(entry(field)->text(), shown.isEmpty() ? typed : shown);
        // Counted before Gem is clicked, so the number covers leaving the field with Tab and
        // nothing else.
        QCOMPARE(m_module->responder().shown().size(), shown.isEmpty() ? 1 : 0);
        test::component<QPushButton>(*m_card, "BitBtnGEM")->click();
        const QString column = field == "dbdeFODSELSDAG" ? "FOEDSELSDATO" : "KONTRAKTDATO";
        // For a refused date the column must still hold what the field showed at the start, for
        // the contract date 04-03-2001.
        QCOMPARE(stored(column).toDate().toString("dd-MM-yyyy"), shown.isEmpty() ? before : shown);
    }

    // Asked before the record is stored; the answer No keeps it pending with the focus on the
    // end date.
    void anEndBeforeTheStartIsAskedAbout_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("answer"); // NoButton: not asked
        QTest::addColumn<int>("stored");
        // Each of the two tabs gets three cases: an end in 1937 against a start in 2009, answered
        // with No and with Yes, and an end on the start day itself, which is a valid period and
        // raises no question.
        for (const auto& [name, tab] :
             {std::pair{"service", serviceTab()}, {"education", educationTab()}}) {
            QTest::newRow(qPrintable(QString("%1, No").arg(name)))
                << tab << "01-01-1937" << int(QMessageBox::No) << 0;
            QTest::newRow(qPrintable(QString("%1, Yes").arg(name)))
                << tab << "01-01-1937" << int(QMessageBox::Yes) << 1;
            QTest::newRow(qPrintable(QString("%1, the same day").arg(name)))
                << tab << "01-01-2009" << int(QMessageBox::NoButton) << 1;
        }
    }

    void anEndBeforeTheStartIsAskedAbout()
    {
        QFETCH(int, tab);
        QFETCH(QString, to);
        QFETCH(int, answer);
        QFETCH(int, stored);
        openOn(m_company->bo(), tab);
        test::component<QPushButton>(*m_card, "BitBtnOPRET")->click();
        const bool service = tab == serviceTab();
        const QString toField = service ? "dbeDateTJENUDNTIL" : "DBDateEditPlusUDDTILDATO";
        typeAndLeave(service ? "dbeDateTJENUDNFRA" : "DBDateEditPlusUDDFRADATO", "01-01-2009");
        typeAndLeave(toField, to);
        // Only prepared where a question is expected; on the same day none may come.
        if (answer != QMessageBox::NoButton)
            m_module->responder().answer(QMessageBox::StandardButton(answer));

        // Goes to whatever has the focus, which Tab has moved off the end date by now. After the
        // answer No the focus must be back there, as the last check shows.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_S));

        const QString table = service ? "TJENUDN" : "UDDANNELSE";
        // Bo has no records in either table to begin with, so the count is 1 if the period was
        // stored and 0 if not.
        QCOMPARE(scalar("SELECT COUNT(*) FROM " + table + " WHERE PERSONID = ?", {m_company->bo()})
                     .toInt(),
                 stored);
        if (answer == QMessageBox::NoButton) {
            QVERIFY(m_module->responder().shown().isEmpty());
            return;
        }
        const Message question = m_module->responder().shown().first();
        QCOMPARE(question.title,
                 service ? QString("Tjeneste og udnævnelser") : QString("Uddannelse"));
        QCOMPARE(question.text,
                 QString("Til-datoen ligger før Fra-datoen. Skal perioden gemmes alligevel?"));
        // Pressing Enter without reading therefore does not store the period.
        QCOMPARE(question.defaultButton, QMessageBox::No);
        QCOMPARE(stateWord(), stored ? QString("Gennemse") : QString("Opret"));
        if (!stored)
            QCOMPARE(QApplication::focusWidget(), entry(toField));
    }

    // "Køreudd." in "Gennemse": no command answers Alt+Y there, and the letter is not typed.
    void anAltLetterWithoutACommandTypesNothing_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Alt+Y") << QKeySequence(Qt::ALT | Qt::Key_Y);
        QTest::newRow("Alt+Q") << QKeySequence(Qt::ALT | Qt::Key_Q);
        QTest::newRow("Alt+Shift+W") << QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_W);
    }

    void anAltLetterWithoutACommandTypesNothing()
    {
        QFETCH(QKeySequence, keys);
        openOn(m_company->anders(), detailsTab());
        activate();
        QLineEdit* driving = entry("dbeKOREUDDANNELSE");
        driving->setFocus();
        QTest::keySequence(driving, keys);
        QCOMPARE(driving->text(), QString());
        QCOMPARE(stateWord(), QString("Gennemse"));
        // Shows that the field does take input, so that its empty text above is due to the Alt
        // keys and not to a field that ignores typing.
        QTest::keyClicks(driving, "B"); // plain typing still types
        QCOMPARE(driving->text(), QString("B"));
    }

    // From the overview, Alt+2 ... Alt+9 open a tab with the focus in its first field.
    void anAltDigitOpensTheTabAtItsFirstField_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        // In the order of the tabs, beginning with the details tab, so the entry for a tab lies at
        // its index minus detailsTab().
        const QStringList fields{"dbdeFODSELSDAG", "dbeDateTJENUDNFRA", "DBDateEditPlusUDDFRADATO",
                                 "dbeARSTAL",      "dbeUDMARSTAL",      "DBDateEditPlusVABENOPDATO",
                                 "dbeMARKKODE",    "dbeUDRUSTNR"};
        // Tab indexes count from 0 and the keys from 1: the tab with index 1 is opened by Alt+2.
        for (int tab = detailsTab(); tab <= detailsTab() + 7; ++tab)
            QTest::newRow(qPrintable(QString("Alt+%1").arg(tab + 1)))
                << tab << fields[tab - detailsTab()];
    }

    void anAltDigitOpensTheTabAtItsFirstField()
    {
        QFETCH(int, tab);
        QFETCH(QString, field);
        openOn(m_company->anders(), test::OverviewTab);
        activate();
        QTest::keySequence(
            QApplication::focusWidget(),
            QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(Qt::Key_1 + tab))));
        QCOMPARE(test::cardTabs(*m_card)->currentIndex(), tab);
        const QWidget* first = m_card->findChild<QWidget*>(field);
        QVERIFY(first);
        // The named field may pass the focus to a line edit inside it. On failure the name of the
        // widget that has the focus is printed.
        QVERIFY2(QApplication::focusWidget() == first ||
                     first->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QApplication::focusWidget()->objectName()));
    }

    void discardingANewMemberReturnsToTheMemberBefore()
    {
        openOn(m_company->bo(), detailsTab()); // not the last in last-name order
        test::component<QPushButton>(*m_card, "BitBtnOPRET")->click();
        QCOMPARE(stateWord(), QString("Opret"));
        test::component<QPushButton>(*m_card, "BitBtnSLET")->click();
        QCOMPARE(current(), m_company->bo());
        QCOMPARE(stateWord(), QString("Gennemse"));
        // The new, unsaved row is gone again and the company's four members are left.
        QCOMPARE(members().rowCount(), 4);
        QVERIFY(m_card->windowTitle().contains("Bo hAnsen"));
    }

    // With neither a mail program nor a browser to hand the address to, the user is told.
    void theEmailLabelSaysWhenNothingCanOpenIt_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::newRow("an address") << "bo@example.dk"
                                    << "Der kunne ikke oprettes en e-mail til bo@example.dk";
        QTest::newRow("no address") << ""
                                    << "Hjemmesiden https://www.mandrol.dk/ kunne ikke åbnes";
    }

    void theEmailLabelSaysWhenNothingCanOpenIt()
    {
        QFETCH(QString, email);
        QFETCH(QString, message);
        // Kept so that the search path can be put back after the click.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent"); // no xdg-open nor any browser to be found
        openOn(m_company->bo(), detailsTab());
        // Set on the card only and not stored; the label goes by the value the card holds now.
        // Without an address it turns to the home page instead.
        members().setValue("EMAIL", email);
        auto* label = m_card->findChild<QLabel*>("WebLabel1");
        QTest::mouseClick(label, Qt::LeftButton);
        // Put back before the checks, because a failing check leaves the function at once and the
        // following tests would then run without a usable path.
        qputenv("PATH", path);
        QCOMPARE(m_module->responder().shown().size(), 1);
        QCOMPARE(m_module->responder().last().title, QString("Stamkort"));
        // Only the beginning is compared, so the message may go on after it.
        QVERIFY2(m_module->responder().last().text.startsWith(message),
                 qPrintable(m_module->responder().last().text));
    }
};

MANDROL_TEST(RecordCardEditingTest)
#include "RecordCardEditingTest.moc"
