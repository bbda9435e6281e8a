/*
 * Drives the settings window as a user would, by clicks and keystrokes, and checks what ends up in
 * the INDSTILLINGER row, in the ini file and on disk. The window works on the data module's
 * dataset, so a test prepares the row, the ini file and the session level first and then calls
 * openWindow(). Results are read back past the window: storedRow() asks the database and ini()
 * opens the file anew. Messages land in the module's responder and the folder chooser is replaced,
 * so no test waits for a person.
 */
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/IniFile.h"
#include "data/fb/Statement.h"
#include "settings/ExtraColumns.h"
#include "settings/SettingsWindows.h"
#include "settings/TfmINDSTILLINGER.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "ui/DbEdit.h"
#include "ui/DbListCombo.h"
#include "ui/DbLookupCombo.h"
#include "ui/EditStatusBar.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace mandrol;

namespace
{

const QString kNotSelected =
    QStringLiteral("Du skal vælge et felt på listen, før du kan flytte det.");

} // namespace

class TfmINDSTILLINGERTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Works on the dataset of `m_module`, so it must be gone before the module is.
    std::unique_ptr<TfmINDSTILLINGER> m_window;
    QTemporaryDir m_folders;
    // Two entries for each call of the chooser: the title, then the folder it was to start in.
    QStringList m_browserCalls;
    // What the chooser returns; empty stands for a cancelled choice.
    QString m_browserAnswer;

    // Looks a component up by object name and type. A wrong name or type ends the whole program
    // with that name, rather than going on with a null pointer.
    template <typename T> T* component(const char* name)
    {
        auto* found = m_window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no component %s", name);
        return found;
    }

    // The dataset the window edits; its state tells whether a change is pending (Edit) or not
    // (Browse).
    Dataset* settings() { return m_module->module().taINDSTILLINGER; }

    // Positions used by the tests: 0 the id, 1 the export type, 2 the folder, 3 the picture size,
    // 4 RETTETDEN. It reads in the module's own transaction, so a value found here need not be
    // committed yet.
    QVariantList storedRow()
    {
        return fb::Statement(m_module->transaction(),
                             "SELECT INDSTILLINGID, EKSPORTTYPE, EKSPORTMAPPE, PICTURESIZE, "
                             "RETTETDEN FROM INDSTILLINGER")
            .executeRow();
    }

    // Call it before openWindow(), which makes row 1 itself when there is none. The insert goes
    // past the dataset, hence the refresh. EKSPORTMAPPE is left without a value.
    void storeRow(const QVariant& exportType, const QVariant& pictureSize)
    {
        fb::Statement(m_module->transaction(),
                      "INSERT INTO INDSTILLINGER (INDSTILLINGID, EKSPORTTYPE, PICTURESIZE) "
                      "VALUES (1, ?, ?)")
            .execute({exportType, pictureSize});
        settings()->refresh();
    }

    void openWindow()
    {
        m_window = std::make_unique<TfmINDSTILLINGER>();
        // Set before the window is shown, so that a click on sbMAPPE does not open a real dialog
        // and block the test.
        m_window->setFolderChooser([this](QWidget*, const QString& title, const QString& root) {
            m_browserCalls << title << root;
            return m_browserAnswer;
        });
        m_window->show();
    }

    void press(const char* button)
    {
        QTest::mouseClick(component<QPushButton>(button), Qt::LeftButton);
    }

    // Replaces the field's text by real keystrokes, so that the dataset goes into Edit as it does
    // for a user. The returned path has no closing separator; the window adds that on OK.
    QString typedFolder(const QString& relative)
    {
        auto* edit = component<DbEdit>("DBEdit8");
        const QString folder = m_folders.filePath(relative);
        edit->clear();
        QTest::keyClicks(edit, folder);
        return folder;
    }

    // Opened anew on each call, so it shows what the window has saved and not an older copy.
    IniFile ini() const { return IniFile(m_module->iniPath()); }

    // The names as saved in the ini file; shownNames() gives those in the window, which differ
    // until OK is pressed.
    QStringList listed()
    {
        QStringList names;
        for (const ExtraColumn& column : ExtraColumns::read(ini()))
            names << column.name;
        return names;
    }

    QStringList shownNames()
    {
        auto* list = component<QListWidget>("clbKOLONNER");
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }

private slots:
    void init()
    {
        m_module = std::make_unique<test::TestDataModule>();
        // The session outlives a single test, so the level is set back to 0 each time; otherwise
        // the level 2 of one test would carry over to the next.
        Session::start(QStringLiteral("SYSADM"), 0);
        m_browserCalls.clear();
        m_browserAnswer.clear();
    }

    void cleanup()
    {
        // The window goes first, while the dataset it is tied to still exists.
        m_window.reset();
        m_module.reset();
    }

    void registeredAsModalDialog()
    {
        registerSettingsWindows();
        const WindowRegistry::Entry* entry = WindowRegistry::find("TfmINDSTILLINGER");
        QVERIFY(entry);
        QCOMPARE(entry->kind, WindowRegistry::Kind::Modal);
        // The entry hands over a window without a parent, so the test has to delete it.
        std::unique_ptr<QWidget> window(entry->create(nullptr));
        QVERIFY(qobject_cast<TfmINDSTILLINGER*>(window.get()));
    }

    void showingMakesTheRowAndShowsItsValues_data()
    {
        QTest::addColumn<bool>("rowExists");
        QTest::addColumn<QVariant>("exportType");
        QTest::addColumn<QVariant>("pictureSize");
        QTest::addColumn<QString>("expectedType");
        QTest::addColumn<int>("expectedPosition");

        // Without a row and with a row lacking a type, the window settles on TAB, and the test
        // expects that to be stored and not just displayed.
        QTest::newRow("new database") << false << QVariant() << QVariant() << "TAB" << 0;
        QTest::newRow("row without type") << true << QVariant() << QVariant(120) << "TAB" << 120;
        QTest::newRow("row with type") << true << QVariant("XLS") << QVariant(35) << "XLS" << 35;
        QTest::newRow("row with XLSX") << true << QVariant("XLSX") << QVariant(35) << "XLSX" << 35;
    }

    void showingMakesTheRowAndShowsItsValues()
    {
        QFETCH(bool, rowExists);
        QFETCH(QVariant, exportType);
        QFETCH(QVariant, pictureSize);
        QFETCH(QString, expectedType);
        QFETCH(int, expectedPosition);
        if (rowExists)
            storeRow(exportType, pictureSize);
        openWindow();

        const QVariantList row = storedRow();
        QCOMPARE(row.value(0).toInt(), 1);
        QCOMPARE(row.value(1).toString(), expectedType);
        // The row and its default type are already posted: merely opening the window must leave no
        // edit pending.
        QCOMPARE(settings()->state(), DatasetState::Browse);
        QCOMPARE(component<QSlider>("TrackBar1")->value(), expectedPosition);
        QCOMPARE(component<QTabWidget>("PageControl1")->currentIndex(), 0);
        // Only the first word of the entry is compared, so the rest of its text is free, yet XLS
        // and XLSX are still told apart.
        QCOMPARE(component<DbListCombo>("dbicbEKSPORTTYPE")->currentText().section(' ', 0, 0),
                 expectedType);
        QCOMPARE(component<EditStatusBar>("StatusBar1")->panelText(0), QString("Gennemse"));
        QVERIFY(component<EditStatusBar>("StatusBar1")->panelText(1).startsWith(" Oprettet "));
        QCOMPARE(shownNames(), ExtraColumns::defaultNames());
    }

    void trackBarRangeAndTicks()
    {
        openWindow();
        auto* bar = component<QSlider>("TrackBar1");
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 200);
        QCOMPARE(bar->tickInterval(), 5);
        QCOMPARE(bar->tickPosition(), QSlider::TicksBelow);
    }

    void databaseLocationIsShownWithoutCredentials_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("named") << true;
        QTest::newRow("not named") << false;
    }

    void databaseLocationIsShownWithoutCredentials()
    {
        QFETCH(bool, named);
        IniFile config = ini();
        // Read before the section is erased below, as the named case compares with it.
        const QString location = config.readString("Database", "Navn");
        if (!named) {
            config.eraseSection("Database");
            // The section exists again but holds only a user name, so the window must report a
            // missing location and not show that name.
            config.writeString("Database", "Bruger", "SYSDBA");
            QVERIFY(config.save());
        }
        openWindow();
        const QString shown = component<QLineEdit>("edMANDROLDB")->text();
        QCOMPARE(shown, named ? location : QString("(Ikke angivet)"));
        QVERIFY(component<QLineEdit>("edMANDROLDB")->isReadOnly());
    }

    void okWithoutChangesWritesTheListAndLeavesTheRow()
    {
        openWindow();
        // The whole row is compared, RETTETDEN included, so an OK without changes may not even
        // renew that value.
        const QVariantList before = storedRow();
        press("BitBtnOK");
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        QVERIFY(!m_window->isVisible());
        QCOMPARE(storedRow(), before);
        // The list is written on every OK, so a file without the section gains all eleven entries.
        QCOMPARE(ini().readInteger("StamkortKolonner", "Antal", 0), 11);
        QCOMPARE(listed(), ExtraColumns::defaultNames());
        QVERIFY(m_module->responder().shown().isEmpty());
    }

    void typedFolderGetsASeparatorAndIsMade()
    {
        openWindow();
        const QString folder = typedFolder("ny");
        press("BitBtnOK");
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        QCOMPARE(storedRow().value(2).toString(), folder + QDir::separator());
        QVERIFY(QFileInfo(folder).isDir());
        // Saved for good: another workstation exports there at once.
        QCOMPARE(m_module->database().committedScalar("SELECT EKSPORTMAPPE FROM INDSTILLINGER"),
                 storedRow().value(2));
    }

    void folderThatCannotBeMadeKeepsTheWindowOpen()
    {
        openWindow();
        // The parent folder "mangler" does not exist and the window does not make it, so making
        // "ny" inside it fails.
        const QString folder = typedFolder("mangler/ny");
        press("BitBtnOK");

        const Message shown = m_module->responder().last();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.text, "Eksportmappen " + folder + QDir::separator() + "kan ikke oprettes.");
        QVERIFY(m_window->isVisible());
        // The typed folder stays as a pending edit, so the user can correct it, while the stored
        // row still has no folder.
        QCOMPARE(settings()->state(), DatasetState::Edit);
        QVERIFY(!QFileInfo(folder).exists());
        QVERIFY(storedRow().value(2).isNull());
        // The column list is already saved at this point, although the window stayed open.
        QCOMPARE(ini().readInteger("StamkortKolonner", "Antal", 0), 11);

        // The same window has to recover: a folder that can be made is accepted on the second OK.
        typedFolder("ny");
        press("BitBtnOK");
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        QCOMPARE(storedRow().value(2).toString(), m_folders.filePath("ny") + QDir::separator());
    }

    void aFolderTooLongForTheColumnIsRefusedBeforeItIsMade_data()
    {
        QTest::addColumn<bool>("chosen"); // with "...", else typed
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        // The column takes 50 characters with the separator: 49 + 1 fits, 50 + 1 does not.
        QTest::newRow("typed, room for the separator") << false << 49 << true;
        QTest::newRow("typed, no room for the separator") << false << 50 << false;
        QTest::newRow("chosen, longer than the column") << true << 60 << false;
    }

    void aFolderTooLongForTheColumnIsRefusedBeforeItIsMade()
    {
        QFETCH(bool, chosen);
        QFETCH(int, length);
        QFETCH(bool, fits);
        // Filled up with x to exactly `length`: with a test folder of 20 characters and a length
        // of 49, that is 20, the slash and 28 x.
        const QString folder =
            m_folders.filePath(QString(length - m_folders.path().size() - 1, u'x'));
        // Leaves at least nine x for the shortest case, 49 - 39 - 1, so the name cannot run out.
        QVERIFY(m_folders.path().size() < 40);
        openWindow();
        if (chosen) { // refused at once, the field keeps its value
            m_browserAnswer = folder;
            QTest::mouseClick(component<QToolButton>("sbMAPPE"), Qt::LeftButton);
            // The chosen folder never reaches the dataset, so no edit has begun and OK is not
            // needed to get the message.
            QCOMPARE(settings()->state(), DatasetState::Browse);
        } else {
            // Only the part after the test folder and its slash is passed on; the comparison makes
            // sure the whole path came out the same.
            QCOMPARE(typedFolder(folder.mid(m_folders.path().size() + 1)), folder);
            press("BitBtnOK");
            QCOMPARE(m_window->isVisible(), !fits);
        }

        // A refused folder must not be left behind on disk, so the length has to be checked before
        // the folder is made.
        QCOMPARE(QFileInfo(folder).isDir(), fits);
        if (fits) {
            QCOMPARE(storedRow().value(2).toString(), folder + QDir::separator());
            return;
        }
        QVERIFY(storedRow().value(2).isNull());
        QCOMPARE(m_module->responder().shown().size(), 1);
        // The message counts the separator too: 51 for the typed folder of 50 and 61 for the
        // chosen one of 60.
        QCOMPARE(m_module->responder().last().text,
                 QString("Eksportmappens navn %1%2 er for langt: %3 tegn. Der er plads til 50 "
                         "tegn, den afsluttende skråstreg medregnet.\r\nVælg en mappe med et "
                         "kortere navn.")
                     .arg(folder, QDir::separator())
                     .arg(length + 1));
    }

    void folderBrowserSetsTheChosenFolder()
    {
        openWindow();
        auto* browse = component<QToolButton>("sbMAPPE");
        QTest::mouseClick(browse, Qt::LeftButton);
        // With no folder stored, the chooser starts at the root. The empty answer counts as a
        // cancel and leaves the dataset in Browse.
        QCOMPARE(m_browserCalls,
                 QStringList({"Vælg mappe til placering af eksportfiler", QDir::rootPath()}));
        QCOMPARE(settings()->state(), DatasetState::Browse);

        m_browserAnswer = m_folders.path();
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(settings()->state(), DatasetState::Edit);
        // The field shows the folder just as chosen; the separator is added only when OK stores
        // it.
        QCOMPARE(component<DbEdit>("DBEdit8")->text(), m_folders.path());
        press("BitBtnOK");
        QCOMPARE(storedRow().value(2).toString(), m_folders.path() + QDir::separator());
    }

    void trackBarThenAnnullerLeavesPictureSize()
    {
        storeRow("TAB", 40);
        openWindow();
        // Moving the slider writes straight into the dataset, which is why the edit field and the
        // status bar follow at once.
        component<QSlider>("TrackBar1")->setValue(120);
        QCOMPARE(settings()->state(), DatasetState::Edit);
        QCOMPARE(component<DbEdit>("dbePictureSize")->text(), QString("120"));
        QCOMPARE(component<EditStatusBar>("StatusBar1")->panelText(0), QString("Rediger"));

        press("BitBtnANNULLER");
        QCOMPARE(m_window->result(), int(QDialog::Rejected));
        QCOMPARE(settings()->state(), DatasetState::Browse);
        QCOMPARE(settings()->value("PICTURESIZE").toInt(), 40);
        QCOMPARE(storedRow().value(3).toInt(), 40);
        // Annuller drops the column list as well: the section that OK would have written is not
        // there.
        QVERIFY(!ini().sectionExists("StamkortKolonner"));
    }

    void moveButtons_data()
    {
        QTest::addColumn<int>("selected"); // -1: none
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expectedRow");

        QTest::newRow("up on the first entry") << 0 << "BitBtnOP" << 0;
        QTest::newRow("up") << 3 << "BitBtnOP" << 2;
        QTest::newRow("down") << 0 << "BitBtnNED" << 1;
        // Eleven entries, so 10 is the last index; at either end the press changes nothing and
        // gives no message.
        QTest::newRow("down on the last entry") << 10 << "BitBtnNED" << 10;
        QTest::newRow("up with nothing selected") << -1 << "BitBtnOP" << -1;
        QTest::newRow("down with nothing selected") << -1 << "BitBtnNED" << -1;
    }

    void moveButtons()
    {
        QFETCH(int, selected);
        QFETCH(QString, button);
        QFETCH(int, expectedRow);
        openWindow();
        auto* list = component<QListWidget>("clbKOLONNER");
        QStringList expected = ExtraColumns::defaultNames();
        if (selected >= 0) {
            // Checked so the mark can be followed: it has to travel with the entry and not stay on
            // the row.
            list->item(selected)->setCheckState(Qt::Checked);
            list->setCurrentRow(selected);
            // At the ends both indexes are equal and the list stays as it is.
            expected.move(selected, expectedRow);
        }
        press(button.toLatin1());

        QCOMPARE(shownNames(), expected);
        // With nothing selected, the order stays and the user is told to pick an entry first.
        if (selected < 0) {
            const Message shown = m_module->responder().last();
            QCOMPARE(shown.title, QString("Ekstra kolonner"));
            QCOMPARE(shown.text, kNotSelected);
            QCOMPARE(shown.icon, QMessageBox::Information);
            return;
        }
        QVERIFY(m_module->responder().shown().isEmpty());
        QCOMPARE(list->currentRow(), expectedRow);
        QVERIFY(list->currentItem()->isSelected());
        QCOMPARE(list->currentItem()->checkState(), Qt::Checked);

        press("BitBtnOK");
        QCOMPARE(listed(), expected);
        // The ini keys count from 1: entry 3 moved up lands on row 2 and is saved as Checked3.
        QVERIFY(
            ini().readBool("StamkortKolonner", QString("Checked%1").arg(expectedRow + 1), false));
    }

    void levelTwoReadsSettingsAndArrangesColumnsOnly()
    {
        storeRow("CSV", 40);
        // Replaces the level 0 from init() before the window is made, so that it opens with a
        // reader's rights.
        Session::start(QStringLiteral("LAESER"), 2);
        openWindow();
        for (DbEdit* edit : m_window->findChildren<DbEdit*>())
            QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
        QVERIFY(!component<DbLookupCombo>("DBIncLookupCombo1")->isEnabled());
        QVERIFY(!component<DbLookupCombo>("dblcboxBYNAVN")->isEnabled());
        QVERIFY(!component<DbListCombo>("dbicbEKSPORTTYPE")->isEnabled());
        QVERIFY(!component<QToolButton>("sbMAPPE")->isEnabled());
        QVERIFY(!component<QSlider>("TrackBar1")->isEnabled());
        // Empty because storeRow() gives the row no folder, not because the level hides it.
        QCOMPARE(component<QLineEdit>("DBEdit8")->text(), QString());

        // Keystrokes into a read-only field must not start an edit either.
        QTest::keyClicks(component<DbEdit>("dbeADRESSE"), "Vej 1");
        QCOMPARE(settings()->state(), DatasetState::Browse);

        auto* list = component<QListWidget>("clbKOLONNER");
        QVERIFY(list->isEnabled());
        // Row 1 is Email; one step up makes it first, which is checked in the file after OK.
        list->setCurrentRow(1);
        press("BitBtnOP");
        press("BitBtnOK");
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        QCOMPARE(listed().first(), QString("Email"));
        // OK is accepted at this level and saves the column list, but the row keeps its type.
        QCOMPARE(storedRow().value(1).toString(), QString("CSV"));
    }
};

MANDROL_TEST(TfmINDSTILLINGERTest)
#include "TfmINDSTILLINGERTest.moc"
