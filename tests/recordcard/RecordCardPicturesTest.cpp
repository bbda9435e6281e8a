/*
 * Clicks through the record card and the map window and checks where a picture ends up: in the
 * card's pending row, in the module's transaction or in committed data. Most tests call
 * openOnAnders() to put the card on one member, chooseFile() to prepare the picture dialog's
 * answer, and then press the real buttons. stored() reads through the transaction the card works
 * in, and committedMap() asks the database for the committed value, so the two together show when
 * a change becomes permanent. The map window is one shared instance, so tests that show it also
 * see that it ends up hidden.
 */
#include "PhotoCardSession.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/TestRunner.h"

#include "data/ConfigFile.h"
#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "recordcard/CardLinks.h"
#include "recordcard/IdPhotoBox.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/TfmADRKORT.h"
#include "shell/Session.h"
#include "ui/DbImage.h"
#include "ui/FileDialogService.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace mandrol;

namespace
{

int photoTab()
{
    return test::tabOf("DUELIG");
}

int detailsTab()
{
    return test::tabOf("STAMKORT");
}

// Encodes a one-colour image in memory, so the tests need no picture files on disk. The default
// size of 40 by 30 is what photoWithinTheSizeLimit() expects to see on the card.
QByteArray picture(const char* format, QSize size = {40, 30})
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; filling it gives the encoder defined content.
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A bitmap behind the 8-byte header: 1, 256 and the length of the rest, little-endian.
QByteArray bitmapWithHeader()
{
    const QByteArray bitmap = picture("BMP");
    QByteArray header(8, '\0');
    qToLittleEndian<quint16>(1, header.data());
    // Low byte first, 256 becomes 00 01, so the header starts 01 00 00 01.
    qToLittleEndian<quint16>(256, header.data() + 2);
    qToLittleEndian<quint32>(quint32(bitmap.size()), header.data() + 4);
    return header + bitmap;
}

} // namespace

// Receives the addresses the card asks the system to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // setUrlHandler() finds this slot by the string "open", so a rename breaks the e-mail test
    // without a compile error.
    void open(const QUrl& url) { urls.append(url); }
};

class RecordCardPicturesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::PhotoCardSession> m_session;
    // Turns null when the card is destroyed, so no dangling pointer is left over from an earlier
    // test.
    QPointer<TfmSTAMKORT> m_card;
    // Lasts as long as the test object, not one test, so a later test may overwrite a file of the
    // same name.
    QTemporaryDir m_files;

    Dataset& members() { return m_card->tables().members(); }
    fb::Transaction& transaction() { return m_session->module.transaction(); }
    QString lastMessage() { return m_session->module.responder().last().text; }
    // Reads Anders's row in the module's own transaction, which also sees changes not yet
    // committed. The column name is pasted into the SQL because a parameter can only stand for a
    // value; pass fixed column names.
    QVariant stored(const char* column)
    {
        return fb::Statement(transaction(),
                             QString("SELECT %1 FROM STAMKORT WHERE PERSONID = ?").arg(column))
            .executeScalar({m_session->company.anders()});
    }

    QVariant committedMap()
    {
        return m_session->module.database().committedScalar(
            "SELECT ADRBILLEDE FROM STAMKORT WHERE PERSONID = ?", {m_session->company.anders()});
    }

    // Opening for writing empties an existing file, and the QFile destructor closes it on return,
    // so the bytes are on disk before the dialog hands out the path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // The picture dialog answers with `path`.
    void chooseFile(const QString& path)
    {
        // The path is captured by copy because the lambda runs later, at the click. It stays
        // installed for further clicks, and a dialog with another title gets an empty path.
        FileDialogService::setResponder([path](const FileDialogRequest& request) {
            return request.title == "Indlæs JPG billede" ? path : QString();
        });
    }

    // A label of the details tab.
    QLabel* label(const QString& text)
    {
        for (QLabel* candidate : test::tabPage(*m_card, "STAMKORT")->findChildren<QLabel*>())
            if (candidate->text() == text)
                return candidate;
        // qFatal() ends the whole run, so callers can use the returned label without a null check.
        qFatal("no label %s", qPrintable(text));
    }

    // Moves the card's dataset to Anders by his id before the tab is chosen, since the row the
    // card starts on need not be his.
    void openOnAnders(int tab)
    {
        m_card = m_session->host.openCard();
        QVERIFY(members().locate([&](int row) {
            return members().valueAt(row, "PERSONID").toInt() == m_session->company.anders();
        }));
        test::cardTabs(*m_card)->setCurrentIndex(tab);
    }

