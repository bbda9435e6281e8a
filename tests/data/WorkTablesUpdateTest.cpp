/*
 * Runs the update script for the work tables against databases built with the older form of the
 * schema, and compares the result with a newly made database. One older database is built at the
 * start, and each test works on its own copy of it. The structure is read from Firebird's system
 * tables as lists of rows, so two databases, or one database before and after, can be compared
 * directly. One test covers a conversion that succeeds, the other a run that is refused because
 * another object uses a work table.
 */
#include "common/QueryRows.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/ScriptRunner.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;
using namespace mandrol::fb;
using mandrol::test::rowsOf;

namespace
{

const QString kUpdateScript =
    QStringLiteral(MANDROL_SOURCE_DIR "/resources/updates/work-tables-per-connection.sql");

// What a database may hold of its own on a work table besides the schema.
const QStringList kOwnAdditions{
    "CREATE ROLE SKRIVER",
    "GRANT INSERT, DELETE ON UDSK_UDRUSTNING TO ROLE SKRIVER",
    "GRANT SELECT ON UDSK_TELEFONLISTE TO PUBLIC",
    "GRANT UPDATE (EFTERNAVN) ON UDSK_TELEFONLISTE TO USER OTTO WITH GRANT OPTION",
    "CREATE DESCENDING INDEX EGET_INDEKS ON UDSK_VABENLISTE (VABENNR, VABENTYPE)",
};

// Commits after each statement, because a later one may need what an earlier one created: the role
// SKRIVER must exist before the grant to it. commitRetaining() keeps the same transaction usable
// for the next statement.
void execute(const QString& location, const QStringList& statements)
{
    auto attachment = Attachment::connect({location, QStringLiteral("SYSDBA"), {}});
    Transaction transaction(*attachment);
    for (const QString& sql : statements) {
        Statement(transaction, sql).execute();
        transaction.commitRetaining();
    }
    transaction.commit();
}

// The work tables as the system tables describe them: kind, columns, indexes, triggers, grants.
QStringList workTableStructure(const QString& location)
{
    // The five results are joined into one flat list in a fixed order, and each query sorts its
    // rows. Equal structures therefore give equal lists, whatever order the objects were created
    // in. A new query needs a sort that leaves no ties, or the comparison may fail at random.
    auto attachment = Attachment::connect({location, QStringLiteral("SYSDBA"), {}});
    Transaction transaction(*attachment);
    return rowsOf(transaction, "SELECT TRIM(RDB$RELATION_NAME), RDB$RELATION_TYPE FROM "
                               "RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'UDSK_' "
                               "ORDER BY 1") +
           rowsOf(transaction, "SELECT TRIM(RF.RDB$RELATION_NAME), RF.RDB$FIELD_POSITION, "
                               "TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, "
                               "COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID), "
                               "COALESCE(RF.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF "
                               "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                               "WHERE RF.RDB$RELATION_NAME STARTING WITH 'UDSK_' ORDER BY 1, 2") +
           rowsOf(transaction,
                  "SELECT TRIM(I.RDB$RELATION_NAME), TRIM(I.RDB$INDEX_NAME), "
                  "COALESCE(I.RDB$UNIQUE_FLAG, 0), COALESCE(I.RDB$INDEX_TYPE, 0), "
                  "TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON "
                  "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME STARTING "
                  "WITH 'UDSK_' ORDER BY 1, 2, S.RDB$FIELD_POSITION") +
           rowsOf(transaction, "SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$TRIGGER_NAME), "
                               "RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE "
                               "FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME STARTING WITH "
                               "'UDSK_' ORDER BY 1, 2") +
           rowsOf(transaction, "SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$USER), RDB$USER_TYPE, "
                               "RDB$PRIVILEGE, RDB$GRANT_OPTION, TRIM(RDB$FIELD_NAME) FROM "
                               "RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME STARTING WITH "
                               "'UDSK_' ORDER BY 1, 2, 3, 4, 6");
}

} // namespace

// The update script that makes the report work tables private to each connection, run as
// Dbopdat runs it on a database made before.
class WorkTablesUpdateTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the older database that init() copies; set as the last step of initTestCase().
    QString m_older;

