/*
 * Drives the help window through its own buttons and keys, against a guide of two pages and one
 * wide picture written to a temporary folder. initTestCase builds the guide and points UserGuide's
 * finder and opener at this object, so an address meant for a browser is recorded in m_handed and
 * no browser starts. The tests open the window through openHelp and read the outcome from the
 * page's source, the title and the buttons. cleanup deletes the window and resets the recorded
 * state after each test and each data row.
 */
#include "common/Components.h"
#include "common/ScriptedResponder.h"
#include "common/TestRunner.h"

#include "shell/GuideBrowser.h"
#include "shell/TfmHJAELP.h"
#include "shell/UserGuide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <stdexcept>

using namespace mandrol;

namespace
{

// A failed QVERIFY returns from this function only, so the caller runs on although the test is
// already marked as failed.
void writeFile(const QString& path, const QByteArray& contents)
{
    // QFile makes no folders on opening, so the folder has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// The width the page's one picture is laid out at: its own width, or the one the page sets.
int shownPictureWidth(const QTextBrowser& page)
{
    // Walks the text fragment by fragment and stops at the first image, so a second picture on the
    // page would not be measured.
    for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextImageFormat picture = part.fragment().charFormat().toImageFormat();
            if (!picture.isValid())
                continue;
            // The format's width is 0 when the page sets none. The picture then shows at its own
            // pixel width, which the document's image resource gives: 3000 for bred.png.
            if (picture.width() > 0)
                return qRound(picture.width());
            return page.document()
                ->resource(QTextDocument::ImageResource, QUrl(picture.name()))
                .value<QImage>()
                .width();
        }
    // With no picture at all, -1 fails the lower bound in widePicturesFitThePage, where 0 would be
    // the least a viewport could allow.
    return -1;
}

} // namespace

// The guide in the program's own help window: pages, pictures, back, forward and the
// contents, and "Åbn i browser" only where the computer has a browser.
class HelpWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_guide;
    QList<QUrl> m_handed;
    bool m_browserStarts = true;

    QUrl page(const QString& name) const { return QUrl::fromLocalFile(m_guide.filePath(name)); }

    // Throws where other code would use QVERIFY, because that macro leaves by a plain return and
    // this function must return a reference.
    TfmHJAELP& openHelp(bool browserExists)
    {
        UserGuide::setBrowserCheck([browserExists] { return browserExists; });
        UserGuide::open(nullptr);
        TfmHJAELP* help = UserGuide::window();
        if (!help)
            throw std::runtime_error("no help window");
        // The access keys act in the active window.
        help->activateWindow();
        if (!QTest::qWaitForWindowActive(help))
            throw std::runtime_error("the help window is not active");
        return *help;
    }

