/*
 * Types SQL-looking texts into the code table windows and checks what the database holds
 * afterwards. The storage test creates one row per window through createRow(), compares what the
 * edits showed with the expected text, and reads the same columns back with storedRow(). The
 * search test uses a single table, where the current row after typing tells whether something was
 * found. Each data row builds its own fixture, which cleanup() drops.
 */
#include "TypedText.h"
#include "codetables/CodeTableFixture.h"
#include "common/TestRunner.h"

#include "ui/CodeTableDefinition.h"
#include "ui/DbEdit.h"
#include "ui/DbListCombo.h"

#include <QComboBox>

using namespace mandrol;
using test::button;
using test::child;
using test::searchText;

namespace
{

const QStringList kWindows{"TfmAFDELINGER",  "TfmBEFOJELSER", "TfmDEKOKODER", "TfmENHEDER",
                           "TfmENKADRERING", "TfmFAGGRP",     "TfmFUNKKODE",  "TfmGRADER",
                           "TfmHJVG",        "TfmMARKKODE",   "TfmPOSTNR",    "TfmDUELIGTEGN",
                           "TfmUDDTITLER",   "TfmUDRUSTNING", "TfmVABEN"};

} // namespace

// Text that looks like SQL, typed into every text field of every code table and into the
// search text, is stored and found as the text it is.
class CodeTableTextTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::CodeTableFixture> m_fixture;

    // Reads the first row only, with the values in the order of `columns`, so the result can be
    // compared list against list. An empty table gives an empty list, which fails the comparison.
    QStringList storedRow(const QString& table, const QStringList& columns)
    {
        fb::Statement select(m_fixture->data().transaction(),
                             "SELECT " + columns.join(", ") + " FROM " + table);
        select.execute();
        QStringList values;
        if (select.next())
            for (int i = 0; i < columns.size(); ++i)
                values.append(select.value(i).toString());
        return values;
    }

    struct TypedField {
        QString column;
        QString shown;    // what the edit shows after typing
        QString expected; // what it should show; empty where letters-only drops characters
    };

    // Opret, the text typed into each text field (a number or a list choice where the row
    // needs one), then Gem.
    QList<TypedField> createRow(ReferenceTableEditor* window, const QString& typed,
                                const QString& kept)
    {
        button(window, "BitBtnOPRET")->click();
        QList<TypedField> typedFields;
        for (const EditFieldDefinition& definition : window->definition().editFields) {
            // Nobody types into these columns, so they are neither filled nor compared.
            if (definition.filledByDatabase)
                continue;
            const Field& field = window->dataset()->field(definition.column);
            QWidget* editor = window->fieldEditor(definition.column);
            if (auto* choices = qobject_cast<DbListCombo*>(editor)) {
                // Setting the index from code does not emit activated(), which Qt keeps for a
                // choice by the user, so the signal is sent by hand.
                choices->setCurrentIndex(0);
                emit choices->activated(0);
                continue;
            }
            auto* edit = qobject_cast<DbEdit*>(editor);
            edit->setFocus();
            // A number field gets a fixed digit and is left out of the returned list, as the typed
            // text does not apply to it.
            if (field.isNumeric()) {
                QTest::keyClicks(edit, "7");
                continue;
            }
            test::typeText(edit, typed);
            // A text without letters, such as "%", can leave a letters-only field empty; a
            // required one then gets an X so that the row can still be saved.
            if (edit->text().isEmpty() && field.required)
                QTest::keyClicks(edit, "X"); // letters-only key fields drop the rest
            // The definition's own limit wins when it is above 0, else the column's size counts:
            // limit 3 on a column of 10 gives 3.
            const int width = definition.lengthLimit > 0 ? definition.lengthLimit : field.size;
            // Upper case comes before the cut because it can lengthen a text ("ß" becomes "SS").
            // For letters-only fields the expected text stays empty, which tells the caller to
            // skip that comparison.
            const QString expected = definition.lettersOnly ? QString()
                                     : definition.upperCase
                                         ? test::cutToWidth(kept.toUpper(), width)
                                         : test::cutToWidth(kept, width);
            typedFields.append({definition.column, edit->text(), expected});
        }
        button(window, "BitBtnGEM")->click();
        return typedFields;
    }

