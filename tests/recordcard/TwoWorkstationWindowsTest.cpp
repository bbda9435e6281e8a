#include "SmallCompany.h"
#include "WorkstationProcess.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>

using namespace mandrol;
using test::WorkstationProcess;

// Two copies of the program as separate processes on one database through the server, each
// with its own connection and long transaction, working the record card and a code table.
class TwoWorkstationWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_data;
    std::unique_ptr<test::SmallCompany> m_company;

    // Logged in with the record card and the Afdelinger window open; nullptr when refused.
    std::unique_ptr<WorkstationProcess> startWorkstation()
    {
        auto workstation = std::make_unique<WorkstationProcess>(m_data->iniPath());
        for (const QString& command :
             {"login SYSADM " + test::TestDataModule::firstAdminPassword(),
              QStringLiteral("open-card"), QStringLiteral("open-codes TfmAFDELINGER")}) {
            const QStringList answer = workstation->send(command);
            if (answer != ok()) {
                qWarning("%s: %s", qPrintable(command), qPrintable(answer.join(u'\n')));
                return nullptr;
            }
        }
        return workstation;
    }

    // What a third workstation reads: committed rows only.
    QString committedMember(const QString& column, int personId) const
    {
        return m_data->database()
            .committedScalar("SELECT " + column + " FROM STAMKORT WHERE PERSONID = ?", {personId})
            .toString();
    }

    QString committedDepartments() const
    {
        return m_data->database()
            .committedScalar("SELECT LIST(TRIM(AFDELINGSKODE), ',') FROM "
                             "(SELECT AFDELINGSKODE FROM AFDELING ORDER BY AFDELINGSKODE)")
            .toString();
    }

    static QStringList ok() { return {QStringLiteral("ok")}; }

private slots:
    void init()
    {
        if (!test::TestDatabase::serverMode())
            QSKIP("two programs share a database only through a server: this runs in the "
                  "server entry (MANDROL_TEST_SERVER=1)");
        m_data = std::make_unique<test::TestDataModule>();
        m_company = std::make_unique<test::SmallCompany>(m_data->transaction());
        m_data->module().commitRetaining();
    }

    void cleanup()
    {
        m_company.reset();
        m_data.reset();
    }

    void eachSeesTheOthersSavedRowsAfterReopening()
    {
        auto a = startWorkstation();
        auto b = startWorkstation();
        QVERIFY(a && b);

        QCOMPARE(a->send("add-code AFDELINGSKODE=ART BESKRIVELSE=Artilleri"), ok());
        QCOMPARE(a->send(QString("goto-member %1").arg(m_company->anders())), ok());
        QCOMPARE(a->send("edit-member FORNAVNE Anders Jens"), ok());
        QCOMPARE(a->send("save"), ok());
        QCOMPARE(b->send("add-code AFDELINGSKODE=ING BESKRIVELSE=Ingeniør"), ok());
        QCOMPARE(b->send(QString("goto-member %1").arg(m_company->dorte())), ok());
        QCOMPARE(b->send("edit-member ADRESSE Havnegade 2"), ok());
        QCOMPARE(b->send("save"), ok());

        // Both still open, and the record card's save made everything permanent.
        QCOMPARE(committedMember("FORNAVNE", m_company->anders()), QString("Anders Jens"));
        QCOMPARE(committedMember("ADRESSE", m_company->dorte()), QString("Havnegade 2"));
        QCOMPARE(committedDepartments(), QString("ART,ING"));

        for (WorkstationProcess* workstation : {a.get(), b.get()}) {
            QCOMPARE(workstation->send("open-card"), ok());
            QCOMPARE(workstation->send(QString("goto-member %1").arg(m_company->anders())), ok());
            QCOMPARE(workstation->ask("member? FORNAVNE"), QString("Anders Jens"));
            QCOMPARE(workstation->send(QString("goto-member %1").arg(m_company->dorte())), ok());
            QCOMPARE(workstation->ask("member? ADRESSE"), QString("Havnegade 2"));
            QCOMPARE(workstation->send("open-codes TfmAFDELINGER"), ok());
            QCOMPARE(workstation->ask("codes? AFDELINGSKODE"), QString("ART,ING"));
        }
    }

    // The first stores its change by moving on (no commit); the second's save of the same
    // member waits for the row, is refused in Danish, keeps its change and stores it once the
    // first has committed. Neither change is lost.
    void theSecondSaveOfOneMemberWaitsAndKeepsItsChange()
    {
        auto a = startWorkstation();
        auto b = startWorkstation();
        QVERIFY(a && b);
        const int anders = m_company->anders();

        QCOMPARE(a->send(QString("goto-member %1").arg(anders)), ok());
        QCOMPARE(a->send("edit-member FORNAVNE Asger"), ok());
        QCOMPARE(a->send(QString("goto-member %1").arg(m_company->bo())), ok());
        QCOMPARE(committedMember("FORNAVNE", anders), QString("Anders"));

        QCOMPARE(b->send(QString("goto-member %1").arg(anders)), ok());
        QCOMPARE(b->send("edit-member ADRESSE Skovvej 9"), ok());
        QElapsedTimer waited;
        waited.start();
        const QStringList refused = b->send("save");
        QVERIFY2(waited.elapsed() >= 5000, "the second save did not wait for the row");
        QCOMPARE(refused.size(), 2);
        QVERIFY2(refused.first().contains("En anden arbejdsplads retter samme post"),
                 qPrintable(refused.first()));
        QCOMPARE(b->ask("state?"), QString("edit"));
        QCOMPARE(b->ask("member? ADRESSE"), QString("Skovvej 9"));
        QCOMPARE(committedMember("ADRESSE", anders), QString("Andersvej 1"));

        QCOMPARE(a->send("edit-member TELEFON 55 11 22 33"), ok());
        QCOMPARE(a->send("save"), ok());
        QCOMPARE(committedMember("FORNAVNE", anders), QString("Asger"));
        QCOMPARE(b->send("save"), ok());
        QCOMPARE(b->ask("state?"), QString("browse"));

        QCOMPARE(committedMember("FORNAVNE", anders), QString("Asger"));
        QCOMPARE(committedMember("ADRESSE", anders), QString("Skovvej 9"));
        QCOMPARE(committedMember("TELEFON", m_company->bo()), QString("55 11 22 33"));
    }
};

MANDROL_TEST(TwoWorkstationWindowsTest)
#include "TwoWorkstationWindowsTest.moc"
