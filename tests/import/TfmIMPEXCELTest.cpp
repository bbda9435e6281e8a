/*
 * Drives the import dialog by mouse clicks and key presses over a test database, then compares the
 * message shown, the STAMKORT rows and what was committed. A test names a workbook, and the
 * responder set in init hands its path to the dialog in place of a real file choice. The tests
 * read through the module's own transaction and ask the database separately for committed counts,
 * so an uncommitted row and a committed one can be told apart. The module must exist before a
 * dialog is made and outlive it.
 */
#include "ImportFixture.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/JobLock.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "import/ImportWindows.h"
#include "import/TfmIMPEXCEL.h"
#include "shell/TfmMAINMENU.h"
#include "shell/WindowRegistry.h"
#include "ui/FileDialogService.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace mandrol;

namespace mandrol::test
{
// Counted by the main window as an open record card.
class TfmSTAMKORT : public QWidget
{
    Q_OBJECT
};
} // namespace mandrol::test

namespace
{

const QString kCaption = QStringLiteral("Import af data fra DeMars til Stamkort");
const QString kAnotherImports = QStringLiteral(
    "En anden arbejdsplads importerer data fra DeMars lige nu, så importen er ikke startet, og "
    "intet er ændret.\r\rVent, til den anden arbejdsplads er færdig, og importer så filen igen.");
const QString kWrongStructure =
    QStringLiteral("Excel-filen har ikke den korrekte opbygning.\r\rImport af data afbrydes.");

// The texts are compared exactly, so the \r breaks and the order count: imported(2, 1) means two
// updated and one created.
QString imported(int updated, int created)
{
    return QStringLiteral("Data er importeret til Stamkortet.\r\rAntal personer ajourført: %1\r"
                          "Antal personer oprettet: %2")
        .arg(updated)
        .arg(created);
}

} // namespace

class TfmIMPEXCELTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Stays alive after an import so that its state can still be asked. Each chooseAndImport puts
    // a new dialog here, which destroys the former one.
    std::unique_ptr<TfmIMPEXCEL> m_dialog;
    // Filled by the responder with every file request since init, in the order asked.
    QList<FileDialogRequest> m_requests;
    // What the responder answers. Empty, as init leaves it, plays a user who cancels the choice.
    QString m_chosenFile;

    // Ends the whole test program when the name is unknown, so callers can use the result without
    // a null check. The dialog owns the result, which dies when m_dialog is replaced.
    template <typename T> T* component(const char* name)
    {
        auto* found = m_dialog->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no component %s", name);
        return found;
    }

    // Rows inserted through this are visible to members() before anything is committed.
    fb::Transaction& transaction() { return m_module->transaction(); }

    // PNUMMER|FORNAVNE|EFTERNAVN|ADRESSE|POSTNR|FOEDSELSDATO of every member, in key order.
    QStringList members()
    {
        // The five text columns go in as they are and the date as ISO text. Nulls become empty
        // texts but keep their separators, so a row with only the first three columns filled reads
        // "A-7 |Åse|Gammel|||".
        fb::Statement select(transaction(),
                             QStringLiteral("SELECT PNUMMER, FORNAVNE, EFTERNAVN, ADRESSE, POSTNR, "
                                            "FOEDSELSDATO FROM STAMKORT ORDER BY PERSONID"));
        select.execute();
        QStringList rows;
        while (select.next()) {
            QStringList columns;
            for (int i = 0; i < 5; ++i)
                columns << select.value(i).toString();
            columns << select.value(5).toDateTime().toString(Qt::ISODate);
            rows << columns.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Makes one full run with a fresh dialog, which must have closed afterwards whether the import
    // succeeded, was refused or was given up. A failed check here leaves only this helper; the
    // calling test goes on.
    void chooseAndImport(const QString& file)
    {
        m_dialog = std::make_unique<TfmIMPEXCEL>();
        m_dialog->show();
        // Set before the click on sbOPEN, because the responder reads it during that click.
        // Without a chosen file BitBtnIMPORT stays disabled and the second click would do nothing.
        m_chosenFile = test::workbook(file);
        QTest::mouseClick(component<QPushButton>("sbOPEN"), Qt::LeftButton);
        QTest::mouseClick(component<QPushButton>("BitBtnIMPORT"), Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
    }

private slots:
    void init()
    {
        m_module = std::make_unique<test::TestDataModule>();
        m_requests.clear();
        m_chosenFile.clear();
        // The lambda reads m_chosenFile when it is called, not now, so a test can change the
        // answer between two choices.
        FileDialogService::setResponder([this](const FileDialogRequest& request) {
            m_requests.append(request);
            return m_chosenFile;
        });
    }

    void cleanup()
    {
        // Removed first because the responder refers to this test object. The dialog then goes
        // before the module it was working with.
        FileDialogService::setResponder({});
        m_dialog.reset();
        m_module.reset();
    }

    void importsTheList_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("expected");

        // Already there: A-7 (stored with a trailing blank) and surname Gammel.
        const QString ase = QStringLiteral("A-7 |Åse||Østergade 2|1234|");
        const QString newborn = QStringLiteral("1900-01-01T00:00:00");
        const QStringList list{ase, "123456|Jens Peter|Hansen|Vestergade 3|800|" + newborn,
                               "B-1|Karen|Jensen|=B5&\" \"&C5|5000|" + newborn};
        for (const char* file : {"personer.xls", "personer.xlsx"}) {
            // Two updated and two created make four rows but three members: A-7 was there already,
            // and the repeated person number is created by its first row and updated by its
            // second. In a second run all four rows are updates, hence imported(4, 0).
            QTest::addRow("%s", file) << file << 1 << imported(2, 2) << list;
            QTest::addRow("%s twice", file) << file << 2 << imported(4, 0) << list;
        }
        // A-7 as inserted by the test, surname included. The Excel 95 list also begins with it,
        // since that workbook does not change this member.
        const QStringList untouched{QStringLiteral("A-7 |Åse|Gammel|||")};
        const QStringList excel95{untouched[0], "4711|Birthe|Æbelø|Strandvejen 7|2900|" + newborn,
                                  "A-12|Åge|Møller-Holm|Torvet 4|5000|" + newborn,
                                  "A-13|Kirsten|Sørensen|=B4&\" \"&C4|6700|" + newborn};
        QTest::newRow("Excel 95") << "personer_excel95.xls" << 1 << imported(1, 3) << excel95;
        QTest::newRow("Excel 95 twice") << "personer_excel95.xls" << 2 << imported(4, 0) << excel95;
        for (const char* file : {"forkert_overskrift.xls", "forkert_overskrift.xlsx",
                                 "forkert_overskrift_excel95.xls"})
            QTest::addRow("%s", file) << file << 1 << kWrongStructure << untouched;
    }

    // Person number and postal code stored as numbers, a too-long postal code cut, an empty
    // surname emptying EFTERNAVN, one person number twice, a formula giving its text, an empty
    // A-cell ending the list; a second import creates nobody.
    void importsTheList()
    {
        QFETCH(QString, file);
        QFETCH(int, runs);
        QFETCH(QString, message);
        QFETCH(QStringList, expected);
        // Left uncommitted on purpose. A refused file must leave it visible in members() yet
        // absent from the committed count, while a finished import commits it along with its own
        // rows.
        fb::Statement(transaction(), QStringLiteral("INSERT INTO STAMKORT (PNUMMER, FORNAVNE, "
                                                    "EFTERNAVN) VALUES ('A-7 ', 'Åse', 'Gammel')"))
            .execute();
        for (int run = 0; run < runs; ++run)
            chooseAndImport(file);
        // Only the last message counts, so the "twice" rows check the numbers of the second run.
        const Message shown = m_module->responder().last();
        QCOMPARE(shown.title, kCaption);
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon,
                 message == kWrongStructure ? QMessageBox::Critical : QMessageBox::Information);
        QCOMPARE(members(), expected);
        // A finished import is committed as a whole; a refused file commits nothing.
        const int committed = message == kWrongStructure ? 0 : int(expected.size());
        // The count is 3 for the personer files, 4 for Excel 95 with the untouched A-7, and 0
        // after a refusal.
        QCOMPARE(m_module->database().committedScalar("SELECT COUNT(*) FROM STAMKORT"), committed);
    }

    // The database records what the import made and changed, as the user who ran it.
    void theImportIsInTheChangeRecord()
    {
        // Must come before the insert, as the expected 3 includes the log row for Åse under this
        // user.
        m_module->module().setProgramUser(QStringLiteral("KLAUS"));
        fb::Statement(transaction(), QStringLiteral("INSERT INTO STAMKORT (PNUMMER, FORNAVNE, "
                                                    "EFTERNAVN) VALUES ('A-7 ', 'Åse', 'Gammel')"))
            .execute();
        chooseAndImport(QStringLiteral("personer.xlsx"));
        const QString user = test::TestDataModule::signingUser(QStringLiteral("KLAUS"));
        QCOMPARE(m_module->database().committedScalar(
                     "SELECT COUNT(*) FROM AENDRINGSLOG WHERE TABEL = 'STAMKORT' "
                     "AND HANDLING = 'O' AND BRUGER = ?",
                     {user}),
                 QVariant(3)); // Åse made before, and the two the import made
        // The file has no surname for A-7, so the import empties EFTERNAVN and the log keeps the
        // former value in FOER.
        QCOMPARE(m_module->database().committedScalar(
                     "SELECT F.FOER FROM AENDRINGSLOG L JOIN AENDRINGSFELT F "
                     "ON F.AENDRINGID = L.AENDRINGID WHERE L.HANDLING = 'R' "
                     "AND L.BRUGER = ? AND F.FELT = 'EFTERNAVN'",
                     {user}),
                 QVariant(QStringLiteral("Gammel")));
    }

    void opensReadyToChooseTheFile()
    {
        m_dialog = std::make_unique<TfmIMPEXCEL>();
        m_dialog->show();
        // QApplication::focusWidget() is null until a window of the program is active, so the
        // focus checks have to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
        QCOMPARE(m_dialog->windowTitle(), kCaption);
        QVERIFY(!component<QPushButton>("BitBtnIMPORT")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), component<QPushButton>("sbOPEN"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // cancelled: nothing changes
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(m_requests[0].title, QStringLiteral("Åbn DeMars Excel fil"));
        QCOMPARE(m_requests[0].filters, QStringList({"Excel-filer (*.xls *.xlsx)",
                                                     "Excel filer (*.xls)", "Alle filer (*.*)"}));
        QCOMPARE(m_requests[0].defaultSuffix, QStringLiteral("xls"));
        QVERIFY(component<QLineEdit>("edFileName")->text().isEmpty());
        QVERIFY(!component<QPushButton>("BitBtnIMPORT")->isEnabled());

        m_chosenFile = test::workbook(QStringLiteral("personer.xlsx"));
        // Relies on the focus still being on sbOPEN after the cancelled choice; this time the
        // responder has a path to give.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(component<QLineEdit>("edFileName")->text(), m_chosenFile);
        QVERIFY(component<QPushButton>("BitBtnIMPORT")->isEnabled());
        QVERIFY(m_module->responder().shown().isEmpty());
    }

    void damagedFileWritesNothing()
    {
        chooseAndImport(QStringLiteral("personer.fods"));
        const Message shown = m_module->responder().last();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QVERIFY(shown.text.contains(test::workbook(QStringLiteral("personer.fods"))));
        QVERIFY(shown.text.endsWith(QStringLiteral("Import af data afbrydes.")));
        // No member was inserted in this test, so any row here would come from the damaged file.
        QVERIFY(members().isEmpty());
    }

    void aWaitForAnotherWorkstationIsShown_data()
    {
        // The first column steers the watcher in the test. "holds" matches neither of its
        // branches, so the lock is kept until the waiting side gives up.
        QTest::addColumn<QString>("otherWorkstation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("persons");

        QTest::newRow("holds the job throughout: refused after the wait limit")
            << "holds" << kAnotherImports << 0;
        QTest::newRow("the user chooses Annuller: nothing more said")
            << "annuller" << QString() << 0;
        QTest::newRow("ends while we wait: the import runs") << "ends" << imported(1, 3) << 3;
    }

    // Another workstation's import holds the job: the wait shows with Annuller as soon as it is
    // known, and ends with the other's run, with Annuller or after the wait limit.
    void aWaitForAnotherWorkstationIsShown()
    {
        QFETCH(QString, otherWorkstation);
        QFETCH(QString, message);
        QFETCH(int, persons);
        // A connection of its own plays the other workstation. The lock is taken before the import
        // starts and belongs to the transaction `running`, which is destroyed before its
        // connection.
        auto other = m_module->database().connect();
        fb::Transaction running(*other);
        JobLock::take(running, JobLock::DeMarsImport);

        QString shownText;
        QTimer watcher;
        // chooseAndImport does not return while the wait dialog is up, so the timer has to act
        // from inside that dialog's event loop. Once shownText is filled, later ticks do nothing,
        // so Annuller is clicked or the lock released just once.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* wait = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!wait || wait->objectName() != QLatin1String("JobWaitDialog") ||
                !shownText.isEmpty())
                return;
            shownText = wait->findChild<QLabel*>(QStringLiteral("lbVENTER"))->text();
            if (otherWorkstation == QLatin1String("annuller"))
                QTest::mouseClick(wait->findChild<QPushButton*>(QStringLiteral("BitBtnANNULLER")),
                                  Qt::LeftButton);
            else if (otherWorkstation == QLatin1String("ends"))
                running.commitRetaining();
        });
        watcher.start(50);
        QElapsedTimer clock;
        clock.start();
        chooseAndImport(QStringLiteral("personer.xlsx"));

        QVERIFY2(shownText.startsWith(QStringLiteral("Venter på en anden arbejdsplads …")),
                 qPrintable(shownText));
        const qint64 limit = JobLock::WaitLimit.count();
        // Checks both directions: "holds" must last at least the limit, and the other two must
        // finish sooner.
        QCOMPARE(clock.elapsed() >= limit, otherWorkstation == QLatin1String("holds"));
        QCOMPARE(m_module->responder().shown().isEmpty(), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(m_module->responder().last().text, message);
        }
        // No A-7 was inserted here, so all three persons are created and the repeated row is the
        // single update: imported(1, 3) with 3 committed.
        QCOMPARE(m_module->database().committedScalar("SELECT COUNT(*) FROM STAMKORT"), persons);
    }

    void refusedWhileRecordCardOpen()
    {
        // Must run before the lookup, which finds only registered windows.
        registerImportWindows();
        const WindowRegistry::Entry* entry = WindowRegistry::find(QStringLiteral("TfmIMPEXCEL"));
        QVERIFY(entry);
        QCOMPARE(entry->kind, WindowRegistry::Kind::Modal);
        TfmMAINMENU main;
        // Declared after main and therefore destroyed before it. This first creation, with no card
        // open and no message, shows that the refusal below is due to the card.
        std::unique_ptr<QWidget> window(entry->create(&main));
        QVERIFY(qobject_cast<TfmIMPEXCEL*>(window.get()));
        QVERIFY(m_module->responder().shown().isEmpty());

        test::component<QMdiArea>(main, "mdiArea")->addSubWindow(new test::TfmSTAMKORT)->show();
        // A refusal is a null window, and the message has been shown by the time create returns.
        QVERIFY(!entry->create(&main));
        const Message shown = m_module->responder().last();
        QCOMPARE(shown.title, kCaption);
        QCOMPARE(shown.text, QStringLiteral("Der kan ikke importeres data fra DeMars, når "
                                            "Stamkort er åbent."));
        QCOMPARE(shown.icon, QMessageBox::Critical);
    }
};

MANDROL_TEST(TfmIMPEXCELTest)
#include "TfmIMPEXCELTest.moc"
