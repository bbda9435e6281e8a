#include "ImportFixture.h"
#include "common/ConfiguredDatabase.h"
#include "common/TestRunner.h"
#include "recordcard/WorkstationProcess.h"

#include "data/JobLock.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QTest>
#include <memory>

using namespace mandrol;

namespace
{

// personer_excel95.xls: four rows, three person numbers (4711 twice), A-13 the third row.
const QString kPersons = QStringLiteral("personer_excel95.xls");
const QString kCaption = QStringLiteral("message Import af data fra DeMars til Stamkort: ");

} // namespace

// The DeMars import run by two programs on one database through the server.
class SeveralWorkstationsImportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ConfiguredDatabase> m_fresh;

    std::unique_ptr<test::WorkstationProcess> loggedIn()
    {
        auto workstation = std::make_unique<test::WorkstationProcess>(m_fresh->iniPath());
        if (workstation->send(m_fresh->loginCommand()) != QStringList{"ok"})
            return nullptr;
        return workstation;
    }

    QString committedNumbers() const
    {
        return m_fresh->database()
            .committedScalar("SELECT LIST(TRIM(PNUMMER), ',') FROM "
                             "(SELECT PNUMMER FROM STAMKORT ORDER BY PNUMMER)")
            .toString();
    }

private slots:
    void init()
    {
        if (!test::TestDatabase::serverMode())
            QSKIP("two programs share a database only through a server: this runs in the "
                  "server entry (MANDROL_TEST_SERVER=1)");
        m_fresh = std::make_unique<test::ConfiguredDatabase>();
    }

    void cleanup() { m_fresh.reset(); }

    // Both start the same workbook at the same moment: one creates the three persons, the
    // other waits for it and then finds them.
    void twoImportsAtOnceCreateEachPersonOnce()
    {
        auto a = loggedIn();
        auto b = loggedIn();
        QVERIFY(a && b);
        const QString command = "import " + test::workbook(kPersons);
        a->post(command);
        b->post(command);
        const QStringList answers = a->answer(command) + b->answer(command);

        QCOMPARE(committedNumbers(), QString("4711,A-12,A-13"));
        const QString done = kCaption + "Data er importeret til Stamkortet. /  / ";
        QVERIFY2(
            answers.contains(done + "Antal personer ajourført: 1 / Antal personer oprettet: 3"),
            qPrintable(answers.join('\n')));
        QVERIFY2(
            answers.contains(done + "Antal personer ajourført: 4 / Antal personer oprettet: 0"),
            qPrintable(answers.join('\n')));
    }

    // While another workstation's import holds the job past the lock timeout, the import is
    // refused in Danish and changes nothing.
    void anImportWhileAnotherRunsIsRefused()
    {
        auto a = loggedIn();
        QVERIFY(a);
        auto other = m_fresh->database().connect();
        fb::Transaction running(*other);
        JobLock::take(running, JobLock::DeMarsImport);

        const QStringList answer = a->send("import " + test::workbook(kPersons));

        QCOMPARE(answer.size(), 2);
        QVERIFY2(answer.first().startsWith(
                     kCaption + "En anden arbejdsplads importerer data fra DeMars lige nu"),
                 qPrintable(answer.first()));
        QCOMPARE(committedNumbers(), QString());
    }

    // A person another workstation is changing, past the lock timeout, stops the import: the
    // message names the person number and what was done, the engine's words only under
    // "Vis detaljer", and nothing of the run is kept.
    void anImportStoppedByAHeldRowKeepsNothing()
    {
        auto other = m_fresh->database().connect();
        fb::Transaction editing(*other);
        fb::Statement(editing, "INSERT INTO STAMKORT (PNUMMER, EFTERNAVN) VALUES ('A-13', 'Ny')")
            .execute();
        editing.commitRetaining();
        fb::Statement(editing, "UPDATE STAMKORT SET EFTERNAVN = 'Rettet' WHERE PNUMMER = 'A-13'")
            .execute();
        auto a = loggedIn();
        QVERIFY(a);

        const QStringList answer = a->send("import " + test::workbook(kPersons));

        QCOMPARE(answer.size(), 2);
        const QString message = answer.first();
        QVERIFY2(message.startsWith(kCaption + "Importen er standset ved personen med "
                                               "Medarbejdernr. A-13, fordi en anden "
                                               "arbejdsplads retter den person lige nu. / 2 af 4 "
                                               "personer var gennemgået, men intet fra denne "
                                               "import er gemt."),
                 qPrintable(message));
        const qsizetype details = message.indexOf("[Vis detaljer: ");
        QVERIFY2(details > 0 && message.indexOf("deadlock") > details, qPrintable(message));
        QCOMPARE(committedNumbers(), QString("A-13"));
        editing.commitRetaining();
        QCOMPARE(committedNumbers(), QString("A-13"));
    }
};

MANDROL_TEST(SeveralWorkstationsImportTest)
#include "SeveralWorkstationsImportTest.moc"
