/*
 * Checks that the database itself writes each change to AENDRINGSLOG, with the values of its
 * columns in AENDRINGSFELT. init() gives each test a fresh database with one member, one service
 * period, one code and one user. A test then runs SQL through runAs(), which names the user for
 * the session, and compares the recorded rows as lines of text. Since the rows made by init() are
 * recorded too, the tests on that database note the highest change number first and look only at
 * what comes after it.
 */
#include "common/PersonalDataSearch.h"
#include "common/QueryRows.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/ScriptRunner.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

namespace
{

const QString kUser = QStringLiteral("KLAUS");

// Each change since `after` as "table|action|who|row|member|column|before|after".
const char* const kRecorded =
    "SELECT L.TABEL, L.HANDLING, L.BRUGER, COALESCE(L.RAEKKE, ''), "
    "COALESCE(L.PERSONID, ''), COALESCE(F.FELT, ''), COALESCE(F.FOER, ''), "
    "COALESCE(F.EFTER, '') FROM AENDRINGSLOG L "
    "LEFT JOIN AENDRINGSFELT F ON F.AENDRINGID = L.AENDRINGID "
    "WHERE L.AENDRINGID > %1 ORDER BY L.AENDRINGID, F.FELT";

// The name goes into a session variable, which belongs to the connection and not to the
// transaction, so it holds until the next runAs() on the same connection. Nothing is committed
// here; the caller decides that.
void runAs(fb::Transaction& transaction, const QString& user, const QStringList& statements)
{
    fb::Statement(transaction, "SELECT RDB$SET_CONTEXT('USER_SESSION', 'MANDROL_USER', "
                               "CAST(? AS VARCHAR(40))) FROM RDB$DATABASE")
        .executeScalar({user});
    for (const QString& sql : statements)
        fb::Statement(transaction, sql).execute();
}

// Gives one line for each changed column. A change without columns still gives a line, with its
// last three parts empty, because of the LEFT JOIN.
QStringList recordedSince(fb::Transaction& transaction, int after)
{
    return test::rowsOf(transaction, QString::fromLatin1(kRecorded).arg(after));
}

int lastChange(fb::Transaction& transaction)
{
    // MAX() of an empty table is null; 0 in its place makes recordedSince() start from the first
    // change.
    return fb::Statement(transaction, "SELECT COALESCE(MAX(AENDRINGID), 0) FROM AENDRINGSLOG")
        .executeScalar()
        .toInt();
}

QString today()
{
    // Day first, as the line about a deleted member writes it: 4 May 2001 gives 04-05-2001.
    return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace

// The database records every change of a member's rows, the code tables, the settings and the
// users by itself: what plain SQL does is recorded as what the program does.
class ChangeRecordTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_database;
    // Each of these three members needs the one declared before it, and C++ destroys them in the
    // reverse order.
    std::unique_ptr<fb::Attachment> m_attachment;
    std::unique_ptr<fb::Transaction> m_transaction;

    fb::Transaction& transaction() { return *m_transaction; }

private slots:
    void init()
    {
        m_database = std::make_unique<test::TestDatabase>();
        m_attachment = m_database->connect();
        m_transaction = std::make_unique<fb::Transaction>(*m_attachment);
        // The rows stay uncommitted, and the tests go on in the same transaction to see them. The
        // service period uses the code KN before the code is inserted, which works only while no
        // foreign key ties the two.
        runAs(transaction(), kUser,
              {"INSERT INTO STAMKORT (PERSONID, EFTERNAVN, PNUMMER, FOEDSELSDATO) "
               "VALUES (7, 'Quist', '87654321', '1980-05-04')",
               "INSERT INTO TJENUDN (TJENUDNID, PERSONID, GRAD) VALUES (70, 7, 'KN')",
               "INSERT INTO GRAD (GRAD, BESKRIVELSE) VALUES ('KN', 'Konstabel')",
               "INSERT INTO BRUGERE (BRUGERID, BRUGERNAVN, BRUGERPASSWORD, BRUGERNIVEAU) "
               "VALUES (5, 'ANNA', 'hash-1', 1)"});
    }

    void cleanup()
    {
        // The transaction ends before its connection, and the connection before the folder with
        // the file is removed. Qt Test calls this after a failed test as well.
        m_transaction.reset();
        m_attachment.reset();
        m_database.reset();
    }

    void eachChangeIsRecordedWithItsOldAndNewValue_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("recorded");
        // The second part is O for an insert, R for an update and S for a delete. The columns of
        // one change are sorted by name, so EFTERNAVN stands before FOEDSELSDATO.
        QTest::newRow("a member made")
            << QStringList{"INSERT INTO STAMKORT (PERSONID, EFTERNAVN, FOEDSELSDATO) "
                           "VALUES (8, 'Berg', '1990-12-01')"}
            << QStringList{"STAMKORT|O|KLAUS|8|8|EFTERNAVN||Berg",
                           "STAMKORT|O|KLAUS|8|8|FOEDSELSDATO||01-12-1990"};
        // Dates are recorded as text with the day first: 1980-05-04 becomes 04-05-1980. One UPDATE
        // of two columns gives two lines.
        QTest::newRow("a name and a date changed")
            << QStringList{"UPDATE STAMKORT SET EFTERNAVN = 'Quistgaard', "
                           "FOEDSELSDATO = '1981-05-04' WHERE PERSONID = 7"}
            << QStringList{"STAMKORT|R|KLAUS|7|7|EFTERNAVN|Quist|Quistgaard",
                           "STAMKORT|R|KLAUS|7|7|FOEDSELSDATO|04-05-1980|04-05-1981"};
        QTest::newRow("a note written")
            << QStringList{"UPDATE STAMKORT SET BEMARKNING = 'Kører motorcykel' "
                           "WHERE PERSONID = 7"}
            << QStringList{"STAMKORT|R|KLAUS|7|7|BEMARKNING||Kører motorcykel"};
        // A fixed text stands where the new value would be, so the record shows that the picture
        // changed but not what it holds.
        QTest::newRow("a picture set, never its bytes")
            << QStringList{"UPDATE STAMKORT SET IDBILLEDE = 'JFIF-bytes' WHERE PERSONID = 7"}
            << QStringList{"STAMKORT|R|KLAUS|7|7|IDBILLEDE||billede ændret"};
        // The name is already Quist, so nothing may be recorded, not even a change without
        // columns, which would show up as a line of its own.
        QTest::newRow("a change that changes nothing")
            << QStringList{"UPDATE STAMKORT SET EFTERNAVN = 'Quist' WHERE PERSONID = 7"}
            << QStringList{};
        // The lost value stands in the part before the last, and the last is empty. Row 70 and
        // member 7 differ, so a mix-up of the two would be seen.
        QTest::newRow("a service period deleted")
            << QStringList{"DELETE FROM TJENUDN WHERE TJENUDNID = 70"}
            << QStringList{"TJENUDN|S|KLAUS|70|7|GRAD|KN|"};
        // A code belongs to no member, so the fifth part is empty, and the row is named by the
        // code itself instead of a number.
        QTest::newRow("a code changed")
            << QStringList{"UPDATE GRAD SET BESKRIVELSE = 'Konstabel (KN)' WHERE GRAD = 'KN'"}
            << QStringList{"GRAD|R|KLAUS|KN||BESKRIVELSE|Konstabel|Konstabel (KN)"};
        QTest::newRow("a password changed, never its value")
            << QStringList{"UPDATE BRUGERE SET BRUGERPASSWORD = 'hash-2' WHERE BRUGERID = 5"}
            << QStringList{"BRUGERE|R|KLAUS|5||BRUGERPASSWORD||adgangskode ændret"};
        // init() makes no settings row, so the case inserts one first. The two statements give two
        // changes in order, and the new value 7 of the first is the old value of the second.
        QTest::newRow("the settings changed")
            << QStringList{"INSERT INTO INDSTILLINGER (INDSTILLINGID, KOMPAGNINR) VALUES (1, '7')",
                           "UPDATE INDSTILLINGER SET KOMPAGNINR = '8'"}
            << QStringList{"INDSTILLINGER|O|KLAUS|1||KOMPAGNINR||7",
                           "INDSTILLINGER|R|KLAUS|1||KOMPAGNINR|7|8"};
    }

