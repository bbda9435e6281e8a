/*
 * Types into a DbEdit bound to one field and compares the text in the control, the value in the
 * row and the state of the dataset. It covers the limits on what may be typed, the judging of
 * number fields when they are left, read-only fields, input masks and where the cursor stands.
 * Tests that depend on focus put the edit in a shown window and wait for it to become active; the
 * others send keys to a control that is never shown. Messages to the user are read from the data
 * module's responder.
 */
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "ui/DbEdit.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace mandrol;

// The datasets are locals of the tests, so they are gone before cleanup() drops the module whose
// transaction they use.
class DbEditTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_data;

    // The caller owns the dataset and must declare it before the controls bound to it, so that it
    // outlives them.
    std::unique_ptr<Dataset> open(const QString& table)
    {
        auto dataset = std::make_unique<Dataset>(m_data->transaction(), table);
        dataset->open();
        return dataset;
    }

private slots:
    void init()
    {
        m_data = std::make_unique<test::TestDataModule>();
        // One row in GRAD and one in FUNKKODE; tests compare with "Oversergent" and 7. AFDELING
        // gets no row, which the test of the empty table needs.
        fb::Statement(m_data->transaction(),
                      "INSERT INTO GRAD (GRAD, BESKRIVELSE) VALUES ('OS', 'Oversergent')")
            .execute();
        fb::Statement(m_data->transaction(),
                      "INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE) VALUES (7, 'Fører')")
            .execute();
    }

    void cleanup() { m_data.reset(); }

    void typingFollowsTheFieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<bool>("lettersOnly");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Refused characters do not use up the limit: a, b, æ, c and d fill the five places while
        // 1 and 2 are dropped, and e, f and g come too late.
        QTest::newRow("letters in capitals, digits refused")
            << "BESKRIVELSE" << 5 << true << true << "a1bæ2cdefg"
            << "ABÆCD";
        QTest::newRow("two letters although the column is wider")
            << "GRAD" << 2 << true << true << "abc"
            << "AB";
        QTest::newRow("any character, letters in capitals")
            << "BESKRIVELSE" << 10 << true << false << "3-bat/ø"
            << "3-BAT/Ø";
        // A limit of 0 leaves the width of the column in force: ten letters typed, seven kept.
        QTest::newRow("the column's width") << "GRAD" << 0 << false << false << "abcdefghij"
                                            << "abcdefg";
    }

    void typingFollowsTheFieldRules()
    {
        QFETCH(QString, field);
        QFETCH(int, limit);
        QFETCH(bool, upperCase);
        QFETCH(bool, lettersOnly);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        auto grader = open("GRAD");
        DbEdit edit;
        edit.setLengthLimit(limit);
        edit.setUpperCase(upperCase);
        edit.setLettersOnly(lettersOnly);
        edit.bind(grader.get(), field);
        // The old value is removed first, as it would otherwise take up places under the limit.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), stored);
        // The row follows the text during typing; the field is not left here.
        QCOMPARE(grader->value(field).toString(), stored);
        QCOMPARE(grader->state(), DatasetState::Edit);
    }

    void aFillDoesNotStartEditingButTypingDoes()
    {
        auto grader = open("GRAD");
        DbEdit edit;
        edit.bind(grader.get(), "BESKRIVELSE");
        QCOMPARE(edit.text(), QString("Oversergent"));
        grader->append();
        QCOMPARE(edit.text(), QString());
        grader->cancel();
        QCOMPARE(edit.text(), QString("Oversergent"));
        // The edit has been emptied and refilled by the dataset twice. Had either fill counted as
        // typing, the state would now be Edit.
        QCOMPARE(grader->state(), DatasetState::Browse);
        QTest::keyClicks(&edit, "!");
        QCOMPARE(grader->state(), DatasetState::Edit);
        QCOMPARE(grader->text("BESKRIVELSE"), QString("Oversergent!"));
        grader->cancel();
        QCOMPARE(edit.text(), QString("Oversergent"));
    }

    // The function code is 7 before the field is emptied and typed into. A text that is not a
    // number never leaves a number behind that was not typed: the row holds 7 while the text
    // stands, and a refused text stays in the field, selected, with the focus.
    void aNumberFieldJudgesTheTextWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // while the text stands and after leaving
        QTest::addColumn<QString>("message");
        QTest::newRow("digits") << "72" << QVariant(72) << "";
        // 1 and 19 are numbers on the way to this text, yet the row must be back at 7 once the
        // letter has made it invalid.
        QTest::newRow("a letter among digits")
            << "19a8" << QVariant(7) << "'19a8' er ikke et gyldigt heltal.";
        QTest::newRow("letters alone")
            << "abc" << QVariant(7) << "'abc' er ikke et gyldigt heltal.";
        // The same sign begins the valid -3 below, so it can be judged only when the field is
        // left.
        QTest::newRow("a sign alone") << "-" << QVariant(7) << "'-' er ikke et gyldigt heltal.";
        QTest::newRow("a negative number") << "-3" << QVariant(-3) << "";
        QTest::newRow("emptied") << "" << QVariant() << "";
        // The largest value of a 32-bit signed integer; the row after it is one higher and gets a
        // message of its own, not the one for text that is no number.
        QTest::newRow("the largest whole number") << "2147483647" << QVariant(2147483647) << "";
        QTest::newRow("one more") << "2147483648" << QVariant(7)
                                  << "'2147483648' er for stort; højst 2147483647.";
        QTest::newRow("fifteen digits") << "123456789012345" << QVariant(7)
                                        << "'123456789012345' er for stort; højst 2147483647.";
        QTest::newRow("far below zero")
            << "-99999999999" << QVariant(7) << "'-99999999999' er for lille; mindst -2147483648.";
    }

    void aNumberFieldJudgesTheTextWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(QString, message);
        auto funktioner = open("FUNKKODE");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new DbEdit;
        // Gives Tab a place to go; where the focus ends up shows whether the text was accepted.
        auto* next = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(next);
        edit->bind(funktioner.get(), "FUNKTION");
        window.show();
        // Widgets get keyboard focus only in an active window, and the judging hangs on losing
        // that focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);

        QTest::keyClicks(edit, typed);

        QVERIFY(m_data->responder().shown().isEmpty()); // never a box while typing
        QCOMPARE(edit->text(), typed);
        // A null from the dataset may carry a type; it is turned into a plain QVariant so that it
        // equals the expected value of the "emptied" case.
        const auto held = [&] {
            const QVariant value = funktioner->value("FUNKTION");
            return value.isNull() ? QVariant() : value;
        };
        // Compared before and after Tab: leaving the field may bring a message but must not change
        // what the row holds.
        QCOMPARE(held(), stored);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(held(), stored);
        QCOMPARE(edit->text(), typed);
        QCOMPARE(funktioner->state(), DatasetState::Edit); // the typed text is pending
        if (message.isEmpty()) {
            QVERIFY(m_data->responder().shown().isEmpty());
            QVERIFY(next->hasFocus());
            return;
        }
        // Exactly one message, so moving the focus back to the field must not judge the text a
        // second time.
        QCOMPARE(m_data->responder().shown().size(), 1);
        QCOMPARE(m_data->responder().last().text, message);
        QVERIFY(edit->hasFocus());
        // With the whole text selected, the user's next key replaces it.
        QCOMPARE(edit->selectedText(), typed);
    }

    void readOnlyTakesNoTyping()
    {
        auto grader = open("GRAD");
        DbEdit edit;
        edit.bind(grader.get(), "BESKRIVELSE");
        edit.setReadOnly(true);
        QTest::keyClicks(&edit, "x");
        QCOMPARE(edit.text(), QString("Oversergent"));
        QCOMPARE(grader->state(), DatasetState::Browse);

        // No call to setReadOnly() here: binding to such a field is enough.
        DbEdit audit;
        audit.bind(grader.get(), "OPRETTETDEN"); // filled by the database
        QVERIFY(audit.isReadOnly());
    }

    void anEmptyTableTakesNoTyping()
    {
        auto afdelinger = open("AFDELING");
        DbEdit edit;
        edit.bind(afdelinger.get(), "AFDELINGSKODE");
        // Without a row there is nowhere to put the text. Appending one opens the edit without a
        // new bind.
        QVERIFY(edit.isReadOnly());
        afdelinger->append();
        QVERIFY(!edit.isReadOnly());
        QTest::keyClicks(&edit, "AB");
        QCOMPARE(afdelinger->text("AFDELINGSKODE"), QString("AB"));
    }

    void anInputMaskLeftEmptyStoresNothing()
    {
        auto grader = open("GRAD");
        DbEdit edit;
        edit.setInputMask("99.9999");
        edit.bind(grader.get(), "BESKRIV_UK");
        QTest::keyClicks(&edit, "1");
        // The point belongs to the mask and is part of the text from the start, so a single digit
        // reads as "1.".
        QCOMPARE(grader->text("BESKRIV_UK"), QString("1."));
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        // The emptied edit still reads "." because of the mask; this must count as empty and be
        // stored as null.
        QVERIFY(grader->value("BESKRIV_UK").isNull());
    }

    void aValueShownByTheProgramStartsAtItsBeginning()
    {
        auto grader = open("GRAD");
        DbEdit edit;
        edit.bind(grader.get(), "BESKRIVELSE");
        // A value longer than the field thus shows its start and not its end.
        QCOMPARE(edit.cursorPosition(), 0);
        QTest::keyClicks(&edit, "!"); // no place chosen: after the value
        QCOMPARE(grader->text("BESKRIVELSE"), QString("Oversergent!"));
    }

    void typingGoesWhereTheUserPutsTheCursor_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("stored");
        QTest::newRow("focus by the program") << int(Qt::OtherFocusReason) << "Oversergent ny";
        // Tab selects the whole content, as is usual in line edits, so the first key replaces it;
        // focus set by the program selects nothing, and the text goes after the value.
        QTest::newRow("focus by Tab replaces") << int(Qt::TabFocusReason) << " ny";
    }

    void typingGoesWhereTheUserPutsTheCursor()
    {
        QFETCH(int, reason);
        QFETCH(QString, stored);
        auto grader = open("GRAD");
        QWidget window;
        auto* other = new QLineEdit(&window);
        auto* edit = new DbEdit(&window);
        edit->move(0, 40);
        edit->bind(grader.get(), "BESKRIVELSE");
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The focus starts elsewhere, so that setting it on the edit is a real change and carries
        // the given reason.
        other->setFocus();
        edit->setFocus(Qt::FocusReason(reason));
        QTest::keyClicks(edit, " ny");
        QCOMPARE(grader->text("BESKRIVELSE"), stored);
        // A position that has been chosen wins over the rule of typing after the value: "En "
        // lands in front, giving "En Oversergent ny" in the first case.
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, "En ");
        QCOMPARE(grader->text("BESKRIVELSE"), "En " + stored);
    }
};

MANDROL_TEST(DbEditTest)
#include "DbEditTest.moc"
