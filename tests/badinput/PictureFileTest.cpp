/*
 * Spoils a real JPEG and a real BMP in the way the data row names, then picks the result as a
 * member's ID photo through the card's own button. A responder stands in for the file dialog and
 * hands back the prepared path; the message shown is read from the session's responder. After both
 * formats the photo column must still be null and the dataset must be browsing, so a refused file
 * leaves no open edit behind.
 */
#include "BadFiles.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/TestRunner.h"
#include "recordcard/PhotoCardSession.h"

#include "data/Dataset.h"
#include "recordcard/IdPhotoBox.h"
#include "recordcard/RecordCardDatasets.h"
#include "shell/Session.h"
#include "ui/FileDialogService.h"

#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace mandrol;
using test::BadFile;

namespace
{

// A photo of some size with detail in it, so that its compressed data fill most of the file.
QByteArray photo(const char* format)
{
    QImage image(320, 240, QImage::Format_RGB32);
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    QRandomGenerator generator(4);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, generator.generate());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// A picture file that is no whole picture is refused and leaves the card's photo as it was.
class PictureFileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::PhotoCardSession> m_session;
    QTemporaryDir m_files;

private slots:
    void init() { m_session = std::make_unique<test::PhotoCardSession>(1000); }

    void cleanup() { m_session.reset(); }

    void badPictureKeepsThePhoto_data()
    {
        test::addBadFileRows(
            "er ikke et JPG- eller BMP-billede.", "er ikke et JPG- eller BMP-billede.",
            "indeholder ikke et helt billede.", "Billede må ikke være større end 1000 Kbyte.");
    }

    void badPictureKeepsThePhoto()
    {
        QFETCH(BadFile, kind);
        QFETCH(QString, message);
        TfmSTAMKORT* card = m_session->host.openCard();
        Dataset& members = card->tables().members();
        // Puts the dataset on the member whose IDBILLEDE is read at the end; the value checks
        // below go by the current row.
        QVERIFY(members.locate([&](int row) {
            return members.valueAt(row, "PERSONID").toInt() == m_session->company.anders();
        }));
        test::showTab(*card, QStringLiteral("DUELIG")); // the ID photo
        for (const char* format : {"JPEG", "BMP"}) {
            // The name ends in .jpg for the BMP bytes too, so the suffix does not tell the two
            // passes apart.
            const QString path = m_files.filePath("foto.jpg");
            test::writeBadFile(path, kind, photo(format));
            FileDialogService::setResponder([&](const FileDialogRequest&) { return path; });
            // Without this the BMP pass could be satisfied by the message left over from the JPEG
            // pass.
            m_session->module.responder().clear();
            test::component<QPushButton>(*card, "BitBtnSelectPicture")->click();
            QVERIFY2(m_session->module.responder().last().text.contains(message), format);
            QCOMPARE(m_session->module.responder().last().icon, QMessageBox::Critical);
            QVERIFY(members.value("IDBILLEDE").isNull());
            QCOMPARE(members.state(), DatasetState::Browse);
        }
    }
};

MANDROL_TEST(PictureFileTest)
#include "PictureFileTest.moc"
