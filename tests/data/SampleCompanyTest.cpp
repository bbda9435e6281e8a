/*
 * Loads the sample company's script into a test database and checks the loaded rows against fixed
 * counts and against each other. initTestCase has to run the script before the first query. The
 * tests then share one attachment, while count opens a new transaction for each query. The tests
 * only read, so their order does not matter.
 */
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QTest>

using namespace mandrol::fb;
using mandrol::test::TestDatabase;

class SampleCompanyTest : public QObject
{
    Q_OBJECT

    TestDatabase m_database;
    std::unique_ptr<Attachment> m_attachment;

    int count(const QString& sql)
    {
        Transaction transaction(*m_attachment);
        return Statement(transaction, sql).executeScalar().toInt();
    }

private slots:
    void initTestCase()
    {
        m_database.runScript(TestDatabase::sampleCompanyFile());
        m_attachment = m_database.connect();
    }

    void membersAreThere()
    {
        QCOMPARE(count("SELECT COUNT(*) FROM STAMKORT"), 30);
        QCOMPARE(
            count("SELECT COUNT(*) FROM STAMKORT WHERE SUBSTRING(EFTERNAVN FROM 1 FOR 2) = 'Aa'"),
            1);
        // All but the two newest members serve today or have served.
        QCOMPARE(count("SELECT COUNT(*) FROM STAMKORT S "
                       "WHERE EXISTS (SELECT 1 FROM HentAktuelTjenudn(S.PERSONID))"),
                 28);
    }

    void perPersonRowsBelongToMembers_data()
    {
        QTest::addColumn<QString>("table");
        for (const char* table : {"TJENUDN", "UDDANNELSE", "DEKO", "DUELIG", "VABENOPBKONTROL",
                                  "MARKERING", "UDLEVUDRUST"})
            QTest::newRow(table) << QString::fromLatin1(table);
    }

    void perPersonRowsBelongToMembers()
    {
        QFETCH(QString, table);
        // The table name is joined into the SQL text because a placeholder can stand only for a
        // value. An empty table would pass the orphan check below, so rows are demanded first.
        QVERIFY(count("SELECT COUNT(*) FROM " + table) > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM " + table +
                       " T WHERE T.PERSONID IS NULL OR NOT "
                       "EXISTS (SELECT 1 FROM STAMKORT S WHERE S.PERSONID = T.PERSONID)"),
                 0);
    }

    void settingsNameTheCompanyUnit()
    {
        // The join gives 1 only when row 1 of INDSTILLINGER names an ENHEDSKODE that exists in
        // ENHED.
        QCOMPARE(count("SELECT COUNT(*) FROM INDSTILLINGER I JOIN ENHED E "
                       "ON E.ENHEDSKODE = I.KOMPAGNINR WHERE I.INDSTILLINGID = 1 "
                       "AND I.EKSPORTTYPE = 'TAB' AND I.PICTURESIZE = 200"),
                 1);
    }
};

MANDROL_TEST(SampleCompanyTest)
#include "SampleCompanyTest.moc"
