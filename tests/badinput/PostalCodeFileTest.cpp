/*
 * Imports a spoiled postal code file over a table holding two known codes and compares what the
 * table holds afterwards. The path goes in through a file dialog responder, the import is started
 * by the window's button, and the result is read both from the table and from the window's
 * dataset. The file cut short is the exception: its import succeeds and replaces the two codes.
 */
#include "BadFiles.h"
#include "codetables/CodeTableFixture.h"
#include "common/TestRunner.h"

#include "ui/FileDialogService.h"

#include <QTemporaryDir>

using namespace mandrol;
using test::BadFile;

// A postal code file that is no list of postal codes leaves the old codes in place.
class PostalCodeFileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::CodeTableFixture> m_fixture;
    QTemporaryDir m_folder;

    QString storedCodes() { return m_fixture->storedPostalCodes(); }

private slots:
    void cleanup()
    {
        // The responder refers to a path local to the test function, so it is dropped here, which
        // also runs after a failed check.
        FileDialogService::setResponder({});
        m_fixture.reset();
    }

    void badFileKeepsTheCodes_data()
    {
        test::addBadFileRows("\" er tom.", "\" er ikke en tekstfil med postnumre.",
                             "Import af postnumre fuldført.",
                             "\" er for stor til at være en liste over postnumre (over 4 MB).");
    }

    void badFileKeepsTheCodes()
    {
        QFETCH(BadFile, kind);
        QFETCH(QString, message);
        // A text file cut short cannot be told from a shorter list: its whole lines are read.
        const QString codes =
            kind == BadFile::Truncated ? "8000|Årh" : "4000|Roskilde;4700|Næstved";
        const QString path = m_folder.filePath("postnumre.txt");
        // In UTF-8 the text is 39 bytes. Its first 19 are the header line (10) and "8000", a tab
        // and "Årh" (9), which gives the expected "8000|Årh".
        test::writeBadFile(path, kind, "Postnr\tBy\n8000\tÅrhus C\t\n9000\tAalborg\t\n");
        FileDialogService::setResponder([&](const FileDialogRequest&) { return path; });
        m_fixture = std::make_unique<test::CodeTableFixture>();
        m_fixture->execute("INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES ('4000', 'Roskilde')");
        m_fixture->execute("INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES ('4700', 'Næstved')");
        ReferenceTableEditor* window = m_fixture->open("TfmPOSTNR");
        // The answer is set before the click, because the whole import runs inside it.
        m_fixture->responder().answer(QMessageBox::Yes);
        test::button(window, "BitBtnIMPORT")->click();

        const Message shown = m_fixture->responder().last();
        QCOMPARE(shown.title, QString("Postnumre"));
        QVERIFY2(shown.text.contains(message), qPrintable(shown.text));
        QCOMPARE(storedCodes(), codes);
        // Codes are joined by semicolons, so one semicolon means two rows and none means one.
        QCOMPARE(window->dataset()->rowCount(), codes.count(';') + 1);
    }
};

MANDROL_TEST(PostalCodeFileTest)
#include "PostalCodeFileTest.moc"