private slots:
    void initTestCase()
    {
        writeFile(m_guide.filePath("index.html"),
                  "<html><head><title>Brugervejledning til Mandrol</title></head><body>"
                  "<p><a href=\"stamkort.html\">Stamkort</a></p>"
                  "<img src=\"billeder/bred.png\" alt=\"Et bredt vindue\"></body></html>");
        writeFile(
            m_guide.filePath("stamkort.html"),
            "<html><head><title>Stamkort</title></head><body><h1>Stamkort</h1></body></html>");
        QVERIFY(QDir(m_guide.path()).mkpath(QStringLiteral("billeder")));
        QImage wide(3000, 200, QImage::Format_RGB32);
        wide.fill(Qt::darkBlue);
        QVERIFY(wide.save(m_guide.filePath("billeder/bred.png")));
        UserGuide::setIndexFinder([this] { return m_guide.filePath("index.html"); });
        UserGuide::setOpener([this](const QUrl& shown) {
            m_handed.append(shown);
            return m_browserStarts;
        });
    }

    void cleanup()
    {
        // After linksBackForwardAndContents the window is already gone and window() is null, which
        // delete accepts.
        delete UserGuide::window();
        m_handed.clear();
        m_browserStarts = true;
    }

    void cleanupTestCase()
    {
        // The finder and the opener hold a pointer to this object, so they must not stay in
        // UserGuide after the tests.
        UserGuide::setIndexFinder({});
        UserGuide::setOpener({});
        UserGuide::setBrowserCheck({});
    }

    void linksBackForwardAndContents()
    {
        TfmHJAELP& help = openHelp(false);
        // A newly opened window starts on the index with nothing behind or ahead of it, so both
        // history buttons are off.
        QCOMPARE(test::component<GuideBrowser>(help, "tbSIDE")->source(), page("index.html"));
        QVERIFY(!test::component<QPushButton>(help, "BitBtnTILBAGE")->isEnabled());
        QVERIFY(!test::component<QPushButton>(help, "BitBtnFREM")->isEnabled());

        // The link by keyboard, as in a browser: Tab to it, Enter.
        QTest::keyClick(test::component<GuideBrowser>(help, "tbSIDE"), Qt::Key_Tab);
        QTest::keyClick(test::component<GuideBrowser>(help, "tbSIDE"), Qt::Key_Return);
        QCOMPARE(test::component<GuideBrowser>(help, "tbSIDE")->source(), page("stamkort.html"));
        QCOMPARE(help.windowTitle(), QStringLiteral("Stamkort"));
        QVERIFY(test::component<QPushButton>(help, "BitBtnTILBAGE")->isEnabled());

        QTest::mouseClick(test::component<QPushButton>(help, "BitBtnTILBAGE"), Qt::LeftButton);
        QCOMPARE(test::component<GuideBrowser>(help, "tbSIDE")->source(), page("index.html"));
        QCOMPARE(help.windowTitle(), QStringLiteral("Brugervejledning til Mandrol"));
        QVERIFY(test::component<QPushButton>(help, "BitBtnFREM")->isEnabled());
        QTest::mouseClick(test::component<QPushButton>(help, "BitBtnFREM"), Qt::LeftButton);
        QCOMPARE(test::component<GuideBrowser>(help, "tbSIDE")->source(), page("stamkort.html"));
        // Contents counts as a new step, not as a jump back to the start. The history becomes
        // index, stamkort, index, so the next Back leads to stamkort.html.
        QTest::mouseClick(test::component<QPushButton>(help, "BitBtnINDHOLD"), Qt::LeftButton);
        QCOMPARE(test::component<GuideBrowser>(help, "tbSIDE")->source(), page("index.html"));
        QTest::mouseClick(test::component<QPushButton>(help, "BitBtnTILBAGE"), Qt::LeftButton);
        QCOMPARE(test::component<GuideBrowser>(help, "tbSIDE")->source(), page("stamkort.html"));

        QTest::keyClick(&help, Qt::Key_Escape);
        // Closing may finish only when the event loop runs, so the check is repeated until the
        // window is gone.
        QTRY_VERIFY(!UserGuide::window());
    }

    // A window picture wider than the page is shown at the page's width, also after the
    // window is made narrower or wider; the page never scrolls sideways.
    void widePicturesFitThePage()
    {
        TfmHJAELP& help = openHelp(false);
        // Each factor applies to the width left by the round before: 1000 would go to 1000, then
        // 600, then 780. The last round therefore widens a narrowed window.
        for (const double factor : {1.0, 0.6, 1.3}) {
            help.resize(int(help.width() * factor), help.height());
            // Lets the resize and the new page layout take place before anything is measured.
            QCoreApplication::processEvents();
            const int shown = shownPictureWidth(*test::component<GuideBrowser>(help, "tbSIDE"));
            QVERIFY2(shown <= test::component<GuideBrowser>(help, "tbSIDE")->viewport()->width(),
                     qPrintable(QString::number(shown)));
            // The lower bound catches a picture shrunk too far or left small after widening. In a
            // viewport of 800 the accepted widths are 601 to 800.
            QVERIFY2(shown >
                         test::component<GuideBrowser>(help, "tbSIDE")->viewport()->width() * 3 / 4,
                     qPrintable(QString::number(shown)));
            QCOMPARE(
                test::component<GuideBrowser>(help, "tbSIDE")->horizontalScrollBar()->maximum(), 0);
        }
    }

    void openInBrowserWhereOneExists_data()
    {
        QTest::addColumn<bool>("browserExists");
        QTest::addColumn<bool>("browserStarts");
        QTest::addColumn<QString>("message");
        QTest::newRow("no browser") << false << false << "";
        QTest::newRow("browser") << true << true << "";
        // The expected text names the page being shown, not the index, with the path written in
        // the system's own separators.
        QTest::newRow("browser that does not start")
            << true << false
            << "Siden kunne ikke åbnes, fordi der ikke kunne startes en browser.\n\n"
               "Brugervejledningen kan læses her i MandROL, eller åbn denne fil i en browser:\n" +
                   QDir::toNativeSeparators(m_guide.filePath("stamkort.html"));
    }

    void openInBrowserWhereOneExists()
    {
        QFETCH(bool, browserExists);
        QFETCH(bool, browserStarts);
        QFETCH(QString, message);
        m_browserStarts = browserStarts;
        // Created before the window opens, so that it is in place when the message about the
        // browser comes.
        test::ScriptedResponder responder;
        TfmHJAELP& help = openHelp(browserExists);
        QCOMPARE(test::component<QPushButton>(help, "BitBtnBROWSER")->isVisible(), browserExists);
        // Leaves the index, so the address handed over shows whether the button follows the
        // current page.
        test::component<GuideBrowser>(help, "tbSIDE")->setSource(page("stamkort.html"));
        if (browserExists)
            QTest::mouseClick(test::component<QPushButton>(help, "BitBtnBROWSER"), Qt::LeftButton);
        // The opener records the address before it reports failure, so the row with a browser that
        // does not start also expects one entry.
        QCOMPARE(m_handed, browserExists ? QList<QUrl>{page("stamkort.html")} : QList<QUrl>{});
        QCOMPARE(responder.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(responder.last().text, message);
        QVERIFY(help.isVisible());
    }
};

MANDROL_TEST(HelpWindowTest)
#include "HelpWindowTest.moc"
