/*
 * Runs the report engine from template text to finished output against a test database: parsing,
 * layout, PDF printing, text export and the preview window. Most tests take the same path:
 * engine() writes a template with a chosen group and row height and loads it, telephoneList()
 * refills the work table and wraps a sorted query as report data, and the result is laid out,
 * printed or shown. PDFs are read back with outside helpers, so page counts and text are checked
 * in the real file. The tests share one database module and one temporary directory, and those
 * that save from the preview also set a static file chooser which they must clear again.
 */
#include "ReportTestData.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/fb/Statement.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportSources.h"
#include "reports/engine/TemplateParser.h"
#include "reports/export/ReportTextFile.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace mandrol;

namespace
{

// A telephone list: heading with the company number, one line per member, page n of m.
const QString kTemplate = QStringLiteral(R"(# test list
report title="Prøveliste" pipeline=DBPipelineUDSKRIFT font=Arial size=9
band pageheader height=14
text x=0 y=0 w=100 h=7 size=14 bold text="PRØVELISTE"
field x=0 y=7 w=60 h=5 pipeline=DBPipelineSTAMOPL field=KOMPAGNINR
line x=0 y=13 w=180 h=0
band groupheader height=6 group=%1 newpage=%2
field x=0 y=0 w=80 h=6 bold field=%1
band detail height=%3
field x=0 y=0 w=50 h=5 field=EFTERNAVN
field x=52 y=0 w=50 h=5 field=FORNAVNE
field x=104 y=0 w=30 h=5 field=TELEFON
band groupfooter height=6
text x=0 y=0 w=80 h=6 text="Antal {group}: {count}"
band pagefooter height=6
text x=0 y=1 w=60 h=5 size=6 text="{date} {time}"
text x=120 y=1 w=60 h=5 size=6 align=right text="Side {page} af {pages}"
)");

// Opening for writing truncates, so a later test can reuse a file name. The QFile closes when the
// function returns, which means the text is on disk before the caller sees the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}

} // namespace

// The members are shared by the test functions below. Each test builds its own engine and data, so
// none depends on an engine left behind by another.
class ReportEngineTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Holds templates and output files; the directory is removed along with the test object.
    QTemporaryDir m_dir;

    // Refills the work table and then queries it, so the rows reflect the database at the time of
    // the call. A test that groups passes its group column as the order, which keeps the rows of
    // one group together; names decide the order within it. The order goes into the SQL as text
    // and must be a column name.
    ReportData telephoneList(const QString& order = QStringLiteral("EFTERNAVN"))
    {
        test::fillWorkTable(m_module->transaction(), QStringLiteral("UDSK_TELEFONLISTE"));
        return ReportSources::workTableReport(
            m_module->transaction(),
            ReportSources::fromQuery(m_module->transaction(), QStringLiteral("q"),
                                     QStringLiteral("select * from UDSK_TELEFONLISTE where "
                                                    "TELEFONLISTEID > 0 order by ") +
                                         order + QStringLiteral(", EFTERNAVN, FORNAVNE")));
    }

    // Builds an engine from kTemplate. The file name has to be set before loadFromFile() can read
    // it. Each call overwrites the same PRØVE.RTM.
    ReportEngine engine(const QString& group, bool newPage, double detailHeight)
    {
        ReportEngine e;
        // The first arg() replaces %1 and %2 in one go, including both places where %1 stands, and
        // leaves %3 for the second. A height of 40.0 is written as "40".
        e.setTemplateFileName(
            writeFile(m_dir, QStringLiteral("PRØVE.RTM"),
                      kTemplate.arg(group, newPage ? "yes" : "no").arg(detailHeight)));
        e.loadFromFile();
        return e;
    }

    // Counts the member table and not the work table, so it gives an independent figure for how
    // many rows an export should have.
    int memberCount()
    {
        return fb::Statement(m_module->transaction(), "select count(*) from STAMKORT")
            .executeScalar()
            .toInt();
    }

