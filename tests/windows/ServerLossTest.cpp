#include "ServedProgram.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/RecordCardEditing.h"
#include "recordcard/TfmSTAMKORT.h"
#include "reports/TfmKRITERIER.h"
#include "settings/TfmINDSTILLINGER.h"
#include "shell/TfmMAINMENU.h"
#include "ui/FileDialogService.h"
#include "ui/ReferenceTableEditor.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace mandrol;

namespace
{

const QString kLost = QStringLiteral("Forbindelsen til databasen er afbrudt");

// A second workstation on the same server: its own connection and transaction.
struct OtherWorkstation {
    explicit OtherWorkstation(const fb::ConnectionParams& params)
        : attachment(fb::Attachment::connect(params)), transaction(*attachment)
    {
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        return fb::Statement(transaction, sql).executeScalar(params);
    }

    std::unique_ptr<fb::Attachment> attachment;
    fb::Transaction transaction;
};

QString workbook(const QString& name)
{
    return QStringLiteral(MANDROL_SOURCE_DIR "/tests/import/workbooks/") + name;
}

QPushButton* button(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(QLatin1String(name));
}

TfmSTAMKORT* recordCard(QMdiSubWindow* frame)
{
    return frame ? qobject_cast<TfmSTAMKORT*>(frame->widget()) : nullptr;
}

} // namespace

// Faults of a running program whose database is on a server: the server gone, and a row
// that another workstation holds.
class ServerLossTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ServedProgram> m_program;
    std::unique_ptr<QWidget> m_modal;

    test::ScriptedResponder& responder() { return m_program->responder(); }

    // One database action in the window, as its user makes it.
    void act(const QString& window, QWidget* shown)
    {
        if (window == "TfmSTAMKORT") {
            QTest::keyClicks(shown->findChild<QWidget*>("dbeEFTERNAVN"), "x");
        } else if (auto* editor = qobject_cast<ReferenceTableEditor*>(shown)) {
            button(editor, "BitBtnOPRET")->click();
            const bool users = window == "TfmBRUGERE";
            editor->dataset()->setValue(users ? "BRUGERNAVN" : "AFDELINGSKODE", "AFB");
            button(editor, "BitBtnGEM")->click();
        } else if (auto* criteria = qobject_cast<TfmKRITERIER*>(shown)) {
            test::component<QPushButton>(*criteria, "BitBtnUDSKRIV")->click();
        } else if (auto* settings = qobject_cast<TfmINDSTILLINGER*>(shown)) {
            QTest::keyClicks(settings->findChild<QWidget*>("dbeADRESSE"), "x");
            button(settings, "BitBtnOK")->click();
        } else {
            FileDialogService::setResponder(
                [](const FileDialogRequest&) { return workbook("personer.xlsx"); });
            QTest::mouseClick(button(shown, "sbOPEN"), Qt::LeftButton);
            QTest::mouseClick(button(shown, "BitBtnIMPORT"), Qt::LeftButton);
            FileDialogService::setResponder({});
        }
    }

    QWidget* open(const QString& window, bool child)
    {
        if (child) {
            QMdiSubWindow* frame = m_program->openChild(window);
            if (TfmSTAMKORT* card = recordCard(frame))
                test::showTab(*card,
                              QStringLiteral("STAMKORT")); // on the overview "&Gem" only commits
            return frame ? frame->widget() : nullptr;
        }
        if (window == "TfmKRITERIER") {
            // A print command names its report before the window shows.
            auto criteria = std::make_unique<TfmKRITERIER>(&m_program->mainWindow());
            criteria->setReportKey("TELEFONLISTE");
            criteria->show();
            QCoreApplication::processEvents();
            m_modal = std::move(criteria);
        } else {
            m_modal = m_program->showModal(window);
        }
        return m_modal.get();
    }