    void eachChangeIsRecordedWithItsOldAndNewValue()
    {
        QFETCH(QStringList, statements);
        QFETCH(QStringList, recorded);
        const int before = lastChange(transaction());
        runAs(transaction(), kUser, statements);
        QCOMPARE(recordedSince(transaction(), before), recorded);
    }

    // The member's record goes with the member; one line without personal data is left.
    void deletingAMemberErasesTheRecord()
    {
        // The surname from init(), the changed surname and the decoration all begin with Quist,
        // the first text searched for after the deletion.
        runAs(transaction(), kUser,
              {"UPDATE STAMKORT SET EFTERNAVN = 'Quistorff', BEMARKNING = 'Zacharias' "
               "WHERE PERSONID = 7",
               "INSERT INTO DEKO (PERSONID, ARSTAL, DEKORATION) VALUES (7, 2001, 'Quistmedalje')"});
        // Taken after KLAUS's changes, so that only what ANNA's deletions leave is compared at the
        // end.
        const int before = lastChange(transaction());
        // The member's other rows go first and STAMKORT last. Three deletes run, yet a single line
        // is expected: the lines for the first two must be gone with the member.
        runAs(transaction(), QStringLiteral("ANNA"),
              {"DELETE FROM TJENUDN WHERE PERSONID = 7", "DELETE FROM DEKO WHERE PERSONID = 7",
               "DELETE FROM STAMKORT WHERE PERSONID = 7"});
        transaction().commit();
        // A new transaction after the commit, so the checks read the lasting state of the tables.
        fb::Transaction after(*m_attachment);
        QCOMPARE(test::columnsHolding(after, {"Quist", "87654321", "Zacharias"}), QStringList{});
        // The remaining line must not point to the member either, by member number or by row.
        QCOMPARE(test::rowsOf(after, "SELECT COUNT(*) FROM AENDRINGSLOG WHERE PERSONID = 7 "
                                     "OR RAEKKE = '7'"),
                 QStringList{"0"});
        QCOMPARE(test::rowsOf(after, QStringLiteral("SELECT TABEL, HANDLING, BRUGER, BESKRIVELSE "
                                                    "FROM AENDRINGSLOG WHERE AENDRINGID > %1")
                                         .arg(before)),
                 QStringList{"STAMKORT|S|ANNA|medlem slettet af ANNA den " + today()});
    }