private slots:
    void initTestCase()
    {
        m_module = std::make_unique<test::TestDataModule>(true);
        // The PDF checks rely on outside tools. A failure in initTestCase() makes Qt Test skip the
        // test functions, so a missing tool shows up once, here.
        QVERIFY(test::havePdfTools());
    }
    void cleanupTestCase() { m_module.reset(); }

    void textFileHasOneLinePerRow()
    {
        // Just the template of this engine is used; the text file is written without a layout, so
        // the height of 5 has no effect on the result.
        ReportEngine e = engine(QStringLiteral("ENHED"), false, 5);
        const QString path = m_dir.filePath(QStringLiteral("PRØVE.RTM.TXT"));
        ReportTextFile(e.reportTemplate(), telephoneList(), QStringLiteral("PRØVE.RTM"))
            .write(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Skipping empty parts keeps the line break at the end of the file from counting as one
        // more line.
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // A heading line, then each line with the group it belongs to.
        QCOMPARE(lines.size(), memberCount() + 1);
        // The group column comes first, then the detail fields in template order. Fixed texts and
        // the company number from the page header do not appear.
        QCOMPARE(lines.first(), QStringLiteral("ENHED\tEFTERNAVN\tFORNAVNE\tTELEFON"));
        // Fetches one expected row straight from the work table, to compare values and not just
        // the number of columns. The data is sorted by name here, so the row may stand anywhere in
        // the file.
        const QVariantList first =
            fb::Statement(m_module->transaction(),
                          "select first 1 ENHED, EFTERNAVN, FORNAVNE, TELEFON from "
                          "UDSK_TELEFONLISTE where ENHED = "
                          "(select min(ENHED) from UDSK_TELEFONLISTE) order by EFTERNAVN, FORNAVNE")
                .executeRow();
        for (const QString& line : lines)
            QCOMPARE(line.split(QLatin1Char('\t')).size(), 4);
        QVERIFY(lines.contains(first[0].toString() + "\t" + first[1].toString() + "\t" +
                               first[2].toString() + "\t" + first[3].toString()));
    }

    void pageNofMOverTwoPasses_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("newPage");
        QTest::addColumn<double>("detailHeight");
        // A positive number would be an exact page count. 0 asks for at least five pages, and -1
        // is replaced by the number of distinct ENHED values when the test runs.
        QTest::addColumn<int>("pages");
        // 30 members of 40 mm each with 258 mm of body per page: six a page.
        QTest::newRow("tall rows flow over pages") << "POSTNR" << false << 40.0 << 0;
        // Rows of 4 mm are low enough for a group to fit on its page, so the page count equals the
        // group count.
        QTest::newRow("one group per page") << "ENHED" << true << 4.0 << -1;
    }

    void pageNofMOverTwoPasses()
    {
        QFETCH(QString, group);
        QFETCH(bool, newPage);
        QFETCH(double, detailHeight);
        QFETCH(int, pages);
        if (pages == -1)
            pages = fb::Statement(m_module->transaction(),
                                  "select count(distinct ENHED) from UDSK_TELEFONLISTE")
                        .executeScalar()
                        .toInt();
        ReportEngine e = engine(group, newPage, detailHeight);
        const QString pdf = m_dir.filePath(QStringLiteral("side.pdf"));
        e.setDevice(ReportEngine::Device::Pdf);
        e.setFileName(pdf);
        const ReportData data = telephoneList(group);
        // The page count from the layout is the yardstick for the printed file, since both come
        // from the same engine and data.
        const int laidOut = int(e.layout(data).pages.size());
        // 30 members at six a page fill five pages. Each group also takes 12 mm for its header and
        // footer, which can push the total higher, hence the lower bound.
        if (pages == 0)
            QVERIFY(laidOut >= 5);
        else
            QCOMPARE(laidOut, pages);
        e.print(data);
        QCOMPARE(test::pdfPageCount(pdf), laidOut);
        const QString text = test::pdfText(pdf);
        // With five pages this looks for "Side 1 af 5" up to "Side 5 af 5". The total must
        // therefore already be right on the first page, before the later ones are drawn.
        for (int page = 1; page <= laidOut; ++page)
            QVERIFY2(text.contains(QStringLiteral("Side %1 af %2").arg(page).arg(laidOut)),
                     qPrintable(text));
        // Once per page, from the page header. The report title is spelled "Prøveliste" and does
        // not match, as the count is case sensitive.
        QCOMPARE(text.count(QStringLiteral("PRØVELISTE")), laidOut);
        // This number is not in the template, so it can only have come from data, through the
        // field that names a pipeline of its own.
        QVERIFY(text.contains(QStringLiteral("VRK6215")));
        QVERIFY(text.contains(QStringLiteral("Antal ")));
    }

    // Each row pairs a faulty template with a fragment of the message expected for it. Lines count
    // from 1 and blank lines count too: in "unknown word" the bad line is the third because an
    // empty one precedes it.
    void badTemplateNamesFileAndLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no report line") << "band detail height=5"
                                        << "Linje 1: linjen \"report\"";
        QTest::newRow("unknown word") << "report\n\nbånd detail"
                                      << "Linje 3: ukendt ord";
        QTest::newRow("open quote") << "report title=\"abc"
                                    << "Linje 1: et citationstegn";
        QTest::newRow("element before band") << "report\ntext x=1"
                                             << "Linje 2:";
        QTest::newRow("bad number") << "report\nband detail height=fem"
                                    << "Linje 2: \"height\"";
        QTest::newRow("unknown attribute") << "report\nband detail height=5\ntext farve=rød"
                                           << "Linje 3: ukendt egenskab";
        QTest::newRow("unknown placeholder")
            << "report\nband detail height=5\ntext text=\"{sider}\""
            << "Linje 3: ukendt felt {sider}";
        QTest::newRow("field without column") << "report\nband detail height=5\nfield x=0"
                                              << "Linje 3: \"field\" mangler";
    }

    void badTemplateNamesFileAndLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString path = writeFile(m_dir, QStringLiteral("FEJL.RTM"), text);
        try {
            TemplateParser::parseFile(path);
            // Reached when the parser accepts the text. QFAIL records the failure and returns; it
            // does not end up in the catch below.
            QFAIL("parsed");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("FEJL.RTM")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
    }

    // The template parses well, since the parser cannot know the columns. The error appears in
    // layout(), when the field meets the data, and must still name the template and its line.
    void unknownColumnNamesTemplateLine()
    {
        ReportEngine e;
        e.setTemplate(TemplateParser::parse(QStringLiteral("report\nband detail height=5\n\n"
                                                           "field x=0 field=SKONUMMER"),
                                            QStringLiteral("SKO.RTM")),
                      QStringLiteral("SKO.RTM"));
        try {
            e.layout(telephoneList());
            QFAIL("laid out");
        } catch (const ReportError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("SKO.RTM")),
                     qPrintable(error.message()));
            QVERIFY(
                error.message().contains(QStringLiteral("Linje 4: datakilden DBPipelineUDSKRIFT "
                                                        "har intet felt SKONUMMER")));
        }
    }

    void previewNavigatesAndSaves_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("font 1.5 times") << 1.5;
    }

    void previewNavigatesAndSaves()
    {
        QFETCH(double, fontScale);
        // The application font is global, so it is saved here and put back at the end for the
        // tests that follow.
        const QFont original = QApplication::font();
        QFont font = original;
        font.setPointSizeF(original.pointSizeF() * fontScale);
        // Must come before the preview is built, so that its widgets are created with the scaled
        // font.
        QApplication::setFont(font);
        ReportEngine e = engine(QStringLiteral("POSTNR"), false, 40);
        ReportPreview preview(e.layout(telephoneList(QStringLiteral("POSTNR"))), "Prøveliste");
        preview.resize(1100, 800);
        preview.show();
        QVERIFY(preview.pageCount() >= 5);
        // The page label is found without a name, as a direct child of the preview; labels nested
        // deeper are not considered.
        auto* pageLabel = preview.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(pageLabel);
        QCOMPARE(pageLabel->text(), QStringLiteral("Side 1 af %1").arg(preview.pageCount()));
        QList<QToolButton*> buttons = preview.findChildren<QToolButton*>();
        QStringList texts;
        for (QToolButton* b : buttons)
            texts << b->text();
        // Fixes the order as well as the texts, because the checks below address the buttons by
        // index: 2 is first page, 3 previous, 4 next and 5 last.
        QCOMPARE(texts,
                 (QStringList{"&Udskriv...", "&Gem som PDF...", "|<", "<", ">", ">|", "&Luk"}));
        // On the first page there is nothing to go back to. The same is checked for the next
        // button once the last page is shown.
        QVERIFY(!buttons[2]->isEnabled());
        buttons[5]->click();
        QCOMPARE(preview.currentPage(), preview.pageCount() - 1);
        QVERIFY(!buttons[4]->isEnabled());
        buttons[3]->click();
        QCOMPARE(preview.currentPage(), preview.pageCount() - 2);
        preview.setZoom(100);
        preview.setZoom(0);
        // Pictures are saved just when this variable names a directory, one file per font scale,
        // such as preview-1.5.png.
        const QString shots = qEnvironmentVariable("MANDROL_SCREENSHOTS");
        if (!shots.isEmpty())
            preview.grab().save(QStringLiteral("%1/preview-%2.png").arg(shots).arg(fontScale));

        const QString pdf = m_dir.filePath(QStringLiteral("gemt.pdf"));
        // Stands in for the file dialog, which would otherwise wait for a user. The chooser is
        // static and captures a local by reference, so it is cleared right after the save.
        ReportPreview::setSaveFileChooser([&](QWidget*) { return pdf; });
        preview.saveAsPdf();
        ReportPreview::setSaveFileChooser({});
        QCOMPARE(test::pdfPageCount(pdf), preview.pageCount());
        QApplication::setFont(original);
    }

    // Page Down and Page Up turn one page, Ctrl+End and Ctrl+Home go to the last and the first,
    // wherever the focus stands; after "Gem som PDF" the keyboard still reaches the preview,
    // also when the window manager left another window active.
    void keyboardTurnsPagesAlsoAfterSaving()
    {
        ReportEngine e = engine(QStringLiteral("POSTNR"), false, 40);
        ReportPreview preview(e.layout(telephoneList(QStringLiteral("POSTNR"))), "Prøveliste");
        preview.show();
        preview.activateWindow();
        // Key presses go to the focus widget, and there is none until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        const int last = preview.pageCount() - 1;
        // Sends the key to whichever widget has the focus and not to the preview itself, so the
        // test notices when a child swallows it. A QVERIFY in here leaves just the lambda.
        auto press = [](QKeyCombination key) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        };
        press(Qt::Key_PageDown);
        press(Qt::Key_PageDown);
        QCOMPARE(preview.currentPage(), 2);
        press(Qt::Key_PageUp);
        QCOMPARE(preview.currentPage(), 1);
        press(Qt::CTRL | Qt::Key_End);
        QCOMPARE(preview.currentPage(), last);
        // Turning past the last page has to stay there, neither wrapping round nor running out of
        // range.
        press(Qt::Key_PageDown);
        QCOMPARE(preview.currentPage(), last);
        press(Qt::CTRL | Qt::Key_Home);
        QCOMPARE(preview.currentPage(), 0);

        QWidget elsewhere;
        const QString pdf = m_dir.filePath(QStringLiteral("tastatur.pdf"));
        // Imitates a dialog that leaves another window active: the extra window takes the
        // activation during the choice and is hidden before the path is returned.
        ReportPreview::setSaveFileChooser([&](QWidget*) {
            elsewhere.show();
            elsewhere.activateWindow();
            // QVERIFY contains a plain return, which a function returning a QString cannot have.
            // The inner lambda returns nothing and so makes room for it.
            [&] { QVERIFY(QTest::qWaitForWindowActive(&elsewhere)); }();
            elsewhere.hide();
            return pdf;
        });
        preview.saveAsPdf();
        ReportPreview::setSaveFileChooser({});
        QCOMPARE(test::pdfPageCount(pdf), preview.pageCount());
        // Activation arrives through window system events, so the comparison is retried for a
        // while instead of being made once.
        QTRY_COMPARE(QApplication::activeWindow(), &preview);
        press(Qt::Key_PageDown);
        QCOMPARE(preview.currentPage(), 1);
    }

    // A long save shows that it works: the hourglass and a progress window over the preview.
    void savingAsPdfShowsItsWork()
    {
        ReportEngine e = engine(QStringLiteral("POSTNR"), false, 40);
        ReportPreview preview(e.layout(telephoneList(QStringLiteral("POSTNR"))), "Prøveliste");
        preview.show();
        const QString pdf = m_dir.filePath(QStringLiteral("arbejder.pdf"));
        ReportPreview::setSaveFileChooser([&](QWidget*) { return pdf; });
        bool busy = false;
        QString progressText;
        // Queued before the save starts, the timer fires when saveAsPdf() lets events through. It
        // therefore looks at the cursor and the progress window while the work is going on;
        // without such processing busy would stay false.
        QTimer::singleShot(0, &preview, [&] {
            busy = QApplication::overrideCursor() &&
                   QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            for (QProgressDialog* progress : preview.findChildren<QProgressDialog*>())
                if (progress->isVisible())
                    progressText = progress->labelText();
        });
        preview.saveAsPdf();
        ReportPreview::setSaveFileChooser({});
        QVERIFY(busy);
        QCOMPARE(progressText, QStringLiteral("Gemmer rapporten som PDF..."));
        // The hourglass must be gone again once the save returns, or it would remain over the
        // whole application.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(test::pdfPageCount(pdf), preview.pageCount());
    }

    void fileErrorsCarryTheirOwnText_data()
    {
        QTest::addColumn<bool>("textFile");
        QTest::newRow("text file") << true;
        QTest::newRow("pdf") << false;
    }

    void fileErrorsCarryTheirOwnText()
    {
        QFETCH(bool, textFile);
        ReportEngine e = engine(QStringLiteral("ENHED"), false, 5);
        // The directory does not exist, so opening the file for writing fails for both kinds of
        // output.
        const QString path = m_dir.filePath(QStringLiteral("findes-ikke/PRØVE.TXT"));
        e.setDevice(ReportEngine::Device::Pdf);
        e.setFileName(path);
        try {
            if (textFile)
                ReportTextFile(e.reportTemplate(), telephoneList(), QStringLiteral("PRØVE.RTM"))
                    .write(path);
            else
                e.print(telephoneList());
            QFAIL("written");
        } catch (const ReportError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Filen ") + path +
                                                QStringLiteral(" kan ikke skrives.")),
                     qPrintable(error.message()));
            // The fixed words around the path come to 24 characters. Requiring more than 30 means
            // that at least seven more follow, so the message must carry a reason after the first
            // sentence.
            QVERIFY(error.message().size() > QString(path).size() + 30);
        }
    }
};

// The class is declared in a source file, so the moc output is included below to give its Q_OBJECT
// members their definitions.
MANDROL_TEST(ReportEngineTest)
#include "ReportEngineTest.moc"
