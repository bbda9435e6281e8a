/*
 * Binds one control at a time to a dataset over a single record card and checks both directions:
 * the value in the row appears in the control, and what the user does reaches the row. Showing a
 * value must leave the dataset in Browse, while a user's change moves it to Edit. The user is
 * played by key presses, clicks or directly emitted signals. A fresh data module, its rows and the
 * opened dataset are made before each test and dropped after it, so changes do not carry over.
 */
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "ui/DbCheckBox.h"
#include "ui/DbDateEdit.h"
#include "ui/DbImage.h"
#include "ui/DbListCombo.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"
#include "ui/DbRadioGroup.h"
#include "ui/DbSuggestCombo.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace mandrol;

// The controls other than the plain edit, each bound to a member of the record card table.
class DataControlsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_data;
    // Works on the transaction of m_data and is declared after it, so it is also destroyed first.
    std::unique_ptr<Dataset> m_stamkort;

    // Runs in the transaction the datasets use, so they see the rows without a commit.
    void execute(const QString& sql, const QVariantList& params = {})
    {
        fb::Statement(m_data->transaction(), sql).execute(params);
    }

private slots:
    void init()
    {
        m_data = std::make_unique<test::TestDataModule>();
        // The tests count on these values. Columns not named here, such as TEGN20AR, OJENFARVE and
        // IDBILLEDE, serve as the fields without a value.
        execute("INSERT INTO STAMKORT (EFTERNAVN, FOEDSELSDATO, TEGN10AR, KOEN, POSTNR) "
                "VALUES ('Hansen', '1970-05-03', 'JA', 'M', '4000')");
        execute("INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES ('4000', 'Roskilde')");
        execute("INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES ('4700', 'Næstved')");
        execute("INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES ('8000', 'Aarhus C')");
        // Opened after the inserts, so that the new row is among those it reads.
        m_stamkort = std::make_unique<Dataset>(m_data->transaction(), "STAMKORT");
        m_stamkort->open();
    }

    void cleanup()
    {
        // The dataset goes before the module whose transaction it holds.
        m_stamkort.reset();
        m_data.reset();
    }

    void dateEditTypesAndShowsDayMonthYear()
    {
        DbDateEdit edit;
        edit.bind(m_stamkort.get(), "FOEDSELSDATO");
        QCOMPARE(edit.lineEdit()->text(), QString("03-05-1970"));
        QCOMPARE(m_stamkort->state(), DatasetState::Browse);
        edit.lineEdit()->clear();
        QTest::keyClicks(edit.lineEdit(), "24-12-198");
        QCOMPARE(m_stamkort->state(), DatasetState::Edit); // typing starts editing
        QTest::keyClicks(edit.lineEdit(), "1");
        // The last digit completes the date, and the row has it at once, without the field being
        // left.
        QCOMPARE(m_stamkort->value("FOEDSELSDATO").toDate(), QDate(1981, 12, 24));
        edit.lineEdit()->selectAll();
        // Deleting by key counts as typing, so the emptied field reaches the row as null.
        QTest::keyClick(edit.lineEdit(), Qt::Key_Delete);
        QVERIFY(m_stamkort->value("FOEDSELSDATO").isNull()); // empty is allowed
    }

    // A refused date stays typed for correction; the row keeps its date until then.
    void dateEditRefusesANonDateAndKeepsItForCorrection()
    {
        DbDateEdit edit;
        edit.bind(m_stamkort.get(), "FOEDSELSDATO");
        edit.lineEdit()->clear();
        QTest::keyClicks(edit.lineEdit(), "31-02-2024");
        // February 2024 has 29 days, so the 31st is refused although the text has the right form.
        QVERIFY(!edit.takeTypedText());
        QCOMPARE(m_data->responder().last().text,
                 QString("'31-02-2024' er ikke en gyldig dato. Skriv datoen som dd-mm-åååå."));
        QCOMPARE(edit.lineEdit()->text(), QString("31-02-2024"));
        // The refused text is selected, so the next key press replaces it; the typing below relies
        // on that and clears nothing first.
        QCOMPARE(edit.lineEdit()->selectedText(), QString("31-02-2024"));
        QCOMPARE(m_stamkort->value("FOEDSELSDATO").toDate(), QDate(1970, 5, 3));
        // Dots, a month of one digit and a year of two are accepted and rewritten: 29.2.24 becomes
        // 29-02-2024, a day that exists because 2024 is a leap year.
        QTest::keyClicks(edit.lineEdit(), "29.2.24");
        QVERIFY(edit.takeTypedText());
        QCOMPARE(edit.lineEdit()->text(), QString("29-02-2024"));
        QCOMPARE(m_stamkort->value("FOEDSELSDATO").toDate(), QDate(2024, 2, 29));
    }

    void dateEditCalendarStartsWeeksOnMondayUnderADanishHeading()
    {
        DbDateEdit edit;
        edit.bind(m_stamkort.get(), "FOEDSELSDATO");
        edit.showCalendar();
        QCOMPARE(edit.calendar()->firstDayOfWeek(), Qt::Monday);
        // The calendar opens on the date of the row, 1970-05-03; the heading writes the day
        // without a leading zero, unlike the edit field.
        QCOMPARE(edit.headingText(), QString("3. maj 1970"));
        QCOMPARE(DbDateEdit::heading(QDate(2024, 3, 5)), QString("5. marts 2024"));
        // The signal stands in for a mouse click on a day. The date must reach the text, the row
        // and the edit state just as a typed one does.
        emit edit.calendar()->clicked(QDate(2024, 3, 5));
        QCOMPARE(edit.lineEdit()->text(), QString("05-03-2024"));
        QCOMPARE(m_stamkort->value("FOEDSELSDATO").toDate(), QDate(2024, 3, 5));
        QCOMPARE(m_stamkort->state(), DatasetState::Edit);
    }

    void lookupComboShowsTheEntryAndStoresTheKey()
    {
        // Declared before the combo, so it is destroyed after the control that looks things up in
        // it.
        Dataset postnumre(m_data->transaction(), "POSTNR");
        // The order fixes the positions used below: 4000 is at 0, 4700 at 1 and 8000 at 2.
        postnumre.setOrder({"POSTNR"});
        postnumre.open();
        DbLookupCombo combo;
        // POSTNR is the key that gets stored. The town is the first column, and it is the text the
        // closed combo shows and the one typing searches in.
        combo.setLookup(&postnumre, "POSTNR", {{"BESKRIVELSE", "By"}, {"POSTNR", "Postnr"}});
        combo.bind(m_stamkort.get(), "POSTNR");
        QCOMPARE(combo.currentText(), QString("Roskilde"));
        QCOMPARE(combo.model()->columnCount(), 2); // a drop-down of two columns
        QCOMPARE(m_stamkort->state(), DatasetState::Browse);

        QTest::keyClicks(&combo, "n"); // goes to the first town beginning with N
        QCOMPARE(combo.currentText(), QString("Næstved"));
        QCOMPARE(m_stamkort->text("POSTNR"), QString("4700"));
        // Only the signal is sent, so the key must be found from the position it carries: 2 gives
        // 8000.
        emit combo.activated(2);
        QCOMPARE(m_stamkort->text("POSTNR"), QString("8000"));

        m_stamkort->setValue("POSTNR", "9999"); // a code typed beside it that is not listed
        // An unlisted key must clear the selection; otherwise Aarhus C would still stand beside
        // the code 9999.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentText(), QString());
        m_stamkort->setValue("POSTNR", "4000");
        QCOMPARE(combo.currentText(), QString("Roskilde"));
    }

    void listComboStoresTheChosenValue()
    {
        DbListCombo combo;
        combo.setItems({{"Mand", "M"}, {"Kvinde", "K"}});
        combo.bind(m_stamkort.get(), "KOEN");
        QCOMPARE(combo.currentText(), QString("Mand"));
        emit combo.activated(1);
        QCOMPARE(m_stamkort->text("KOEN"), QString("K"));
        QCOMPARE(m_stamkort->state(), DatasetState::Edit);
        // Cancelling puts M back in the row, and the combo must follow without being bound again.
        m_stamkort->cancel();
        QCOMPARE(combo.currentText(), QString("Mand"));
        combo.setReadOnly(true);
        // A combo box that is not editable has no read-only mode in Qt, so it is disabled instead.
        QVERIFY(!combo.isEnabled());
    }

    void suggestComboTakesOfferedAndOtherText()
    {
        DbSuggestCombo combo;
        combo.setSuggestions({"Blå", "Grå", "Brune", "Grønne"});
        combo.bind(m_stamkort.get(), "OJENFARVE");
        QCOMPARE(m_stamkort->state(), DatasetState::Browse);
        // Position 2 is the third suggestion; here the change of position alone carries the text
        // to the row.
        combo.setCurrentIndex(2);
        QCOMPARE(m_stamkort->text("OJENFARVE"), QString("Brune"));
        combo.lineEdit()->selectAll();
        QTest::keyClicks(combo.lineEdit(), "Lysegrøn med en meget lang tekst");
        // Text outside the list is accepted but cut at ten characters: "Lysegrøn" takes eight, the
        // space and the m the last two.
        QCOMPARE(m_stamkort->text("OJENFARVE"), QString("Lysegrøn m")); // the field's width
    }

    void checkBoxStoresJaOrNej()
    {
        DbCheckBox jubilee("10 år");
        jubilee.bind(m_stamkort.get(), "TEGN10AR");
        QVERIFY(jubilee.isChecked());
        DbCheckBox twenty("20 år");
        twenty.bind(m_stamkort.get(), "TEGN20AR");
        QVERIFY(!twenty.isChecked()); // no value shows unchecked
        // Binding two boxes has written nothing; in particular the missing value was not turned
        // into NEJ just by being shown.
        QCOMPARE(m_stamkort->state(), DatasetState::Browse);
        twenty.click();
        QCOMPARE(m_stamkort->text("TEGN20AR"), QString("JA"));
        jubilee.click();
        QCOMPARE(m_stamkort->text("TEGN10AR"), QString("NEJ"));
    }

    void radioGroupStoresTheChosenItemsValue()
    {
        DbRadioGroup sex("Køn");
        sex.setItems({{"Mand", "M"}, {"Kvinde", "K"}});
        sex.bind(m_stamkort.get(), "KOEN");
        QCOMPARE(sex.checkedIndex(), 0);
        // Found in the order they were added to the group, so buttons[1] is Kvinde.
        const auto buttons = sex.findChildren<QRadioButton*>();
        buttons[1]->click();
        QCOMPARE(m_stamkort->text("KOEN"), QString("K"));
        m_stamkort->setValue("KOEN", "X");
        // X belongs to no item, so no button may stay checked, not even the earlier choice.
        QCOMPARE(sex.checkedIndex(), -1);
    }

    void memoWritesTheUsersTextOnly()
    {
        DbMemo memo;
        memo.bind(m_stamkort.get(), "BEMARKNING");
        QCOMPARE(m_stamkort->state(), DatasetState::Browse);
        QTest::keyClicks(&memo, "Ny bemærkning");
        QCOMPARE(m_stamkort->text("BEMARKNING"), QString("Ny bemærkning"));
        m_stamkort->post();
        // Read back with a statement of its own, which proves that post() reached the table and
        // not just the dataset's copy of the row.
        QCOMPARE(fb::Statement(m_data->transaction(), "SELECT BEMARKNING FROM STAMKORT")
                     .executeScalar()
                     .toString(),
                 QString("Ny bemærkning"));
    }

    void imageTellsJpegFromBmpByTheFirstBytes_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("JPEG") << QByteArray("JPEG");
        QTest::newRow("BMP") << QByteArray("BMP");
    }

    void imageTellsJpegFromBmpByTheFirstBytes()
    {
        QFETCH(QByteArray, format);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Fails here if the Qt installation has no writer for the format, before the control is
        // involved.
        QVERIFY(picture.save(&buffer, format.constData()));
        QCOMPARE(DbImage::pictureFormat(bytes), format);

        DbImage image;
        image.bind(m_stamkort.get(), "IDBILLEDE");
        QVERIFY(image.image().isNull());
        QVERIFY(image.setPicture(bytes));
        // JPEG loses detail, so the shown picture is compared by size only. The stored bytes are
        // compared exactly: they must be kept as given, not encoded anew.
        QCOMPARE(image.image().size(), QSize(40, 30));
        QCOMPARE(m_stamkort->value("IDBILLEDE").toByteArray(), bytes);
        // Bytes of a kind it does not know give an empty format instead of a guess.
        QVERIFY(DbImage::pictureFormat("GIF89a").isEmpty());
    }
};

MANDROL_TEST(DataControlsTest)
#include "DataControlsTest.moc"