private slots:
    // Qt Test runs this before each test and each data row. The 50 is the kilobyte limit that the
    // size rows and their message rely on.
    void init() { m_session = std::make_unique<test::PhotoCardSession>(50); }

    // Destroys the old session before init() builds the next; assigning over it would have both
    // alive for a moment.
    void cleanup() { m_session.reset(); }

    void photoWithinTheSizeLimit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // empty when accepted
        const QByteArray jpeg = picture("JPEG");
        // The limit is inclusive: 50 * 1024 = 51,200 bytes pass and one more is refused. The zero
        // bytes are added after the JPEG data, so the picture still decodes.
        QTest::newRow("JPEG of 51,200 bytes") << jpeg.leftJustified(51200, '\0') << "";
        QTest::newRow("JPEG of 51,201 bytes")
            << jpeg.leftJustified(51201, '\0') << "Billede må ikke være større end 50 Kbyte.";
        // These bytes are also written as foto.jpg, so the content decides what is accepted, not
        // the file extension.
        QTest::newRow("bitmap") << picture("BMP") << "";
        QTest::newRow("bitmap behind a header") << bitmapWithHeader() << "";
        QTest::newRow("not a picture")
            << QByteArray("Kære medlem") << "Filen foto.jpg er ikke et JPG- eller BMP-billede.";
    }

    void photoWithinTheSizeLimit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        openOnAnders(photoTab());
        members().setValue("FORNAVNE", "Anders Bo"); // a pending change the photo joins
        chooseFile(writeFile("foto.jpg", bytes));
        test::component<QPushButton>(*m_card, "BitBtnSelectPicture")->click();
        if (message.isEmpty()) {
            // The field holds the file's bytes unchanged, including zero padding or the 8-byte
            // header, while the image control shows only the decoded picture.
            QCOMPARE(members().value("IDBILLEDE").toByteArray(), bytes);
            QCOMPARE(test::component<DbImage>(*m_card, "DBImageIDBILLEDE")->image().size(),
                     QSize(40, 30));
            QVERIFY(m_session->module.responder().shown().isEmpty());
        } else {
            QVERIFY(members().value("IDBILLEDE").isNull());
            QCOMPARE(lastMessage(), message);
            QCOMPARE(m_session->module.responder().last().title, QString("Stamkort"));
            QCOMPARE(m_session->module.responder().last().icon, QMessageBox::Critical);
        }
        // Checked for both outcomes: neither an accepted nor a refused photo may lose the name
        // typed before it.
        QCOMPARE(members().text("FORNAVNE"), QString("Anders Bo"));
    }

    void photoIsStoredByGemAndDiscardedByFortryd()
    {
        const QByteArray jpeg = picture("JPEG");
        openOnAnders(photoTab());
        chooseFile(writeFile("foto.jpg", jpeg));
        test::component<QPushButton>(*m_card, "BitBtnSelectPicture")->click();
        // Choosing a photo makes the row pending, and this button then carries the undo caption.
        QCOMPARE(test::component<QPushButton>(*m_card, "BitBtnSLET")->text(), QString("Fortr&yd"));
        test::component<QPushButton>(*m_card, "BitBtnSLET")->click();
        QVERIFY(members().value("IDBILLEDE").isNull());
        QVERIFY(test::component<DbImage>(*m_card, "DBImageIDBILLEDE")->image().isNull());

        // The dialog still answers with the same file, so no second chooseFile() is needed.
        test::component<QPushButton>(*m_card, "BitBtnSelectPicture")->click();
        test::component<QPushButton>(*m_card, "BitBtnGEM")->click();
        QCOMPARE(stored("IDBILLEDE").toByteArray(), jpeg);
        test::component<QPushButton>(*m_card, "BitBtnFjernBillede")->click(); // stored at once
        QVERIFY(stored("IDBILLEDE").isNull());
        // Removing the photo leaves no pending edit behind, so there is nothing more to save or
        // undo.
        QCOMPARE(members().state(), DatasetState::Browse);
    }

    // Two windows write to one row here. The card starts editing before the map exists, the map
    // window then stores it, and the card's later save must not put its older, empty copy back.
    void mapStoredByItsWindowSurvivesTheCardsSave()
    {
        const QByteArray map = picture("JPEG", {300, 200});
        openOnAnders(detailsTab());
        members().edit(); // the card holds its own copy of the row, map included
        TfmADRKORT& window = TfmADRKORT::instance();
        window.setPersonId(m_session->company.anders());
        window.show();
        chooseFile(writeFile("kort.jpg", map));
        test::component<QPushButton>(window, "BitBtnIND")->click();
        QCOMPARE(stored("ADRBILLEDE").toByteArray(), map);
        QCOMPARE(committedMap().toByteArray(), map); // the map window commits at once
        QCOMPARE(test::component<DbImage>(window, "DBImageADRBILLEDE")->image().size(),
                 QSize(300, 200));

        // Printing to a PDF file exercises printImage() without a real printer; a non-empty file
        // is the proof.
        const QString pdf = m_files.filePath("kort.pdf");
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        window.printImage(printer);
        QVERIFY(QFileInfo(pdf).size() > 0);
        test::component<QPushButton>(window, "BitBtnLUK")->click();
        QVERIFY(window.isHidden());

        // Changing only the name means that a save which also wrote the unchanged picture column
        // would erase the map.
        members().setValue("FORNAVNE", "Anders Bo");
        test::component<QPushButton>(*m_card, "BitBtnGEM")->click();
        QCOMPARE(stored("FORNAVNE").toString(), QString("Anders Bo"));
        QCOMPARE(stored("ADRBILLEDE").toByteArray(), map);

        // The window still knows its person after being closed, so setPersonId() is not repeated.
        window.show();
        test::component<QPushButton>(window, "BitBtnFjernBillede")->click();
        QVERIFY(stored("ADRBILLEDE").isNull());
        QVERIFY(committedMap().isNull());
        test::component<QPushButton>(window, "BitBtnLUK")->click();
    }

    void readingUsersSeeTheMapButCannotChangeIt()
    {
        // The rights are replaced before the window is shown, because its buttons are checked
        // right after show().
        Session::start("TEST", UserRights::KunLaese);
        TfmADRKORT& window = TfmADRKORT::instance();
        window.setPersonId(m_session->company.anders());
        window.show();
        QVERIFY(window.isVisible());
        QVERIFY(!test::component<QPushButton>(window, "BitBtnIND")->isEnabled());
        QVERIFY(!test::component<QPushButton>(window, "BitBtnFjernBillede")->isEnabled());
        QVERIFY(test::component<QPushButton>(window, "BitBtnUDSKRIV")->isEnabled());
        test::component<QPushButton>(window, "BitBtnLUK")->click();
    }

    void mapOfAMemberThatIsGone()
    {
        TfmADRKORT& window = TfmADRKORT::instance();
        window.setPersonId(999999);
        window.show();
        // Lets queued events run, as the window may hide itself only after show() has returned.
        QCoreApplication::processEvents();
        QVERIFY(window.isHidden());
        QVERIFY(lastMessage().startsWith("Stamkortet findes ikke længere"));
    }

    void addressLabelWhileTheCardRowIsPending()
    {
        openOnAnders(detailsTab());
        // Setting a value without pressing BitBtnGEM keeps the row pending, which is what makes
        // the click show a message instead of the map.
        members().setValue("ADRESSE", "Ny vej 2");
        QLabel* address = label("Adresse 1");
        QCOMPARE(address->toolTip(), QString("Klik for at få vindue med kort"));
        QTest::mouseClick(address, Qt::LeftButton);
        QCOMPARE(lastMessage(), QString("Ændringer skal gemmes før kortet kan vises."));
        QVERIFY(TfmADRKORT::instance().isHidden());
    }

    void emailLabelOpensMailOrTheHomePage()
    {
        OpenedUrls opened;
        // Both schemes are caught here, so no mail program or browser starts during the test.
        QDesktopServices::setUrlHandler("mailto", &opened, "open");
        QDesktopServices::setUrlHandler("https", &opened, "open");
        openOnAnders(detailsTab());
        QLabel* email = label("E-mail adresse");
        QCOMPARE(email->toolTip(), QString("Klik for at oprette en e-mail til personen"));
        // Anders has no e-mail address yet and no home page has been written, so this click falls
        // back to the default page.
        QTest::mouseClick(email, Qt::LeftButton);
        members().setValue("EMAIL", "anders@example.dk");
        QTest::mouseClick(email, Qt::LeftButton);
        // Written between two clicks, so the last one shows that the setting is read when the
        // label is clicked.
        ConfigFile config;
        config.ini().writeString(CardLinks::HomePageSection, CardLinks::HomePageKey,
                                 "https://kompagni.example/");
        QVERIFY(config.save());
        members().setValue("EMAIL", "");
        QTest::mouseClick(email, Qt::LeftButton);
        // Unhooked before the comparison, because a failing QCOMPARE returns at once and would
        // leave the handlers pointing at the destroyed local object.
        QDesktopServices::unsetUrlHandler("mailto");
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(opened.urls,
                 (QList<QUrl>{QUrl(CardLinks::DefaultHomePage), QUrl("mailto:anders@example.dk"),
                              QUrl("https://kompagni.example/")}));
    }
};

MANDROL_TEST(RecordCardPicturesTest)
#include "RecordCardPicturesTest.moc"
