/*
 * Drives single code-table windows through key presses, button clicks and emitted signals, then
 * checks the focus, the shown text, the dataset and the stored rows. Each test, and each data row
 * of a test, gets a new fixture in init() and gives it up in cleanup(), so nothing carries over
 * from one to the next. A test puts in the rows the window needs, opens the window by name, acts
 * on it and compares. Rows put in through the fixture stay uncommitted until something commits,
 * and several tests rely on that.
 */
#include "CodeTableFixture.h"
#include "common/TestRunner.h"

#include "data/fb/Transaction.h"
#include "ui/DbEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/SizeRule.h"

#include <QAbstractItemView>
#include <QComboBox>

using namespace mandrol;
using test::button;
using test::child;
using test::press;

// What single code-table windows do beyond the common editor.
class SpecialBehavioursTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::CodeTableFixture> m_fixture;

    // Gives null when the column's editor is of another class, such as the combo box of
    // GRADGRUPPE. The callers use the result at once, so ask only for columns edited in a DbEdit.
    static DbEdit* edit(ReferenceTableEditor* window, const QString& column)
    {
        return qobject_cast<DbEdit*>(window->fieldEditor(column));
    }

    // Counts only what is committed, so a row still pending in the fixture's transaction gives 0
    // here although scalar() would find it. The table name is pasted into the SQL and must be a
    // plain name.
    int committedRows(const QString& table)
    {
        return m_fixture->data()
            .database()
            .committedScalar("SELECT COUNT(*) FROM " + table)
            .toInt();
    }

