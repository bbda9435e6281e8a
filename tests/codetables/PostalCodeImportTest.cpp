/*
 * Checks the postal-code import from the bytes of a text file to the rows in POSTNR, and its line
 * parser on its own. The window tests fill the table with two old codes, script the answer to the
 * question and the path the file dialog returns, click the import button, and then compare the
 * stored rows, the window's dataset and the messages shown. Answer and path must be in place
 * before the click, because the results are read right after it. The recorded dialog requests and
 * messages show how far an import got.
 */
#include "CodeTableFixture.h"
#include "common/TestRunner.h"

#include "codetables/PostalCodeImport.h"
#include "ui/FileDialogService.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace mandrol;
using test::button;

// The window tests build their own fixture through openPostnumre(), so each starts from the same
// two codes. The parser tests leave the pointer null, which cleanup() can reset without harm.
class PostalCodeImportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::CodeTableFixture> m_fixture;
    QTemporaryDir m_folder;
    QList<FileDialogRequest> m_dialogs;
    QString m_chosenFile;

    // Writes the bytes unchanged, so the caller decides encoding and line ends. The name is fixed
    // and the file is truncated on opening, so nothing of a longer earlier file remains. The QFile
    // closes as it goes out of scope, before the caller passes the path on.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = m_folder.filePath("postnumre.txt");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

    // The rows are inserted before the window opens, so its dataset has them from the start. They
    // tell an import that stopped before its deletion (both still there) from one that got further
    // (both gone).
    ReferenceTableEditor* openPostnumre(int level = 0)
    {
        m_fixture = std::make_unique<test::CodeTableFixture>(level);
        m_fixture->execute("INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES ('4000', 'Roskilde')");
        m_fixture->execute("INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES ('4700', 'Næstved')");
        return m_fixture->open("TfmPOSTNR");
    }

    // The import with Yes to its question and `file` chosen in the dialog.
    void runImport(ReferenceTableEditor* window, const QString& file)
    {
        m_chosenFile = file;
        m_fixture->responder().answer(QMessageBox::Yes);
        button(window, "BitBtnIMPORT")->click();
    }

    QString storedCodes() { return m_fixture->storedPostalCodes(); }

