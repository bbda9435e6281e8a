#include "common/QueryRows.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/ScriptRunner.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;
using namespace mandrol::fb;

namespace
{

const QString kUpdateScript =
    QStringLiteral(MANDROL_SOURCE_DIR "/resources/updates/signed-changes.sql");

// The schema as it was: six characters for who made and who changed a row, and always the
// program's user where one was set.
QByteArray olderSchema()
{
    QFile file(test::TestDatabase::schemaFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QStringLiteral("  BRUGERRETTETAF VARCHAR(10),\n"));
    text.remove(QRegularExpression(QStringLiteral("  -- Who changed a user last.*? END, 10\\);\n"),
                                   QRegularExpression::DotMatchesEverythingOption));
    text.replace(QStringLiteral("RETTETAF VARCHAR(10)"), QStringLiteral("RETTETAF VARCHAR(6)"));
    text.replace(QStringLiteral("HVEM VARCHAR(10)"), QStringLiteral("HVEM VARCHAR(6)"));
    text.replace(QRegularExpression(QStringLiteral("HVEM = LEFT\\(CASE .*? END, 10\\);"),
                                    QRegularExpression::DotMatchesEverythingOption),
                 QStringLiteral("HVEM = LEFT(COALESCE(NULLIF(TRIM(RDB$GET_CONTEXT('USER_SESSION', "
                                "'MANDROL_USER')), ''), CURRENT_USER), 6);"));
    return text.toUtf8();
}

ConnectionParams embedded(const QString& path)
{
    return {path, QStringLiteral("SYSDBA"), {}};
}

// Each row of a query on the database file at `path`.
QStringList rowsOf(const QString& path, const QString& sql)
{
    auto attachment = Attachment::connect(embedded(path));
    Transaction transaction(*attachment);
    return test::rowsOf(transaction, sql);
}

// Who made and changed a row, as the columns and the triggers that fill them describe it.
QStringList signingStructure(const QString& path)
{
    return rowsOf(path, "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$CHARACTER_LENGTH "
                        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                        "RF.RDB$FIELD_SOURCE WHERE RF.RDB$FIELD_NAME IN ('OPRETTETAF', "
                        "'RETTETAF', 'BRUGERRETTETAF') ORDER BY 1, 2") +
           rowsOf(path, "SELECT RDB$TRIGGER_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
                        "RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE TRIM(RDB$TRIGGER_NAME) LIKE "
                        "'%\\_AUDIT' ESCAPE '\\' ORDER BY 1");
}

// Dbopdat's way: one transaction with the server's defaults, committed at the end.
void runUpdate(const QString& path)
{
    auto attachment = Attachment::connect(embedded(path));
    Transaction transaction(*attachment, Transaction::Kind::Default);
    ScriptRunner::run(transaction, ScriptRunner::readFile(kUpdateScript));
    transaction.commit();
}

void createFromSchema(const QString& path, const QByteArray& schema)
{
    auto attachment = Attachment::create({path, QStringLiteral("SYSDBA"), {}, false});
    Transaction transaction(*attachment);
    ScriptRunner::run(transaction, ScriptSplitter::split(ScriptSplitter::splitLines(schema)),
                      ScriptRunner::Commit::AfterEachStatement);
    transaction.commit();
    attachment->detach();
}

// Changes a department's description as the program's user `user`; returns who made the row
// and who changed it last.
QString changeAs(const QString& path, const QString& user, const QString& description)
{
    auto attachment = Attachment::connect(embedded(path));
    Transaction transaction(*attachment);
    Statement(transaction, "SELECT RDB$SET_CONTEXT('USER_SESSION', 'MANDROL_USER', "
                           "CAST(? AS VARCHAR(40))) FROM RDB$DATABASE")
        .executeScalar({user});
    Statement(transaction, "UPDATE OR INSERT INTO AFDELING (AFDELINGSKODE, BESKRIVELSE) "
                           "VALUES ('TEST', ?) MATCHING (AFDELINGSKODE)")
        .execute({description});
    const QString signedBy =
        Statement(transaction, "SELECT OPRETTETAF || '|' || RETTETAF FROM AFDELING WHERE "
                               "AFDELINGSKODE = 'TEST'")
            .executeScalar()
            .toString();
    transaction.commit();
    return signedBy;
}

} // namespace

// The update script that widens who made and changed a row to a whole user name, run as Dbopdat
// runs it on a database made before.
class SignedChangesUpdateTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString older() const { return m_dir.filePath(QStringLiteral("aeldre.fdb")); }
    QString fresh() const { return m_dir.filePath(QStringLiteral("ny.fdb")); }

private slots:
    void initTestCase()
    {
        const QByteArray schema = olderSchema();
        QVERIFY(!schema.contains("RETTETAF VARCHAR(10)"));
        QVERIFY(!schema.contains("CURRENT_ROLE"));
        createFromSchema(older(), schema);
        QFile schemaFile(test::TestDatabase::schemaFile());
        QVERIFY(schemaFile.open(QIODevice::ReadOnly));
        createFromSchema(fresh(), schemaFile.readAll());
    }

    // Every table and trigger ends as in a new database, the rows keep who made them, a whole
    // user name signs a change afterwards, and a second run changes nothing.
    void widensTheSignatureOnceAndKeepsTheRows()
    {
        QCOMPARE(changeAs(older(), QStringLiteral("KLAUS"), QStringLiteral("Før")),
                 QStringLiteral("KLAUS|KLAUS"));
        QVERIFY(signingStructure(older()) != signingStructure(fresh()));

        runUpdate(older());
        QCOMPARE(signingStructure(older()), signingStructure(fresh()));
        QCOMPARE(changeAs(older(), QStringLiteral("ADMINISTRATOR"), QStringLiteral("Efter")),
                 QStringLiteral("KLAUS|ADMINISTRA"));

        runUpdate(older());
        QCOMPARE(signingStructure(older()), signingStructure(fresh()));
    }
};

MANDROL_TEST(SignedChangesUpdateTest)
#include "SignedChangesUpdateTest.moc"
