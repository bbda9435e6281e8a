/*
 * Drives code-table windows by keys and button clicks and checks what the user sees against what
 * the database holds. Most tests open Afdelinger with the rows ART, ING and TRSK, start an edit or
 * an insert, leave it by one of the commands, and then compare the dataset's state, the current
 * row and the stored rows. The rule behind most of them is that a changed row is saved before
 * anything moves away from it, and that a refused save keeps the user on the row. Other tests
 * cover searching, shortcuts, commits and the limits of access level 2.
 */
#include "CodeTableFixture.h"
#include "common/TestRunner.h"

#include "ui/DbEdit.h"
#include "ui/DbGrid.h"
#include "ui/EditStatusBar.h"

#include <QComboBox>

using namespace mandrol;
using test::button;
using test::child;
using test::press;
using test::searchText;

// The common behaviour of the code-table windows, tried on Afdelinger (text key) and
// Funktionskoder (number key).
class ReferenceTableEditorTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::CodeTableFixture> m_fixture;

    // The codes and their descriptions sort alike, so ART is first and TRSK last in either order.
    // The rows are inserted before the window opens, which then starts on ART.
    ReferenceTableEditor* openAfdelinger(int level = 0)
    {
        m_fixture = std::make_unique<test::CodeTableFixture>(level);
        for (const char* code : {"ART", "ING", "TRSK"})
            m_fixture->execute("INSERT INTO AFDELING (AFDELINGSKODE, BESKRIVELSE) VALUES (?, ?)",
                               {code, QString("Afdeling %1").arg(code)});
        return m_fixture->open("TfmAFDELINGER");
    }

    // Counts through the fixture's transaction, so uncommitted rows are included. A pending row
    // that exists only in the window's dataset is not, which is why rowCount() and this count can
    // differ.
    int storedRows(const QString& table)
    {
        return m_fixture->scalar("SELECT COUNT(*) FROM " + table).toInt();
    }

    // Gives null when the column's editor is not a DbEdit, so it suits plain entry fields only.
    static DbEdit* edit(ReferenceTableEditor* window, const QString& column)
    {
        return qobject_cast<DbEdit*>(window->fieldEditor(column));
    }

    // Panel 0 shows the dataset's state in Danish, panel 1 the text that begins with " Oprettet ".
    static QString statusPanel(ReferenceTableEditor* window, int panel)
    {
        return child<EditStatusBar>(window, "StatusBar1")->panelText(panel);
    }

    // The column comes from the window's definition and not from the dataset's present order, so
    // this still gives the key after a search choice has sorted the rows by another column.
    static QString key(ReferenceTableEditor* window)
    {
        return window->dataset()->text(window->definition().initialOrder.first());
    }