    // The schema as it was: the same work tables as ordinary tables.
    static QByteArray olderSchema()
    {
        // Derives the older schema from the current one by text replacement, so other changes to
        // the schema follow along. The two replaced phrases must match the schema file's spelling
        // and spacing exactly.
        QFile file(test::TestDatabase::schemaFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
        text.replace("CREATE GLOBAL TEMPORARY TABLE UDSK_", "CREATE TABLE UDSK_");
        text.replace(") ON COMMIT PRESERVE ROWS", ")");
        return text.toUtf8();
    }

    // Dbopdat's way: one transaction with the server's defaults, committed at the end. Returns
    // the database's refusal, or nothing.
    static QString runUpdate(const QString& location)
    {
        // A DbError skips the commit and comes back as its message, so an empty string means that
        // the script ran and was committed. Other exceptions pass through to the test.
        try {
            auto attachment = Attachment::connect({location, QStringLiteral("SYSDBA"), {}});
            Transaction transaction(*attachment, Transaction::Kind::Default);
            ScriptRunner::run(transaction, ScriptRunner::readFile(kUpdateScript));
            transaction.commit();
        } catch (const DbError& error) {
            return error.message();
        }
        return {};
    }

    // The table name is put into the SQL text, since a parameter can stand for a value but not for
    // a table. Pass fixed names only.
    static int rowCount(Transaction& transaction, const QString& table)
    {
        return Statement(transaction, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))
            .executeScalar()
            .toInt();
    }

private slots:
    void initTestCase()
    {
        const QByteArray schema = olderSchema();
        // Fails here if the schema's wording has changed so that the replacement no longer
        // matches. Otherwise the tests would convert tables that are already temporary.
        QVERIFY(!schema.contains("GLOBAL TEMPORARY"));
        const QString path = m_dir.filePath(QStringLiteral("aeldre.fdb"));
        auto attachment = Attachment::create({path, QStringLiteral("SYSDBA"), {}, false});
        Transaction transaction(*attachment);
        ScriptRunner::run(transaction, ScriptSplitter::split(ScriptSplitter::splitLines(schema)),
                          ScriptRunner::Commit::AfterEachStatement);
        transaction.commit();
        // Detached before the path is handed on, because init() copies the database as a plain
        // file and no connection should have it open then.
        attachment->detach();
        m_older = path;
    }

    void init()
    {
        QVERIFY(QFile::copy(m_older, m_dir.filePath(QStringLiteral("mandrol.fdb"))));
        // The copy takes over the permissions of its source, so they are set explicitly to let the
        // owner read and write.
        QFile::setPermissions(m_dir.filePath(QStringLiteral("mandrol.fdb")),
                              QFile::ReadOwner | QFile::WriteOwner);
    }

    void cleanup() { QFile::remove(m_dir.filePath(QStringLiteral("mandrol.fdb"))); }

