/*
 * Writes two reports as text files and one vCard to a scratch drive that has been filled or made
 * read-only, and checks what the user is told and what lies in the folder afterwards. Each data
 * row names the thing to write, the state of the drive and the Danish reason expected, and the
 * name alone decides whether the report command or the record card does the writing. One stage
 * serves every row, so messages and dialog answers have to be cleared between them.
 */
#include "common/Components.h"
#include "common/ScratchDrive.h"
#include "common/TestRunner.h"
#include "gallery/shots/Stage.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "recordcard/TfmSTAMKORT.h"
#include "reports/PrintCommand.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportOutput.h"
#include "ui/FileDialogService.h"

#include <QAction>
#include <QDir>
#include <QMdiSubWindow>
#include <QTest>

using namespace mandrol;

namespace
{

enum class Drive { Full, ReadOnly };

} // namespace

// The test data table carries the enum in a QVariant, which needs this declaration; it specialises
// a global template and so stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Drive)

// Files written to a drive that is full or closed for writing: a message saying so, no success
// reported, and no file, whole or partial, left behind.
class FileWriteFaultsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<gallery::Stage> m_stage;

    test::ScriptedResponder& responder() { return m_stage->data().responder(); }

    void print(const QString& key, const QString& folder)
    {
        // The command is passed no folder, so the target goes into the settings row, through the
        // same transaction that the command is given.
        fb::Statement(m_stage->data().transaction(),
                      "UPDATE INDSTILLINGER SET EKSPORTMAPPE = ?, EKSPORTTYPE = 'TAB'")
            .execute({folder + '/'});
        Dataset& criteria = *m_stage->data().module().taKRITERIER;
        // The stage outlives each data row, so a criteria row already there is reused rather than
        // joined by a second one with the same KRITERIERID.
        if (criteria.isEmpty()) {
            criteria.append();
            criteria.setValue("KRITERIERID", 1);
        }
        PrintCommand command(
            m_stage->data().transaction(), criteria, [](int, int) {},
            [](const PrintJob& job) {
                // The job arrives const; a copy is needed to point it at the templates in the
                // source tree.
                PrintJob ours = job;
                ours.templateFolder = QStringLiteral(MANDROL_SOURCE_DIR "/resources/RAPPORTER/");
                ReportOutput::print(ours);
            });
        command.run(*ReportDefinition::find(key), PrintJob::Output::TextFile, nullptr);
    }

    void saveVCard(const QString& folder)
    {
        FileDialogService::setResponder(
            [folder](const FileDialogRequest&) { return folder + "/Medlem.vcf"; });
        QMdiSubWindow* frame = m_stage->openChild("TfmSTAMKORT");
        test::component<QAction>(*frame, "GemsomvCardfil1")->trigger();
        // Without this a later file dialog would still be answered with this row's scratch path.
        FileDialogService::setResponder({});
        m_stage->closeAllChildren();
    }

private slots:
    void initTestCase() { m_stage = std::make_unique<gallery::Stage>(); }
    void cleanupTestCase() { m_stage.reset(); }

    void saysWhyAndLeavesNoFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<Drive>("drive");
        QTest::addColumn<QString>("reason");
        const QString full = QStringLiteral("Der er ikke plads nok på drevet med mappen ");
        const QString closed = QStringLiteral("Der kan ikke skrives i mappen ");
        for (const char* what : {"TELEFONLISTE", "ALARMERINGSPLAN", "vCard"}) {
            QTest::addRow("%s on a full drive", what) << what << Drive::Full << full;
            QTest::addRow("%s on a read-only drive", what) << what << Drive::ReadOnly << closed;
        }
    }

    void saysWhyAndLeavesNoFile()
    {
        QFETCH(QString, what);
        QFETCH(Drive, drive);
        QFETCH(QString, reason);
        test::ScratchDrive scratch;
        if (!scratch.unavailableReason().isEmpty())
            QSKIP(qPrintable(scratch.unavailableReason()));
        QVERIFY(drive == Drive::Full ? scratch.fill() : scratch.makeReadOnly());
        // Listed after the drive is prepared, so a file that filling it needed counts as already
        // there. Hidden files are included so that a hidden leftover is noticed too.
        const QStringList before = QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden);
        responder().clear();

        if (what == "vCard")
            saveVCard(scratch.path());
        else
            print(what, scratch.path());

        QCOMPARE(responder().shown().size(), 1);
        const Message said = responder().last();
        QCOMPARE(said.icon, QMessageBox::Critical);
        // The file name between the two parts is left open, as it differs by row: for the vCard on
        // a full drive P, "Filen P/Medlem.vcf kan ikke skrives.", a blank line, then the reason
        // ending in P.
        QVERIFY2(said.text.startsWith("Filen " + scratch.path() + '/') &&
                     said.text.contains(" kan ikke skrives.\n\n" + reason + scratch.path()),
                 qPrintable(said.text));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden), before);
    }
};

MANDROL_TEST(FileWriteFaultsTest)
#include "FileWriteFaultsTest.moc"
