/*
 * Drives the print command from report key to finished output and checks what the user is told,
 * which files appear and which datasets stay open. print() runs the command directly, while the
 * criteria window test reaches the same output step through button clicks; both point the job at a
 * private copy of the templates, so a test may hide or damage one. The copy, the export folder and
 * the database module are shared by the tests and live from initTestCase to cleanupTestCase.
 * init() empties the recorded messages and resets the export settings before each test, which is
 * why the tests can count messages from zero.
 */
#include "ReportTestData.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "reports/PrintCommand.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportOutput.h"
#include "reports/TfmKRITERIER.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportPreview.h"
#include "ui/PrinterSettings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

// The print command's output step over the sample company, with the program's templates in
// a folder of the test's own.
class ReportOutputTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Holds copies of the templates. Tests rename and append to files here, which must not happen
    // in the source tree.
    QTemporaryDir m_templates;
    QTemporaryDir m_export;

    // Ends in a slash because the tests append file names to it directly, and the same string is
    // stored as the export setting.
    QString exportFolder() const { return m_export.path() + QLatin1Char('/'); }

    // Runs a report without the criteria window. The key must name an existing definition, since
    // the result of find() is dereferenced at once.
    void print(const QString& key, PrintJob::Output output)
    {
        // The command gets the criteria dataset, so a row is made when there is none. Later calls
        // find that row and add no second one.
        Dataset& criteria = *m_module->module().taKRITERIER;
        if (criteria.isEmpty()) {
            criteria.append();
            criteria.setValue("KRITERIERID", 1);
        }
        PrintCommand command(
            m_module->transaction(), criteria, [](int, int) {},
            [&](const PrintJob& job) {
                // The job arrives as a const reference, so a copy is changed. Only the template
                // folder differs from what the command decided.
                PrintJob ours = job;
                ours.templateFolder = m_templates.path() + QLatin1Char('/');
                ReportOutput::print(ours);
            });
        command.run(*ReportDefinition::find(key), output, nullptr);
    }

    // Opened without text mode, so the split sees the real CR LF pairs and a file with bare line
    // feeds would come back as one line. The empty part after the final line end is dropped and
    // does not count as a line.
    QStringList lines(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }

    // Has no where clause, so it applies to whatever settings rows exist. It runs in the module's
    // transaction, the same one print() hands to the command.
    void setExport(const QString& folder, const QString& type)
    {
        fb::Statement(m_module->transaction(),
                      "update INDSTILLINGER set EKSPORTMAPPE = ?, EKSPORTTYPE = ?")
            .execute({folder, type});
    }

