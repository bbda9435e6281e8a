/*
 * Prints a report to a text file from a spoiled copy of a shipped template and checks that the
 * print ends in an error message. The criteria window is driven as a user would, but its output
 * step is wrapped so that the real print code looks for the template in a temporary folder. The
 * settings row points the export at a second temporary folder, which must still be empty
 * afterwards.
 */
#include "BadFiles.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/fb/Statement.h"
#include "reports/ReportOutput.h"
#include "reports/TfmKRITERIER.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

using namespace mandrol;
using test::BadFile;

// A report template that is no template ends the print with a Danish message; nothing is
// written to the export folder.
class TemplateFileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Kept apart from m_export, where the template file itself would count as something written.
    QTemporaryDir m_templates;
    QTemporaryDir m_export;

private slots:
    void init()
    {
        m_module = std::make_unique<test::TestDataModule>();
        // Any settings row already there is removed first, so the row with the temporary export
        // folder is the only one.
        fb::Statement(m_module->transaction(), "DELETE FROM INDSTILLINGER").execute();
        fb::Statement(m_module->transaction(),
                      "INSERT INTO INDSTILLINGER (INDSTILLINGID, EKSPORTMAPPE) VALUES (1, ?)")
            .execute({m_export.path() + "/"});
        fb::Statement(m_module->transaction(),
                      "INSERT INTO STAMKORT (EFTERNAVN, FORNAVNE) VALUES ('Hansen', 'Bo')")
            .execute();
    }

    void cleanup() { m_module.reset(); }

    void badTemplateEndsThePrint_data()
    {
        test::addBadFileRows(
            "ALARMERINGSPLAN.RTM kan ikke læses.\n\nLinje 1: linjen \"report\" mangler",
            "ALARMERINGSPLAN.RTM er ikke en tekstfil.",
            "ALARMERINGSPLAN.RTM kan ikke læses.\n\nLinje 16: ukendt bånd \"g\"",
            "ALARMERINGSPLAN.RTM er for stor til at være en rapportskabelon");
    }

    void badTemplateEndsThePrint()
    {
        QFETCH(BadFile, kind);
        QFETCH(QString, message);
        QFile good(MANDROL_SOURCE_DIR "/resources/RAPPORTER/ALARMERINGSPLAN.RTM");
        QVERIFY(good.open(QIODevice::ReadOnly));
        test::writeBadFile(m_templates.filePath("ALARMERINGSPLAN.RTM"), kind, good.readAll());

        TfmKRITERIER window;
        window.setProperty("ReportKey", "ALARMERINGSPLAN");
        // Copies the job and changes only its template folder; the rest reaches
        // ReportOutput::print as the window made it.
        window.setOutput([this](const PrintJob& job) {
            PrintJob fromHere = job;
            fromHere.templateFolder = m_templates.path() + '/';
            ReportOutput::print(fromHere);
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Output to a text file is chosen because only a print that writes a file gives the check
        // for an empty folder any meaning.
        test::component<QButtonGroup>(window, "rgUDSKRIVNINGItems")
            ->button(2)
            ->click(); // "&Lav tekstfil"
        test::component<QPushButton>(window, "BitBtnUDSKRIV")->click();

        const Message shown = m_module->responder().last();
        QCOMPARE(shown.title, QString("Fejl"));
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QVERIFY2(shown.text.contains(message), qPrintable(shown.text));
        QCOMPARE(QDir(m_export.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(fb::Statement(m_module->transaction(), "SELECT COUNT(*) FROM STAMKORT")
                     .executeScalar()
                     .toInt(),
                 1);
    }
};

MANDROL_TEST(TemplateFileTest)
#include "TemplateFileTest.moc"