    // Dbopdat runs the script on a database made before the record: it ends with the triggers
    // of a new database, and the changes after it are recorded.
    void theUpdateGivesAnOlderDatabaseTheRecord()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("aeldre.fdb"));
        {
            auto older = fb::Attachment::create({path, QStringLiteral("SYSDBA"), {}, false});
            fb::Transaction made(*older);
            // Only the schema is run, without the change record; that is what makes this database
            // an older one.
            ScriptRunner::run(made, ScriptRunner::readFile(test::TestDatabase::schemaFile()),
                              ScriptRunner::Commit::AfterEachStatement);
            // Inserted while no trigger exists, so it leaves no change behind. The last check can
            // therefore count from 0 and expect the update alone.
            fb::Statement(made, "INSERT INTO STAMKORT (PERSONID, EFTERNAVN) VALUES (1, 'Holm')")
                .execute();
            // As prepare-server left a served database.
            fb::Statement(made, "CREATE ROLE MANDROL_FULD_ADGANG").execute();
            made.commit();
            fb::Transaction update(*older, fb::Transaction::Kind::Default);
            ScriptRunner::run(update,
                              ScriptRunner::readFile(test::TestDatabase::changeRecordFile()));
            update.commit();
        }
        auto older = fb::Attachment::connect({path, QStringLiteral("SYSDBA"), {}});
        fb::Transaction transaction(*older);
        // An underscore matches any character in LIKE, so it is escaped; TRIM removes the padding
        // that would keep the names from ending in _LOG.
        const char* triggers = "SELECT RDB$TRIGGER_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SOURCE "
                               "FROM RDB$TRIGGERS WHERE TRIM(RDB$TRIGGER_NAME) LIKE '%\\_LOG' "
                               "ESCAPE '\\' ORDER BY 1";
        const QStringList olderTriggers = test::rowsOf(transaction, triggers);
        // The fixed count keeps the next comparison from passing on two empty lists.
        QCOMPARE(olderTriggers.size(), 27);
        // The local transaction hides the method of the same name, hence this->. Name, type and
        // source of each trigger must equal those of the database from init().
        QCOMPARE(olderTriggers, test::rowsOf(this->transaction(), triggers));
        // Its roles may save and read before prepare-server runs again.
        QCOMPARE(test::rowsOf(transaction,
                              "SELECT TRIM(RDB$RELATION_NAME), RDB$PRIVILEGE FROM "
                              "RDB$USER_PRIVILEGES WHERE RDB$USER = 'MANDROL_FULD_ADGANG' "
                              "ORDER BY 1"),
                 (QStringList{"AENDRINGSFELT|S", "AENDRINGSLOG|S", "GEN_AENDRINGSLOG|G"}));
        runAs(transaction, kUser, {"UPDATE STAMKORT SET EFTERNAVN = 'Holmgaard'"});
        QCOMPARE(recordedSince(transaction, 0),
                 QStringList{"STAMKORT|R|KLAUS|1|1|EFTERNAVN|Holm|Holmgaard"});
    }
};

// The registration runs while statics are initialised, so the class is in the registry before
// main() looks for it.
MANDROL_TEST(ChangeRecordTest)
#include "ChangeRecordTest.moc"