    // The converted tables are those of a new database, keep the database's own indexes and
    // grants, and a second run changes nothing.
    void convertsTheWorkTablesOnceAndKeepsGrants()
    {
        // A served test database has the level roles' grants as well, which
        // mandrol-admin prepare-server gives again after an update.
        if (test::TestDatabase::serverMode())
            QSKIP("the level roles' grants are given again by prepare-server");
        const QString database = m_dir.filePath(QStringLiteral("mandrol.fdb"));
        // The row is committed to the table while it is still an ordinary one. The count of 0
        // further down shows that it is not carried over by the conversion.
        execute(database, kOwnAdditions + QStringList{"INSERT INTO UDSK_TELEFONLISTE "
                                                      "(EFTERNAVN) VALUES ('Sidste udskrift')"});
        test::TestDatabase fresh;
        // The new database gets the same role, grants and index, so the lists are equal only if
        // the update kept them in the converted one.
        execute(fresh.path(), kOwnAdditions);

        QCOMPARE(runUpdate(database), QString());
        const QStringList converted = workTableStructure(database);
        QCOMPARE(converted, workTableStructure(fresh.path()));
        // The second run must succeed without a refusal and leave the structure exactly as the
        // first run did.
        QCOMPARE(runUpdate(database), QString());
        QCOMPARE(workTableStructure(database), converted);

        // Two connections at the same time are needed to show that rows in a work table belong to
        // the connection that inserted them.
        auto first = Attachment::connect({database, QStringLiteral("SYSDBA"), {}});
        auto second = Attachment::connect({database, QStringLiteral("SYSDBA"), {}});
        Transaction a(*first);
        Transaction b(*second);
        QCOMPARE(rowCount(a, "UDSK_TELEFONLISTE"), 0);
        // No TELEFONLISTEID is given in the insert, so a returned value that is not null shows
        // that the converted table still fills in its key.
        QVERIFY(!Statement(a, "INSERT INTO UDSK_TELEFONLISTE (EFTERNAVN) VALUES ('Hansen') "
                              "RETURNING TELEFONLISTEID")
                     .executeScalar()
                     .isNull());
        // The row must outlast a commit on its own connection, which is what ON COMMIT PRESERVE
        // ROWS provides. With DELETE ROWS the count for a would be 0 again.
        a.commitRetaining();
        QCOMPARE(rowCount(a, "UDSK_TELEFONLISTE"), 1);
        QCOMPARE(rowCount(b, "UDSK_TELEFONLISTE"), 0);
    }

    void stopsBeforeChangingAnythingWhenAnObjectUsesAWorkTable_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("named");
        // Each row creates one object that depends on a work table, and gives the sentence that
        // must name both the table and the object.
        QTest::newRow("view") << "CREATE VIEW TLF AS SELECT EFTERNAVN FROM UDSK_TELEFONLISTE"
                              << "Tabellen UDSK_TELEFONLISTE bruges af VIEW TLF.";
        QTest::newRow("procedure") << "CREATE PROCEDURE ANTAL RETURNS (N INTEGER) AS BEGIN "
                                      "SELECT COUNT(*) FROM UDSK_UDRUSTNING INTO N; SUSPEND; END"
                                   << "Tabellen UDSK_UDRUSTNING bruges af PROCEDURE ANTAL.";
        QTest::newRow("trigger of the table")
            << "CREATE TRIGGER EGEN FOR UDSK_VABENLISTE BEFORE INSERT AS BEGIN END"
            << "Tabellen UDSK_VABENLISTE bruges af TRIGGER EGEN.";
    }

    void stopsBeforeChangingAnythingWhenAnObjectUsesAWorkTable()
    {
        QFETCH(QString, object);
        QFETCH(QString, named);
        const QString database = m_dir.filePath(QStringLiteral("mandrol.fdb"));
        execute(database, {object});
        // Taken after the object is created, so that a trigger on the work table is part of the
        // expected structure.
        const QStringList before = workTableStructure(database);

        const QString refusal = runUpdate(database);
        QVERIFY2(refusal.contains(named), qPrintable(refusal));
        QVERIFY2(refusal.contains("Intet er ændret."), qPrintable(refusal));
        QCOMPARE(workTableStructure(database), before);
        auto attachment = Attachment::connect({database, QStringLiteral("SYSDBA"), {}});
        Transaction transaction(*attachment);
        // An exception that the script defines to report its refusal must not remain in the
        // database after the failed run.
        QCOMPARE(rowCount(transaction, "RDB$EXCEPTIONS"), 0);
    }
};

MANDROL_TEST(WorkTablesUpdateTest)
#include "WorkTablesUpdateTest.moc"
