/*
 * Prints from the criteria window with SQL-looking texts in its two pattern fields and checks
 * which members come out. openWindow() sends the print job's rows to m_printed as member letters,
 * and printWith() types, presses the print button and compares the stored criterion, the letters
 * and the member count. The company works in the data module's transaction, so init() makes the
 * module first and cleanup() releases it last.
 */
#include "TypedText.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"
#include "reports/ReportCompany.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "reports/RecordCardData.h"
#include "reports/TfmKRITERIER.h"
#include "ui/DbEdit.h"

#include <QPushButton>

using namespace mandrol;

// The two criteria typed as text are LIKE patterns by design ("%" any run of characters, "_"
// one character); everything else typed there, SQL included, is a value to compare with.
class CriteriaTextTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    std::unique_ptr<test::ReportCompany> m_company;
    std::unique_ptr<TfmKRITERIER> m_window;
    QStringList m_printed;

    void openWindow(const QString& reportKey)
    {
        m_window = std::make_unique<TfmKRITERIER>();
        m_window->setProperty("ReportKey", reportKey);
        m_window->setOutput([this](const PrintJob& job) {
            // A job without a query of its own prints record cards, and then the members are read
            // from their STAMKORT rows.
            const Dataset* rows = job.printQuery ? job.printQuery : job.recordCards->taSTAMKORT;
            for (int row = 0; row < rows->rowCount(); ++row)
                m_printed.append(m_company->letterOf(rows->valueAt(row, "PERSONID").toInt()));
        });
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    QVariant scalar(const QString& sql)
    {
        return fb::Statement(m_module->transaction(), sql).executeScalar();
    }

    // Types the pattern, prints, and checks what was stored and who was printed.
    void printWith(DbEdit* edit, const QString& column, const QString& typed, const QString& kept,
                   const QString& printed, int width)
    {
        // Counted before typing and again after printing, so a typed statement that added or
        // deleted members would show.
        const QVariant members = scalar("SELECT COUNT(*) FROM STAMKORT");
        edit->setFocus();
        test::typeText(edit, typed);
        test::component<QPushButton>(*m_window, "BitBtnUDSKRIV")->click();
        QVERIFY2(m_module->responder().shown().isEmpty(),
                 qPrintable(m_module->responder().last().text));
        // The stored criterion is the text cut to the column's width, which the caller gives: 10
        // for ENKADRERING, 75 for KOEREUDDANNELSE.
        QCOMPARE(scalar("SELECT " + column + " FROM KRITERIER").toString(),
                 test::cutToWidth(kept, width));
        // The letters are joined in the order of the printed rows, so the order is checked along
        // with the choice of members.
        QCOMPARE(m_printed.join(','), printed);
        QCOMPARE(scalar("SELECT COUNT(*) FROM STAMKORT"), members);
    }

private slots:
    void init()
    {
        m_module = std::make_unique<test::TestDataModule>();
        m_company = std::make_unique<test::ReportCompany>(m_module->transaction());
        m_module->module().taKRITERIER->refresh();
        m_printed.clear();
    }

    void cleanup()
    {
        // The window goes first, since its output function uses m_company.
        m_window.reset();
        m_company.reset();
        m_module.reset();
    }

    void unitPatternIsAValue_data() { test::addSqlLookingRows(); }

    void unitPatternIsAValue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // Current units: A 110, C 120, D A1, E 1; B has no service record and one blank.
        const QHash<QString, QString> patterns{{"%", "A,B,C,D,E"}, {"_", "B,E"}};
        // "_" fits exactly one character, which leaves B's blank and E's 1. For a text that is not
        // in the hash, value() gives an empty string, so the test then expects nobody to be
        // printed.
        openWindow("TELEFONLISTE");
        printWith(test::component<DbEdit>(*m_window, "dbeENKADRERING"), "ENKADRERING", typed, kept,
                  patterns.value(kept), 10);
    }

    void drivingLicencePatternIsAValue_data() { test::addSqlLookingRows(); }

    void drivingLicencePatternIsAValue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // A holds "Lastbil C", C "Personbil B".
        const QHash<QString, QString> patterns{{"%", "A,C"}};
        // "_" has no entry here because both licence texts are longer than one character, so it
        // must print nobody.
        openWindow("STAMKORT");
        printWith(test::component<DbEdit>(*m_window, "dbeKOEREUDDANNELSE"), "KOEREUDDANNELSE",
                  typed, kept, patterns.value(kept), 75);
    }
};

MANDROL_TEST(CriteriaTextTest)
#include "CriteriaTextTest.moc"
