/*
 * Runs the print command on a small company and checks which members are printed, in which order,
 * and what the output step receives. saveCriteria() fills the shared criteria row and leaves it
 * pending, and print() then runs the command, which saves the row, collects, selects and calls the
 * output step. The printed rows are turned into the company's letters, so that the expectations
 * are short strings. What exists only during a print, such as the work rows, has to be looked at
 * from the inspect callback.
 */
#include "ReportCompany.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/Attachment.h"
#include "data/fb/Transaction.h"
#include "reports/PrintCommand.h"
#include "reports/RecordCardData.h"
#include "reports/ReportDefinition.h"

#include <QTest>
#include <algorithm>

using namespace mandrol;

namespace
{

// Gives local midnight at the start of the day as a date with time, for use as a criterion value.
QVariant day(int year, int month, int dayOfMonth)
{
    return QDate(year, month, dayOfMonth).startOfDay();
}

// Stands for the fixture's marking code, which the database gives.
const QString kFirstAid = QStringLiteral("first aid");

} // namespace

class PrintSelectionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Built on the module's transaction, so it has to be released before the module.
    std::unique_ptr<test::ReportCompany> m_company;

    // The same dataset is handed to the print command, so what a test sets here is what the
    // command reads.
    Dataset& criteria() { return *m_module->module().taKRITERIER; }

    // Makes the row if there is none, with the fixed key 1, and otherwise goes on with the current
    // one. An empty map still makes the row, which gives a print without criteria.
    void saveCriteria(const QVariantMap& values)
    {
        if (criteria().isEmpty()) {
            criteria().append();
            criteria().setValue("KRITERIERID", 1);
        }
        // Qt Test calls a _data function before init(), when there is no company to ask for its
        // marking code. The data rows therefore carry kFirstAid, and it is exchanged for the real
        // code here.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            criteria().setValue(it.key(), it.value() == kFirstAid ? QVariant(m_company->firstAid())
                                                                  : it.value());
        // Left pending: the print command saves it.
    }

    // The members of the printed rows, as the company's letters in print order. The output
    // step shows the job to `inspect`.
    QStringList print(
        const QString& reportKey, const PrintCommand::Output& inspect = [](const PrintJob&) {})
    {
        // The progress callback does nothing, and inspect takes the place of the output step, so
        // no preview is opened.
        PrintCommand command(
            m_module->transaction(), criteria(), [](int, int) {}, inspect);
        command.run(*ReportDefinition::find(reportKey), PrintJob::Output::Screen, nullptr);
        // A report without a print query is read from its record cards instead. The rows are read
        // while the command is still in scope; the query keeps them although the work table has
        // been emptied by then.
        const Dataset* rows =
            command.printQuery() ? command.printQuery() : command.recordCards()->taSTAMKORT;
        QStringList letters;
        // One letter per row and not per member: a member with two rows appears twice.
        for (int row = 0; row < rows->rowCount(); ++row)
            letters.append(m_company->letterOf(rows->valueAt(row, "PERSONID").toInt()));
        return letters;
    }