private slots:
    void initTestCase()
    {
        m_module = std::make_unique<test::TestDataModule>(true);
        const QDir source(test::templateFolder());
        for (const QString& file : source.entryList({"*.RTM"}))
            QFile::copy(source.filePath(file), m_templates.filePath(file));
    }
    void cleanupTestCase()
    {
        // The preview responder is set on the class and not on an engine object, so it would
        // outlive this test if it were not emptied here.
        ReportEngine::setPreviewResponder({});
        m_module.reset();
    }
    void init()
    {
        // Messages from the test before would spoil the checks for exactly one message, and some
        // tests leave the export folder pointing at a bad path.
        m_module->responder().clear();
        setExport(exportFolder(), "TAB");
    }

    void textFileReplacesAnOlderOneWithoutAsking()
    {
        const QString path = exportFolder() + "ALARMERINGSPLAN.RTM.TXT";
        // Puts a one-line file in the way. If its text survived or were appended to, the line
        // count below would be off.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("gammel\r\n");
        old.close();
        print("ALARMERINGSPLAN", PrintJob::Output::TextFile);
        QCOMPARE(m_module->responder().shown().size(), 1); // where it went, no question
        QCOMPARE(m_module->responder().last().text, "Data er gemt i filen\n\n" + path);
        // With 30 members the file has 31 lines: one heading and one line per row of STAMKORT.
        QCOMPARE(lines(path).size() - 1, // under a heading line
                 fb::Statement(m_module->transaction(), "select count(*) from STAMKORT")
                     .executeScalar()
                     .toInt());
        // The work dataset must be closed again once the command has returned.
        QVERIFY(!m_module->module().taUDSK_APLAN->isOpen());
    }

    void telephoneListTextFileIsTheTableExport()
    {
        const QString path = exportFolder() + "TELEFONLISTE.TXT";
        // Clears any earlier export, so the lines read below can only come from this run.
        QFile::remove(path);
        print("TELEFONLISTE", PrintJob::Output::TextFile);
        QCOMPARE(m_module->responder().last().text, "Data er gemt i filen\n\n" + path);
        // The first line holds column names separated by tabs, in keeping with the TAB export type
        // set by init().
        QVERIFY(lines(path).first().startsWith("TELEFONLISTEID\t"));
    }

    // A file goes only where the user can find it, and a folder that takes none says one reason.
    void textFileNeedsAWritableExportFolder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("said");
        // The folder goes straight in front of this text. An empty folder gives "Eksportmappen
        // findes ikke.", while "/findes/ikke/" gives "Eksportmappen /findes/ikke/findes ikke."
        // with no space between path and verb.
        const QString missing = QStringLiteral("findes ikke.\n\nKontroller opsætningen i "
                                               "Funktioner - Indstillinger");
        for (const char* key : {"ALARMERINGSPLAN", "TELEFONLISTE"}) {
            QTest::addRow("%s, no folder set", key) << key << ""
                                                    << "Eksportmappen " + missing;
            QTest::addRow("%s, missing folder", key) << key << "/findes/ikke/"
                                                     << "Eksportmappen /findes/ikke/" + missing;
        }
        // On Linux /proc exists but takes no new files, even from root, so this reaches the write
        // failure and not the missing folder message.
        QTest::newRow("a system folder") << "ALARMERINGSPLAN"
                                         << "/proc/"
                                         << "Filen /proc/ALARMERINGSPLAN.RTM.TXT kan ikke skrives."
                                            "\n\nDer kan ikke skrives i mappen /proc. Vælg en "
                                            "anden mappe, eller bed den, der passer maskinen, om "
                                            "lov til at skrive i den.";
    }

    void textFileNeedsAWritableExportFolder()
    {
        QFETCH(QString, key);
        QFETCH(QString, folder);
        QFETCH(QString, said);
        setExport(folder, "TAB");
        // With an empty export folder a bare file name would land in the current directory.
        // Comparing the listing before and after shows that nothing was dropped there.
        const QStringList before = QDir::current().entryList(QDir::Files);
        print(key, PrintJob::Output::TextFile);
        QCOMPARE(m_module->responder().shown().size(), 1);
        QCOMPARE(m_module->responder().last().icon, QMessageBox::Critical);
        // Compares the beginning only, so further text may follow the expected reason.
        QVERIFY2(m_module->responder().last().text.startsWith(said),
                 qPrintable(m_module->responder().last().text));
        QCOMPARE(QDir::current().entryList(QDir::Files), before);
    }

    // The three rows take a different output each, so the missing template is met on the way to a
    // file, the screen and the printer. The key VÅBENLISTE belongs to a file spelled with a plain
    // A.
    void missingTemplateIsSaidAndNothingPrinted_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("output");
        QTest::newRow("telephone list export")
            << "TELEFONLISTE"
            << "TELEFONLISTE.RTM" << int(PrintJob::Output::TextFile);
        QTest::newRow("record cards") << "STAMKORT"
                                      << "STAMKORT.RTM" << int(PrintJob::Output::Screen);
        QTest::newRow("weapon list") << "VÅBENLISTE"
                                     << "VABENLISTE.RTM" << int(PrintJob::Output::Printer);
    }

    void missingTemplateIsSaidAndNothingPrinted()
    {
        QFETCH(QString, key);
        QFETCH(QString, file);
        QFETCH(int, output);
        const QString path = m_templates.filePath(file);
        // Hides the template by renaming it, so the very same file can be put back afterwards.
        QVERIFY(QFile::rename(path, path + ".gemt"));
        // An export left by an earlier test would make the check for no file fail.
        QFile::remove(exportFolder() + "TELEFONLISTE.TXT");
        bool previewed = false;
        ReportEngine::setPreviewResponder([&](ReportPreview&) { previewed = true; });
        // The record card print refreshes every member's unit first.
        fb::Statement(m_module->transaction(), "update STAMKORT set ENHED = 'X'").execute();
        print(key, PrintJob::Output(output));
        // Put back before the comparisons: a failed QCOMPARE returns from the function at once,
        // and the tests after this one would then lack the template.
        QVERIFY(QFile::rename(path + ".gemt", path));
        QCOMPARE(m_module->responder().shown().size(), 1);
        const Message message = m_module->responder().last();
        QCOMPARE(message.title, QStringLiteral("FEJL"));
        QCOMPARE(message.text, "Rapporten " + path + " findes ikke.");
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(message.buttons, QMessageBox::Ok);
        QVERIFY(!previewed);
        QVERIFY(!QFile::exists(exportFolder() + "TELEFONLISTE.TXT"));
        const int stale = fb::Statement(m_module->transaction(),
                                        "select count(*) from STAMKORT where ENHED = 'X'")
                              .executeScalar()
                              .toInt();
        // Compares two truth values. For STAMKORT no 'X' may remain, since the units are refreshed
        // even though the template is missing; for the other two keys some 'X' must remain, which
        // shows that their print left the members alone.
        QCOMPARE(stale == 0, key == QLatin1String("STAMKORT"));
    }

    void recordCardsPreviewOneMemberAPage()
    {
        int pages = 0;
        QString title;
        // Called while print() runs, so the locals are filled by the time it returns. If no
        // preview came, pages would stay 0 and fail against the member count.
        ReportEngine::setPreviewResponder([&](ReportPreview& preview) {
            pages = preview.pageCount();
            title = preview.windowTitle();
        });
        print("STAMKORT", PrintJob::Output::Screen);
        QCOMPARE(pages, fb::Statement(m_module->transaction(), "select count(*) from STAMKORT")
                            .executeScalar()
                            .toInt());
        QCOMPARE(title, QStringLiteral("Vis udskrift - Stamkort"));
        QVERIFY(m_module->responder().shown().isEmpty());
    }

    // From the criteria window: the window closes after the output, also after a failure, and
    // a list written to a file says where it went.
    void criteriaWindowClosesAfterTheOutput_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shownText");
        const QString saved = QStringLiteral("Data er gemt i filen\n\n");
        // Key, window caption and file name. The telephone list has no ".RTM" in its file name
        // because it is written by the table export.
        const QList<QStringList> lists = {
            {"ALARMERINGSPLAN", "Udskrift - Alarmeringsplan", "ALARMERINGSPLAN.RTM.TXT"},
            {"ENKADRERINGSPLAN", "Udskrift - Enkadreringsplan DeMARS/DeMAP",
             "ENKADRERINGSPLAN.RTM.TXT"},
            {"UDDANNELSESOVERSIGT", "Udskrift - Uddannelsesoversigt",
             "UDDANNELSESOVERSIGT.RTM.TXT"},
            {"STAMKORT", "Udskrift - Stamkort", "STAMKORT.RTM.TXT"},
            {"VÅBENOPBEVARINGSKONTROL", "Udskrift - Våbenopbevaringskontrol",
             "VABENOPBKONTROL.RTM.TXT"},
            {"VÅBENLISTE", "Udskrift - Våbenliste", "VABENLISTE.RTM.TXT"},
            {"UDRUSTNING", "Udskrift - Udlånt udrustning", "UDRUSTNING.RTM.TXT"},
            {"TELEFONLISTE", "Udskrift - Telefonliste", "TELEFONLISTE.TXT"}};
        // An empty folder here means that the one set by init() is kept.
        for (const QStringList& list : lists)
            QTest::newRow(qPrintable(list[0]))
                << list[0] << list[1] << "" << list[2] << saved + exportFolder() + list[2];
        // An empty file name marks the row that must fail; the test then checks the start of the
        // message and stops.
        QTest::newRow("missing export folder") << "TELEFONLISTE"
                                               << "Udskrift - Telefonliste"
                                               << "/findes/ikke/"
                                               << ""
                                               << "Eksportmappen /findes/ikke/findes ikke.";
    }

    void criteriaWindowClosesAfterTheOutput()
    {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, folder);
        QFETCH(QString, written);
        QFETCH(QString, shownText);
        if (!folder.isEmpty())
            setExport(folder, "TAB");
        QFile::remove(exportFolder() + written);
        TfmKRITERIER window;
        window.setProperty("ReportKey", key);
        window.setWindowTitle(caption);
        // The same redirection as in print(), needed because the window builds its own job.
        window.setOutput([&](const PrintJob& job) {
            PrintJob ours = job;
            ours.templateFolder = m_templates.path() + QLatin1Char('/');
            ReportOutput::print(ours);
        });
        window.show();
        // The button with id 2 selects the text file output.
        test::component<QButtonGroup>(window, "rgUDSKRIVNINGItems")->button(2)->click();
        // click() runs the connected slots before it returns, so the result and the message can be
        // checked straight away without an event loop.
        test::component<QPushButton>(window, "BitBtnUDSKRIV")->click();
        // Expected for the failing row too: the window is accepted whether or not the output
        // succeeded.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        QCOMPARE(m_module->responder().shown().size(), 1);
        if (written.isEmpty()) {
            QVERIFY2(m_module->responder().last().text.startsWith(shownText),
                     qPrintable(m_module->responder().last().text));
            return;
        }
        QVERIFY(QFile::exists(exportFolder() + written));
        // A success message carries the caption of the window, unlike the title "FEJL" used for a
        // missing template.
        QCOMPARE(m_module->responder().last().title, caption);
        QCOMPARE(m_module->responder().last().icon, QMessageBox::Information);
        QCOMPARE(m_module->responder().last().text, shownText);
    }

    // Without a printer the failure is said in Danish and the command ends.
    void printerFailureIsShown()
    {
        // The failure can only be provoked where no printer is set up, so elsewhere the test is
        // skipped and not failed.
        if (!PrinterSettings::printer().printerName().isEmpty())
            QSKIP("a printer is installed");
        print("UDRUSTNING", PrintJob::Output::Printer);
        QCOMPARE(m_module->responder().shown().size(), 1);
        QCOMPARE(m_module->responder().last().icon, QMessageBox::Critical);
        QVERIFY(m_module->responder().last().text.startsWith("Der er ingen printer"));
        // The work dataset must be closed after a failed print as well.
        QVERIFY(!m_module->module().taUDSK_UDRUSTNING->isOpen());
    }

    void unreadableTemplateNamesFileAndLine()
    {
        const QString path = m_templates.filePath("UDRUSTNING.RTM");
        QFile file(path);
        // Appending keeps the template intact up to the last line, so the parser gets through the
        // real content before it meets the unknown word.
        QVERIFY(file.open(QIODevice::Append));
        file.write("\nbånd detail\n");
        file.close();
        print("UDRUSTNING", PrintJob::Output::Screen);
        // QFile::copy does not overwrite, so the damaged file has to go first. The good one is
        // back before any check on the message can end the test.
        QFile::remove(path);
        QFile::copy(QDir(test::templateFolder()).filePath("UDRUSTNING.RTM"), path);
        const Message message = m_module->responder().last();
        QCOMPARE(message.icon, QMessageBox::Critical);
        QVERIFY2(message.text.contains("UDRUSTNING.RTM"), qPrintable(message.text));
        // The line number is left open because it depends on the length of the template.
        QVERIFY2(message.text.contains(QRegularExpression("Linje \\d+: ukendt ord")),
                 qPrintable(message.text));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for Q_OBJECT
// to link.
MANDROL_TEST(ReportOutputTest)
#include "ReportOutputTest.moc"
