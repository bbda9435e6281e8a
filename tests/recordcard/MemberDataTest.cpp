/*
 * Works a record card for one member of a small made-up company and checks what is stored, logged,
 * printed and erased. init commits the company, openOnAnders then opens a card in the host and
 * moves it to Anders, and the tests trigger the card's own actions. Answers to file choices and
 * questions are set up before the click that needs them, because the click does not return until
 * they are given. The session's rights must be set before the card or window that depends on them
 * is made.
 */
#include "CardHost.h"
#include "SmallCompany.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/PersonalDataSearch.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/IniFile.h"
#include "data/fb/Statement.h"
#include "recordcard/CardFieldNames.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/RecordCardTabs.h"
#include "recordcard/TfmHISTORIK.h"
#include "recordcard/TfmSLETTIDLIGERE.h"
#include "shell/Session.h"
#include "ui/FileDialogService.h"
#include "ui/Formats.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace mandrol;

namespace
{

int detailsTab()
{
    return test::tabOf("STAMKORT");
}

// Needs the program pdftotext; the final "-" sends the text to standard output. Runs of blanks and
// line breaks become single blanks, so a label and its value match as "Efternavn Andersen" however
// far apart they are printed. If the program cannot run, the text is empty and the checks on it
// fail.
QString pdfText(const QString& path)
{
    QProcess convert;
    convert.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    convert.waitForFinished();
    return QString::fromUtf8(convert.readAllStandardOutput()).simplified();
}

// One picture gives three lines and so 1. Empty output still splits into one piece and gives -1,
// which cannot be taken for a count.
int pdfImageCount(const QString& path)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    list.waitForFinished();
    // Two heading lines, then one line per image.
    return int(QString::fromUtf8(list.readAllStandardOutput()).trimmed().split('\n').size()) - 2;
}

QByteArray jpegPicture()
{
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

// The member's own data: the change record behind the card, the register extract for the
// member, and deleting the members who left long ago.
class MemberDataTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    std::unique_ptr<test::SmallCompany> m_company;
    std::unique_ptr<test::CardHost> m_host;
    // The card belongs to its frame in the host and is deleted with it; the pointer then becomes
    // null by itself.
    QPointer<TfmSTAMKORT> m_card;
    // Shared by all tests of this object and removed with its contents at the end.
    QTemporaryDir m_files;

    fb::Transaction& transaction() { return m_module->transaction(); }
    // Does not commit; the tests call commitRetaining after their changes.
    void run(const QString& sql, const QVariantList& params = {})
    {
        fb::Statement(transaction(), sql).execute(params);
    }
    // Usable only after openOnAnders, since it goes through m_card.
    Dataset& members() { return m_card->tables().members(); }

    // Saves the setting before the card is made, so it is in place from the start. The row is
    // found by PERSONID, so the order of the members does not matter. A failed check leaves only
    // this helper, not the calling test.
    void openOnAnders(int tab)
    {
        IniFile ini(m_module->iniPath());
        ini.writeInteger("Stamkort", "SøgPå", 1);
        QVERIFY(ini.save());
        m_card = m_host->openCard();
        QVERIFY(members().locate([&](int row) {
            return members().valueAt(row, "PERSONID").toInt() == m_company->anders();
        }));
        test::cardTabs(*m_card)->setCurrentIndex(tab);
    }

    // Runs `work` on the modal window of type T that `open` shows, then closes it.
    template <typename T>
    void onModal(const std::function<void()>& open, const std::function<void(T&)>& work)
    {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!window)
                return;
            seen = true;
            work(*window);
            window->close();
        });
        open();
        QVERIFY(seen);
    }

