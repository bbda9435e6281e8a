/*
 * Plays two workstations, ANNA and BENT, against one database to check what happens when both work
 * on the same STAMKORT row. The order is what matters: BENT's dataset reads a row, ANNA commits a
 * change to it, and then BENT posts. A clash comes out of post as a RowConflict, and the test then
 * either adopts the stored row and posts again or rereads it. Further tests cover OwnSaves, which
 * keeps a workstation's own saves from counting as conflicts, and TableChangeCheck, which names
 * tables with newly committed changes.
 */
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/OwnSaves.h"
#include "data/RowConflict.h"
#include "data/TableChangeCheck.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QTest>
#include <memory>

using namespace mandrol;

namespace
{

// One copy of the program: its own connection, its long transaction and its logged-in user.
struct Workstation {
    // The user name goes into Firebird's session context, which belongs to the connection and
    // outlasts a commit. The tests find it again as the name in RETTETAF and in a conflict.
    // RDB$DATABASE has exactly one row, so the function runs once.
    Workstation(const test::TestDatabase& database, const QString& user)
        : attachment(database.connect()), transaction(*attachment)
    {
        fb::Statement(transaction, "SELECT RDB$SET_CONTEXT('USER_SESSION', 'MANDROL_USER', ?) "
                                   "FROM RDB$DATABASE")
            .executeScalar({user});
    }

    // The members, with the one of `personId` current.
    std::unique_ptr<Dataset> openMembers(int personId)
    {
        auto members = std::make_unique<Dataset>(transaction, "STAMKORT");
        members->open();
        members->locate(
            [&](int row) { return members->valueAt(row, "PERSONID").toInt() == personId; });
        return members;
    }

    // The commit makes the change visible to the other workstation, while retaining keeps the
    // transaction usable for open datasets. If post throws a conflict, the commit is not reached.
    void save(Dataset& dataset, const QString& field, const QString& value)
    {
        dataset.setValue(field, value);
        dataset.post();
        transaction.commitRetaining();
    }

    // The order of these two members matters: the transaction is built on the connection, and
    // members are destroyed in reverse, so the transaction ends before its connection closes.
    std::unique_ptr<fb::Attachment> attachment;
    fb::Transaction transaction;
};

} // namespace

// A save over a row that another workstation changed or deleted since it was read.
class RowConflictTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_database;
    // In the conflict tests ANNA makes the change from elsewhere, and BENT holds the dataset that
    // was read before it.
    std::unique_ptr<Workstation> m_a;
    std::unique_ptr<Workstation> m_b;
    // The PERSONID values of Andersen, Bech and Carlsen in that order, so index 1 is Bech, the row
    // the conflict tests use.
    QList<int> m_members;

    // Reads through the database object and not through either workstation, so a change still
    // waiting in their transactions does not count.
    QString committed(const QString& column, int personId) const
    {
        return m_database
            ->committedScalar("SELECT " + column + " FROM STAMKORT WHERE PERSONID = ?", {personId})
            .toString();
    }