private slots:
    // Stands in for the file dialog: each request is kept for inspection and answered with
    // m_chosenFile as it is at that moment. An empty path therefore means a cancelled dialog
    // unless a test sets one.
    void init()
    {
        m_dialogs.clear();
        m_chosenFile.clear();
        FileDialogService::setResponder([this](const FileDialogRequest& request) {
            m_dialogs.append(request);
            return m_chosenFile;
        });
    }

    void cleanup()
    {
        // The lambda captures this, so it must not stay installed after the test object is gone.
        FileDialogService::setResponder({});
        m_fixture.reset();
    }

    void readsCodeAndTownOfEachLineAfterTheHeading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::newRow("heading only") << "Postnr\tBynavn\tGade\r\n"
                                      << "";
        QTest::newRow("further fields ignored") << "Postnr\tBynavn\n8000\tAarhus C\tGade\tFirma\n"
                                                << "8000|Aarhus C";
        QTest::newRow("no second TAB") << "Postnr\tBynavn\n8000\tAarhus C"
                                       << "8000|Aarhus C";
        // An empty town is accepted as long as a TAB ends the code, whereas the next case, with no
        // TAB at all, gives no line.
        QTest::newRow("TAB at the end") << "h\n8000\t\n"
                                        << "8000|";
        QTest::newRow("no TAB") << "h\n8000\n"
                                << "";
        // A line that starts with a TAB has an empty code and is dropped whole; its 8000 is not
        // taken as the code. Reading goes on with the 9000 line.
        QTest::newRow("leading TAB skipped") << "h\n\t8000\tAarhus C\n9000\tAalborg\t"
                                             << "9000|Aalborg";
        // The blank after the second 8000 does not make it a different code, so Århus is ignored.
        QTest::newRow("first line for a code wins") << "h\r8000\tAarhus C\t\r8000 \tÅrhus\t\r"
                                                    << "8000|Aarhus C";
        // The first line is dropped whatever it holds, so a file without a heading loses its first
        // code.
        QTest::newRow("heading with data is skipped") << "8000\tAarhus C\t\n"
                                                      << "";
        QTest::newRow("line ends CR, LF or both") << "h\r\n1000\tA\t\r2000\tB\t\n3000\tC\t"
                                                  << "1000|A;2000|B;3000|C";
    }

    void readsCodeAndTownOfEachLineAfterTheHeading()
    {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QStringList read;
        for (const PostalCodeLine& line : PostalCodeImport::readLines(text))
            read.append(line.code + "|" + line.town);
        QCOMPARE(read.join(';'), lines);
    }

    void replacesEveryCodeWithTheFilesLines()
    {
        ReferenceTableEditor* window = openPostnumre();
        runImport(window, writeFile("Postnr\tBynavn\n8000\tAarhus C\tx\n90001\tEn by med et "
                                    "meget langt navn\tx\n"));
        // The question comes first and the completion message last, hence first() here and last()
        // below.
        const Message question = m_fixture->responder().shown().first();
        QCOMPARE(question.title, QString("Postnumre"));
        QCOMPARE(question.text,
                 QString("Denne funktion importerer postnumre og bynavne fra en tekst-fil - fx fra "
                         "Post Danmark.\r\rAlle nuværende postnumre og bynavne slettes inden "
                         "import. Fortsæt?"));
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs[0].title, QString("Importer data"));
        QCOMPARE(m_dialogs[0].folder, QDir::rootPath());
        QCOMPARE(m_dialogs[0].filters, QStringList({"Tekstfiler (*.txt)", "Alle filer (*.*)"}));
        QCOMPARE(m_dialogs[0].defaultSuffix, QString("TXT"));
        // Cut to the columns' widths, 4 and 20 characters.
        QCOMPARE(storedCodes(), QString("8000|Aarhus C;9000|En by med et meget l"));
        QCOMPARE(window->dataset()->rowCount(), 2);
        QCOMPARE(m_fixture->responder().last().text, QString("Import af postnumre fuldført."));
        // storedCodes() reads through the fixture's own transaction, so this count is what shows
        // that the import was committed.
        QCOMPARE(m_fixture->data().database().committedScalar("SELECT COUNT(*) FROM POSTNR"), 2);
    }

    // The parser sees 8000 and 80001 as different codes, so the clash only appears when the cut
    // value is saved. By then the old codes are deleted and the first line is stored. The import
    // stops there: 9000 is never added, the deletion is not undone, and the refused row does not
    // stay pending.
    void aLineRefusedOnSaveStopsTheImport()
    {
        ReferenceTableEditor* window = openPostnumre();
        // 80001 cut to four characters is the 8000 already imported.
        runImport(window, writeFile("h\n8000\tAarhus C\t\n80001\tX\t\n9000\tAalborg\t\n"));
        QVERIFY(m_fixture->responder().last().text.startsWith("Der findes allerede"));
        QCOMPARE(storedCodes(), QString("8000|Aarhus C"));
        QCOMPARE(window->dataset()->rowCount(), 1);
        QCOMPARE(window->dataset()->state(), DatasetState::Browse);
    }

    // A file without data lines is not an error: the old codes are still deleted and the import
    // reports success.
    void aHeadingOnlyFileEmptiesTheTable()
    {
        ReferenceTableEditor* window = openPostnumre();
        runImport(window, writeFile("Postnr\tBynavn\r\n"));
        QCOMPARE(storedCodes(), QString());
        QCOMPARE(window->dataset()->rowCount(), 0);
        QCOMPARE(m_fixture->responder().last().title, QString("Postnumre"));
        QCOMPARE(m_fixture->responder().last().text, QString("Import af postnumre fuldført."));
        QCOMPARE(m_fixture->responder().last().icon, QMessageBox::Information);
    }

    void readsWindows1252AndUtf8Files_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("Windows-1252") << "windows-1252";
        QTest::newRow("UTF-8") << "UTF-8";
    }

    // The same text is written in both encodings. Æ, ø and Å take one byte each in Windows-1252
    // and two in UTF-8, so reading either file with the wrong decoder would change the town names.
    void readsWindows1252AndUtf8Files()
    {
        QFETCH(QString, encoding);
        QStringEncoder encoder(encoding.toLatin1().constData());
        QVERIFY(encoder.isValid());
        const QByteArray bytes =
            encoder(QString("Postnr\tBynavn\n5970\tÆrøskøbing\t\n8000\tÅrhus C\t\n"));
        ReferenceTableEditor* window = openPostnumre();
        runImport(window, writeFile(bytes));
        QCOMPARE(storedCodes(), QString("5970|Ærøskøbing;8000|Århus C"));
        QCOMPARE(m_fixture->responder().last().text, QString("Import af postnumre fuldført."));
    }

    // The old codes are deleted only after a file has been chosen, so an empty path leaves both
    // the table and the window's rows as they were.
    void cancellingTheFileDialogKeepsTheOldCodes()
    {
        ReferenceTableEditor* window = openPostnumre();
        runImport(window, QString());
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(storedCodes(), QString("4000|Roskilde;4700|Næstved"));
        QCOMPARE(window->dataset()->rowCount(), 2);
        QCOMPARE(m_fixture->responder().shown().size(), 1); // the question only
    }

    // The path lies in the test's folder but is never written. The file has to be read before the
    // deletion, or the old codes would be lost along with the error message.
    void aFileThatCannotBeReadKeepsTheOldCodes()
    {
        ReferenceTableEditor* window = openPostnumre();
        runImport(window, m_folder.filePath("findes-ikke.txt"));
        QVERIFY(m_fixture->responder().last().text.contains("kan ikke læses"));
        QCOMPARE(m_fixture->responder().last().icon, QMessageBox::Critical);
        QCOMPARE(storedCodes(), QString("4000|Roskilde;4700|Næstved"));
        QCOMPARE(window->dataset()->rowCount(), 2);
    }

    void answeringNoChangesNothing()
    {
        ReferenceTableEditor* window = openPostnumre();
        // runImport() would answer Yes, so the button is clicked directly here.
        m_fixture->responder().answer(QMessageBox::No);
        button(window, "BitBtnIMPORT")->click();
        QVERIFY(m_dialogs.isEmpty());
        QCOMPARE(storedCodes(), QString("4000|Roskilde;4700|Næstved"));
    }

    // The new row is stored before the dialog's result matters: the dialog is cancelled, yet 9000
    // is in the table with an empty town.
    void aChangedPendingRowIsSavedFirst()
    {
        ReferenceTableEditor* window = openPostnumre();
        button(window, "BitBtnOPRET")->click();
        QTest::keyClicks(QApplication::focusWidget(), "9000");
        QVERIFY(button(window, "BitBtnIMPORT")->isEnabled()); // in every state
        runImport(window, QString());
        QCOMPARE(storedCodes(), QString("4000|Roskilde;4700|Næstved;9000|"));
    }

    void levelTwoCannotImport()
    {
        ReferenceTableEditor* window = openPostnumre(2);
        QVERIFY(!button(window, "BitBtnIMPORT")->isEnabled());
    }
};

MANDROL_TEST(PostalCodeImportTest)
#include "PostalCodeImportTest.moc"
