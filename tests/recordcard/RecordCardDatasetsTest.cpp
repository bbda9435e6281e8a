/*
 * Tests the tables behind a member's record card on their own: the order in which they open, how
 * the per-person tables follow the current member, the member counts, the searches and the
 * stepping past either end. Each test gets a new database with the small company in it and opens
 * the tables in the order it needs. In last-name order the rows are Anders 0, Bo 1, Carl 2 and
 * Dorte 3, which the expected rows and wraps rest on.
 */
#include "SmallCompany.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "recordcard/EndMarkerStepper.h"
#include "recordcard/MemberSearch.h"
#include "recordcard/RecordCardDatasets.h"

#include <QTest>

using namespace mandrol;

// The card's tables, its search rules and the arrow-key stepping, on the small company.
class RecordCardDatasetsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_database;
    std::unique_ptr<fb::Attachment> m_attachment;
    std::unique_ptr<fb::Transaction> m_transaction;
    std::unique_ptr<test::SmallCompany> m_company;
    std::unique_ptr<RecordCardDatasets> m_tables;

    // Valid only between init() and cleanup(), as it refers into m_tables.
    Dataset& members() { return m_tables->members(); }
    int current() { return members().value("PERSONID").toInt(); }

    void openOrderedBy(const QString& column)
    {
        // The progress steps are of no interest to these tests, so the callback does nothing.
        m_tables->open(column, [](int) {});
    }

