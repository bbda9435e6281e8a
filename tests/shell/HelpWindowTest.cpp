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
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <stdexcept>

using namespace mandrol;

namespace
{

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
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
        writeFile(m_guide.filePath("stamkort.html"),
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
        delete UserGuide::window();
        m_handed.clear();
        m_browserStarts = true;
    }

    void cleanupTestCase()
    {
        UserGuide::setIndexFinder({});
        UserGuide::setOpener({});
        UserGuide::setBrowserCheck({});
    }

    void linksBackForwardAndContents()
    {
        TfmHJAELP& help = openHelp(false);
        QCOMPARE(help.tbSIDE->source(), page("index.html"));
        QVERIFY(!help.BitBtnTILBAGE->isEnabled());
        QVERIFY(!help.BitBtnFREM->isEnabled());

        // The link by keyboard, as in a browser: Tab to it, Enter.
        QTest::keyClick(help.tbSIDE, Qt::Key_Tab);
        QTest::keyClick(help.tbSIDE, Qt::Key_Return);
        QCOMPARE(help.tbSIDE->source(), page("stamkort.html"));
        QCOMPARE(help.windowTitle(), QStringLiteral("Stamkort"));
        QVERIFY(help.BitBtnTILBAGE->isEnabled());

        QTest::mouseClick(help.BitBtnTILBAGE, Qt::LeftButton);
        QCOMPARE(help.tbSIDE->source(), page("index.html"));
        QCOMPARE(help.windowTitle(), QStringLiteral("Brugervejledning til Mandrol"));
        QVERIFY(help.BitBtnFREM->isEnabled());
        QTest::mouseClick(help.BitBtnFREM, Qt::LeftButton);
        QCOMPARE(help.tbSIDE->source(), page("stamkort.html"));
        QTest::mouseClick(help.BitBtnINDHOLD, Qt::LeftButton);
        QCOMPARE(help.tbSIDE->source(), page("index.html"));
        QTest::mouseClick(help.BitBtnTILBAGE, Qt::LeftButton);
        QCOMPARE(help.tbSIDE->source(), page("stamkort.html"));

        QTest::keyClick(&help, Qt::Key_Escape);
        QTRY_VERIFY(!UserGuide::window());
    }

    // A window picture wider than the page is shown at the page's width.
    void widePicturesFitThePage()
    {
        TfmHJAELP& help = openHelp(false);
        const QImage shown = help.tbSIDE->document()
                                 ->resource(QTextDocument::ImageResource,
                                            QUrl(QStringLiteral("billeder/bred.png")))
                                 .value<QImage>();
        QVERIFY(!shown.isNull());
        QVERIFY2(shown.width() < help.width(), qPrintable(QString::number(shown.width())));
        QVERIFY(shown.width() > help.width() / 2);
    }

    void openInBrowserWhereOneExists_data()
    {
        QTest::addColumn<bool>("browserExists");
        QTest::addColumn<bool>("browserStarts");
        QTest::addColumn<QString>("message");
        QTest::newRow("no browser") << false << false << "";
        QTest::newRow("browser") << true << true << "";
        QTest::newRow("browser that does not start")
            << true << false
            << "Siden kunne ikke åbnes, fordi der ikke kunne startes en browser.\n\n"
               "Brugervejledningen kan læses her i MandROL, eller åbn denne fil i en browser:\n"
               + QDir::toNativeSeparators(m_guide.filePath("stamkort.html"));
    }

    void openInBrowserWhereOneExists()
    {
        QFETCH(bool, browserExists);
        QFETCH(bool, browserStarts);
        QFETCH(QString, message);
        m_browserStarts = browserStarts;
        test::ScriptedResponder responder;
        TfmHJAELP& help = openHelp(browserExists);
        QCOMPARE(help.BitBtnBROWSER->isVisible(), browserExists);
        help.tbSIDE->setSource(page("stamkort.html"));
        if (browserExists)
            QTest::mouseClick(help.BitBtnBROWSER, Qt::LeftButton);
        QCOMPARE(m_handed, browserExists ? QList<QUrl>{page("stamkort.html")} : QList<QUrl>{});
        QCOMPARE(responder.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(responder.last().text, message);
        QVERIFY(help.isVisible());
    }
};

MANDROL_TEST(HelpWindowTest)
#include "HelpWindowTest.moc"
