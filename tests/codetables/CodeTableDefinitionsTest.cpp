/*
 * Opens a code-table window by name and compares it with a row of expected values, then creates,
 * abandons, saves and tries to delete a record in it. The expectations are packed into short
 * strings: the window's grid and search choices are turned into the same form and compared whole,
 * while the edit fields are unpacked and tried one at a time. The steps build on each other: the
 * initial order is read before the search choices change it, and the edit fields are tried on a
 * new record that is then thrown away, so the table is empty again when a record is saved for the
 * delete question.
 */
#include "CodeTableFixture.h"
#include "common/TestRunner.h"

#include "ui/DbEdit.h"
#include "ui/DbGrid.h"
#include "ui/DbListCombo.h"
#include "ui/DbLookupCombo.h"
#include "ui/SizeRule.h"

#include <QComboBox>
#include <QLabel>

using namespace mandrol;
using test::button;
using test::child;

// Each of the fifteen code-table windows against the company's table of windows: opened as
// its menu command opens it, then looked at and used as a user would.
class CodeTableDefinitionsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::CodeTableFixture> m_fixture;
    // Opened by the fixture and only borrowed here, so cleanup sets it to null before the fixture
    // goes.
    ReferenceTableEditor* m_window = nullptr;

    // Goes by the buddy link, the one that lets the "&" letter of a label reach its field, and not
    // by position. Returns null for a field without such a label, which the caller treats as a
    // failure.
    QLabel* labelOf(QWidget* field)
    {
        for (QLabel* label : m_window->findChildren<QLabel*>())
            if (label->buddy() == field)
                return label;
        return nullptr;
    }

    // Types "a1" and looks at what is left of it. A field filled by the database cannot be typed
    // into, so for rule R only its read-only state and its place outside the Tab order are
    // checked.
    void checkTextField(DbEdit* edit, const QString& column, int width, const QString& rules)
    {
        QCOMPARE(edit->maxLength(), width);
        if (rules.contains('R')) {
            QVERIFY(edit->isReadOnly());
            QCOMPARE(edit->focusPolicy(), Qt::ClickFocus); // skipped by Tab
            return;
        }
        QTest::keyClicks(edit, "a1");
        // L is tested first and expects a capital, because in the table it stands only together
        // with U. "LU" leaves "A", "U" alone leaves "A1" and no rule leaves "a1"; a field with L
        // alone would need a case of its own here.
        const QString typed = rules.contains('L') ? "A" : rules.contains('U') ? "A1" : "a1";
        QCOMPARE(edit->text(), typed);
        // The dataset must have the text already while the cursor is still in the field.
        QCOMPARE(m_window->dataset()->text(column), typed);
    }

    // Number fields have no width in the definition. What counts is that the typed "12" arrives in
    // the dataset as the number 12 and not as text.
    void checkNumberField(DbEdit* edit, const QString& column, const QString& rules)
    {
        QVERIFY(m_window->dataset()->field(column).isNumeric());
        if (rules.contains('R')) {
            QVERIFY(edit->isReadOnly());
            QCOMPARE(edit->focusPolicy(), Qt::ClickFocus);
            return;
        }
        QTest::keyClicks(edit, "12");
        QCOMPARE(m_window->dataset()->value(column), QVariant(12));
    }

    // Takes one edit field apart, finds its editor and label, and hands it on by kind. lastTop
    // carries the position of the previous field from call to call, so the calls must follow the
    // order of the definition.
    void checkEditField(const QString& field, int& lastTop)
    {
        // "Label=COLUMN WIDTH RULES": WIDTH a number, N a number field or a list "H/M/F";
        // RULES L letters only, U capitals, R filled by the database, K a lookup beside.
        const QString label = field.section('=', 0, 0);
        const QStringList parts = field.section('=', 1).split(' ');
        const QString column = parts[0];
        // value() gives an empty string where the part is absent, so "BESKRIVELSE 30" has the
        // width 30 and no rules.
        const QString kind = parts.value(1);
        const QString rules = parts.value(2);
        QWidget* editor = m_window->fieldEditor(column);
        QVERIFY2(editor, qPrintable(column));
        QLabel* caption = labelOf(editor);
        QVERIFY2(caption, qPrintable(column));
        QCOMPARE(caption->text(), label);
        // Measured against the window, since editors with different parents have no common origin.
        const int top = editor->mapTo(m_window, QPoint()).y();
        QVERIFY2(top > lastTop, qPrintable(column + " is out of order"));
        lastTop = top;
        // A list such as "H/M/F" must offer H, M and F in that order, with the shown text and the
        // stored value alike: "H=H", "M=M", "F=F". Width and typing rules do not apply, so the
        // check ends here.
        if (kind.contains('/')) {
            auto* choices = qobject_cast<DbListCombo*>(editor);
            QVERIFY(choices);
            QStringList texts;
            for (int i = 0; i < choices->count(); ++i)
                texts.append(choices->itemText(i) + "=" + choices->itemData(i).toString());
            const QStringList values = kind.split('/');
            QStringList expected;
            for (const QString& value : values)
                expected.append(value + "=" + value);
            QCOMPARE(texts, expected);
            return;
        }
        auto* edit = qobject_cast<DbEdit*>(editor);
        QVERIFY(edit);
        QCOMPARE(edit->link().fieldName(), column);
        // Works both ways: a field with K must have a lookup beside it, and a field without K must
        // not.
        QCOMPARE(child<DbLookupCombo>(m_window, "dblcb" + column) != nullptr, rules.contains('K'));
        if (kind == "N")
            checkNumberField(edit, column, rules);
        else
            checkTextField(edit, column, kind.toInt(), rules);
    }

    // Gives each required field one character through its own editor, "7" for a number and "X" for
    // text, so that the new record can be saved.
    void fillRequiredFields()
    {
        for (const Field& field : m_window->dataset()->fields())
            if (field.required)
                QTest::keyClicks(m_window->fieldEditor(field.name), field.isNumeric() ? "7" : "X");
    }

