#include "CardHost.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "recordcard/RecordCardDatasets.h"
#include "shell/Session.h"
#include "ui/FileDialogService.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

class VCardExportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    std::unique_ptr<test::CardHost> m_host;
    // Lives as long as the test object, so the data rows share one folder. They stay apart because
    // the file names are built from different member names.
    QTemporaryDir m_files;

private slots:
    void init()
    {
        Session::start("TEST", UserRights::KunLaese); // reading users may export too
        m_module = std::make_unique<test::TestDataModule>();
        m_host = std::make_unique<test::CardHost>();
    }

    void cleanup()
    {
        // The responders capture locals of the test function by reference, so none may outlive the
        // test that installed it.
        FileDialogService::setResponder({});
        // Taken down in the reverse of the order in init(): the card's host first, then the data
        // module.
        m_host.reset();
        m_module.reset();
    }

    void fileHoldsTheMembersContactLines_data()
    {
        QTest::addColumn<QVariantList>("member"); // the columns below, in order
        QTest::addColumn<QByteArray>("expected");
        // The {} entries are invalid variants and go into the row as nulls. With a telephone as
        // the only contact value, the ADR, EMAIL, ORG and TITLE lines are left out altogether
        // instead of being written empty.
        QTest::newRow("Jens Peter Hansen with a telephone only")
            << QVariantList{"Jens Peter", "Hansen", {}, {}, {}, {}, "12345678", {}, {}, {}, {}, {}}
            << QByteArray("BEGIN:VCARD\r\nVERSION:1.2\r\nFN:Jens Peter Hansen\r\n"
                          "N:Hansen;Jens Peter;;;\r\nTEL;HOME;VOICE:12345678\r\nEND:VCARD\r\n");
        // The file holds one byte per Danish letter, not UTF-8: ø is F8, Æ is C6, Å is C5 and æ is
        // E6. The line break inside the workplace comes out as one space, since a raw CR LF would
        // end the ORG line early.
        QTest::newRow("every line, Danish letters, a line break in a value")
            << QVariantList{"Søren",  "Ærø",      "c/o Åse",         "Gade 1",
                            "2. sal", "8000",     "86 11",           "20 22",
                            "87 33",  "s@ærø.dk", "Kaserne\r\nNord", "Overkonstabel"}
            << QByteArray("BEGIN:VCARD\r\nVERSION:1.2\r\nFN:S\xF8ren \xC6r\xF8\r\n"
                          "N:\xC6r\xF8;S\xF8ren;;;\r\n"
                          "ADR;HOME:c/o \xC5se;2. sal;Gade 1;Aarhus C;;8000;\r\n"
                          "TEL;HOME;VOICE:86 11\r\nTEL;VOICE;CELL:20 22\r\nTEL;WORK:87 33\r\n"
                          "EMAIL;INTERNET:s@\xE6r\xF8.dk\r\nORG:Kaserne Nord;\r\n"
                          "TITLE:Overkonstabel\r\nEND:VCARD\r\n");
    }

    void fileHoldsTheMembersContactLines()
    {
        QFETCH(QVariantList, member);
        QFETCH(QByteArray, expected);
        // The member row carries only the postal code 8000; the town in the expected ADR line
        // comes from this row.
        fb::Statement(m_module->transaction(),
                      "INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES ('8000', 'Aarhus C')")
            .execute();
        fb::Statement(m_module->transaction(),
                      "INSERT INTO STAMKORT (FORNAVNE, EFTERNAVN, COADR, ADRESSE, ADRESSE1, "
                      "POSTNR, TELEFON, MOBILTLF, ARBEJDSTLF, EMAIL, ARBEJDSSTED, STILLING) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .execute(member);
        // An existing file of that name is replaced without a question.
        const QString path =
            m_files.filePath(member[0].toString() + " " + member[1].toString() + ".vcf");
        // The 1000 bytes are longer than either expected card, so an export that overwrote without
        // truncating would leave x's at the end and fail the comparison.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(1000, 'x'));
        old.close();
        FileDialogRequest asked;
        // The request's folder carries the suggested file name as its last part. Only that name is
        // used, moved into the temporary folder, so a wrong suggestion also puts the file at
        // another path than the one read below.
        FileDialogService::setResponder([&](const FileDialogRequest& request) {
            asked = request;
            return m_files.filePath(QFileInfo(request.folder).fileName());
        });
        TfmSTAMKORT* card = m_host->openCard();
        test::component<QAction>(*card, "GemsomvCardfil1")->trigger();

        QCOMPARE(asked.title, QString("Gem som vCard-fil"));
        QCOMPARE(QFileInfo(asked.folder).fileName(),
                 member[0].toString() + " " + member[1].toString() + ".vcf");
        QCOMPARE(asked.defaultSuffix, QString("vcf"));
        QFile file(path);
        // Opened without text mode, so that the CR LF line ends are compared as they stand.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
        const Message shown = m_module->responder().last();
        QCOMPARE(shown.title, QString("Stamkort"));
        QCOMPARE(shown.icon, QMessageBox::Information);
        QCOMPARE(shown.text, "Stamkortets oplysninger er gemt i vCard-filen:\n\n" + path);
    }

    void aFileThatCannotBeWrittenIsReported()
    {
        fb::Statement(m_module->transaction(),
                      "INSERT INTO STAMKORT (FORNAVNE, EFTERNAVN) VALUES ('Bo', 'Ek')")
            .execute();
        // The folder "mangler" is not created, so the file cannot be opened for writing.
        FileDialogService::setResponder(
            [&](const FileDialogRequest&) { return m_files.filePath("mangler/Bo Ek.vcf"); });
        test::component<QAction>(*m_host->openCard(), "GemsomvCardfil1")->trigger();
        QCOMPARE(m_module->responder().last().icon, QMessageBox::Critical);
        const QString text = m_module->responder().last().text;
        // Only the start and the end phrase are compared; how the folder is written between them
        // is left open.
        QVERIFY2(text.startsWith("Filen " + m_files.filePath("mangler/Bo Ek.vcf") +
                                 " kan ikke skrives.\n\nMappen ") &&
                     text.contains(" findes ikke."),
                 qPrintable(text));
        QVERIFY(!QFile::exists(m_files.filePath("mangler/Bo Ek.vcf")));
    }
};

MANDROL_TEST(VCardExportTest)
#include "VCardExportTest.moc"