private slots:
    // Qt Test runs this before each test function and each data row, so a test can move about or
    // change rows without affecting the next.
    void init()
    {
        m_database = std::make_unique<test::TestDatabase>();
        m_attachment = m_database->connect();
        m_transaction = std::make_unique<fb::Transaction>(*m_attachment);
        m_company = std::make_unique<test::SmallCompany>(*m_transaction);
        m_tables = std::make_unique<RecordCardDatasets>(*m_transaction);
    }

    void cleanup()
    {
        // The reverse of init(): the tables and the company work on the transaction and go before
        // it, and the transaction goes before its attachment and the database.
        m_tables.reset();
        m_company.reset();
        m_transaction.reset();
        m_attachment.reset();
        m_database.reset();
    }

    void opensTheTablesInOrderWithOneStepBeforeEach()
    {
        QList<int> steps;
        QStringList openBefore;
        m_tables->open("FOEDSELSDATO", [&](int step) {
            steps.append(step);
            // Step n is reported before table n is opened, and the list is 0-based, so step 1
            // looks at all()[0]. Steps above TableCount have no table to look up.
            if (step <= RecordCardDatasets::TableCount)
                openBefore.append(m_tables->all()[step - 1]->isOpen() ? "open" : "closed");
        });
        QCOMPARE(steps.size(), 23);
        QCOMPARE(steps.last(), 23);
        QVERIFY(!openBefore.contains("open"));
        QCOMPARE(m_tables->all().first()->table(), QString("STAMKORT"));
        QCOMPARE(m_tables->all()[1]->table(), QString("TJENUDN"));
        QCOMPARE(m_tables->all().last()->table(), QString("ENKADRERING"));
        QCOMPARE(current(), m_company->bo()); // the first born
    }

    void perPersonTablesFollowTheMemberWithTheirTexts()
    {
        openOrderedBy("EFTERNAVN");
        Dataset& service = *m_tables->table("TJENUDN");
        QCOMPARE(current(), m_company->anders());
        QCOMPARE(service.rowCount(), 2);
        service.last();
        QCOMPARE(service.text("FUNKBESK"), QString("Gruppefører"));
        QCOMPARE(service.text("FUNK2BESK"), QString("Skytte"));
        QCOMPARE(m_tables->table("DEKO")->text("BESKRIVELSE"), QString("FN-medaljen"));
        QCOMPARE(m_tables->table("MARKERING")->text("BESKRIVELSE"), QString("Sanitet"));
        QCOMPARE(m_tables->table("UDLEVUDRUST")->text("BESKRIVELSE"), QString("Feltflaske"));
        // Bo has no service records or decorations, so the move alone must empty both tables.
        members().next();
        QCOMPARE(service.rowCount(), 0);
        QCOMPARE(m_tables->table("DEKO")->rowCount(), 0);

        // From here only DEKO follows the member: the service table is closed and gives zero rows
        // even on Anders, who has two.
        m_tables->showRecordsOf({"DEKO"});
        QVERIFY(!service.isOpen());
        members().first();
        QCOMPARE(m_tables->table("DEKO")->text("BESKRIVELSE"), QString("FN-medaljen"));
        QCOMPARE(service.rowCount(), 0);
    }

    void countsAreTheWalksNumbersAndLeaveTheMember()
    {
        openOrderedBy("EFTERNAVN");
        members().moveTo(2);
        const int before = current();
        int walked = 0;
        // valueAt() reads the other rows without moving, so Carl, on row 2, is still current for
        // the last check.
        for (int row = 0; row < members().rowCount(); ++row)
            walked += members().valueAt(row, "PNUMMER").isNull() ? 0 : 1;
        const RecordCardDatasets::MemberCounts counts = m_tables->countMembers();
        QCOMPARE(counts.members, members().rowCount());
        QCOMPARE(counts.withPNumber, walked);
        QCOMPARE(counts.withPNumber, 3);
        QCOMPARE(current(), before);
    }

    void searchAsYouType_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("found"); // first names of the member found
        const int found = int(MemberSearch::Outcome::Found);
        const int notFound = int(MemberSearch::Outcome::NotFound);
        QTest::newRow("han, trailing blanks stored") << "EFTERNAVN"
                                                     << "han" << found << "Bo";
        QTest::newRow("HAN in capitals") << "EFTERNAVN"
                                         << "HAN" << found << "Bo";
        QTest::newRow("hanss") << "EFTERNAVN"
                               << "hanss" << found << "Carl";
        QTest::newRow("typed trailing blank") << "EFTERNAVN"
                                              << "jensen " << found << "Dorte";
        QTest::newRow("no such name") << "EFTERNAVN"
                                      << "Ø" << notFound << "";
        QTest::newRow("empty text") << "EFTERNAVN"
                                    << "" << notFound << "";
        QTest::newRow("first names") << "FORNAVNE"
                                     << "d" << found << "Dorte";
        QTest::newRow("01-02-1970") << "FOEDSELSDATO"
                                    << "01-02-1970" << found << "Anders";
        // An unfinished date only counts as not found, while the ten characters of 31-02-1970 are
        // judged as a date and refused.
        QTest::newRow("eight characters") << "FOEDSELSDATO"
                                          << "01-02-19" << notFound << "";
        QTest::newRow("31-02-1970")
            << "FOEDSELSDATO"
            << "31-02-1970" << int(MemberSearch::Outcome::InvalidDate) << "";
        QTest::newRow("nobody born then") << "FOEDSELSDATO"
                                          << "02-02-1970" << notFound << "";
    }

    void searchAsYouType()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(int, outcome);
        QFETCH(QString, found);
        openOrderedBy(column);
        const MemberSearch::Result result = MemberSearch::searchAsYouType(members(), column, text);
        QCOMPARE(int(result.outcome), outcome);
        // Read without a hit as well: the expected name is then empty, so the returned row may not
        // be that of a member.
        QCOMPARE(members().valueAt(result.row, "FORNAVNE").toString(), found);
    }

    void findTextFromAStartRow()
    {
        openOrderedBy("EFTERNAVN");
        // Rows count from 0 and the start row is itself searched; from 4, past the last member,
        // the result is -1.
        QCOMPARE(MemberSearch::findText(members(), "MOBILTLF", "20 3"), 2);    // Carl
        QCOMPARE(MemberSearch::findText(members(), "MOBILTLF", "20 3", 2), 2); // from Carl on
        QCOMPARE(MemberSearch::findText(members(), "MOBILTLF", "20 3", 3), 3); // Dorte
        QCOMPARE(MemberSearch::findText(members(), "MOBILTLF", "20 3", 4), -1);
        QCOMPARE(MemberSearch::findText(members(), "PNUMMER", "4100000"), 0);
    }

    void downAndUpWrapAfterTheEndMarker()
    {
        openOrderedBy("EFTERNAVN");
        EndMarkerStepper stepper(members());
        members().last();
        stepper.down();
        QCOMPARE(current(), m_company->dorte()); // stays, end marker set
        stepper.down();
        QCOMPARE(current(), m_company->anders()); // wraps to the first
        // The wrap to Anders sets no beginning marker, so going up takes two presses again: one to
        // set it and one to wrap.
        stepper.up();
        QCOMPARE(current(), m_company->anders()); // stays, beginning marker set
        stepper.up();
        QCOMPARE(current(), m_company->dorte()); // wraps to the last
        stepper.up();
        QCOMPARE(current(), m_company->carl());
        stepper.down();
        QCOMPARE(current(), m_company->dorte());
        members().first(); // another move clears the end marker
        // With a marker left over, this press would wrap to Anders instead of stepping on to Bo.
        stepper.down();
        QCOMPARE(current(), m_company->bo());
    }
};

MANDROL_TEST(RecordCardDatasetsTest)
#include "RecordCardDatasetsTest.moc"
