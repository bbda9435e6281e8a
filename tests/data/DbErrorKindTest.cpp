/*
 * Provokes real refusals from the database engine and checks how DbError classifies them and how
 * DbErrorText words them. Each table row gives the statements that prepare the ground, the
 * statement to be refused, and the expected kind and Danish opening. The test slot runs them in
 * that order in a database of its own, catches the exception and examines it afterwards.
 */
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "ui/DbErrorText.h"

#include <QTest>
#include <optional>

using namespace mandrol;

// Lets the enum be a column in the test table and be read back with QFETCH, both of which go
// through Qt's meta-type system.
Q_DECLARE_METATYPE(fb::DbError::Kind)

// The engine's refusals are told apart by their codes alone, and each is told in its Danish
// words: the statements below make the engine refuse for real.
class DbErrorKindTest : public QObject
{
    Q_OBJECT

private slots:
    void eachRefusalHasItsKindAndWords_data()
    {
        QTest::addColumn<QStringList>("preparation");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<fb::DbError::Kind>("kind");
        QTest::addColumn<QString>("danish");

        // Used twice in the first row: the insert succeeds as preparation, and repeating it meets
        // the key already taken.
        const QString grade = QStringLiteral("INSERT INTO GRAD (GRAD) VALUES ('MG')");
        QTest::newRow("a key already used")
            << QStringList{grade} << grade << fb::DbError::Kind::UniqueKey
            << "Der findes allerede en post med denne værdi. Værdien skal være entydig.";
        // OVERSERGENT has 11 characters, more than the GRAD column takes.
        QTest::newRow("a value too long")
            << QStringList{} << "INSERT INTO GRAD (GRAD) VALUES ('OVERSERGENT')"
            << fb::DbError::Kind::Truncation << "En af værdierne er for lang til sit felt.";
        // The child row refers to parent 1, so deleting the parent would leave a reference to
        // nothing.
        QTest::newRow("a row others refer to")
            << QStringList{"CREATE TABLE FORAELDER (ID INTEGER NOT NULL PRIMARY KEY)",
                           "CREATE TABLE BARN (FORAELDER INTEGER REFERENCES FORAELDER)",
                           "INSERT INTO FORAELDER (ID) VALUES (1)",
                           "INSERT INTO BARN (FORAELDER) VALUES (1)"}
            << "DELETE FROM FORAELDER" << fb::DbError::Kind::ForeignKey
            << "Posten bruges af andre oplysninger og kan derfor ikke slettes eller ændres.";
        // The words are general and do not mention a table, so callers tell this case by its kind,
        // not by its text.
        QTest::newRow("a table an older database lacks")
            << QStringList{} << "SELECT 1 FROM IKKE_HER" << fb::DbError::Kind::TableMissing
            << "Databasen kunne ikke udføre det, du bad om.";
    }

    void eachRefusalHasItsKindAndWords()
    {
        QFETCH(QStringList, preparation);
        QFETCH(QString, refused);
        QFETCH(fb::DbError::Kind, kind);
        QFETCH(QString, danish);

        // A new database for each row keeps tables and keys from one case out of the next.
        const test::TestDatabase database;
        auto attachment = database.connect();
        fb::Transaction transaction(*attachment);
        for (const QString& sql : preparation) {
            fb::Statement(transaction, sql).execute();
            transaction.commitRetaining(); // the tables made here are used at once
        }
        std::optional<fb::DbError> refusal;
        try {
            // Preparing and executing both happen inside the try, so it does not matter at which
            // of the two the engine refuses.
            fb::Statement(transaction, refused).execute();
        } catch (const fb::DbError& error) {
            refusal = error;
        }
        QVERIFY2(refusal, "the engine did not refuse");
        QCOMPARE(refusal->kind(), kind);
        // Just the opening is compared, which leaves room for further text after it.
        QVERIFY2(DbErrorText::describe(*refusal).startsWith(danish),
                 qPrintable(DbErrorText::describe(*refusal)));
        // The engine's own message must come through unaltered as the details.
        QCOMPARE(DbErrorText::details(*refusal), refusal->message());
    }
};

MANDROL_TEST(DbErrorKindTest)
#include "DbErrorKindTest.moc"