private slots:
    // The fixture deletes its windows before its data module goes, so no window outlives the
    // database it reads.
    void cleanup() { m_fixture.reset(); }

    // The rows are 1 Økonom, 12 Fører and 100 Skytte, and the search starts on 100. Choice 0
    // compares whole numbers: "1" finds 1, not 12 or 100. Choice 1 compares the start of the
    // description, so "fø" finds Fører. Where nothing matches, 100 stays current.
    void searchFindsByTheChosenColumn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("current"); // the key of the current row afterwards
        QTest::newRow("number 1 is not 12") << "TfmFUNKKODE" << 0 << "1"
                                            << "1";
        QTest::newRow("number 12 exactly") << "TfmFUNKKODE" << 0 << "12"
                                           << "12";
        // The keys arrive one by one, so the search goes to 1, then to 12, and the blank must not
        // lose that match.
        QTest::newRow("number with a blank") << "TfmFUNKKODE" << 0 << "12 "
                                             << "12";
        QTest::newRow("no match keeps the row") << "TfmFUNKKODE" << 0 << "5"
                                                << "100";
        QTest::newRow("text case-blind") << "TfmFUNKKODE" << 1 << "fø"
                                         << "12";
        QTest::newRow("text trailing blanks") << "TfmFUNKKODE" << 1 << "skytte  "
                                              << "100";
        QTest::newRow("Danish letters") << "TfmFUNKKODE" << 1 << "ØK"
                                        << "1";
        QTest::newRow("empty matches nothing") << "TfmFUNKKODE" << 1 << ""
                                               << "100";
    }

    void searchFindsByTheChosenColumn()
    {
        QFETCH(QString, window);
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(QString, current);
        m_fixture = std::make_unique<test::CodeTableFixture>();
        m_fixture->execute("INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE) VALUES (1, 'Økonom')");
        m_fixture->execute("INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE) VALUES (12, 'Fører')");
        m_fixture->execute("INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE) VALUES (100, 'Skytte')");
        ReferenceTableEditor* editor = m_fixture->open(window);
        // Starting on the last row keeps "no match" apart from a search that falls back to the
        // first row.
        editor->dataset()->last();
        auto* choices = child<QComboBox>(editor, "cboxSOGEFELT");
        choices->setCurrentIndex(choice);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
        // user, so the signal is sent by hand.
        emit choices->activated(choice);
        QCOMPARE(QApplication::focusWidget(), searchText(editor));
        QTest::keyClicks(searchText(editor), typed);
        QCOMPARE(editor->dataset()->text("FUNKTION"), current);
    }

    // No search column is chosen first: the window must be ready to search as it opens. One letter
    // moves from GEVÆR to MASKINPISTOL.
    void theSearchWorksFromTheFirstKeystroke()
    {
        m_fixture = std::make_unique<test::CodeTableFixture>();
        for (const char* type : {"GEVÆR", "MASKINPISTOL", "PISTOL"})
            m_fixture->execute("INSERT INTO VABEN (VABENTYPE) VALUES (?)", {type});
        ReferenceTableEditor* window = m_fixture->open("TfmVABEN");
        QTest::keyClicks(searchText(window), "m");
        QCOMPARE(window->dataset()->text("VABENTYPE"), QString("MASKINPISTOL"));
    }

    // Follows one row from browsing through editing to saved. The first key typed puts the dataset
    // in Edit, which turns the delete button into an undo button, disables the create button and
    // enables the save button. Moving to the next row stores the text and returns to browsing.
    void typingStartsEditingAndLeavingTheRowSavesIt()
    {
        ReferenceTableEditor* window = openAfdelinger();
        QCOMPARE(statusPanel(window, 0), QString("Gennemse"));
        edit(window, "BESKRIVELSE")->setFocus();
        QTest::keyClicks(edit(window, "BESKRIVELSE"), " nord");
        QCOMPARE(window->dataset()->state(), DatasetState::Edit);
        QCOMPARE(statusPanel(window, 0), QString("Rediger"));
        QCOMPARE(button(window, "BitBtnSLET")->text(), QString("Fortr&yd"));
        QVERIFY(!button(window, "BitBtnOPRET")->isEnabled());
        QVERIFY(button(window, "BitBtnGEM")->isEnabled());
        press(window, Qt::Key_PageDown); // "&Næste" from inside the field
        QCOMPARE(key(window), QString("ING"));
        QCOMPARE(m_fixture->scalar("SELECT BESKRIVELSE FROM AFDELING WHERE AFDELINGSKODE = 'ART'")
                     .toString(),
                 QString("Afdeling ART nord"));
        QCOMPARE(statusPanel(window, 0), QString("Gennemse"));
        QVERIFY(statusPanel(window, 1).startsWith(" Oprettet "));
        // Only the presence of something after the label is checked, not its wording. On a new row
        // the panel holds the label alone.
        QVERIFY(statusPanel(window, 1).size() > QString(" Oprettet ").size());
    }

    // Leaving a new row has two outcomes. With nothing typed it vanishes and the move goes ahead,
    // leaving the three rows. With a description but no code the save is refused, the move does
    // not happen, and the typed text is still there to be completed.
    void anUntouchedNewRowIsDroppedAndARefusedOneStays()
    {
        ReferenceTableEditor* window = openAfdelinger();
        button(window, "BitBtnOPRET")->click();
        QCOMPARE(statusPanel(window, 0), QString("Opret"));
        QCOMPARE(statusPanel(window, 1), QString(" Oprettet "));
        // In Insert the button keeps its delete caption, unlike in Edit, though a click still
        // abandons the row.
        QCOMPARE(button(window, "BitBtnSLET")->text(), QString("&Slet"));
        press(window, Qt::Key_PageUp, Qt::ControlModifier); // "&Første"
        QCOMPARE(window->dataset()->rowCount(), 3);
        QCOMPARE(key(window), QString("ART"));

        button(window, "BitBtnOPRET")->click();
        QTest::keyClicks(edit(window, "BESKRIVELSE"), "Uden kode");
        press(window, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(m_fixture->responder().last().text,
                 QString("Feltet 'Afdelingskode' skal udfyldes."));
        QCOMPARE(window->dataset()->state(), DatasetState::Insert);
        QCOMPARE(window->dataset()->text("BESKRIVELSE"), QString("Uden kode"));
        QCOMPARE(storedRows("AFDELING"), 3);
    }

    void aKeyAlreadyUsedIsRefusedInDanish()
    {
        ReferenceTableEditor* window = openAfdelinger();
        button(window, "BitBtnOPRET")->click();
        // Typed in small letters, the code still collides with the stored ING.
        QTest::keyClicks(edit(window, "AFDELINGSKODE"), "ing");
        button(window, "BitBtnGEM")->click();
        QVERIFY(m_fixture->responder().last().text.startsWith(
            "Der findes allerede en post med denne værdi."));
        QCOMPARE(window->dataset()->state(), DatasetState::Insert);
        QCOMPARE(storedRows("AFDELING"), 3);
    }

    // Covers both kinds of pending row. Dropping the insert leaves TRSK current, so the "!" goes
    // into its description, and the second click takes it back in the dataset as well as in the
    // field. The empty list of messages shows that neither click asked for confirmation.
    void sletAbandonsAPendingRowWithoutAQuestion()
    {
        ReferenceTableEditor* window = openAfdelinger();
        button(window, "BitBtnOPRET")->click();
        QTest::keyClicks(edit(window, "AFDELINGSKODE"), "NY");
        button(window, "BitBtnSLET")->click();
        QCOMPARE(window->dataset()->rowCount(), 3);
        QTest::keyClicks(edit(window, "BESKRIVELSE"), "!");
        button(window, "BitBtnSLET")->click(); // reads "Fortr&yd"
        QCOMPARE(window->dataset()->text("BESKRIVELSE"), QString("Afdeling TRSK"));
        QCOMPARE(edit(window, "BESKRIVELSE")->text(), QString("Afdeling TRSK"));
        QCOMPARE(window->dataset()->state(), DatasetState::Browse);
        QVERIFY(m_fixture->responder().shown().isEmpty());
        QCOMPARE(storedRows("AFDELING"), 3);
    }

    void sletAsksAndDeletesOnYes()
    {
        ReferenceTableEditor* window = openAfdelinger();
        // The answer must be queued before the click, because the question is put and answered
        // during it.
        m_fixture->responder().answer(QMessageBox::Yes);
        button(window, "BitBtnSLET")->click();
        QCOMPARE(m_fixture->responder().last().title, QString("Slet post"));
        QCOMPARE(storedRows("AFDELING"), 2);
        QCOMPARE(key(window), QString("ING")); // the next row becomes current
    }

    // Another workstation sees a row as soon as the window has saved or deleted it.
    void savedWorkIsCommittedAtOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("seen"); // counted on another connection afterwards
        QTest::addColumn<int>("count");
        QTest::newRow("new row, Gem")
            << "create"
            << "SELECT COUNT(*) FROM AFDELING WHERE AFDELINGSKODE = 'NY'" << 1;
        QTest::newRow("changed row, moved on")
            << "change"
            << "SELECT COUNT(*) FROM AFDELING WHERE BESKRIVELSE LIKE '%!'" << 1;
        // Two of the three rows remain. They count as committed too, although the fixture never
        // committed them itself: the window's commit covers the inserts made before it opened.
        QTest::newRow("deleted row") << "delete"
                                     << "SELECT COUNT(*) FROM AFDELING" << 2;
    }

    void savedWorkIsCommittedAtOnce()
    {
        QFETCH(QString, action);
        QFETCH(QString, seen);
        QFETCH(int, count);
        ReferenceTableEditor* window = openAfdelinger();
        // Zero holds for the delete case as well, since the three inserted rows are not yet
        // committed and another connection cannot see them.
        QCOMPARE(m_fixture->data().database().committedScalar(seen).toInt(), 0);
        if (action == "create") {
            button(window, "BitBtnOPRET")->click();
            QTest::keyClicks(edit(window, "AFDELINGSKODE"), "NY");
            button(window, "BitBtnGEM")->click();
        } else if (action == "change") {
            QTest::keyClicks(edit(window, "BESKRIVELSE"), "!");
            // ART is already the first row, yet the call still stores the change.
            window->dataset()->first(); // the row is stored before the move
        } else {
            m_fixture->responder().answer(QMessageBox::Yes);
            button(window, "BitBtnSLET")->click();
        }
        QCOMPARE(window->dataset()->state(), DatasetState::Browse);
        QCOMPARE(m_fixture->data().database().committedScalar(seen).toInt(), count);
    }

    // The single message is the refusal itself; no question comes before it, so no answer is
    // scripted.
    void sletOnAnEmptyTableAsksNothing()
    {
        m_fixture = std::make_unique<test::CodeTableFixture>();
        ReferenceTableEditor* window = m_fixture->open("TfmAFDELINGER");
        QVERIFY(edit(window, "AFDELINGSKODE")->isReadOnly()); // nothing to type into
        button(window, "BitBtnSLET")->click();
        QCOMPARE(m_fixture->responder().shown().size(), 1);
        QCOMPARE(m_fixture->responder().last().text,
                 QString("Handlingen kan ikke udføres på en tom tabel."));
    }

    // One long session in which each step builds on the row counts left by the one before, so
    // steps cannot be reordered or removed on their own.
    void shortcutsWorkAnywhereInTheWindow()
    {
        ReferenceTableEditor* window = openAfdelinger();
        press(window, Qt::Key_S, Qt::ControlModifier); // while browsing: nothing
        QCOMPARE(window->dataset()->state(), DatasetState::Browse);
        press(window, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(window->dataset()->state(), DatasetState::Insert);
        QCOMPARE(QApplication::focusWidget(), window->fieldEditor("AFDELINGSKODE"));
        press(window, Qt::Key_N, Qt::ControlModifier); // nothing typed: dropped, another one
        // Three stored rows and one pending: the first empty row was dropped before the second was
        // added.
        QCOMPARE(window->dataset()->rowCount(), 4);
        QTest::keyClicks(QApplication::focusWidget(), "NY");
        press(window, Qt::Key_N, Qt::ControlModifier); // typed: saved, another one
        QCOMPARE(storedRows("AFDELING"), 4);
        // NY is now stored as the fourth row, and the fresh empty row makes five in the dataset.
        QCOMPARE(window->dataset()->rowCount(), 5);
        press(window, Qt::Key_Delete, Qt::ControlModifier); // in a field, where it is a key
        QCOMPARE(window->dataset()->rowCount(), 4);
        press(window, Qt::Key_PageDown, Qt::ControlModifier);
        // NY would sort before TRSK, but a saved new row stays at the end of the dataset where it
        // was added, so it is the last row and TRSK comes before it.
        QCOMPARE(key(window), QString("NY"));
        press(window, Qt::Key_PageUp);
        QCOMPARE(key(window), QString("TRSK"));
        edit(window, "BESKRIVELSE")->setFocus();
        QTest::keyClicks(edit(window, "BESKRIVELSE"), "!");
        press(window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(window->dataset()->state(), DatasetState::Browse);
        QCOMPARE(m_fixture->scalar("SELECT BESKRIVELSE FROM AFDELING WHERE AFDELINGSKODE = 'TRSK'")
                     .toString(),
                 QString("Afdeling TRSK!"));
        // Closing may delete the window or just hide it. The QPointer turns null in the first
        // case, so the check does not touch a destroyed window.
        QPointer<ReferenceTableEditor> closing(window);
        press(window, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(!closing || !closing->isVisible());
    }

    // Choosing a column sorts the rows anew, so the pending change has to be stored before that.
    // Index 1 is BESKRIVELSE.
    void choosingASearchChoiceSavesAChangedRowFirst()
    {
        ReferenceTableEditor* window = openAfdelinger();
        QTest::keyClicks(edit(window, "BESKRIVELSE"), "!");
        auto* choices = child<QComboBox>(window, "cboxSOGEFELT");
        choices->setCurrentIndex(1);
        emit choices->activated(1);
        QCOMPARE(window->dataset()->state(), DatasetState::Browse);
        QCOMPARE(window->dataset()->order(), QStringList{"BESKRIVELSE"});
        QCOMPARE(key(window), QString("ART")); // the current row stays current
        QCOMPARE(m_fixture->scalar("SELECT BESKRIVELSE FROM AFDELING WHERE AFDELINGSKODE = 'ART'")
                     .toString(),
                 QString("Afdeling ART!"));
    }

    // Closing counts as giving up a new row, unlike moving to another row, which would save it.
    void closingInTheMiddleOfAnInsertWritesNothing()
    {
        ReferenceTableEditor* window = openAfdelinger();
        button(window, "BitBtnOPRET")->click();
        QTest::keyClicks(edit(window, "AFDELINGSKODE"), "NY");
        button(window, "BitBtnLUK")->click();
        QCOMPARE(storedRows("AFDELING"), 3);
    }

    // A bad number saved or left by a key, without leaving the field: nothing is stored, the
    // row stays in editing and the typed text stays for correction.
    void aBadNumberIsRefusedByEveryCommandThatStores_data()
    {
        // Key and modifiers travel as plain int, matching the column types that QFETCH asks for.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("message");
        const QString notANumber = "'9x9' er ikke et gyldigt heltal.";
        QTest::newRow("Alt+G") << "9x9" << int(Qt::Key_G) << int(Qt::AltModifier) << notANumber;
        QTest::newRow("Ctrl+S") << "9x9" << int(Qt::Key_S) << int(Qt::ControlModifier)
                                << notANumber;
        QTest::newRow("Ctrl+PgDn, the last row")
            << "9x9" << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << notANumber;
        QTest::newRow("Ctrl+N, a new row")
            << "9x9" << int(Qt::Key_N) << int(Qt::ControlModifier) << notANumber;
        // All digits, but above the largest 32-bit signed value, so it gets the message about size
        // and not the one about a malformed number.
        QTest::newRow("too large, Ctrl+S")
            << "123456789012345" << int(Qt::Key_S) << int(Qt::ControlModifier)
            << "'123456789012345' er for stort; højst 2147483647.";
    }

    void aBadNumberIsRefusedByEveryCommandThatStores()
    {
        QFETCH(QString, typed);
        QFETCH(int, pressed);
        QFETCH(int, modifiers);
        QFETCH(QString, message);
        m_fixture = std::make_unique<test::CodeTableFixture>();
        // Two courses of 40 hours each give the sum of 80 that must be unchanged after the
        // refusal.
        for (const char* course : {"AK", "GK"})
            m_fixture->execute("INSERT INTO UDDTITLER (FORKORTELSE, NORMTIMER) VALUES (?, 40)",
                               {course});
        ReferenceTableEditor* window = m_fixture->open("TfmUDDTITLER");
        DbEdit* hours = edit(window, "NORMTIMER");
        hours->setFocus();
        // The typed text has to replace the 40, or it would be added to it.
        hours->selectAll();
        QTest::keyClicks(hours, typed);
        QCOMPARE(key(window), QString("AK"));

        press(window, pressed, Qt::KeyboardModifiers(modifiers));

        // The message may appear only after the key press has been handled, so the count is polled
        // for a while and not read once.
        QTRY_COMPARE(m_fixture->responder().shown().size(), 1);
        QCOMPARE(m_fixture->responder().last().text, message);
        QCOMPARE(statusPanel(window, 0), QString("Rediger"));
        QCOMPARE(key(window), QString("AK"));
        QVERIFY(hours->hasFocus());
        // The refused text is left selected, so the next typing replaces it: "45" gives 45 and not
        // 9x945.
        QCOMPARE(hours->selectedText(), typed);
        QCOMPARE(m_fixture->scalar("SELECT SUM(NORMTIMER) FROM UDDTITLER").toInt(), 80);
        QTest::keyClicks(hours, "45");
        press(window, Qt::Key_S, Qt::ControlModifier);
        // Still one message, so the corrected value was accepted without a further complaint.
        QCOMPARE(m_fixture->responder().shown().size(), 1);
        QCOMPARE(
            m_fixture->scalar("SELECT NORMTIMER FROM UDDTITLER WHERE FORKORTELSE = 'AK'").toInt(),
            45);
    }

    // Each way to change data is tried in turn: buttons, menu actions, shortcuts and typing in a
    // field. Searching and moving between rows must still work, so "tr" finds TRSK and Page Up
    // goes on to ING.
    void levelTwoMayOnlyBrowseAndSearch()
    {
        ReferenceTableEditor* window = openAfdelinger(2);
        for (const char* name : {"BitBtnOPRET", "BitBtnGEM", "BitBtnSLET"})
            QVERIFY2(!button(window, name)->isEnabled(), name);
        for (const char* name : {"Opret1", "Gem1", "Slet1"})
            QVERIFY2(!child<QAction>(window, name)->isEnabled(), name);
        press(window, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(window->dataset()->state(), DatasetState::Browse);
        QVERIFY(edit(window, "BESKRIVELSE")->isReadOnly());
        QTest::keyClicks(edit(window, "BESKRIVELSE"), "x");
        QCOMPARE(window->dataset()->state(), DatasetState::Browse);
        // Qt ignores trigger() on a disabled action and click() on a disabled button, so neither
        // may bring up the delete question.
        child<QAction>(window, "Slet1")->trigger();
        button(window, "BitBtnSLET")->click();
        press(window, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(m_fixture->responder().shown().isEmpty());
        QCOMPARE(storedRows("AFDELING"), 3);
        QTest::keyClicks(searchText(window), "tr");
        QCOMPARE(key(window), QString("TRSK"));
        press(window, Qt::Key_PageUp);
        QCOMPARE(key(window), QString("ING"));
    }
};

// The class has Q_OBJECT in a source file and not in a header, so the moc output has to be
// included after it.
MANDROL_TEST(ReferenceTableEditorTest)
#include "ReferenceTableEditorTest.moc"