private slots:
    void init()
    {
        Session::start("TEST", UserRights::FuldAdgang);
        m_module = std::make_unique<test::TestDataModule>();
        // Set before the company is made, so that its rows are logged under this user.
        m_module->module().setProgramUser("TEST");
        m_company = std::make_unique<test::SmallCompany>(transaction());
        m_module->module().commitRetaining();
        m_host = std::make_unique<test::CardHost>();
    }

    void cleanup()
    {
        FileDialogService::setResponder({});
        // Takes the card with it while the company and the database module still exist.
        m_host.reset();
        m_company.reset();
        m_module.reset();
    }

    // A save from the card is recorded by the database and shown in Historik, filtered by tab.
    void aSaveFromTheCardIsShownInHistorik()
    {
        openOnAnders(detailsTab());
        auto* lastName = m_card->findChild<QLineEdit*>("dbeEFTERNAVN");
        QVERIFY(lastName);
        // setFocus gives a field the keyboard focus only in the active window.
        QApplication::setActiveWindow(m_host.get());
        lastName->setFocus();
        // The typed name then replaces Andersen instead of being added to it.
        lastName->selectAll();
        QTest::keyClicks(lastName, "Andersson");
        test::component<QPushButton>(*m_card, "BitBtnGEM")->click();
        QCOMPARE(fb::Statement(transaction(), "SELECT EFTERNAVN FROM STAMKORT WHERE PERSONID = ?")
                     .executeScalar({m_company->anders()})
                     .toString(),
                 QString("Andersson"));

        QStringList all;
        QStringList service;
        onModal<TfmHISTORIK>([&] { test::component<QAction>(*m_card, "Historik1")->trigger(); },
                             [&](TfmHISTORIK& history) {
                                 QCOMPARE(history.windowTitle(),
                                          QString("Historik - Anders Andersson"));
                                 // Taken before showTab, so `all` has the rows of every tab and
                                 // `service` only those of one.
                                 all = history.shownRows();
                                 history.showTab("Tjeneste/Udnævnelse");
                                 service = history.shownRows();
                             });
        QVERIFY(!all.isEmpty());
        // The newest change comes first, and a row ends with user, tab, field label, kind of
        // change, old value and new value.
        QVERIFY2(all.first().endsWith("|" + test::TestDataModule::signingUser("TEST") +
                                      "|Detaljer|Efternavn|Rettet|Andersen|Andersson"),
                 qPrintable(all.first()));
        QCOMPARE(service.size(), 10); // the filled fields of the two periods made
        for (const QString& row : service)
            QVERIFY2(row.contains("|Tjeneste/Udnævnelse|") && row.contains("|Oprettet|"),
                     qPrintable(row));
    }

    // The extract holds every filled field of the card with its label, each per-person row,
    // the picture and the change record, under the member's name.
    void theRegisterExtractHoldsWhatTheCardHolds()
    {
        // Setting the picture by SQL is itself logged, which is where "billede ændret" in the
        // extract comes from.
        run("UPDATE STAMKORT SET IDBILLEDE = ?, KOEN = 'M', BEMARKNING = 'Kører motorcykel' "
            "WHERE PERSONID = ?",
            {jpegPicture(), m_company->anders()});
        m_module->module().commitRetaining();
        const QString path = m_files.filePath("indsigt.pdf");
        FileDialogRequest asked;
        // Keeps the request for the check of the suggested folder and answers with a path in the
        // temporary folder. It refers to locals of this test, so cleanup has to remove it.
        FileDialogService::setResponder([&](const FileDialogRequest& request) {
            asked = request;
            return path;
        });
        openOnAnders(detailsTab());
        QVERIFY(test::component<QAction>(*m_card, "Registerindsigt1")->isEnabled());
        test::component<QAction>(*m_card, "Registerindsigt1")->trigger();

        QVERIFY(QFileInfo(asked.folder).fileName().startsWith("Registerindsigt Anders Andersen "));
        QCOMPARE(m_module->responder().last().icon, QMessageBox::Information);
        const QString text = pdfText(path);
        for (const char* expected :
             {"Registerindsigt: Anders Andersen", "Efternavn Andersen", "Fornavne Anders",
              "41000001", "01-02-1970", "Kører motorcykel", "Mand", "FN-medaljen", "1995",
              "Kvartermester", "04-03-2020", "01-01-2001", "Tjeneste/Udnævnelse", "Ændringer",
              "billede ændret", "Oprettet"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + " is missing from: " + text));
        QCOMPARE(pdfImageCount(path), 1);
        // Every filled text and date field of the details tab, with its label, as the card
        // shows it.
        for (const ControlDefinition& control : RecordCardTabs::details()) {
            // Columns of other tables cannot be looked up in members(), and other kinds of control
            // are not compared here.
            if (control.table != "STAMKORT" ||
                (control.kind != ControlKind::Text && control.kind != ControlKind::Date))
                continue;
            // Formatted with Formats::display, so a date is looked for in the form the user sees.
            // Empty fields are passed over, as the extract is only required to hold filled ones.
            const QString shown = Formats::display(members().value(control.column));
            if (shown.isEmpty())
                continue;
            const QString line =
                CardFieldNames::of(control.table, control.column).label + " " + shown;
            QVERIFY2(text.contains(line), qPrintable(line));
        }
    }

    void theRegisterExtractIsNotForReadingUsers()
    {
        // Replaces the full-access session from init before the card is opened. Reading users lose
        // the extract but keep Historik.
        Session::start("LAESER", UserRights::KunLaese);
        openOnAnders(detailsTab());
        QVERIFY(!test::component<QAction>(*m_card, "Registerindsigt1")->isEnabled());
        QVERIFY(test::component<QAction>(*m_card, "Historik1")->isEnabled());
    }

    // Only members whose every period ended before the cut are offered; the ones ticked go
    // after one confirmation, with everything kept about them, the others stay.
    void erasingFormerMembersLeavesNothingPersonal()
    {
        Session::start("ADMIN", UserRights::Systemadministrator);
        m_module->module().setProgramUser("ADMIN");
        const QDate today = QDate::currentDate();
        // Bo's period ended in 2010 and Carl's three years before today, so the number of years
        // chosen in the window decides whether Carl is listed.
        run("INSERT INTO TJENUDN (PERSONID, TJENUDNFRA, TJENUDNTIL) VALUES (?, ?, ?)",
            {m_company->bo(), QDate(1990, 1, 1).startOfDay(), QDate(2010, 6, 30).startOfDay()});
        run("INSERT INTO TJENUDN (PERSONID, TJENUDNFRA, TJENUDNTIL) VALUES (?, ?, ?)",
            {m_company->carl(), QDate(1990, 1, 1).startOfDay(), today.addYears(-3).startOfDay()});
        run("INSERT INTO DEKO (PERSONID, ARSTAL, DEKORATION) VALUES (?, 1999, 'FN')",
            {m_company->bo()});
        // A text that occurs nowhere else, to be searched for after the deletion.
        run("UPDATE STAMKORT SET BEMARKNING = 'Boes bemærkning' WHERE PERSONID = ?",
            {m_company->bo()});
        m_module->module().commitRetaining();

        TfmSLETTIDLIGERE window;
        QCOMPARE(window.listedMembers(), QStringList{"hAnsen   , Bo|10-03-1965|30-06-2010"});
        // With 2 years Carl's end three years ago is before the cut and both are listed. With 5
        // only Bo is left, so the tick on row 0 below is sure to hit him.
        window.findChild<QSpinBox*>("seAAR")->setValue(2);
        QCOMPARE(window.listedMembers().size(), 2);
        window.findChild<QSpinBox*>("seAAR")->setValue(5);
        window.tick(0);
        // Has to be ready before the click, since the question is asked and answered during it.
        m_module->responder().answer(QMessageBox::Yes);
        window.findChild<QPushButton*>("BitBtnSLET")->click();

        const QList<Message> shown = m_module->responder().shown();
        // The question comes last but one and the result last, so the deletion asked just once
        // before reporting.
        QCOMPARE(shown[shown.size() - 2].text,
                 QString("Skal 1 medlem slettes med alt, hvad der er gemt om det?\n\n"
                         "Det kan ikke fortrydes."));
        QCOMPARE(shown.last().text, QString("1 medlem er slettet."));
        QCOMPARE(window.listedMembers(), QStringList{});
        fb::Transaction& after = transaction();
        // Looks for Bo's name, remark and address; an empty list means that no column still holds
        // one of them, the change record included.
        QCOMPARE(test::columnsHolding(after, {"hAnsen", "Boes bemærkning", "Bovej 1"}),
                 QStringList{});
        QCOMPARE(fb::Statement(after, "SELECT COUNT(*) FROM STAMKORT").executeScalar().toInt(), 3);
        // The newest log entry says that a member was deleted, by whom and when, but not which
        // member.
        QCOMPARE(fb::Statement(after, "SELECT BESKRIVELSE FROM AENDRINGSLOG WHERE "
                                      "AENDRINGID = (SELECT MAX(AENDRINGID) FROM AENDRINGSLOG)")
                     .executeScalar()
                     .toString(),
                 "medlem slettet af " + test::TestDataModule::signingUser("ADMIN") + " den " +
                     today.toString("dd-MM-yyyy"));
    }
};

MANDROL_TEST(MemberDataTest)
#include "MemberDataTest.moc"
