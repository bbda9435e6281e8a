#include "common/ScratchDrive.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "ui/DbErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

using namespace mandrol;

// The database lies on a drive with little room: saving what does not fit is refused with a
// message that says so, what was saved stays, and the same save goes through once there is room.
class DatabaseDriveFullTest : public QObject
{
    Q_OBJECT

private slots:
    void aSaveThatDoesNotFitIsRefusedUntilThereIsRoom()
    {
        const test::TestDatabase source;
        const int databaseKilobytes = int(QFileInfo(source.path()).size() / 1024);
        test::ScratchDrive drive(databaseKilobytes + 512);
        if (!drive.unavailableReason().isEmpty())
            QSKIP(qPrintable(drive.unavailableReason()));
        const QString path = drive.path() + "/mandrol.fdb";
        QVERIFY(QFile::copy(source.path(), path));

        auto attachment = fb::Attachment::connect({path, "SYSDBA", {}});
        fb::Transaction transaction(*attachment);
        fb::Statement insert(transaction,
                             "INSERT INTO STAMKORT (EFTERNAVN, IDBILLEDE) VALUES (?, ?)");
        const QByteArray picture(128 * 1024, 'p');
        // A refused commit leaves its rows in the transaction for the next commit.
        int inserted = 0;
        std::optional<fb::DbError> refusal;
        // Far more than the drive holds, whatever free pages the copied file brings along.
        while (!refusal && inserted < 200) {
            try {
                insert.execute({"Fyld", picture});
                ++inserted;
                transaction.commitRetaining();
            } catch (const fb::DbError& error) {
                refusal = error;
            }
        }
        QVERIFY2(refusal, "the drive never filled");
        QCOMPARE(refusal->kind(), fb::DbError::Kind::DatabaseDriveFull);
        QVERIFY2(DbErrorText::describe(*refusal).startsWith(
                     "Der er ikke mere plads på det drev, hvor databasen ligger"),
                 qPrintable(DbErrorText::describe(*refusal)));

        QVERIFY(drive.resize(databaseKilobytes + 8192));
        insert.execute({"Fyld", picture});
        transaction.commitRetaining();
        auto other = fb::Attachment::connect({path, "SYSDBA", {}});
        fb::Transaction committed(*other);
        QCOMPARE(fb::Statement(committed, "SELECT COUNT(*) FROM STAMKORT WHERE EFTERNAVN = 'Fyld'")
                     .executeScalar()
                     .toInt(),
                 inserted + 1);
    }
};

MANDROL_TEST(DatabaseDriveFullTest)
#include "DatabaseDriveFullTest.moc"
