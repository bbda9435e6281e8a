/*
 * Drives the print criteria window through its real controls and checks what it stores, shows and
 * hands on for printing. init builds a database and a company of lettered members for each test,
 * and openWindow then shows the window for one report key. The window's output step is replaced by
 * a recorder that fills m_jobs, m_printed and m_progressSeen, so the tests see the selected rows
 * without a report being made. Stored values are read back with SQL through storedCriteria, while
 * criteria gives the dataset that holds an edit still in progress.
 */
#include "ReportCompany.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/DbError.h"
#include "reports/CriteriaValues.h"
#include "reports/TfmKRITERIER.h"
#include "reports/WindowPrint.h"
#include "ui/DbDateEdit.h"
#include "ui/DbEdit.h"
#include "ui/EditStatusBar.h"
#include "ui/PrinterSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace mandrol;

namespace
{

// The controls of each criterion, in the window's order.
const QList<QPair<QString, QStringList>> kCriterionControls{
    {"Fødselsdato", {"dbdeFRA_FODSELSDAG", "dbdeTIL_FODSELSDAG"}},
    {"Køn", {"dbcboxKOEN"}},
    {"Postnummer", {"dblcbFRA_POSTNR", "dblcbTIL_POSTNR"}},
    {"Enhed", {"dbeENKADRERING"}},
    {"Mobilisabel", {"dbcboxMOB"}},
    {"ID kort udleveret", {"dbcbID"}},
    {"Sikkerhedsgodk.", {"dbcboxKLASSIFIKATION"}},
    {"Våbentype", {"dblcboxVAABENTYPE"}},
    {"ZOR grad", {"dblcboxGRAD"}},
    {"MIL køreuddann.", {"dbeKOEREUDDANNELSE"}},
    {"Funktion", {"dblcboxFRA_FUNKODE", "dblcboxTIL_FUNKODE"}},
    {"Markering", {"dblcboxMARKERINGSKODE"}},
    {"Våbenopbev.", {"dbdeFRA_VAABENOPB", "dbdeTIL_VAABENOPB"}},
};

} // namespace

class TfmKRITERIERTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Works on the transaction of m_module and must therefore be released before it.
    std::unique_ptr<test::ReportCompany> m_company;
    std::unique_ptr<TfmKRITERIER> m_window;
    // Stays empty as long as nothing was printed, which the tests of refused input and of the
    // criteria button rely on.
    QList<PrintJob> m_jobs;
    QStringList m_printed;  // the members of the rows the output step got
    QString m_progressSeen; // the progress bar when the output step began

    // The dataset belongs to the module and not to the window, so a pending edit can still be
    // examined after the window has closed.
    Dataset* criteria() { return m_module->module().taKRITERIER; }

    void openWindow(const QString& reportKey, const QString& caption = "Udskrift - Telefonliste")
    {
        // The title and the report key are set before the window is shown, and the recorder is in
        // place before a test can press a button.
        m_window = std::make_unique<TfmKRITERIER>();
        m_window->setWindowTitle(caption);
        m_window->setProperty("ReportKey", reportKey);
        m_window->setOutput([this](const PrintJob& job) {
            m_jobs.append(job);
            const QProgressBar* bar = test::component<QProgressBar>(*m_window, "ProgressBar1");
            // Records visible, value/maximum and wait cursor as one text: "0 5/5 0" is a hidden
            // bar at 5 of 5 with no override cursor.
            m_progressSeen = QString("%1 %2/%3 %4")
                                 .arg(int(bar->isVisible()))
                                 .arg(bar->value())
                                 .arg(bar->maximum())
                                 .arg(int(QApplication::overrideCursor() != nullptr));
            // Turns the rows of the print query into member letters in query order, so a test can
            // compare the selection with a short list.
            for (int row = 0; row < job.printQuery->rowCount(); ++row)
                m_printed.append(
                    m_company->letterOf(job.printQuery->valueAt(row, "PERSONID").toInt()));
        });
        m_window->show();
        // The key presses, clicks and visibility checks that follow need a window that is on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    QVariantList storedCriteria()
    {
        // Reads the table past the dataset, so an unsaved edit does not show here. KRITERIERID is
        // at index 0 and the criteria follow: 1 and 2 are the birth dates, 6 the unit pattern.
        // Without a row the list is empty.
        return fb::Statement(m_module->transaction(), "SELECT KRITERIERID, " +
                                                          CriteriaValues::columns().join(", ") +
                                                          " FROM KRITERIER")
            .executeRow();
    }

    void typeUnitPattern(const QString& pattern)
    {
        // Types with real key events, as a user would, so the window takes notice of the change.
        // Nothing is confirmed, which leaves the edit pending for the test to print, cancel or
        // close.
        test::component<DbEdit>(*m_window, "dbeENKADRERING")->setFocus();
        QTest::keyClicks(test::component<DbEdit>(*m_window, "dbeENKADRERING"), pattern);
    }

private slots:
    void init()
    {
        m_module = std::make_unique<test::TestDataModule>();
        m_company = std::make_unique<test::ReportCompany>(m_module->transaction());
        // Loads the dataset again after the company was set up on the same transaction.
        criteria()->refresh();
        m_jobs.clear();
        m_printed.clear();
    }

    void cleanup()
    {
        // The order matters: the window uses the module's dataset and the company its transaction,
        // so the module goes last.
        m_window.reset();
        m_company.reset();
        m_module.reset();
    }

    void firstUseCreatesTheCriteriaRow()
    {
        // Makes sure that the row found below comes from opening the window and not from the test
        // data.
        QVERIFY(storedCriteria().isEmpty());
        openWindow("TELEFONLISTE");
        // The expected row is the key 1 followed by a null for each criterion column.
        QVariantList expected{1};
        for (int i = 0; i < CriteriaValues::columns().size(); ++i)
            expected.append(QVariant());
        QCOMPARE(storedCriteria(), expected);
        // The browse state shows that the new row was saved at once and that no edit was left
        // open.
        QCOMPARE(test::component<EditStatusBar>(*m_window, "StatusBar1")->panelText(0),
                 QString("Gennemse"));
        QVERIFY(test::component<EditStatusBar>(*m_window, "StatusBar1")
                    ->panelText(1)
                    .startsWith(" Oprettet "));
        QVERIFY(!test::component<QProgressBar>(*m_window, "ProgressBar1")->isVisible());
    }

    void windowOffersTheReportsCriteria_data()
    {
        QTest::addColumn<QString>("reportKey");
        QTest::addColumn<QStringList>("offered");

        // The shorter list is the longer one below without the postal code.
        const QStringList alarmPlan{"Fødselsdato", "Enhed", "ZOR grad", "Funktion", "Markering"};
        const QStringList lists{"Fødselsdato", "Postnummer", "Enhed",
                                "ZOR grad",    "Funktion",   "Markering"};
        QTest::newRow("alarm plan") << "ALARMERINGSPLAN" << alarmPlan;
        QTest::newRow("assignment plan") << "ENKADRERINGSPLAN" << alarmPlan;
        QTest::newRow("education") << "UDDANNELSESOVERSIGT" << lists;
        QTest::newRow("equipment") << "UDRUSTNING" << lists;
        QTest::newRow("record cards")
            << "STAMKORT" << QStringList{"Fødselsdato",     "Køn",         "Postnummer",
                                         "Enhed",           "Mobilisabel", "ID kort udleveret",
                                         "Sikkerhedsgodk.", "Våbentype",   "ZOR grad",
                                         "MIL køreuddann."};
        QTest::newRow("telephone list")
            << "TELEFONLISTE"
            << QStringList{"Postnummer", "Enhed", "ZOR grad", "Funktion", "Markering"};
        QTest::newRow("storage control")
            << "VÅBENOPBEVARINGSKONTROL" << lists + QStringList{"Våbenopbev."};
        QTest::newRow("weapon list")
            << "VÅBENLISTE" << QStringList{"Fødselsdato", "Enhed",    "Våbentype",
                                           "ZOR grad",    "Funktion", "Markering"};
    }

    // Checks both directions for each criterion: offered ones must be enabled and the others
    // disabled, controls and caption alike.
    void windowOffersTheReportsCriteria()
    {
        QFETCH(QString, reportKey);
        QFETCH(QStringList, offered);
        openWindow(reportKey);
        QStringList enabled;
        for (const auto& [label, controls] : kCriterionControls) {
            bool labelFound = false;
            for (const QString& name : controls) {
                auto* control = m_window->findChild<QWidget*>(name);
                QVERIFY2(control, qPrintable(name));
                QCOMPARE(control->isEnabled(), offered.contains(label));
            }
            // Captions are looked up by their text. labelFound makes the test fail if a caption
            // was renamed; otherwise the loop would find nothing and pass.
            for (const QLabel* caption : m_window->findChildren<QLabel*>())
                if (caption->text() == label) {
                    labelFound = true;
                    QCOMPARE(caption->isEnabled(), offered.contains(label));
                }
            QVERIFY2(labelFound, qPrintable(label));
        }
    }

    void resetClearsEveryCriterionAndSavesAtOnce()
    {
        // Starts from a row with values throughout, among them criteria that the weapon list does
        // not offer, such as sex and postal code. The reset has to clear those too.
        fb::Statement(m_module->transaction(),
                      "INSERT INTO KRITERIER (KRITERIERID, FRA_FODSELSDATO, TIL_FODSELSDATO, "
                      "KOEN, FRA_POSTNR, TIL_POSTNR, ENKADRERING, MOBILISABEL, IDKORTUDLEV, "
                      "KLASSIFIKATIONSTYPE, VAABENTYPE, GRAD, KOEREUDDANNELSE, FRA_FUNKTION, "
                      "TIL_FUNKTION, FRA_FAGGRP, TIL_FAGGRP, MARKERINGSKODE, FRA_VAABENOPB, "
                      "TIL_VAABENOPB) VALUES (1, '1980-01-01', '1990-01-01', 'Mand', '1000', "
                      "'2000', '1%', 'Ja', 'JA', 'UKL', 'M/95', 'SG', 'bil', 10, 20, 1, 2, 1, "
                      "'2020-01-01', '2021-01-01')")
            .execute();
        // The row was inserted with SQL behind the dataset's back, so the dataset must read it
        // before the window opens.
        criteria()->refresh();
        openWindow("VÅBENLISTE", "Udskrift - Våbenliste");
        // Leaves an unsaved edit open, so the reset has to deal with a typed value as well as the
        // stored ones.
        typeUnitPattern("2");
        test::component<QPushButton>(*m_window, "BitBtnNULSTIL")->click();
        QVariantList expected{1};
        for (int i = 0; i < CriteriaValues::columns().size(); ++i)
            expected.append(QVariant());
        // The nulls are in the table although nothing was printed: the reset saves by itself and
        // the window stays open.
        QCOMPARE(storedCriteria(), expected);
        QVERIFY(m_window->isVisible());
        QCOMPARE(test::component<EditStatusBar>(*m_window, "StatusBar1")->panelText(0),
                 QString("Gennemse"));
        QVERIFY(test::component<DbEdit>(*m_window, "dbeENKADRERING")->text().isEmpty());
    }

    // Enter prints, also after "&Nulstil" was clicked and a date picked from a calendar, with
    // the criteria given after it; a birth date may be typed short.
    void enterPrintsWhateverButtonWasClickedBefore()
    {
        openWindow("ALARMERINGSPLAN", "Udskrift - Alarmeringsplan");
        QApplication::setActiveWindow(m_window.get());
        // Keyboard focus goes to the active window, so the test waits for it before it sends keys.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // In a dialog a focused push button can take over Enter. Clicking this one and then the
        // calendar button checks that Enter still prints afterwards.
        QTest::mouseClick(test::component<QPushButton>(*m_window, "BitBtnNULSTIL"), Qt::LeftButton);
        QTest::mouseClick(
            test::component<DbDateEdit>(*m_window, "dbdeFRA_FODSELSDAG")->findChild<QToolButton*>(),
            Qt::LeftButton);
        // Emitting the calendar's signal stands for picking a day, without having to find the
        // day's cell on the screen.
        emit test::component<DbDateEdit>(*m_window, "dbdeFRA_FODSELSDAG")
            ->calendar()
            ->clicked(QDate(1970, 1, 1));
        QLineEdit* bornTo =
            test::component<DbDateEdit>(*m_window, "dbdeTIL_FODSELSDAG")->lineEdit();
        bornTo->setFocus();
        // The short year must come out as 1980, both in the field's text and in the stored date.
        QTest::keyClicks(bornTo, "31-12-80");
        QTest::keyClick(bornTo, Qt::Key_Return);

        // Exactly one job: Enter must not reset the criteria or print twice.
        QCOMPARE(m_jobs.size(), 1);
        QCOMPARE(bornTo->text(), QString("31-12-1980"));
        QCOMPARE(storedCriteria().value(1).toDate(), QDate(1970, 1, 1));
        QCOMPARE(storedCriteria().value(2).toDate(), QDate(1980, 12, 31));
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
    }

    // A refused criterion stops the print however "&Udskriv" is reached; the window stays with
    // the typed text for the correction, and prints with the corrected criterion.
    void aRefusedCriterionStopsThePrint_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Alt+U") << "Alt+U";
        QTest::newRow("a click") << "click";
        QTest::newRow("Tab, then Enter") << "Tab";
    }

    void aRefusedCriterionStopsThePrint()
    {
        QFETCH(QString, how);
        // A stored date that differs from the typed one shows later whether the refused input
        // reached the table.
        fb::Statement(
            m_module->transaction(),
            "INSERT INTO KRITERIER (KRITERIERID, FRA_FODSELSDATO) VALUES (1, '1975-12-31')")
            .execute();
        criteria()->refresh();
        openWindow("ALARMERINGSPLAN", "Udskrift - Alarmeringsplan");
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QLineEdit* bornFrom =
            test::component<DbDateEdit>(*m_window, "dbdeFRA_FODSELSDAG")->lineEdit();
        bornFrom->setFocus();
        // The field already shows the stored date; selecting it makes the typed text replace it
        // instead of being added to it.
        bornFrom->selectAll();
        QTest::keyClicks(bornFrom, "32-01-2000");

        if (how == "click") {
            QTest::mouseClick(test::component<QPushButton>(*m_window, "BitBtnUDSKRIV"),
                              Qt::LeftButton);
        } else {
            // With Tab the focus tries to leave the field before Enter is pressed, so the refusal
            // may come from leaving the field instead of from printing.
            if (how == "Tab")
                QTest::keyClick(bornFrom, Qt::Key_Tab);
            // The key goes to whatever has the focus at that moment, which after Tab need not be
            // the date field.
            QTest::keySequence(QApplication::focusWidget(), how == "Alt+U"
                                                                ? QKeySequence(Qt::ALT | Qt::Key_U)
                                                                : QKeySequence(Qt::Key_Return));
        }

        // Waits for the message, which need not be there as soon as the key press returns. One is
        // the right number even where both leaving the field and printing check the date.
        QTRY_COMPARE(m_module->responder().shown().size(), 1);
        QCOMPARE(m_module->responder().last().text,
                 QString("'32-01-2000' er ikke en gyldig dato. Skriv datoen som dd-mm-åååå."));
        QVERIFY(m_jobs.isEmpty());
        QVERIFY(m_window->isVisible());
        QCOMPARE(bornFrom->text(), QString("32-01-2000"));
        // The refused text is selected and the field has the focus again, so a correction can be
        // typed straight over it.
        QCOMPARE(bornFrom->selectedText(), QString("32-01-2000"));
        QCOMPARE(QApplication::focusWidget(), bornFrom);
        QCOMPARE(storedCriteria().value(1).toDate(), QDate(1975, 12, 31));

        // Typed without selecting anything first, which works because the refusal left the whole
        // text selected.
        QTest::keyClicks(bornFrom, "1-1-1985");
        QTest::keyClick(bornFrom, Qt::Key_Return);
        QCOMPARE(m_jobs.size(), 1);
        // Still the one message from before: the corrected date was accepted without another.
        QCOMPARE(m_module->responder().shown().size(), 1);
        QCOMPARE(storedCriteria().value(1).toDate(), QDate(1985, 1, 1));
        // With the birth date from 1 January 1985, C and D are the members left, which shows that
        // the print used the correction and not the stored 1975 date.
        QCOMPARE(m_printed, (QStringList{"C", "D"}));
    }

    void printSavesTheCriteriaAndHandsTheSelectedRowsOn()
    {
        openWindow("TELEFONLISTE");
        typeUnitPattern("1%");
        // Typing alone puts the dataset into edit state; the status bar follows.
        QCOMPARE(test::component<EditStatusBar>(*m_window, "StatusBar1")->panelText(0),
                 QString("Rediger"));
        // Button ids count from zero, so this is the third choice, which must arrive as the text
        // file output below.
        test::component<QButtonGroup>(*m_window, "rgUDSKRIVNINGItems")->button(2)->click();
        test::component<QPushButton>(*m_window, "BitBtnUDSKRIV")->click();
        QCOMPARE(m_jobs.size(), 1);
        QCOMPARE(m_jobs.first().output, PrintJob::Output::TextFile);
        QCOMPARE(m_jobs.first().window, m_window.get());
        // The pattern 1% selects these three, in the order of the print query.
        QCOMPARE(m_printed, (QStringList{"A", "C", "E"}));
        // The last 0 means that the wait cursor was already gone when the output step began, so a
        // dialog opened there would have the normal pointer.
        QCOMPARE(m_progressSeen, QString("0 5/5 0")); // the bar reached the end and went
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!test::component<QProgressBar>(*m_window, "ProgressBar1")->isVisible());
        // Index 6 is the unit pattern, as the key takes index 0. The pending edit was saved by
        // printing.
        QCOMPARE(storedCriteria().value(6), QVariant("1%"));
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
    }

    void printErrorIsShownAndTheWindowCloses()
    {
        openWindow("TELEFONLISTE");
        // Replaces the recorder with an output step that fails. The window has to catch the error,
        // show it and close instead of letting it out of the click.
        m_window->setOutput([](const PrintJob&) { throw fb::DbError("Skabelonen er i stykker"); });
        test::component<QPushButton>(*m_window, "BitBtnUDSKRIV")->click();
        QVERIFY(m_module->responder().last().text.contains("Skabelonen er i stykker"));
        QCOMPARE(m_module->responder().last().icon, QMessageBox::Critical);
        QVERIFY(!m_window->isVisible());
        // The button must be usable again after a failure, not left disabled from the print.
        QVERIFY(test::component<QPushButton>(*m_window, "BitBtnUDSKRIV")->isEnabled());
    }

    void cancelDiscardsTheChange()
    {
        openWindow("TELEFONLISTE");
        typeUnitPattern("1%");
        test::component<QPushButton>(*m_window, "BitBtnANNULLER")->click();
        QVERIFY(!m_window->isVisible());
        // Cancelling both ends the edit and brings back the null that the row was created with.
        QVERIFY(!criteria()->isEditing());
        QVERIFY(criteria()->value("ENKADRERING").isNull());
    }

    void closeBoxKeepsTheChangePending()
    {
        openWindow("TELEFONLISTE");
        typeUnitPattern("1%");
        // Unlike the cancel button, closing the window neither saves nor discards: the dataset
        // stays in edit state with the typed pattern.
        m_window->close();
        QVERIFY(!m_window->isVisible());
        QVERIFY(criteria()->isEditing());
        QCOMPARE(criteria()->text("ENKADRERING"), QString("1%"));
    }

    void windowImageIsPrinted()
    {
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        // Output to a PDF file makes the test independent of an installed printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("kriterier.pdf"));
        openWindow("TELEFONLISTE");
        QVERIFY(WindowPrint::print(*m_window, printer));
        // A missing file has size 0, so the limit asks for a file with real content.
        QVERIFY(QFileInfo(folder.filePath("kriterier.pdf")).size() > 1000);
    }

    // The button prints on the program's printer, here one that cannot be opened.
    void criteriaButtonClosesWithoutSavingOrDiscarding()
    {
        QTemporaryDir folder;
        // A reference to the printer that the whole program shares, so the settings made here
        // would carry over to other tests.
        QPrinter& printer = PrinterSettings::printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder mangler is not created, so the printer cannot open its output file.
        printer.setOutputFileName(folder.filePath("mangler/kriterier.pdf"));
        openWindow("TELEFONLISTE");
        typeUnitPattern("1%");
        test::component<QPushButton>(*m_window, "BitBtnUdskrivKriterier")->click();
        // Put back before the checks, because a failing check leaves the test at once and would
        // skip it.
        printer.setOutputFormat(QPrinter::NativeFormat);
        QCOMPARE(m_module->responder().last().text,
                 QString("Printeren kunne ikke bruges. Kontroller Filer - Printeropsætning."));
        QVERIFY(!m_window->isVisible());
        // The button prints the window itself and does not go through the output step, so no job
        // is recorded. It closes the window even though the printing failed.
        QVERIFY(m_jobs.isEmpty());
        // As with the close box, the typed pattern stays pending in the dataset.
        QVERIFY(criteria()->isEditing());
    }
};

MANDROL_TEST(TfmKRITERIERTest)
#include "TfmKRITERIERTest.moc"