private slots:
    void init() { m_fixture = std::make_unique<test::CodeTableFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void theKeyFieldHoldsTheFocusWhileTheKeyIsEmpty_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("other");
        QTest::newRow("Faggrupper") << "TfmFAGGRP"
                                    << "FAGGRUPPE"
                                    << "FAGKODE";
        QTest::newRow("Postnumre") << "TfmPOSTNR"
                                   << "POSTNR"
                                   << "BESKRIVELSE";
    }

    void theKeyFieldHoldsTheFocusWhileTheKeyIsEmpty()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QString, other);
        ReferenceTableEditor* editor = m_fixture->open(window);
        button(editor, "BitBtnOPRET")->click();
        QCOMPARE(QApplication::focusWidget(), editor->fieldEditor(key));
        editor->fieldEditor(other)->setFocus();
        // The keys are sent straight to the key's editor while the focus is in the other field.
        // Any move of the focus must therefore come from the key's text changing, not from the
        // typing itself.
        QTest::keyClicks(edit(editor, key), "8");
        QCOMPARE(QApplication::focusWidget(), editor->fieldEditor(other)); // the key has a value
        // Removes the single "8", so the text is empty again and the window must fetch the focus
        // back by itself.
        QTest::keyClick(edit(editor, key), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), editor->fieldEditor(key)); // empty again
    }

    void aGeneratedKeyIsShownRightAfterGem_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("Markeringskoder") << "TfmMARKKODE"
                                         << "MARKKODE"
                                         << "MARKERINGSKODE";
        QTest::newRow("Udrustning") << "TfmUDRUSTNING"
                                    << "UDRUSTNING"
                                    << "UDRUSTNINGSNR";
    }

    void aGeneratedKeyIsShownRightAfterGem()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, key);
        // Two rows exist before the window opens. With the one added during the edit and the
        // user's own, the table ends at four.
        for (const char* text : {"Første", "Anden"})
            m_fixture->execute("INSERT INTO " + table + " (BESKRIVELSE) VALUES (?)", {text});
        ReferenceTableEditor* editor = m_fixture->open(window);
        button(editor, "BitBtnOPRET")->click();
        QCOMPARE(QApplication::focusWidget(), editor->fieldEditor("BESKRIVELSE"));
        QTest::keyClicks(QApplication::focusWidget(), "Ny");
        // Added while "Ny" is typed but not yet saved. A save that only appended its own row would
        // show three rows, so the count of 4 below proves a new read.
        m_fixture->execute("INSERT INTO " + table + " (BESKRIVELSE) VALUES ('Fra en anden')");
        button(editor, "BitBtnGEM")->click();
        // The key is looked up by the description, which only the new row has, so the test doesn't
        // depend on the number the database hands out.
        const int given =
            m_fixture->scalar("SELECT " + key + " FROM " + table + " WHERE BESKRIVELSE = 'Ny'")
                .toInt();
        QCOMPARE(edit(editor, key)->text(), QString::number(given));
        QCOMPARE(editor->dataset()->text("BESKRIVELSE"), QString("Ny"));
        QCOMPARE(editor->dataset()->rowCount(), 4); // the table was read again
        // Rows count from 0, so 3 is the last of the four: the new reading must not send the user
        // back to the first row.
        QCOMPARE(editor->dataset()->currentRow(), 3);
    }

    void enkadreringCommitsOnEveryGem()
    {
        ReferenceTableEditor* enkadrering = m_fixture->open("TfmENKADRERING");
        // A pending change in another table than the window's own. It shows whether the save
        // commits even when the window itself has nothing to store.
        m_fixture->execute("INSERT INTO AFDELING (AFDELINGSKODE) VALUES ('ART')");
        QCOMPARE(committedRows("AFDELING"), 0);
        press(enkadrering, Qt::Key_S, Qt::ControlModifier); // while browsing
        QCOMPARE(committedRows("AFDELING"), 1);

        button(enkadrering, "BitBtnOPRET")->click();
        QTest::keyClicks(QApplication::focusWidget(), "3.KMP");
        button(enkadrering, "BitBtnGEM")->click();
        QCOMPARE(committedRows("ENKADRERING"), 1);
    }

    void funktionskoderChoosesTheTradeGroupByName()
    {
        // Put in with Logistik first and with the higher code, so neither the order of insertion
        // nor the order of the codes gives the order by name expected below.
        m_fixture->execute("INSERT INTO FAGGRP (FAGGRUPPE, FAGKODE) VALUES ('Logistik', 7)");
        m_fixture->execute("INSERT INTO FAGGRP (FAGGRUPPE, FAGKODE) VALUES ('Infanteri', 3)");
        m_fixture->execute("INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE, FAGGRP) "
                           "VALUES (1, 'Fører', 3)");
        ReferenceTableEditor* window = m_fixture->open("TfmFUNKKODE");
        auto* groups = child<DbLookupCombo>(window, "dblcbFAGGRP");
        QCOMPARE(groups->currentText(), QString("Infanteri"));
        QCOMPARE(groups->maxVisibleItems(), 8);
        QVERIFY(groups->view()->minimumWidth() >= SizeRule::scaled(200));
        QCOMPARE(groups->itemText(1), QString("Logistik")); // listed by name
        // Emitting the signal stands for the user's choice without opening the list. By name,
        // Infanteri is row 0 and Logistik row 1, so the field must get Logistik's code, 7.
        emit groups->activated(1);
        QCOMPARE(edit(window, "FAGGRP")->text(), QString("7"));
        QCOMPARE(window->dataset()->state(), DatasetState::Edit);
        // Selecting all first makes the typed 3 replace the 7 instead of giving 73.
        edit(window, "FAGGRP")->selectAll();
        QTest::keyClicks(edit(window, "FAGGRP"), "3");
        // Emitted by hand because the test neither presses Return nor leaves the field. The combo
        // must then follow the typed code back to Infanteri.
        emit edit(window, "FAGGRP")->editingFinished();
        QCOMPARE(groups->currentText(), QString("Infanteri"));
    }

    void virovorerisgaardeShowsTheTownOfATypedPostalCode()
    {
        m_fixture->execute("INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES ('4000', 'Roskilde')");
        // The row has no postal code, so the combo starts out empty.
        m_fixture->execute("INSERT INTO HJVG (HJVK, HJVG) VALUES ('1.KMP', 'Gården')");
        ReferenceTableEditor* window = m_fixture->open("TfmHJVG");
        auto* towns = child<DbLookupCombo>(window, "dblcbPOSTNR");
        QCOMPARE(towns->currentText(), QString());
        // The field must hold the focus, or the Tab below would not count as leaving it.
        edit(window, "POSTNR")->setFocus();
        QTest::keyClicks(edit(window, "POSTNR"), "4000");
        press(window, Qt::Key_Tab); // leaves the field
        QCOMPARE(towns->currentText(), QString("Roskilde"));
        edit(window, "POSTNR")->selectAll();
        // No town has 9999, so the name must go away rather than stay at Roskilde beside a code it
        // doesn't belong to.
        QTest::keyClicks(edit(window, "POSTNR"), "9999");
        QCOMPARE(towns->currentText(), QString());
        // Row 0 is the only town, so choosing it must write 4000 over the unknown code.
        emit towns->activated(0);
        QCOMPARE(edit(window, "POSTNR")->text(), QString("4000"));
    }

    void aCodeInUseIsAskedAboutFirst_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("members"); // those that keep the code
        // Two cards and one service period use SG, which gives the "2 medlemmer og 1
        // tjenesteperiode" of the question. The cards must come before the TJENUDN row, which
        // takes its PERSONID from them.
        QTest::newRow("grade on cards and service periods")
            << "TfmGRADER"
            << QStringList{"INSERT INTO GRAD (GRAD) VALUES ('SG')",
                           "INSERT INTO STAMKORT (EFTERNAVN, MILITARGRAD) VALUES ('A', 'SG')",
                           "INSERT INTO STAMKORT (EFTERNAVN, MILITARGRAD) VALUES ('B', 'SG')",
                           "INSERT INTO TJENUDN (PERSONID, GRAD) SELECT MIN(PERSONID), 'SG' "
                           "FROM STAMKORT"}
            << "Koden SG bruges af 2 medlemmer og 1 tjenesteperiode. Skal den alligevel slettes?"
            << "MILITARGRAD = 'SG'";
        // One member has the same weapon in both places. The question must count members, not
        // places: 1 and not 2.
        QTest::newRow("weapon in either of a member's two places")
            << "TfmVABEN"
            << QStringList{"INSERT INTO VABEN (VABENTYPE) VALUES ('M/95')",
                           "INSERT INTO STAMKORT (EFTERNAVN, VABENTYPE1, VABENTYPE2) VALUES "
                           "('A', 'M/95', 'M/95')"}
            << "Koden M/95 bruges af 1 medlem. Skal den alligevel slettes?"
            << "VABENTYPE2 = 'M/95'";
    }

    // The database accepts the delete; the user is asked first (No by default), then as for
    // any row. The members' rows keep the code.
    void aCodeInUseIsAskedAboutFirst()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, rows);
        QFETCH(QString, question);
        QFETCH(QString, members);
        for (const QString& row : rows)
            m_fixture->execute(row);
        ReferenceTableEditor* editor = m_fixture->open(window);
        QVERIFY(editor);
        auto& responder = m_fixture->responder();
        // Answers are queued before the click, because the box is answered while click() is still
        // running.
        responder.answer(QMessageBox::No);
        button(editor, "BitBtnSLET")->click();
        QCOMPARE(responder.shown().size(), 1);
        QCOMPARE(responder.last().text, question);
        QCOMPARE(responder.last().defaultButton, QMessageBox::No);
        QCOMPARE(editor->dataset()->rowCount(), 1);

        // One Yes for the code in use and one for the ordinary question about deleting. shown()
        // keeps the earlier box, so the total becomes 1 + 2 = 3.
        responder.answer(QMessageBox::Yes);
        responder.answer(QMessageBox::Yes);
        button(editor, "BitBtnSLET")->click();
        QCOMPARE(responder.shown().size(), 3);
        QVERIFY(responder.last().text.endsWith("Handlingen kan ikke fortrydes."));
        QCOMPARE(editor->dataset()->rowCount(), 0);
        // Holds when at least one card still has the code, so the delete has neither cleared it
        // nor removed the card.
        QVERIFY(m_fixture->scalar("SELECT COUNT(*) FROM STAMKORT WHERE " + members).toInt() > 0);
    }

    // Another workstation changed the grade group after this one read it; this user chooses
    // another from the open list. Closing the list must not read the row anew, so the save
    // asks instead of writing over the other's change.
    void aChoiceFromTheListOverAnotherWorkstationsChangeAsks()
    {
        m_fixture->execute("INSERT INTO GRAD (GRAD, GRADGRUPPE) VALUES ('SG', 'MG')");
        // The other connection can't see an uncommitted row, so without this its UPDATE would
        // change nothing and there would be no conflict to ask about.
        m_fixture->data().transaction().commitRetaining();
        ReferenceTableEditor* window = m_fixture->open("TfmGRADER");
        QVERIFY(window);
        {
            // A second connection with a transaction of its own plays the other workstation. It
            // commits BM after the window has read MG.
            auto other = m_fixture->data().database().connect();
            fb::Transaction transaction(*other);
            fb::Statement(transaction, "UPDATE GRAD SET GRADGRUPPE = 'BM'").execute();
            transaction.commit();
        }
        auto* groups = qobject_cast<QComboBox*>(window->fieldEditor("GRADGRUPPE"));
        QVERIFY(groups);
        groups->setFocus();
        groups->showPopup();
        QAbstractItemView* list = groups->view();
        // The list may open and close with a delay, so both states are waited for instead of
        // checked once.
        QTRY_VERIFY(list->isVisible());
        list->setCurrentIndex(list->model()->index(2, 0)); // OF
        // Return in the list makes the choice as a user would, so the closing of the list is part
        // of what is tested.
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());

        // Cancel leaves the conflict unsolved, so the committed value must still be the other's BM
        // at the end.
        m_fixture->responder().answer(QMessageBox::Cancel);
        button(window, "BitBtnGEM")->click();
        QCOMPARE(m_fixture->responder().shown().size(), 1);
        const QString question = m_fixture->responder().last().text;
        // The user can only decide when the question names the field and shows both values: the
        // stored BM and the chosen OF.
        QVERIFY2(question.contains("Gradgruppe: ") && question.contains("\"BM\"") &&
                     question.contains("\"OF\""),
                 qPrintable(question));
        QCOMPARE(m_fixture->data()
                     .database()
                     .committedScalar("SELECT GRADGRUPPE FROM GRAD WHERE GRAD = 'SG'")
                     .toString(),
                 QString("BM"));
    }
};

MANDROL_TEST(SpecialBehavioursTest)
#include "SpecialBehavioursTest.moc"