private slots:
    void cleanup()
    {
        // The window pointer is cleared first, so it never points into a fixture that is gone.
        m_window = nullptr;
        m_fixture.reset();
    }

    void windowMatchesItsDefinition_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("table");
        // The designed size, before SizeRule scales it.
        QTest::addColumn<QSize>("size");
        // Entries of the search list as "Label=COLUMN", joined by semicolons. The column is the
        // order the dataset takes when the entry is chosen.
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("initialOrder");
        // Grid columns as "COLUMN:Header:width". The width is left empty where the grid's
        // definition has 0, as for BESKRIVELSE in the first row below.
        QTest::addColumn<QString>("listColumns");
        QTest::addColumn<QString>("editFields");
        // The field that has the focus right after a new record is started.
        QTest::addColumn<QString>("firstField");
        // Only the first sentence of the delete question; the line about not being able to undo is
        // the same for all windows and is added in the test.
        QTest::addColumn<QString>("question");

        QTest::newRow("TfmAFDELINGER")
            << "Afdelinger"
            << "AFDELING" << QSize(520, 301)
            << "Afdelingskode=AFDELINGSKODE;Beskrivelse=BESKRIVELSE"
            << "AFDELINGSKODE"
            << "AFDELINGSKODE:Afdelingskode:84;BESKRIVELSE:Beskrivelse:"
            << "&Afdelingskode=AFDELINGSKODE 5 LU;&Beskrivelse=BESKRIVELSE 30"
            << "AFDELINGSKODE"
            << "Skal afdelingen slettes?";
        QTest::newRow("TfmBEFOJELSER") << "Beføjelser"
                                       << "BEFOJELSE" << QSize(522, 306) << "Beføjelse=BEFOJELSE"
                                       << "BEFOJELSE"
                                       << "BEFOJELSE:Beføjelse:267"
                                       << "Beføjelse=BEFOJELSE 30"
                                       << "BEFOJELSE"
                                       << "Skal beføjelsen slettes?";
        // The grid's header for a column need not be its label: DEKORATIONSKODE is headed
        // "Dekorationstype" in the list and labelled "Dekorationskode" in the edit part.
        QTest::newRow("TfmDEKOKODER")
            << "Dekorationskoder"
            << "DEKOKODE" << QSize(609, 341)
            << "Dekorationskode=DEKORATIONSKODE;Beskrivelse=BESKRIVELSE"
            << "DEKORATIONSKODE"
            << "DEKORATIONSKODE:Dekorationstype:;BESKRIVELSE:Beskrivelse:182"
            << "Dekorationskode=DEKORATIONSKODE 20;&Beskrivelse=BESKRIVELSE 60"
            << "DEKORATIONSKODE"
            << "Skal dekorationskoden slettes?";
        // TYPEENHED is a fixed list of three choices, so it has no width.
        QTest::newRow("TfmENHEDER")
            << "Enheder"
            << "ENHED" << QSize(569, 342) << "Enhedskode=ENHEDSKODE;Beskrivelse=BESKRIVELSE"
            << "ENHEDSKODE"
            << "ENHEDSKODE:Enhedskode:;BESKRIVELSE:Beskrivelse:"
            << "&Enhedskode=ENHEDSKODE 10 U;&Beskrivelse=BESKRIVELSE 65;FEL nr=FELNR 6;"
               "Type=TYPEENHED H/M/F;Kode=KODE 12"
            << "ENHEDSKODE"
            << "Skal enheden slettes?";
        // The list starts out ordered by ENKADRERINGID, which is not among the search choices.
        // Once another order has been chosen, this list offers no way back to it.
        QTest::newRow("TfmENKADRERING")
            << "Enkadrering"
            << "ENKADRERING" << QSize(505, 341) << "Enhed=ENHED;Beskrivelse=BESKRIVELSE"
            << "ENKADRERINGID"
            << "ENHED:Enhed:;BESKRIVELSE:Beskrivelse:"
            << "Enhed=ENHED 10;&Beskrivelse=BESKRIVELSE 30;&O-nummer=ONUMMER 8"
            << "ENHED"
            << "Skal enkadreringen slettes?";
        QTest::newRow("TfmFAGGRP")
            << "Faggrupper"
            << "FAGGRP" << QSize(518, 300) << "Faggruppe=FAGGRUPPE;Fagkode=FAGKODE"
            << "FAGGRUPPE"
            << "FAGGRUPPE:Faggruppe:199;FAGKODE:Fagkode:"
            << "Faggruppe=FAGGRUPPE 23;Fagkode=FAGKODE N"
            << "FAGGRUPPE"
            << "Skal faggruppen slettes?";
        // FAGGRP is both a number field and one with a lookup beside it, so it has the kind N and
        // the rule K.
        QTest::newRow("TfmFUNKKODE")
            << "Funktionskoder"
            << "FUNKKODE" << QSize(516, 326) << "Funktion=FUNKTION;Beskrivelse=BESKRIVELSE"
            << "FUNKTION"
            << "FUNKTION:Funktion:;BESKRIVELSE:Beskrivelse:141;FAGGRP:Faggruppe:58"
            << "Funktion=FUNKTION N;Beskrivelse=BESKRIVELSE 15;Faggruppe=FAGGRP N K"
            << "FUNKTION"
            << "Skal funktionskoden slettes?";
        QTest::newRow("TfmGRADER")
            << "Grader"
            << "GRAD" << QSize(520, 371) << "Grad=GRAD;Beskrivelse=BESKRIVELSE"
            << "GRAD"
            << "GRAD:Grad:;BESKRIVELSE:Beskrivelse:221"
            << "Gr&ad=GRAD 2 LU;Gradgruppe=GRADGRUPPE MG/BM/OF;&Beskrivelse=BESKRIVELSE 30;"
               "Beskrivelse, engelsk=BESKRIV_UK 30;"
               "Beskrivelse, marine, engelsk=MARINEBESKRIV_UK 30;"
               "Beskrivelse, tysk=BESKRIV_D 30;Beskrivelse, marine, tysk=MARINEBESKRIV_D 30"
            << "GRAD"
            << "Skal graden slettes?";
        // Like the ENKADRERING window, this one starts in the order of an ID column that the
        // search list does not offer.
        QTest::newRow("TfmHJVG")
            << "Virovorerisgårde"
            << "HJVG" << QSize(520, 333) << "HJVK=HJVK;HJVG=HJVG"
            << "HJVGID"
            << "HJVK:HJVK:;HJVG:Virovorerisgård:;ADRESSE:Adresse:"
            << "&HJVK=HJVK 10;Virovorerisgård=HJVG 30;Adresse=ADRESSE 30;Postnr=POSTNR 4 K;"
               "Telefon=HJVGTLF 11"
            << "HJVK"
            << "Skal virovorerisgården slettes?";
        // MARKERINGSKODE is filled by the database, so the focus of a new record goes to
        // BESKRIVELSE.
        QTest::newRow("TfmMARKKODE")
            << "Markeringskoder"
            << "MARKKODE" << QSize(513, 309)
            << "Markeringskode=MARKERINGSKODE;Beskrivelse=BESKRIVELSE"
            << "MARKERINGSKODE"
            << "MARKERINGSKODE:Markeringskode:83;BESKRIVELSE:Beskrivelse:172"
            << "Markeringskode=MARKERINGSKODE N R;Beskrivelse=BESKRIVELSE 20"
            << "BESKRIVELSE"
            << "Skal markeringskoden slettes?";
        // One column has several captions here: POSTNR is "Postnr" in the list and the search, but
        // "Postnummer" in the edit part, and BESKRIVELSE is headed "Bynavn".
        QTest::newRow("TfmPOSTNR")
            << "Postnumre"
            << "POSTNR" << QSize(518, 318) << "Postnr=POSTNR;Beskrivelse=BESKRIVELSE"
            << "POSTNR"
            << "POSTNR:Postnr:87;BESKRIVELSE:Bynavn:177"
            << "&Postnummer=POSTNR 4;&Beskrivelse=BESKRIVELSE 20"
            << "POSTNR"
            << "Skal postnummeret slettes?";
        QTest::newRow("TfmDUELIGTEGN")
            << "Udmærkelsestegn"
            << "DUELIGTEGN" << QSize(519, 302) << "Duelighedstegn=DUELIGTEGN"
            << "DUELIGTEGN"
            << "DUELIGTEGN:Duelighedstegn:266"
            << "Duelighedstegn=DUELIGTEGN 13"
            << "DUELIGTEGN"
            << "Skal duelighedstegnet slettes?";
        // NORMTIMER is shown in the list but cannot be searched on. It is the second column in the
        // list and the last edit field, so the two orders are tested apart.
        QTest::newRow("TfmUDDTITLER")
            << "Uddannelser"
            << "UDDTITLER" << QSize(611, 382) << "Forkortelse=FORKORTELSE;Beskrivelse=BESKRIVELSE"
            << "FORKORTELSE"
            << "FORKORTELSE:Forkortelse:100;NORMTIMER:Timer:30;BESKRIVELSE:Beskrivelse:350"
            << "&Forkortelse=FORKORTELSE 20;&Beskrivelse=BESKRIVELSE 60;&Norm timer=NORMTIMER N"
            << "FORKORTELSE"
            << "Skal uddannelsestitlen slettes?";
        // Another number given by the database, so again the focus starts in BESKRIVELSE.
        QTest::newRow("TfmUDRUSTNING")
            << "Udrustning"
            << "UDRUSTNING" << QSize(569, 309)
            << "Udrustningsnr=UDRUSTNINGSNR;Beskrivelse=BESKRIVELSE"
            << "UDRUSTNINGSNR"
            << "UDRUSTNINGSNR:Udrustningsnr:;BESKRIVELSE:Beskrivelse:198"
            << "Udrustningsnr=UDRUSTNINGSNR N R;Beskrivelse=BESKRIVELSE 50"
            << "BESKRIVELSE"
            << "Skal denne post slettes?";
        QTest::newRow("TfmVABEN") << "Våben"
                                  << "VABEN" << QSize(542, 301)
                                  << "Våbentype=VABENTYPE;Beskrivelse=BESKRIVELSE"
                                  << "VABENTYPE"
                                  << "VABENTYPE:Våbentype:83;BESKRIVELSE:Beskrivelse:"
                                  << "&Våbentype=VABENTYPE 12;&Beskrivelse=BESKRIVELSE 30"
                                  << "VABENTYPE"
                                  << "Skal våbenet slettes?";
    }

    void windowMatchesItsDefinition()
    {
        QFETCH(QString, caption);
        QFETCH(QString, table);
        QFETCH(QSize, size);
        QFETCH(QString, choices);
        QFETCH(QString, initialOrder);
        QFETCH(QString, listColumns);
        QFETCH(QString, editFields);
        QFETCH(QString, firstField);
        QFETCH(QString, question);
        m_fixture = std::make_unique<test::CodeTableFixture>();
        // The name of the data row is also the name of the window to open, so a row cannot be
        // renamed freely.
        m_window = m_fixture->open(QTest::currentDataTag());
        QVERIFY(m_window);
        QCOMPARE(m_window->objectName(), QString(QTest::currentDataTag()));
        QCOMPARE(m_window->windowTitle(), caption);
        // Wider than designed only where the list's columns need it.
        QCOMPARE(m_window->height(), SizeRule::scaled(size).height());
        QVERIFY(m_window->width() >= SizeRule::scaled(size).width());
        QCOMPARE(m_window->dataset()->table(), table);
        // Has to come before the loop over the search choices, which changes the order.
        QCOMPARE(m_window->dataset()->order(), QStringList{initialOrder});
        QCOMPARE(QApplication::focusWidget(), test::searchText(m_window));

        auto* grid = child<DbGrid>(m_window, "DBGrid1");
        QStringList shownColumns;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            // The header is asked of the model, as the grid shows it, but the width comes from the
            // column's definition, because the width on screen may differ from it.
            const GridColumn& defined = grid->datasetModel()->columns()[column];
            shownColumns.append(defined.field + ":" +
                                grid->model()->headerData(column, Qt::Horizontal).toString() + ":" +
                                (defined.width == 0 ? "" : QString::number(defined.width)));
        }
        QCOMPARE(shownColumns.join(';'), listColumns);

        auto* searchChoices = child<QComboBox>(m_window, "cboxSOGEFELT");
        QStringList offered;
        for (int index = 0; index < searchChoices->count(); ++index) {
            searchChoices->setCurrentIndex(index);
            // Setting the index from code does not emit activated, which Qt sends only for a
            // user's choice. Without this line the dataset would keep its order, and the
            // comparison of label and column would fail.
            emit searchChoices->activated(index);
            offered.append(searchChoices->itemText(index) + "=" +
                           m_window->dataset()->order().join(','));
        }
        QCOMPARE(offered.join(';'), choices);

        button(m_window, "BitBtnOPRET")->click();
        QCOMPARE(QApplication::focusWidget(), m_window->fieldEditor(firstField));
        // Below any real position, so that a first field at the very top still passes.
        int lastTop = -1;
        for (const QString& field : editFields.split(';'))
            checkEditField(field, lastTop);
        button(m_window, "BitBtnSLET")->click(); // abandons the new row
        QCOMPARE(m_window->dataset()->rowCount(), 0);

        // The second record is saved, because the delete question is about a stored record and the
        // first was only abandoned.
        button(m_window, "BitBtnOPRET")->click();
        fillRequiredFields();
        button(m_window, "BitBtnGEM")->click();
        QCOMPARE(m_window->dataset()->state(), DatasetState::Browse);
        // Set before the click that asks. With No the record must survive, which the row count of
        // 1 at the end confirms.
        m_fixture->responder().answer(QMessageBox::No);
        button(m_window, "BitBtnSLET")->click();
        const Message asked = m_fixture->responder().last();
        QCOMPARE(asked.title, QString("Slet post"));
        // The full text is the window's own question, a line break and the fixed warning.
        QCOMPARE(asked.text, question + "\r\nHandlingen kan ikke fortrydes.");
        QCOMPARE(asked.icon, QMessageBox::Question);
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_window->dataset()->rowCount(), 1);
    }
};

MANDROL_TEST(CodeTableDefinitionsTest)
#include "CodeTableDefinitionsTest.moc"