private slots:
    void cleanup() { m_fixture.reset(); }

    void everyTextFieldStoresTheText_data() { test::addSqlLookingRows(); }

    void everyTextFieldStoresTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        m_fixture = std::make_unique<test::CodeTableFixture>();
        for (const QString& windowClass : kWindows) {
            ReferenceTableEditor* window = m_fixture->open(windowClass);
            QVERIFY(window);
            const QList<TypedField> fields = createRow(window, typed, kept);
            // A message at this point means that the window complained about the row, so the test
            // stops and names the window.
            QVERIFY2(m_fixture->responder().shown().isEmpty(),
                     qPrintable(windowClass + ": " + m_fixture->responder().last().text));
            QStringList columns;
            QStringList shown;
            for (const TypedField& field : fields) {
                columns.append(field.column);
                shown.append(field.shown);
                if (!field.expected.isEmpty())
                    QCOMPARE(field.shown, field.expected);
            }
            const QString table = window->definition().table;
            // Compared with what the edits showed, not with `expected`, so letters-only fields are
            // checked here too.
            QCOMPARE(storedRow(table, columns), shown);
            QCOMPARE(m_fixture->scalar("SELECT COUNT(*) FROM " + table).toInt(), 1);
            window->close();
        }
        // The member table must still exist and be empty; a typed statement that had been run
        // could have changed either.
        QCOMPARE(m_fixture->scalar("SELECT COUNT(*) FROM STAMKORT").toInt(), 0);
    }

    // The search text is matched as the beginning of the value, not as a pattern: "%" or "_"
    // finds only a value that begins with that very character.
    void searchMatchesTheTextAsText_data() { test::addSqlLookingRows(); }

    void searchMatchesTheTextAsText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        m_fixture = std::make_unique<test::CodeTableFixture>();
        for (const char* code : {"ART", "ING", "TRSK"})
            m_fixture->execute("INSERT INTO AFDELING (AFDELINGSKODE, BESKRIVELSE) VALUES (?, ?)",
                               {code, QString("Kontor %1").arg(code)});
        ReferenceTableEditor* window = m_fixture->open("TfmAFDELINGER");
        auto* choices = child<QComboBox>(window, "cboxSOGEFELT");
        choices->setCurrentIndex(1); // Beskrivelse
        emit choices->activated(1);

        // Starts on the last row, so that staying on TRSK proves that nothing matched. A "%" taken
        // as a pattern would fit the other descriptions as well and could move the row.
        window->dataset()->last();
        test::typeText(searchText(window), typed);
        QCOMPARE(window->dataset()->text("AFDELINGSKODE"), QString("TRSK")); // no match

        // The added "!" makes the value longer than the search text, so only a match on the
        // beginning finds it: typing "%" must find "%!".
        m_fixture->execute("INSERT INTO AFDELING (AFDELINGSKODE, BESKRIVELSE) VALUES ('NY', ?)",
                           {kept + "!"});
        // The row was inserted past the window's dataset, which has to read the table again to see
        // it.
        window->dataset()->refresh();
        window->dataset()->last();
        // Emptied first, or the second typing would be added to the text of the first search.
        searchText(window)->clear();
        test::typeText(searchText(window), typed);
        QCOMPARE(window->dataset()->text("AFDELINGSKODE"), QString("NY"));
        // Three rows from the start plus NY: the searches added and removed nothing.
        QCOMPARE(m_fixture->scalar("SELECT COUNT(*) FROM AFDELING").toInt(), 4);
    }
};

MANDROL_TEST(CodeTableTextTest)
#include "CodeTableTextTest.moc"
