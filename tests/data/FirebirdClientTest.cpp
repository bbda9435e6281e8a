/*
 * Tests the Firebird client layer, from connecting to reading values, against a real database
 * file. initTestCase creates the file and the table T once, and the later tests share them through
 * m_params. Each test that writes rows opens its own attachment and transaction and ends by
 * rolling back, so T is empty for the next one and the same IDs can be used again. Expected
 * refusals arrive as DbError exceptions.
 */
#include "common/TestRunner.h"

#include "data/fb/Attachment.h"
#include "data/fb/DbError.h"
#include "data/fb/PackedRowFormat.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol::fb;

class FirebirdClientTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ConnectionParams m_params;

    std::unique_ptr<Attachment> connect() { return Attachment::connect(m_params); }

private slots:
    void initTestCase()
    {
        m_params = {m_dir.filePath("client.fdb"), "SYSDBA", {}};
        auto attachment = Attachment::create(m_params);
        Transaction transaction(*attachment);
        Statement(transaction, "CREATE COLLATION DA_DK FOR UTF8 FROM UNICODE 'LOCALE=da_DK'")
            .execute();
        // The collation is committed before the table whose column names it is created. Retaining
        // keeps the transaction usable for that next statement, while the plain commit at the end
        // finishes it and makes T visible to later connections.
        transaction.commitRetaining();
        Statement(transaction, "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, "
                               "NAVN VARCHAR(10) COLLATE DA_DK, TAL DOUBLE PRECISION, DATO DATE, "
                               "MEMO BLOB SUB_TYPE 1, BILLEDE BLOB SUB_TYPE 0)")
            .execute();
        transaction.commit();
    }

    void createRefusesExistingFile()
    {
        // The file was made by initTestCase under this very path, so creating it again must throw
        // and leave the tables in place for the other tests.
        QVERIFY_THROWS_EXCEPTION(DbError, Attachment::create(m_params));
    }

    void valuesRoundTrip()
    {
        auto attachment = connect();
        Transaction transaction(*attachment);
        // 204,800 bytes is more than the 65,535 one Firebird blob segment can hold, so the value
        // has to travel in several pieces. Random bytes can include zeros, which must not end it
        // early.
        QByteArray picture(200 * 1024, '\0');
        for (auto& byte : picture)
            byte = char(QRandomGenerator::global()->bounded(256));
        // The column is declared DATE, yet the time of day must come back as well, down to the 120
        // milliseconds.
        const QDateTime when(QDate(1970, 2, 1), QTime(13, 45, 10, 120));
        // The line has 30 characters, five of them two bytes long in UTF-8, so 2000 repeats make
        // 60,000 characters or 70,000 bytes.
        const QString memo = QString("Æblegrød og rødgrød med fløde\n").repeated(2000);
        Statement insert(transaction, "INSERT INTO T VALUES (?, ?, ?, ?, ?, ?)");
        insert.execute({1, "Århus Ø", 2.5, when, memo, picture});
        QCOMPARE(insert.affectedRows(), 1);

        Statement select(transaction, "SELECT ID, NAVN, TAL, DATO, MEMO, BILLEDE FROM T");
        select.execute();
        QVERIFY(select.next());
        QCOMPARE(select.value("ID").toInt(), 1);
        QCOMPARE(select.value("NAVN").toString(), QString("Århus Ø"));
        QCOMPARE(select.value("TAL").toDouble(), 2.5);
        QCOMPARE(select.value("DATO").toDateTime(), when);
        QCOMPARE(select.value("MEMO").toString(), memo);
        QCOMPARE(select.value("BILLEDE").toByteArray(), picture);
        QVERIFY(!select.next());

        QCOMPARE(select.column(1).type, ColumnType::Text);
        // The length counts characters as declared, not the bytes UTF-8 may need for them.
        QCOMPARE(select.column(1).length, 10);
        QVERIFY(!select.column(0).nullable);
        QCOMPARE(select.column(4).type, ColumnType::Memo);
        QCOMPARE(select.column(5).type, ColumnType::Blob);
        transaction.rollback();
    }

    // A row kept packed gives every value as the statement itself decodes it; blobs are not kept.
    void packedRowsGiveTheValuesRead()
    {
        auto attachment = connect();
        Transaction transaction(*attachment);
        Statement insert(transaction,
                         "INSERT INTO T (ID, NAVN, TAL, DATO, MEMO) VALUES (?, ?, ?, ?, ?)");
        insert.execute({1, "Ærø Å", -2.25, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)), "x"});
        // The second row has an empty text, which must stay distinct from null, and nulls where
        // the first row has values, so those columns are tried both ways.
        insert.execute({2, "", QVariant(), QVariant(), QVariant()});
        // The casts add kinds of column that T lacks: padded text, scaled numbers, a small
        // integer, raw bytes and a column that is null throughout. MEMO stands last so the loop
        // below can stop before it.
        Statement select(transaction,
                         "SELECT ID, NAVN, TAL, DATO, CAST(NAVN AS CHAR(12)), "
                         "CAST(TAL AS NUMERIC(9,2)), CAST(ID AS SMALLINT), "
                         "CAST(ID AS NUMERIC(15,3)), CAST('ab' AS CHAR(4) CHARACTER SET OCTETS), "
                         "CAST(NULL AS VARCHAR(3)), MEMO FROM T ORDER BY ID");
        select.execute();
        // Fetched once before the loop and used for every row: the layout belongs to the
        // statement, and the packed bytes hold just one row's data.
        const std::shared_ptr<const PackedRowFormat> format = select.packedFormat();
        int rows = 0;
        while (select.next()) {
            ++rows;
            const QByteArray packed = select.packedRow();
            const int memo = select.columnCount() - 1;
            for (int column = 0; column < memo; ++column) {
                QCOMPARE(format->value(packed, column), select.value(column));
                QCOMPARE(format->isNull(packed, column), select.value(column).isNull());
            }
            // Reported as null even for the first row, whose memo is x, because blob contents are
            // left out of the packed row.
            QVERIFY(format->isNull(packed, memo));
        }
        QCOMPARE(rows, 2);
        transaction.rollback();
    }

    void nullsAndConversions()
    {
        auto attachment = connect();
        Transaction transaction(*attachment);
        // The ID is given as text for an integer column and looked up below as the number 7, so it
        // must have been converted on the way in.
        Statement(transaction, "INSERT INTO T (ID, NAVN) VALUES (?, ?)").execute({"7", QVariant()});
        const QVariantList row =
            Statement(transaction, "SELECT NAVN, TAL FROM T WHERE ID = ?").executeRow({7});
        QCOMPARE(row.size(), 2);
        QVERIFY(row.at(0).isNull());
        QVERIFY(row.at(1).isNull());
        transaction.rollback();
    }

    // One prepared insert run for rows whose values change kind, width and nullness keeps
    // every value as given, and still refuses a text too long for its column.
    void reusedStatementKeepsEveryRow()
    {
        auto attachment = connect();
        Transaction transaction(*attachment);
        const QDateTime day(QDate(2024, 2, 29), QTime(0, 0));
        // Row 22 fills the column exactly: 10 characters, each two bytes in UTF-8. TAL goes from
        // null to a fraction, a whole number, null and a fraction again, so nothing may linger
        // from the row before.
        const QList<QVariantList> rows = {
            {20, "a", QVariant(), QVariant()},
            {21, "Å", 1.5, day},
            {22, "ÆØÅæøåÆØÅæ", qint64(2), QVariant()},
            {23, QVariant(), QVariant(), day},
            {24, "abc", -0.25, QVariant()},
        };
        Statement insert(transaction, "INSERT INTO T (ID, NAVN, TAL, DATO) VALUES (?, ?, ?, ?)");
        for (const QVariantList& row : rows)
            insert.execute(row);
        // ElleveTegn! has 11 characters for a column of 10. The refusal must leave the prepared
        // statement usable, which the insert of row 26 right after it proves.
        QVERIFY_THROWS_EXCEPTION(DbError, insert.execute({25, "ElleveTegn!", 1, day}));
        insert.execute({26, "x", QVariant(), QVariant()});

        Statement select(
            transaction,
            "SELECT ID, NAVN, TAL, DATO FROM T WHERE ID BETWEEN 20 AND 26 ORDER BY ID");
        select.execute();
        for (QVariantList expected :
             rows + QList<QVariantList>{{26, "x", QVariant(), QVariant()}}) {
            QVERIFY(select.next());
            // TAL comes back as a double, so the whole number 2 is converted to match, while a
            // null is left null.
            expected[2] = expected[2].isNull() ? QVariant() : QVariant(expected[2].toDouble());
            for (int column = 0; column < expected.size(); ++column) {
                const QVariant value = select.value(column);
                // Nullness is compared first because a null and an empty text both turn into an
                // empty string.
                QCOMPARE(value.isNull(), expected[column].isNull());
                if (!value.isNull())
                    QCOMPARE(value.toString(), expected[column].toString());
            }
        }
        // Six rows are expected between 20 and 26; a seventh would mean the refused row 25 had
        // been stored.
        QVERIFY(!select.next());
        transaction.rollback();
    }

    void serverErrorsCarryTheirMessage_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("too long") << "INSERT INTO T (ID, NAVN) VALUES (?, ?)"
                                  << QVariantList{2, "ElleveTegn!"} << "truncation";
        QTest::newRow("not a number")
            << "INSERT INTO T (ID) VALUES (?)" << QVariantList{"abc"} << "conversion error";
        // The key 1 is already taken by the insert that the test slot makes before it runs each
        // case.
        QTest::newRow("duplicate key")
            << "INSERT INTO T (ID) VALUES (?)" << QVariantList{1} << "PRIMARY";
        QTest::newRow("syntax") << "SELEC 1 FROM RDB$DATABASE" << QVariantList{} << "Token unknown";
    }

    void serverErrorsCarryTheirMessage()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, fragment);
        auto attachment = connect();
        Transaction transaction(*attachment);
        Statement(transaction, "INSERT INTO T (ID) VALUES (1)").execute();
        try {
            // Built inside the try because a syntax error can surface while preparing, before
            // there is anything to execute.
            Statement statement(transaction, sql);
            statement.execute(params);
            QFAIL("no error");
        } catch (const DbError& error) {
            QVERIFY2(error.message().contains(fragment, Qt::CaseInsensitive),
                     qPrintable(error.message()));
        }
        transaction.rollback();
    }

    void savepointUndoesOnlyLaterWork()
    {
        auto attachment = connect();
        Transaction transaction(*attachment);
        Statement insert(transaction, "INSERT INTO T (ID) VALUES (?)");
        insert.execute({10});
        transaction.savepoint("FOER");
        insert.execute({11});
        transaction.rollbackToSavepoint("FOER");
        // Row 10 came before the savepoint and stays; row 11 came after it and is undone, which
        // leaves a count of one.
        QCOMPARE(Statement(transaction, "SELECT COUNT(*) FROM T WHERE ID IN (10, 11)")
                     .executeScalar()
                     .toInt(),
                 1);
        // A savepoint name is part of the SQL text and cannot be passed as a parameter, so a name
        // that is not a plain identifier is refused.
        QVERIFY_THROWS_EXCEPTION(DbError, transaction.savepoint("X; DROP TABLE T"));
        transaction.rollback();
    }
};

MANDROL_TEST(FirebirdClientTest)
#include "FirebirdClientTest.moc"
