#include "ReportCompany.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/fb/DbError.h"
#include "reports/ReportCollection.h"
#include "reports/ReportDefinition.h"

#include <QSet>
#include <QTest>
#include <memory>

using namespace mandrol;
using namespace mandrol::fb;

namespace
{

// One running copy of the program: its own connection and its one long transaction. A short
// lock timeout makes a print that waits on the other workstation fail quickly.
struct Workstation {
    std::unique_ptr<Attachment> attachment;
    Transaction transaction;

    explicit Workstation(const ConnectionParams& params)
        : attachment(Attachment::connect(params)),
          transaction(*attachment, Transaction::Kind::ReadCommitted, 2)
    {
    }

    QVariant run(const QString& sql, const QVariantList& params = {})
    {
        return Statement(transaction, sql).executeScalar(params);
    }

    // Stored without a commit, as the record card stores a member when the user moves on;
    // with one row in each per-person table the detail lists print.
    int addPendingMember(const QString& surname)
    {
        const int member =
            run("INSERT INTO STAMKORT (EFTERNAVN, FORNAVNE, VABENNR1) VALUES (?, 'Ny', '9') "
                "RETURNING PERSONID",
                {surname})
                .toInt();
        run("INSERT INTO UDDANNELSE (PERSONID, UDDANNELSE) VALUES (?, 'Grundkursus')", {member});
        run("INSERT INTO VABENOPBKONTROL (PERSONID, DATO, ANSVARLIG) VALUES (?, "
            "CAST('TODAY' AS DATE), 'Kontrol')",
            {member});
        run("INSERT INTO UDLEVUDRUST (PERSONID, UDRUSTNINGSNR) VALUES (?, 1)", {member});
        return member;
    }

    // The database's refusal, or empty when the collection finished.
    QString print(const ReportDefinition& report)
    {
        try {
            ReportCollection(transaction, [](int, int) {}).run(report);
        } catch (const DbError& error) {
            return error.message();
        }
        return {};
    }

    QSet<int> printedMembers(const QString& workTable)
    {
        Statement select(transaction, QStringLiteral("SELECT PERSONID FROM %1").arg(workTable));
        select.execute();
        QSet<int> members;
        while (select.next())
            members.insert(select.value(0).toInt());
        return members;
    }
};

} // namespace

// Two workstations print the same list while each holds rows it has not committed: two
// connections to one database (through the test server when the tests run against one).
class TwoWorkstationsPrintTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_database;

private slots:
    void init() { m_database = std::make_unique<test::TestDatabase>(); }
    void cleanup() { m_database.reset(); }

    void bothPrintsFinishWithTheirOwnRows_data()
    {
        QTest::addColumn<QString>("reportKey");
        for (const ReportDefinition& report : ReportDefinition::all())
            if (report.hasWorkTable())
                QTest::newRow(qPrintable(report.key)) << report.key;
    }

    void bothPrintsFinishWithTheirOwnRows()
    {
        QFETCH(QString, reportKey);
        const ReportDefinition& report = *ReportDefinition::find(reportKey);
        Workstation a(m_database->params());
        Workstation b(m_database->params());
        test::ReportCompany company(a.transaction);
        QCOMPARE(a.print(report), QString()); // an earlier print, committed with the next save
        a.transaction.commitRetaining();
        const int asmussen = a.addPendingMember("Asmussen");
        const int bech = b.addPendingMember("Bech");

        QCOMPARE(a.print(report), QString());
        // used to wait for a's commit of its deletion of the earlier rows, then fail
        QCOMPARE(b.print(report), QString());
        QCOMPARE(a.print(report), QString());

        const QSet<int> printedByA = a.printedMembers(report.workTable);
        const QSet<int> printedByB = b.printedMembers(report.workTable);
        QVERIFY(printedByA.contains(asmussen));
        QVERIFY(!printedByA.contains(bech));
        QVERIFY(printedByB.contains(bech));
        QVERIFY(!printedByB.contains(asmussen));
        QVERIFY(printedByA.contains(company.key("A")));
        QCOMPARE(printedByA - QSet<int>{asmussen}, printedByB - QSet<int>{bech});
    }
};

MANDROL_TEST(TwoWorkstationsPrintTest)
#include "TwoWorkstationsPrintTest.moc"