private slots:
    void init()
    {
        const QString unavailable = test::TestServer::unavailableReason();
        if (!unavailable.isEmpty())
            QSKIP(qPrintable("no Firebird server here: " + unavailable));
        m_program = std::make_unique<test::ServedProgram>();
        responder().clear();
    }

    void cleanup()
    {
        m_modal.reset();
        m_program.reset();
    }

    void eachWindowSaysTheConnectionIsLost_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("child");
        QTest::newRow("record card") << "TfmSTAMKORT" << true;
        QTest::newRow("code table") << "TfmAFDELINGER" << true;
        QTest::newRow("users") << "TfmBRUGERE" << true;
        QTest::newRow("criteria") << "TfmKRITERIER" << false;
        QTest::newRow("settings") << "TfmINDSTILLINGER" << false;
        QTest::newRow("import") << "TfmIMPEXCEL" << false;
    }

    // The server stops under an open window: the window's next database action says so in
    // Danish and offers to connect anew, and the program still closes, with one message for
    // the run's last commit.
    void eachWindowSaysTheConnectionIsLost()
    {
        QFETCH(QString, window);
        QFETCH(bool, child);
        QWidget* shown = open(window, child);
        QVERIFY(shown);
        QVERIFY2(responder().shown().isEmpty(), qPrintable(responder().last().text));

        m_program->server().stop();
        responder().answer(QMessageBox::Cancel); // not "Prøv igen": the server stays away
        act(window, shown);
        QCoreApplication::processEvents();
        QCOMPARE(responder().shown().size(), 1);
        const Message said = responder().last();
        QVERIFY(said.buttons.testFlag(QMessageBox::Retry));
        QVERIFY2(said.text.startsWith(kLost) && said.text.contains("\"Prøv igen\""),
                 qPrintable(said.text));
        // The engine's English words only under "Vis detaljer".
        QVERIFY(!said.details.isEmpty());
        QVERIFY2(!said.text.contains(said.details) && !said.text.contains("connection"),
                 qPrintable(said.text));

        m_modal.reset();
        m_program->end();
        QCOMPARE(responder().shown().size(), 2);
        QVERIFY2(responder().last().text.startsWith(kLost) &&
                     responder().last().text.contains(
                         "ændringer ikke kunne gemmes, da MandROL blev lukket"),
                 qPrintable(responder().last().text));
        QVERIFY(!responder().last().details.isEmpty());
        QVERIFY(!responder().last().text.contains("connection"));
    }

    // The server stops and comes back. While it is away "Prøv igen" says it still does not
    // answer; once it is back, the program connects anew, the record card shows the member it
    // showed, the user is told that what was not committed is gone, and saving works again.
    void theServerBackTheCardShowsItsMemberAgain()
    {
        TfmSTAMKORT* card = recordCard(m_program->openChild("TfmSTAMKORT"));
        QVERIFY(card);
        test::showTab(*card, QStringLiteral("STAMKORT"));
        Dataset& members = card->tables().members();
        members.last();
        const int member = members.value("PERSONID").toInt();
        const QString lastName = members.value("EFTERNAVN").toString();
        fb::Statement(members.transaction(), "UPDATE STAMKORT SET ADRESSE = ? WHERE PERSONID = ?")
            .execute({"Ikke gemt vej 1", member});

        members.setValue("EFTERNAVN", "Under afbrydelsen");
        m_program->server().stop();
        responder().answer(QMessageBox::Retry);
        responder().answer(QMessageBox::Cancel);
        test::component<QPushButton>(*card, "BitBtnGEM")->click();
        QTRY_COMPARE(responder().shown().size(), 2);
        QVERIFY2(responder().last().text.startsWith("Databasen svarer stadig ikke"),
                 qPrintable(responder().last().text));

        m_program->server().restart();
        test::component<QPushButton>(*card, "BitBtnGEM")->click(); // answered "Prøv igen"
        QTRY_COMPARE(responder().shown().size(), 4);
        QCOMPARE(responder().shown().at(2).title, QString("Forbindelsen er afbrudt"));
        const Message told = responder().last();
        QCOMPARE(told.title, QString("Forbindelsen er genoprettet"));
        QVERIFY2(told.text.contains("gået tabt") && !told.text.contains("lukket"),
                 qPrintable(told.text));
        QCOMPARE(members.value("PERSONID").toInt(), member);
        QCOMPARE(members.state(), DatasetState::Browse);
        QCOMPARE(members.value("EFTERNAVN").toString(), lastName);
        OtherWorkstation other(m_program->server().params(m_program->database().path()));
        QVERIFY(
            other.scalar("SELECT ADRESSE FROM STAMKORT WHERE PERSONID = ?", {member}).toString() !=
            "Ikke gemt vej 1");

        members.setValue("EFTERNAVN", "Efter afbrydelsen");
        test::component<QPushButton>(*card, "BitBtnGEM")->click();
        QCOMPARE(responder().shown().size(), 4);
        OtherWorkstation third(m_program->server().params(m_program->database().path()));
        QCOMPARE(
            third.scalar("SELECT EFTERNAVN FROM STAMKORT WHERE PERSONID = ?", {member}).toString(),
            QString("Efter afbrydelsen"));
    }

    // Another workstation holds the member past the lock timeout: the save is refused with the
    // conflict named, the edit stays, and saving again after the other's commit stores it
    // without undoing what the other saved.
    void aRowHeldElsewhereKeepsTheEditUntilItCanBeSaved()
    {
        TfmSTAMKORT* card = recordCard(m_program->openChild("TfmSTAMKORT"));
        QVERIFY(card);
        test::showTab(*card, QStringLiteral("STAMKORT"));
        Dataset& members = card->tables().members();
        const int member = members.value("PERSONID").toInt();
        OtherWorkstation other(m_program->server().params(m_program->database().path()));
        fb::Statement(other.transaction, "UPDATE STAMKORT SET FORNAVNE = ? WHERE PERSONID = ?")
            .execute({"Anden", member});

        members.setValue("EFTERNAVN", "Ventet");
        test::component<QPushButton>(*card, "BitBtnGEM")->click(); // waits the lock timeout
        QCOMPARE(responder().shown().size(), 1);
        QVERIFY2(responder().last().text.startsWith("En anden arbejdsplads retter samme post"),
                 qPrintable(responder().last().text));
        QCOMPARE(members.state(), DatasetState::Edit);
        QCOMPARE(members.value("EFTERNAVN").toString(), QString("Ventet"));

        other.transaction.commitRetaining();
        test::component<QPushButton>(*card, "BitBtnGEM")->click();
        QCOMPARE(responder().shown().size(), 1);
        QCOMPARE(members.state(), DatasetState::Browse);
        OtherWorkstation third(m_program->server().params(m_program->database().path()));
        QCOMPARE(third
                     .scalar("SELECT EFTERNAVN || '/' || FORNAVNE FROM STAMKORT WHERE PERSONID = ?",
                             {member})
                     .toString(),
                 QString("Ventet/Anden"));
    }
};

MANDROL_TEST(ServerLossTest)
#include "ServerLossTest.moc"