private slots:
    // Runs before each data row too, so no criteria carry over from one row to the next.
    void init()
    {
        m_module = std::make_unique<test::TestDataModule>();
        m_company = std::make_unique<test::ReportCompany>(m_module->transaction());
        criteria().refresh();
    }

    void cleanup()
    {
        m_company.reset();
        m_module.reset();
    }

    // The expected letters count rows as well as members: "AAD" is two rows for A and one for D.
    // The units are 110 for A, 120 for C, A1 for D and 1 for E, while B has none.
    void reportSelectsByItsCriteria_data()
    {
        QTest::addColumn<QString>("reportKey");
        QTest::addColumn<QVariantMap>("given");
        QTest::addColumn<QString>("expected"); // the members' letters, sorted

        const QVariantMap none;
        // The unit is matched as a pattern. "1%" finds 110, 120 and 1 but not A1, giving A, C and
        // E, while a plain "1" finds only E.
        const QVariantMap unit1Pattern{{"ENKADRERING", "1%"}};
        const QVariantMap unit1{{"ENKADRERING", "1"}};
        // Tells comparison by number from comparison by text. As numbers nothing is both at least
        // 10 and at most 2, so the alarm plan is empty. As text "10", "100" and "2" lie in that
        // order, so the functions of A, C and D are all inside.
        const QVariantMap functions10To2{{"FRA_FUNKTION", 10}, {"TIL_FUNKTION", 2}};
        // Both ends are included: A lives at 1000 and C at 2000.
        const QVariantMap postal1000To2000{{"FRA_POSTNR", "1000"}, {"TIL_POSTNR", "2000"}};
        // A (1980) and C (1990) are inside, B (1975) and D (2000) outside. E has no birth date and
        // drops out as soon as the criterion is used.
        const QVariantMap born80To95{{"FRA_FODSELSDATO", day(1980, 1, 1)},
                                     {"TIL_FODSELSDATO", day(1995, 12, 31)}};
        const QVariantMap markedFirstAid{{"MARKERINGSKODE", kFirstAid}};
        const QVariantMap gradeMG{{"GRAD", "MG"}};
        const QVariantMap weaponM75{{"VAABENTYPE", "M/75"}};
        // Both spellings of the choice for everything must add no condition; taken as ordinary
        // values they would match nobody.
        const QVariantMap allChoices{
            {"KOEN", "(Alle)"}, {"MOBILISABEL", "(Alle)"}, {"KLASSIFIKATIONSTYPE", "(Al"}};

        QTest::newRow("alarm plan, no criteria") << "ALARMERINGSPLAN" << none << "ABCDE";
        QTest::newRow("alarm plan, unit 1%") << "ALARMERINGSPLAN" << unit1Pattern << "ACE";
        QTest::newRow("alarm plan, unit 1") << "ALARMERINGSPLAN" << unit1 << "E";
        QTest::newRow("alarm plan, functions 10 to 2 as numbers")
            << "ALARMERINGSPLAN" << functions10To2 << "";
        QTest::newRow("alarm plan, functions 10 to 100")
            << "ALARMERINGSPLAN" << QVariantMap{{"FRA_FUNKTION", 10}, {"TIL_FUNKTION", 100}}
            << "AC";
        QTest::newRow("alarm plan, birth dates") << "ALARMERINGSPLAN" << born80To95 << "AC";
        QTest::newRow("alarm plan, grade") << "ENKADRERINGSPLAN" << gradeMG << "D";
        QTest::newRow("alarm plan, marking") << "ALARMERINGSPLAN" << markedFirstAid << "AD";
        // The reports share one criteria row, so it can hold values a report does not offer. Such
        // values must be ignored, which is why the whole company is expected here.
        QTest::newRow("alarm plan, postal codes not offered")
            << "ALARMERINGSPLAN" << postal1000To2000 << "ABCDE";
        QTest::newRow("alarm plan, record card criteria not offered")
            << "ALARMERINGSPLAN"
            << QVariantMap{{"KOEN", "Mand"}, {"VAABENTYPE", "M/75"}, {"IDKORTUDLEV", "JA"}}
            << "ABCDE";

        QTest::newRow("telephone list, functions 10 to 2 as text")
            << "TELEFONLISTE" << functions10To2 << "ACD";
        QTest::newRow("telephone list, postal codes") << "TELEFONLISTE" << postal1000To2000 << "AC";
        QTest::newRow("telephone list, birth dates not offered")
            << "TELEFONLISTE" << born80To95 << "ABCDE";
        QTest::newRow("telephone list, unit 1%") << "TELEFONLISTE" << unit1Pattern << "ACE";

        // A range with only a lower end is open upwards. B, at 9999, is the only one from 9000 on.
        QTest::newRow("education, postal codes")
            << "UDDANNELSESOVERSIGT" << QVariantMap{{"FRA_POSTNR", "9000"}} << "B";
        // Compared as text, as in the telephone list, but C and D have no education rows, so only
        // A's two are left.
        QTest::newRow("education, functions 10 to 2 as text")
            << "UDDANNELSESOVERSIGT" << functions10To2 << "AA";
        QTest::newRow("equipment, marking") << "UDRUSTNING" << markedFirstAid << "AAD";
        QTest::newRow("equipment, grade") << "UDRUSTNING" << gradeMG << "D";

        // A was last controlled in 2022 and has two rows with that date; B was last controlled in
        // 2019.
        QTest::newRow("storage control, latest control from 2020")
            << "VÅBENOPBEVARINGSKONTROL" << QVariantMap{{"FRA_VAABENOPB", day(2020, 1, 1)}} << "AA";
        QTest::newRow("storage control, latest control up to 2020")
            << "VÅBENOPBEVARINGSKONTROL" << QVariantMap{{"TIL_VAABENOPB", day(2020, 1, 1)}} << "B";
        QTest::newRow("alarm plan, storage control dates not offered")
            << "ALARMERINGSPLAN" << QVariantMap{{"TIL_VAABENOPB", day(2020, 1, 1)}} << "ABCDE";

        // The condition works on the weapon and not the member: C also has an M/95, but only the
        // M/75 row is printed.
        QTest::newRow("weapon list, weapon type") << "VÅBENLISTE" << weaponM75 << "BC";
        // B and C have two rows each, and D and E have one although they have no weapon.
        QTest::newRow("weapon list, postal codes not offered")
            << "VÅBENLISTE" << postal1000To2000 << "ABBCCDE";

        QTest::newRow("record cards, no criteria") << "STAMKORT" << none << "ABCDE";
        QTest::newRow("record cards, (Alle) and (Al add nothing")
            << "STAMKORT" << allChoices << "ABCDE";
        QTest::newRow("record cards, women")
            << "STAMKORT" << QVariantMap{{"KOEN", "Kvinde"}} << "AD";
        QTest::newRow("record cards, men") << "STAMKORT" << QVariantMap{{"KOEN", "Mand"}} << "BC";
        QTest::newRow("record cards, mobilisable")
            << "STAMKORT" << QVariantMap{{"MOBILISABEL", "Ja"}} << "A";
        QTest::newRow("record cards, ID card not issued")
            << "STAMKORT" << QVariantMap{{"IDKORTUDLEV", "NEJ"}} << "B";
        QTest::newRow("record cards, classification")
            << "STAMKORT" << QVariantMap{{"KLASSIFIKATIONSTYPE", "UKL"}} << "B";
        QTest::newRow("record cards, first or second weapon") << "STAMKORT" << weaponM75 << "BC";
        QTest::newRow("record cards, driver training pattern")
            << "STAMKORT" << QVariantMap{{"KOEREUDDANNELSE", "%bil%"}} << "AC";
        QTest::newRow("record cards, grade of the current service record")
            << "STAMKORT" << gradeMG << "D";
        // The unit on the card is refreshed from the service records before the selection is made,
        // so the pattern works on current units.
        QTest::newRow("record cards, refreshed unit 1%") << "STAMKORT" << unit1Pattern << "ACE";
        QTest::newRow("record cards, postal codes") << "STAMKORT" << postal1000To2000 << "AC";
        QTest::newRow("record cards, functions and marking not offered")
            << "STAMKORT" << QVariantMap{{"FRA_FUNKTION", 100}, {"MARKERINGSKODE", kFirstAid}}
            << "ABCDE";
    }

    // The letters are sorted because only the choice of members matters here; the order has its
    // own test.
    void reportSelectsByItsCriteria()
    {
        QFETCH(QString, reportKey);
        QFETCH(QVariantMap, given);
        QFETCH(QString, expected);

        saveCriteria(given);
        QStringList letters = print(reportKey);
        std::sort(letters.begin(), letters.end());
        QCOMPARE(letters.join(QString()), expected);
        // saveCriteria() left the row in editing, so this shows that the command saved it.
        QVERIFY(!criteria().isEditing());
    }

    // These reports are printed without saveCriteria(), on the criteria as init() left them.
    void rowsComeInTheReportsOrder_data()
    {
        QTest::addColumn<QString>("reportKey");
        QTest::addColumn<QString>("expected");

        // By unit (no unit first; codes as text), then function, highest first.
        QTest::newRow("alarm plan") << "ALARMERINGSPLAN"
                                    << "BEACD";
        // Ordered by surname and first names, which for this company is also the order of the
        // letters.
        QTest::newRow("telephone list") << "TELEFONLISTE"
                                        << "ABCDE";
        QTest::newRow("record cards") << "STAMKORT"
                                      << "ABCDE";
    }

    void rowsComeInTheReportsOrder()
    {
        QFETCH(QString, reportKey);
        QFETCH(QString, expected);
        QCOMPARE(print(reportKey).join(QString()), expected);
    }

    void outputStepGetsTheSelectionWithItsParameters()
    {
        // One text criterion and only the lower end of a range: the missing upper end must not
        // leave a condition or a parameter behind.
        saveCriteria({{"ENKADRERING", "1%"}, {"FRA_FUNKTION", 10}});
        QList<PrintJob> jobs;
        print("TELEFONLISTE", [&](const PrintJob& job) { jobs.append(job); });
        QCOMPARE(jobs.size(), 1);
        const ReportSelection& selection = jobs.first().selection;
        QCOMPARE(selection.sql(),
                 QString("select * from UDSK_TELEFONLISTE where TELEFONLISTEID > 0 and "
                         "ENHED LIKE ? and FUNKTION >= ? order by EFTERNAVN, FORNAVNE"));
        // The function was given as the number 10 but is bound as the text "10", which is what
        // makes the telephone list compare functions as text.
        QCOMPARE(selection.params, (QVariantList{"1%", "10"}));
        // Runs parallel to the parameters: ENKAD belongs to "1%" and FFUNK to "10".
        QCOMPARE(selection.parameterNames, (QStringList{"ENKAD", "FFUNK"}));
        QCOMPARE(jobs.first().report->templateFile, QString("TELEFONLISTE.RTM"));
        QVERIFY(jobs.first().templateFolder.endsWith("/RAPPORTER/"));
    }

    void aPrintLeavesNoWorkRowsBehind()
    {
        // Counts through the command's own transaction, so it also sees work rows that have not
        // been committed.
        const auto rowsOf = [&] {
            return fb::Statement(m_module->transaction(), "SELECT COUNT(*) FROM UDSK_TELEFONLISTE")
                .executeScalar()
                .toInt();
        };
        saveCriteria({});
        int rowsDuringPrint = 0;
        // The count is taken inside the output step, the point where the report needs its rows;
        // after run() they are gone.
        const QStringList printed =
            print("TELEFONLISTE", [&](const PrintJob&) { rowsDuringPrint = rowsOf(); });
        QCOMPARE(printed.size(), 5);
        QCOMPARE(rowsDuringPrint, 5);
        QCOMPARE(rowsOf(), 0);
        // The criteria row, saved by the print before its rows, stays saved.
        QVERIFY(!criteria().isEditing());
        QCOMPARE(fb::Statement(m_module->transaction(), "SELECT COUNT(*) FROM KRITERIER")
                     .executeScalar()
                     .toInt(),
                 1);
    }

    void recordCardPrintLeavesTheMembersFreeForAnotherWorkstation()
    {
        // Another connection sees only committed rows. Without this the update below would not
        // find the five members.
        m_module->transaction().commitRetaining(); // the company, as saved earlier
        saveCriteria({});
        // This report writes the refreshed units to STAMKORT, so its changes must be committed by
        // the time run() returns, or the rows would stay locked.
        print("STAMKORT");
        // Used to wait for this workstation's next save of anything, then fail.
        const auto other = fb::Attachment::connect(m_module->database().params());
        fb::Transaction transaction(*other, fb::Transaction::Kind::ReadCommitted, 1);
        fb::Statement update(transaction, "UPDATE STAMKORT SET TELEFON = '12345678'");
        update.execute();
        // Five affected rows show that the other connection both saw the whole company and could
        // change it.
        QCOMPARE(update.affectedRows(), 5);
        transaction.commit();
    }

    void recordCardsRefreshEveryUnitAndCarryTheirCalculatedFields()
    {
        // An outdated unit on the cards, and a leap day as the date from which the 10 and 20 year
        // dates are calculated.
        fb::Statement(m_module->transaction(), "UPDATE STAMKORT SET ENHED = 'GAMMEL', "
                                               "ANCDATO = '2000-02-29'")
            .execute();
        saveCriteria({{"KOEN", "Kvinde"}});
        QStringList seen;
        // Reads the row the datasets stand on when the output step is called, which is the first
        // selected member, A. The detail sets must already follow that member.
        const QStringList printed = print("STAMKORT", [&](const PrintJob& job) {
            const RecordCardData& cards = *job.recordCards;
            seen << cards.taSTAMKORT->text("POSTNRBY") << cards.taSTAMKORT->text("Tegn10DatoStr")
                 << cards.taSTAMKORT->text("Tegn20DatoStr")
                 << QString::number(cards.taTJENUDN->rowCount())
                 << cards.taTJENUDN->text("FUNKBESK")
                 << QString::number(cards.taUDDANNELSE->rowCount());
        });
        QCOMPARE(printed, (QStringList{"A", "D"}));
        // Ten years after 29 February 2000 there is no such day, so the date becomes 28 February
        // 2010; 2020 is a leap year and keeps the 29th. Six values in all also mean that the
        // output step ran once.
        QCOMPARE(seen,
                 (QStringList{"København K", "28-02-2010", "29-02-2020", "2", "Skytte", "2"}));
        // The criteria chose only women, yet no outdated unit may be left on the men's cards or on
        // E's either.
        QCOMPARE(fb::Statement(m_module->transaction(),
                               "SELECT COUNT(*) FROM STAMKORT WHERE ENHED = 'GAMMEL'")
                     .executeScalar()
                     .toInt(),
                 0);
    }
};

MANDROL_TEST(PrintSelectionTest)
#include "PrintSelectionTest.moc"
