/*
 * Runs Dataset against a real database that is made anew for each test. init adds three GRAD rows
 * in the same transaction that the datasets later read, so they are visible without a commit. The
 * tests then take datasets through browsing, inserting and editing with setValue, post, cancel and
 * row moves, and compare the state, the current row and the values. Where it matters what was
 * stored, a separate statement or a refresh reads it back.
 */
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QSignalSpy>
#include <QTest>

using namespace mandrol;

class DatasetTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_database;
    std::unique_ptr<fb::Attachment> m_attachment;
    // Built on the attachment, which is built on the database; the datasets in the tests refer to
    // this transaction and are local, so they are gone before cleanup runs.
    std::unique_ptr<fb::Transaction> m_transaction;

    void addGrad(const QString& grad, const QString& text)
    {
        fb::Statement(*m_transaction, "INSERT INTO GRAD (GRAD, BESKRIVELSE) VALUES (?, ?)")
            .execute({grad, text});
    }

private slots:
    // Qt Test runs this before every test function, so row counts and generated keys do not depend
    // on which tests ran earlier.
    void init()
    {
        m_database = std::make_unique<test::TestDatabase>();
        m_attachment = m_database->connect();
        m_transaction = std::make_unique<fb::Transaction>(*m_attachment);
        // Ordered by GRAD the rows are KS, MG, OS, and by BESKRIVELSE they are Korporal, Menig,
        // Oversergent: the same sequence, with KS at row 0 either way.
        addGrad("OS", "Oversergent");
        addGrad("KS", "Korporal");
        addGrad("MG", "Menig");
    }

    void cleanup()
    {
        // Released in the reverse of the order in init, so that nothing outlives what it was built
        // on.
        m_transaction.reset();
        m_attachment.reset();
        m_database.reset();
    }

    void opensInOrderWithFieldsFromTheDatabase()
    {
        Dataset grader(*m_transaction, "GRAD");
        grader.setOrder({"BESKRIVELSE"});
        grader.open();
        QCOMPARE(grader.rowCount(), 3);
        QCOMPARE(grader.text("GRAD"), QString("KS"));
        const Field& grad = grader.field("GRAD");
        QVERIFY(grad.required);
        QVERIFY(grad.inKey);
        QCOMPARE(grad.size, 7);
        QVERIFY(grader.field("OPRETTETDEN").readOnly);
        // The dataset is already open here, so the new order has to take effect on the rows it
        // holds.
        grader.setOrder({"GRAD"});
        QCOMPARE(grader.text("GRAD"), QString("KS")); // the current row stays current
        QCOMPARE(grader.currentRow(), 0);
    }

    void insertReadsBackKeyAndAuditValues()
    {
        Dataset stamkort(*m_transaction, "STAMKORT");
        stamkort.open();
        stamkort.append();
        QCOMPARE(stamkort.state(), DatasetState::Insert);
        stamkort.setValue("EFTERNAVN", "Hansen");
        stamkort.post();
        // Read straight after post with no refresh between, so the values the database filled in
        // must already be in the current row.
        const int first = stamkort.value("PERSONID").toInt();
        QVERIFY(first > 0);
        QVERIFY(stamkort.value("OPRETTETDEN").toDateTime().isValid());
        stamkort.append();
        stamkort.setValue("EFTERNAVN", "Jensen");
        stamkort.post();
        QVERIFY(stamkort.value("PERSONID").toInt() != first);
    }

    void postWritesOnlyChangedColumns()
    {
        Dataset first(*m_transaction, "GRAD");
        Dataset second(*m_transaction, "GRAD");
        first.open();
        second.open();
        first.setValue("BESKRIVELSE", "Korporal af 1. grad");
        first.post();
        // This dataset was opened before the other one saved and still holds the old description.
        // Writing its whole row would put Korporal back; writing the changed column leaves the new
        // text alone.
        second.setValue("BESKRIV_UK", "Corporal");
        second.post(); // must not undo the first window's description
        // Reads the table itself, since each dataset may show just its own change.
        const QVariantList row = fb::Statement(*m_transaction, "SELECT BESKRIVELSE, BESKRIV_UK "
                                                               "FROM GRAD WHERE GRAD = 'KS'")
                                     .executeRow();
        QCOMPARE(row.at(0).toString(), QString("Korporal af 1. grad"));
        QCOMPARE(row.at(1).toString(), QString("Corporal"));
    }

    void requiredFieldRefusedBeforeAnythingIsWritten()
    {
        Dataset grader(*m_transaction, "GRAD");
        grader.open();
        grader.append();
        grader.setValue("BESKRIVELSE", "Uden kode");
        try {
            grader.post();
            QFAIL("saved without a key");
        } catch (const fb::DbError& error) {
            QCOMPARE(error.message(), QString("Feltet 'GRAD' skal udfyldes."));
        }
        // The refused row is still pending, so cancel can drop it and bring the count from four
        // back to three.
        QCOMPARE(grader.state(), DatasetState::Insert);
        grader.cancel();
        QCOMPARE(grader.rowCount(), 3);
    }

    void movingSavesAChangedRowAndDropsAnUntouchedOne()
    {
        Dataset grader(*m_transaction, "GRAD");
        grader.setOrder({"GRAD"});
        grader.open();
        grader.append();
        grader.next(); // nothing typed: dropped
        QCOMPARE(grader.rowCount(), 3);
        grader.append();
        grader.setValue("GRAD", "OK");
        // Leaving the row posts it first. With GRAD filled in the save succeeds, which makes four
        // rows and returns the dataset to browsing.
        grader.first(); // typed: saved
        QCOMPARE(grader.state(), DatasetState::Browse);
        QCOMPARE(grader.rowCount(), 4);
    }

    void failedSaveKeepsTheRowInItsState()
    {
        Dataset grader(*m_transaction, "GRAD");
        grader.open();
        grader.append();
        grader.setValue("GRAD", "KS"); // the key exists
        // The save implied by the move throws, so the move does not happen: the new row stays
        // current at index 3, after the stored rows 0 to 2.
        QVERIFY_THROWS_EXCEPTION(fb::DbError, grader.first());
        QCOMPARE(grader.state(), DatasetState::Insert);
        QCOMPARE(grader.currentRow(), 3);
    }

    void cancelRestoresStoredValues()
    {
        Dataset grader(*m_transaction, "GRAD");
        grader.open();
        const QString before = grader.text("BESKRIVELSE");
        // Setting a value while browsing starts the edit by itself; no separate call is needed.
        grader.setValue("BESKRIVELSE", "Ændret");
        QCOMPARE(grader.state(), DatasetState::Edit);
        grader.cancel();
        QCOMPARE(grader.text("BESKRIVELSE"), before);
    }

    void removeAsksTheHookAndKeepsPosition()
    {
        Dataset grader(*m_transaction, "GRAD");
        grader.setOrder({"GRAD"});
        grader.open();
        bool allow = false;
        // The hook captures allow by reference, so changing the variable later changes its answer.
        // A false answer makes remove return false and leaves the rows as they were.
        grader.setBeforeDelete([&] { return allow; });
        QVERIFY(!grader.remove());
        QCOMPARE(grader.rowCount(), 3);
        allow = true;
        QVERIFY(grader.remove());
        QCOMPARE(grader.rowCount(), 2);
        // KS was deleted at row 0, and MG, which moved up into its place, is now current.
        QCOMPARE(grader.text("GRAD"), QString("MG"));
        Dataset empty(*m_transaction, "VABEN");
        empty.open();
        // With no row to delete, remove throws instead of returning false, which keeps this case
        // apart from a refusal by the hook.
        QVERIFY_THROWS_EXCEPTION(fb::DbError, empty.remove());
    }

    void detailFollowsMasterAndGetsItsKey()
    {
        Dataset stamkort(*m_transaction, "STAMKORT");
        stamkort.setOrder({"EFTERNAVN"});
        stamkort.open();
        // After the loop Berg is the current master row, so the detail row added below belongs to
        // Berg.
        for (const char* name : {"Andersen", "Berg"}) {
            stamkort.append();
            stamkort.setValue("EFTERNAVN", name);
            stamkort.post();
        }
        Dataset tjenudn(*m_transaction, "TJENUDN");
        tjenudn.setOrder({"PERSONID", "TJENUDNFRA"});
        tjenudn.setMaster(&stamkort, {"PERSONID"}, {"PERSONID"});
        // GRADTEKST is taken from BESKRIVELSE in the GRAD row whose code matches the detail's own
        // GRAD, so MG gives Menig.
        tjenudn.addLookupField({"GRADTEKST", "GRAD", "GRAD", "GRAD", "BESKRIVELSE"});
        tjenudn.open();
        QCOMPARE(tjenudn.rowCount(), 0);
        tjenudn.append();
        // The key is copied from the master as soon as the row is appended, before anything is
        // typed or posted.
        QCOMPARE(tjenudn.value("PERSONID"), stamkort.value("PERSONID"));
        tjenudn.setValue("GRAD", "MG");
        tjenudn.post();
        QCOMPARE(tjenudn.text("GRADTEKST"), QString("Menig"));
        // Moving to Andersen empties the detail, and moving back to Berg shows its one row again,
        // without any call on the detail itself.
        stamkort.first();
        QCOMPARE(tjenudn.rowCount(), 0);
        stamkort.last();
        QCOMPARE(tjenudn.rowCount(), 1);
        // Storing the master under the same key leaves the detail's pending change alone.
        tjenudn.setValue("GRAD", "KP");
        stamkort.setValue("FORNAVNE", "Ib");
        stamkort.post();
        QCOMPARE(tjenudn.state(), DatasetState::Edit);
        QCOMPARE(tjenudn.text("GRAD"), QString("KP"));
    }

    void blobsAreReadWhenAskedAndSurviveCancel()
    {
        Dataset stamkort(*m_transaction, "STAMKORT");
        stamkort.open();
        stamkort.append();
        stamkort.setValue("BEMARKNING", "Første linje\nAnden linje");
        // The length is given explicitly: three raw bytes and eight characters make 11.
        stamkort.setValue("IDBILLEDE", QByteArray("\xFF\xD8\xFF billede", 11));
        stamkort.post();
        stamkort.refresh();
        QCOMPARE(stamkort.text("BEMARKNING"), QString("Første linje\nAnden linje"));
        // Since the refresh the picture has not been asked for, so after cancel it must still be
        // obtainable from the database.
        stamkort.setValue("IDBILLEDE", QVariant());
        stamkort.cancel();
        QCOMPARE(stamkort.value("IDBILLEDE").toByteArray(), QByteArray("\xFF\xD8\xFF billede", 11));
    }

    // Rows are kept as read and decoded when asked for: values asked for before a row is
    // deleted, added or edited still belong to their own rows afterwards.
    void valuesFollowTheirRowsWhenRowsComeAndGo()
    {
        Dataset grader(*m_transaction, "GRAD");
        grader.setOrder({"GRAD"});
        grader.open();
        // Reads every row through valueAt without moving the current row, so the checks do not
        // trigger a save of a pending row.
        const auto column = [&] {
            QStringList texts;
            for (int row = 0; row < grader.rowCount(); ++row)
                texts.append(grader.valueAt(row, "BESKRIVELSE").toString());
            return texts;
        };
        QCOMPARE(column(), QStringList({"Korporal", "Menig", "Oversergent"}));
        grader.append();
        grader.setValue("GRAD", "AA");
        // The new row stands last although AA sorts first, and its unset description reads as an
        // empty text.
        QCOMPARE(column(), QStringList({"Korporal", "Menig", "Oversergent", QString()}));
        grader.cancel();
        grader.first();
        QVERIFY(grader.remove());
        QCOMPARE(column(), QStringList({"Menig", "Oversergent"}));
        // The edit applies to the current row, which after the deletion is Menig at row 0.
        grader.setValue("BESKRIVELSE", "Menig soldat");
        QCOMPARE(column(), QStringList({"Menig soldat", "Oversergent"}));
        grader.cancel();
        QCOMPARE(column(), QStringList({"Menig", "Oversergent"}));
        // Row 1 is OS. addGrad fills in just GRAD and BESKRIVELSE, so GRADGRUPPE is null there.
        QVERIFY(grader.isNullAt(1, grader.fieldIndex("GRADGRUPPE")));
        QVERIFY(!grader.isNullAt(1, grader.fieldIndex("BESKRIVELSE")));
        for (int row = 0; row < grader.rowCount(); ++row)
            for (int field = 0; field < grader.fields().size(); ++field)
                QCOMPARE(grader.isNullAt(row, field), grader.valueAt(row, field).isNull());
    }

    void locateFindsFromStartRow()
    {
        Dataset grader(*m_transaction, "GRAD");
        grader.setOrder({"GRAD"});
        grader.open();
        QSignalSpy moved(&grader, &Dataset::currentRowChanged);
        QVERIFY(grader.locate([&](int row) { return grader.valueAt(row, "GRAD") == "OS"; }));
        QCOMPARE(grader.currentRow(), 2);
        // The search tries rows 0 and 1 before it matches row 2, yet a single move is signalled:
        // trying a row does not make it current.
        QCOMPARE(moved.count(), 1);
        // Starting at row 1 passes over KS at row 0. The search does not wrap round, and a failed
        // search leaves the current row where it was.
        QVERIFY(!grader.locate([&](int row) { return grader.valueAt(row, "GRAD") == "KS"; }, 1));
        QCOMPARE(grader.currentRow(), 2);
    }
};

MANDROL_TEST(DatasetTest)
#include "DatasetTest.moc"