private slots:
    // Qt Test calls this before each test and each data row, so every run starts with a new
    // database and the same three members.
    void init()
    {
        m_database = std::make_unique<test::TestDatabase>();
        m_a = std::make_unique<Workstation>(*m_database, "ANNA");
        m_b = std::make_unique<Workstation>(*m_database, "BENT");
        m_members.clear();
        for (const char* name : {"Andersen", "Bech", "Carlsen"})
            m_members.append(fb::Statement(m_a->transaction, "INSERT INTO STAMKORT (EFTERNAVN, "
                                                             "STILLING) VALUES (?, 'Kok') "
                                                             "RETURNING PERSONID")
                                 .executeScalar({name})
                                 .toInt());
        // Without this commit the rows would exist only for ANNA, and BENT could not open them.
        m_a->transaction.commitRetaining();
    }

    void cleanup()
    {
        // The workstations hold connections to the database, so they go first.
        m_b.reset();
        m_a.reset();
        m_database.reset();
    }

    void aChangeToTheSameFieldIsNotOverwritten_data()
    {
        QTest::addColumn<bool>("saveMine");
        QTest::addColumn<QString>("stored");
        QTest::newRow("keep theirs") << false << "Kok A";
        QTest::newRow("save mine over theirs") << true << "Kok B";
    }

    void aChangeToTheSameFieldIsNotOverwritten()
    {
        QFETCH(bool, saveMine);
        QFETCH(QString, stored);
        const int bech = m_members[1];
        // BENT must read before ANNA saves, or his dataset would already hold "Kok A" and there
        // would be no conflict.
        auto mine = m_b->openMembers(bech);
        m_a->save(*m_a->openMembers(bech), "STILLING", "Kok A");

        mine->setValue("STILLING", "Kok B");
        try {
            mine->post();
            QFAIL("the save went over the other workstation's change");
        } catch (const RowConflict& conflict) {
            QVERIFY(!conflict.deleted());
            // Compares addresses: the conflict refers to the very dataset that was posted, not to
            // a copy.
            QCOMPARE(&conflict.dataset(), mine.get());
            QCOMPARE(conflict.changedBy(), QString("ANNA"));
            QVERIFY(conflict.changedAt().isValid());
            QCOMPARE(conflict.fields().size(), 1);
            QCOMPARE(conflict.fields().first().label, QString("STILLING"));
            QCOMPARE(conflict.fields().first().theirs.toString(), QString("Kok A"));
            QCOMPARE(conflict.fields().first().mine.toString(), QString("Kok B"));
        }
        // The failed post loses nothing: the dataset is still in edit state with the typed text,
        // and the database still has ANNA's value.
        QCOMPARE(mine->state(), DatasetState::Edit);
        QCOMPARE(mine->text("STILLING"), QString("Kok B"));
        QCOMPARE(committed("STILLING", bech), QString("Kok A"));

        if (saveMine) {
            // Adopting the stored row makes it the new basis for comparison, so the second post
            // writes "Kok B" instead of meeting the same conflict again.
            mine->adoptStoredRow();
            mine->post();
        } else {
            // Rereading drops the typed "Kok B" and shows "Kok A".
            mine->rereadCurrent();
        }
        m_b->transaction.commitRetaining();
        QCOMPARE(mine->state(), DatasetState::Browse);
        QCOMPARE(mine->text("STILLING"), stored);
        QCOMPARE(mine->text("RETTETAF"), QString(saveMine ? "BENT" : "ANNA"));
        QCOMPARE(committed("STILLING", bech), stored);
    }

    // Nothing of theirs is written over: both changes stay, and this card shows theirs.
    void changesToOtherFieldsAreBothKept()
    {
        const int bech = m_members[1];
        auto mine = m_b->openMembers(bech);
        m_a->save(*m_a->openMembers(bech), "ADRESSE", "Havnegade 2");
        m_b->save(*mine, "STILLING", "Smed");
        QCOMPARE(committed("ADRESSE", bech), QString("Havnegade 2"));
        QCOMPARE(committed("STILLING", bech), QString("Smed"));
        // This dataset read the row before the address was changed and is not reread here, so the
        // save itself must have brought in the new address.
        QCOMPARE(mine->text("ADRESSE"), QString("Havnegade 2"));
    }

    // Two windows of one workstation on the same row do not stop each other.
    void ownSaveThroughAnotherWindowIsNoConflict()
    {
        const int bech = m_members[1];
        auto card = m_b->openMembers(bech);
        // The card still holds the row as it was before this save. The same field then changes
        // twice, which would be a conflict if the first save had come from another workstation.
        m_b->save(*m_b->openMembers(bech), "STILLING", "Smed");
        m_b->save(*card, "STILLING", "Bager");
        QCOMPARE(committed("STILLING", bech), QString("Bager"));
    }

    // A workstation saving all day keeps only its latest saves in mind, and none of a row it
    // deleted; the latest still count as its own.
    void ownSavesStayFewOverALongDay()
    {
        const fb::Transaction& transaction = m_b->transaction;
        const auto rowName = [](int row) { return QString("STAMKORT\x1f%1").arg(row); };
        // Three times the limit forces old saves out. The count may rise above KeptSaves before it
        // is trimmed but must stay under twice that, the newest row must still be known and row 0
        // forgotten.
        for (int row = 0; row < 3 * OwnSaves::KeptSaves; ++row)
            OwnSaves::remember(transaction, rowName(row), {row});
        QVERIFY(OwnSaves::keptCount(transaction) < 2 * OwnSaves::KeptSaves);
        const int latest = 3 * OwnSaves::KeptSaves - 1;
        QVERIFY(OwnSaves::isOwn(transaction, rowName(latest), {latest}));
        QVERIFY(!OwnSaves::isOwn(transaction, rowName(0), {0}));

        auto members = m_b->openMembers(m_members[2]);
        m_b->save(*members, "STILLING", "Smed");
        // Counted after the save, so the saved row is among those kept and deleting it must lower
        // the count by exactly one.
        const int kept = OwnSaves::keptCount(transaction);
        QVERIFY(members->remove());
        QCOMPARE(OwnSaves::keptCount(transaction), kept - 1);
    }

    void aRowDeletedElsewhereLeavesForItsNeighbour()
    {
        const int bech = m_members[1];
        auto mine = m_b->openMembers(bech);
        fb::Statement(m_a->transaction, "DELETE FROM STAMKORT WHERE PERSONID = ?").execute({bech});
        m_a->transaction.commitRetaining();

        mine->setValue("STILLING", "Smed");
        try {
            mine->post();
            QFAIL("the save of a deleted row was taken as done");
        } catch (const RowConflict& conflict) {
            QVERIFY(conflict.deleted());
        }
        mine->rereadCurrent();
        QCOMPARE(mine->state(), DatasetState::Browse);
        // Two of the three members are left, and the row after the deleted one, Carlsen, becomes
        // current.
        QCOMPARE(mine->rowCount(), 2);
        QCOMPARE(mine->value("PERSONID").toInt(), m_members[2]);
        // The failed save must not have put the deleted row back.
        QVERIFY(
            m_database->committedScalar("SELECT COUNT(*) FROM STAMKORT WHERE PERSONID = ?", {bech})
                .toInt() == 0);
    }

    // Every kind of change another workstation commits is noticed; a look with none finds none.
    void changedTablesAreNamed()
    {
        TableChangeCheck check(m_b->transaction, {"AFDELING", "GRAD"});
        QVERIFY(check.changed().isEmpty()); // the first look takes note
        // The statements build on each other, as the update and the delete need the row from the
        // insert, so their order must stay. GRAD is watched but not changed, so it must not turn
        // up in a result.
        const QList<std::pair<const char*, QVariantList>> changes = {
            {"INSERT INTO AFDELING (AFDELINGSKODE, BESKRIVELSE) VALUES (?, ?)",
             {"ART", "Artilleri"}},
            {"UPDATE AFDELING SET BESKRIVELSE = ? WHERE AFDELINGSKODE = ?", {"Artilleriet", "ART"}},
            {"DELETE FROM AFDELING WHERE AFDELINGSKODE = ?", {"ART"}},
        };
        for (const auto& [sql, params] : changes) {
            QTest::qWait(2); // the change stamp counts milliseconds
            fb::Statement(m_a->transaction, sql).execute(params);
            QVERIFY2(check.changed().isEmpty(), sql); // not committed yet
            m_a->transaction.commitRetaining();
            // Looking also takes note: the first look after the commit names the table, and the
            // next one finds nothing new.
            QCOMPARE(check.changed(), QStringList{"AFDELING"});
            QVERIFY(check.changed().isEmpty());
        }
    }
};

MANDROL_TEST(RowConflictTest)
#include "RowConflictTest.moc"
