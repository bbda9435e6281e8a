/*
 * Drives the record card through its own widgets and keys, then compares what the screen, the
 * member dataset and the INI file hold with four known members. Settings go into the INI file
 * before a card opens, the card is opened in a host window, and the helpers find its controls by
 * object name. These helpers work on whichever card was opened last, so a card has to be open
 * before they are used. Closing the card writes its settings back, which lets a second card in the
 * same test show what was kept.
 */
#include "CardHost.h"
#include "SmallCompany.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/IniFile.h"
#include "recordcard/IdPhotoBox.h"
#include "recordcard/OverviewPage.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/RecordCardStatusBar.h"
#include "recordcard/TfmANDENSOG.h"
#include "settings/ExtraColumns.h"
#include "shell/Session.h"
#include "ui/ChildWindow.h"
#include "ui/DbCheckBox.h"
#include "ui/DbEdit.h"
#include "ui/DbGrid.h"
#include "ui/DbSuggestCombo.h"
#include "ui/SizeRule.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <numeric>

using namespace mandrol;

class TfmSTAMKORTTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Built on the module's transaction, so it is declared after the module and must be gone
    // before it.
    std::unique_ptr<test::SmallCompany> m_company;
    std::unique_ptr<test::CardHost> m_host;
    // Turns null by itself when the card is deleted; closeCard() and the test of a failed opening
    // rely on that to see that the card is really gone.
    QPointer<TfmSTAMKORT> m_card;

    // Looks in the card m_card points to at the moment of the call. After a second open() the same
    // name therefore finds the control of the newer card.
    template <typename T> T* component(const QString& name)
    {
        return test::component<T>(*m_card, name);
    }

    void showTab(const QString& table) { test::showTab(*m_card, table); }
    // The open card's own dataset, not a copy: moving or editing it here moves or edits what the
    // card shows.
    Dataset& members() { return m_card->tables().members(); }
    int current() { return members().value("PERSONID").toInt(); }
    QLineEdit* searchField() { return component<QLineEdit>("edSogEfter"); }

    IniFile ini() { return IniFile(m_module->iniPath()); }
    // Loads the file afresh, changes it and saves it, so keys that the change does not touch keep
    // the values a closed card left there.
    void writeIni(const std::function<void(IniFile&)>& change)
    {
        IniFile file = ini();
        change(file);
        QVERIFY(file.save());
    }

    // Points m_card at the new card without closing an earlier one. A test that needs both must
    // keep its own pointer to the first.
    void open()
    {
        m_card = m_host->openCard();
        QVERIFY(m_card);
    }

    // Order 0 sorts by birthday (Bo, Anders, Carl, Dorte) and 1 by last name (Anders, Bo, Carl,
    // Dorte). It is stored before opening because the card takes its order from the file then.
    // Many expected members below follow from these two sequences.
    void openOrderedBy(int searchOrder)
    {
        writeIni([&](IniFile& file) { file.writeInteger("Stamkort", "SøgPå", searchOrder); });
        open();
    }

    void closeCard()
    {
        // Closes as the user does, so the settings are written. Qt does not carry out a
        // deleteLater() from a plain processEvents() at this level, hence the explicit sending of
        // DeferredDelete; without it m_card could still be set at the check.
        component<QPushButton>("BitBtnLUK")->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_card);
    }

    // Answers the other search dialog once it shows.
    void answerOtherSearch(const QString& text, const QString& field, bool fromTop)
    {
        // Must be called before the click that opens the dialog: the timer fires while that click
        // is still being handled, so the result can be checked on the line after it. The lambda
        // captures by value because the caller's strings are temporaries that no longer exist when
        // it runs.
        QTimer::singleShot(0, this, [=] {
            TfmANDENSOG& dialog = TfmANDENSOG::instance();
            test::component<QLineEdit>(dialog, "edSEARCH")->setText(text);
            test::component<QComboBox>(dialog, "cboxFELT")->setCurrentText(field);
            (fromTop ? test::component<QPushButton>(dialog, "BitBtnSEARCH")
                     : test::component<QPushButton>(dialog, "BitBtnSearchNext"))
                ->click();
        });
    }

    QStringList boxTexts(const QStringList& names)
    {
        QStringList texts;
        for (const QString& name : names)
            texts.append(component<QLineEdit>(name)->text());
        return texts;
    }

    // The boxes for 10, 20, 25, 40 and 50 years, in that order.
    QStringList badgeDates()
    {
        return boxTexts(
            {"edTEGN10DATO", "edTEGN20DATO", "edTEGN25DATO", "edTEGN40DATO", "edTEGN50DATO"});
    }

private slots:
    void init()
    {
        // Full access is the default for the tests. One that needs another level starts the
        // session again before it opens a card.
        Session::start("TEST", UserRights::FuldAdgang);
        m_module = std::make_unique<test::TestDataModule>();
        m_company = std::make_unique<test::SmallCompany>(m_module->transaction());
        m_host = std::make_unique<test::CardHost>();
    }

    void cleanup()
    {
        // Takes things down in the reverse order of init(): the host goes first with any card
        // still open, while the company and database behind it still exist.
        m_host.reset();
        m_company.reset();
        m_module.reset();
    }

    void firstOpeningWithoutSettings()
    {
        // Connected before open() because the loading is finished, and its panel hidden again, by
        // the time open() returns.
        QList<int> progress;
        connect(m_host->pnVENT->progressBar(), &QProgressBar::valueChanged, this,
                [&](int value) { progress.append(value); });
        open();
        QVERIFY(m_card->parentWidget()->isMaximized());
        QVERIFY(m_host->pnVENT->isHidden());
        // The 23 values 0 to 22. The signal comes only when the value changes, so the comparison
        // fails on a skipped, repeated or backward step, and also if the bar already stood at 0.
        QList<int> steps(23);
        std::iota(steps.begin(), steps.end(), 0);
        QCOMPARE(progress, steps); // from empty, one step per table

        QCOMPARE(component<QComboBox>("cboxINDEKS")->currentText(), QString("Fødselsdag"));
        // With nothing stored the order is by birthday, and Bo's, 10-03-1965, is the first. The
        // blanks after his name in the title below are part of the stored last name.
        QCOMPARE(current(), m_company->bo());
        QCOMPARE(m_card->windowTitle(), QString("Stamkort - [10-03-1965 Bo hAnsen   ]"));
        QCOMPARE(test::cardTabs(*m_card)->currentIndex(), test::OverviewTab);
        for (const Dataset* records : m_card->tables().perPerson())
            QVERIFY(!records->isOpen()); // the overview shows no per-person records
        QCOMPARE(component<QLabel>("lblPOSTER")->text(), QString("4"));
        QCOMPARE(component<QLabel>("lblPNR")->text(), QString("3"));
        QCOMPARE(component<RecordCardStatusBar>("StatusBar1")->panelText(0), QString("Gennemse"));
        QCOMPARE(component<RecordCardStatusBar>("StatusBar1")->panelText(3),
                 QString(" Sortering: Fødselsdag"));
    }

    void closingWritesThePlacementBackAndTheNextCardUsesIt()
    {
        open();
        // Emits the signal a user's choice would send; setCurrentIndex() alone does not emit
        // activated().
        component<QComboBox>("cboxINDEKS")->activated(1);
        showTab("DUELIG"); // the member's picture
        component<QCheckBox>("chboxAutoTilpas")->setChecked(true);
        closeCard();
        QCOMPARE(ini().readString("Stamkort", "Maximized"), QString("True"));
        QCOMPARE(ini().readInteger("Stamkort", "SøgPå", -1), 1);
        QVERIFY(ini().readBool("Stamkort", "AutoTilpasBilledeID", false));

        // Written while no card is open: a card closed afterwards would write its own placement
        // over these values.
        writeIni([](IniFile& file) {
            file.writeString("Stamkort", "Maximized", "False");
            file.writeInteger("Stamkort", "Top", 20);
            file.writeInteger("Stamkort", "Venstre", 30);
            file.writeInteger("Stamkort", "Højde", 400);
            file.writeInteger("Stamkort", "Bredde", 600);
        });
        open();
        QVERIFY(!m_card->parentWidget()->isMaximized());
        // A stored size below the design counts as the design size.
        const QSize design = ChildWindow::designSize(*m_card->parentWidget());
        // Width and height are treated separately: each is raised to the design size if smaller,
        // then cut to the visible area, which has the last word. With a design of 700 by 300, for
        // example, 600 by 400 would become 700 by 400 before the cut.
        QCOMPARE(m_card->parentWidget()->size(),
                 QSize(600, 400).expandedTo(design).boundedTo(m_host->mdiArea->viewport()->size()));
        QCOMPARE(component<QComboBox>("cboxINDEKS")->currentText(), QString("Efternavn"));
        QCOMPARE(current(), m_company->anders()); // first in last-name order
        closeCard(); // the picture's tab never shown: its setting stays as it was
        QVERIFY(ini().readBool("Stamkort", "AutoTilpasBilledeID", false));
        open();
        showTab("DUELIG"); // the member's picture
        QVERIFY(component<QCheckBox>("chboxAutoTilpas")->isChecked());
    }

    // Typing starts from Dorte, so a row that expects her says that the member did not change. An
    // empty message means that no message box may appear at all.
    void searchAsYouType_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found"); // first names of the member current afterwards
        QTest::addColumn<QString>("message");
        // Upper and lower case count as equal and the beginning of the last name is enough: "han"
        // stops at Bo's "hAnsen   ", the first match in the order, while one letter more in
        // "hAnSs" passes him and reaches Carl.
        QTest::newRow("h-a-n, trailing blanks stored") << 1 << "han"
                                                       << "Bo"
                                                       << "";
        QTest::newRow("H-A-N") << 1 << "HAN"
                               << "Bo"
                               << "";
        QTest::newRow("hAnSs") << 1 << "hAnSs"
                               << "Carl"
                               << "";
        QTest::newRow("no match keeps the member") << 1 << "Ø"
                                                   << "Dorte"
                                                   << "";
        QTest::newRow("01-02-1970") << 0 << "01-02-1970"
                                    << "Anders"
                                    << "";
        QTest::newRow("eight characters do nothing") << 0 << "01-02-19"
                                                     << "Dorte"
                                                     << "";
        QTest::newRow("31-02-1970") << 0 << "31-02-1970"
                                    << "Dorte"
                                    << "Fejl i den indtastede af dato.";
        // Every form a date field takes finds the birthday.
        for (const char* form :
             {"1-2-1970", "01021970", "1.2.1970", "1/2/1970", "1-2-70", "010270"})
            QTest::newRow(form) << 0 << form << "Anders"
                                << "";
        // An unfinished date is passed over in silence, while a complete one that does not exist,
        // such as 31.2.1970 below, brings the message.
        QTest::newRow("a year still being typed") << 0 << "1-2-197"
                                                  << "Dorte"
                                                  << "";
        QTest::newRow("31.2.1970") << 0 << "31.2.1970"
                                   << "Dorte"
                                   << "Fejl i den indtastede af dato.";
        QTest::newRow("31021970") << 0 << "31021970"
                                  << "Dorte"
                                  << "Fejl i den indtastede af dato.";
    }

    void searchAsYouType()
    {
        QFETCH(int, order);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        QFETCH(QString, message);
        openOrderedBy(order);
        members().last(); // Dorte in both orders
        // Drops whatever was shown during opening, so the count below covers the typing alone.
        m_module->responder().clear();
        // Sends one key at a time, so the search sees the partial texts too. A wrong date must
        // still give exactly one message for the whole entry, not one per key.
        QTest::keyClicks(searchField(), typed);
        QCOMPARE(members().text("FORNAVNE"), found);
        QCOMPARE(m_module->responder().shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(m_module->responder().last().title, QString("Stamkort"));
            QCOMPARE(m_module->responder().last().text, message);
            QCOMPARE(m_module->responder().last().icon, QMessageBox::Information);
        }
    }

    // An empty text is the beginning of every name. Searching for it would jump to Anders, the
    // first in the order, instead of staying on Dorte.
    void emptyingTheSearchFieldKeepsTheMember()
    {
        openOrderedBy(1);
        QTest::keyClicks(searchField(), "jen");
        QCOMPARE(current(), m_company->dorte());
        searchField()->clear();
        QCOMPARE(current(), m_company->dorte());
    }

    // The wrap takes two presses. On Dorte, the last, the first Down stays and the second goes to
    // Anders; on Anders the first Up stays and the second goes back to Dorte.
    void downAndUpInTheSearchFieldWrapAtTheEnds()
    {
        openOrderedBy(1);
        members().last();
        QTest::keyClick(searchField(), Qt::Key_Down);
        QCOMPARE(current(), m_company->dorte());
        QTest::keyClick(searchField(), Qt::Key_Down);
        QCOMPARE(current(), m_company->anders());
        QTest::keyClick(searchField(), Qt::Key_Up);
        QCOMPARE(current(), m_company->anders());
        QTest::keyClick(searchField(), Qt::Key_Up);
        QCOMPARE(current(), m_company->dorte());
    }

    void otherSearch()
    {
        openOrderedBy(1);
        component<QComboBox>("cboxINDEKS")->activated(1);
        members().moveTo(2); // Carl, mobile 20 33 33 33
        answerOtherSearch("20 33", "Mobiltelefon", false);
        component<QPushButton>("BitBtnANDENSOG")->click();
        QCOMPARE(current(), m_company->carl()); // the current member matches and stays

        // Searches from the top, so Anders is found although the card stands on Carl, two places
        // further down.
        answerOtherSearch("4100000", "P-nummer", true);
        component<QPushButton>("BitBtnANDENSOG")->click();
        QCOMPARE(current(), m_company->anders());
        QVERIFY(m_module->responder().shown().isEmpty());

        // Nothing matches: the member stays and one warning is given. The check above that nothing
        // was shown so far makes this message the one from this search.
        answerOtherSearch("99", "P-nummer", true);
        component<QPushButton>("BitBtnANDENSOG")->click();
        QCOMPARE(current(), m_company->anders());
        QCOMPARE(m_module->responder().last().text, QString("Ingen stamkort fundet."));
        QCOMPARE(m_module->responder().last().title, QString("Stamkort"));
        QCOMPARE(m_module->responder().last().icon, QMessageBox::Warning);
    }

    void blueTitlesOrderTheList()
    {
        openOrderedBy(0);
        DbGrid* grid = component<DbGrid>("DBGrid1");
        // One click has to change three things together: the order box, the dataset's order and
        // the status bar.
        grid->titleClicked(3); // "Efternavn"
        QCOMPARE(component<QComboBox>("cboxINDEKS")->currentText(), QString("Efternavn"));
        QCOMPARE(members().order(), QStringList{"EFTERNAVN"});
        QCOMPARE(component<RecordCardStatusBar>("StatusBar1")->panelText(3),
                 QString(" Sortering: Efternavn"));
        grid->titleClicked(2); // "P-nummer" is not blue
        QCOMPARE(members().order(), QStringList{"EFTERNAVN"});
    }

    void extraColumnsChosenInTheSettings()
    {
        // Stores the full list of names with a flag for each, only two of them switched on, before
        // the card builds its grid.
        writeIni([](IniFile& file) {
            QList<ExtraColumn> list;
            for (const QString& name : ExtraColumns::defaultNames())
                list.append({name, name == "Email" || name == "Våbenkammer 1"});
            ExtraColumns::write(file, list);
        });
        open();
        const DbGrid* grid = component<DbGrid>("DBGrid1");
        // Counted from the right because the chosen columns come after the fixed ones, the last of
        // which is "Mobil". A new fixed column further left does not disturb the check.
        const int columns = grid->model()->columnCount();
        QCOMPARE(grid->model()->headerData(columns - 3, Qt::Horizontal).toString(),
                 QString("Mobil"));
        QCOMPARE(grid->model()->headerData(columns - 2, Qt::Horizontal).toString(),
                 QString("Email"));
        QCOMPARE(grid->datasetModel()->columns()[columns - 2].width, 150);
        QCOMPARE(grid->model()->headerData(columns - 1, Qt::Horizontal).toString(),
                 QString("VPK1"));
        QCOMPARE(grid->datasetModel()->columns()[columns - 1].width, 35);
    }

    void badgeDatesFollowTheMemberOnTab5()
    {
        openOrderedBy(0); // Bo, Anders, Carl, Dorte
        showTab("DEKO");
        // The dates fit a seniority date of 29-02-1984. Adding 10 years gives 1994, which has no
        // 29 February, so the 28th is used; adding 20 gives 2004, a leap year, and the 29th is
        // back. Each date must be counted from the seniority date itself, since counting on from
        // 28-02-1994 would lose the 29th in 2004.
        QCOMPARE(badgeDates(), (QStringList{"28-02-1994", "29-02-2004", "28-02-2009", "29-02-2024",
                                            "28-02-2034"}));
        QTest::keyClick(test::cardTabs(*m_card), Qt::Key_PageDown);
        QCOMPARE(current(), m_company->anders());
        QCOMPARE(badgeDates(), (QStringList{"15-06-1995", "15-06-2005", "15-06-2010", "15-06-2025",
                                            "15-06-2035"}));
        QTest::keyClick(test::cardTabs(*m_card), Qt::Key_PageDown);
        QCOMPARE(badgeDates(), (QStringList{"", "", "", "", ""})); // Carl has no seniority date
    }

    void tabsShowTheMembersRecordsWithTheirTexts()
    {
        openOrderedBy(1); // Anders first
        showTab("STAMKORT");
        QCOMPARE(component<DbEdit>("dbeFORNAVNE")->text(), QString("Anders"));
        // These boxes describe the latest service record, the second of the two in the grid below.
        // The empty text is expected and stands for a value that record does not have.
        QCOMPARE(boxTexts({"edSENESTETJENUDNFRA", "edSENESTETJENUDNTIL", "edSENESTEGRAD",
                           "edSENESTEFUNKBESK", "edSENESTEFUNK2BESK", "edSENESTEENKADRERING"}),
                 (QStringList{"01-01-2001", "", "KP", "Gruppefører", "Skytte", "2DEL"}));
        QCOMPARE(component<DbEdit>("dbtANCDATO")->text(), QString("15-06-1985"));

        showTab("TJENUDN");
        const QAbstractItemModel* service = component<DbGrid>("DBGridTJENUDN")->model();
        QCOMPARE(service->rowCount(), 2);
        QCOMPARE(service->index(0, 3).data().toString(), QString("Skytte"));
        QCOMPARE(service->index(1, 4).data().toString(), QString("Skytte"));
        QCOMPARE(component<DbSuggestCombo>("dbsgENKADRERING")->count(), 2);
        // Rows count from 0, so 1 is the second and last.
        QCOMPARE(m_card->tables().table("TJENUDN")->currentRow(), 1); // the latest record
        const QString grid = "DBGrid%1";
        showTab("DEKO");
        QCOMPARE(component<DbGrid>(grid.arg("DEKO"))->model()->index(0, 2).data().toString(),
                 QString("FN-medaljen"));
        showTab("MARKERING");
        QCOMPARE(component<DbGrid>(grid.arg("MARKERING"))->model()->index(0, 1).data().toString(),
                 QString("Sanitet"));
        showTab("UDLEVUDRUST");
        const QAbstractItemModel* equipment = component<DbGrid>(grid.arg("UDLEVUDRUST"))->model();
        QCOMPARE(equipment->index(0, 1).data().toString(), QString("Feltflaske"));
        QCOMPARE(equipment->index(0, 2).data().toString(), QString("04-03-2020"));
    }

    void aMaximisedCardGivesItsFieldsTheRoom()
    {
        // Done before the card opens, so that it is maximised into this width.
        m_host->resize(1600, 1000); // an office screen
        openOrderedBy(1);           // maximised when nothing is stored
        showTab("STAMKORT");
        auto* email = component<DbEdit>("dbeEMAIL");
        const QString address = "anders.frederiksen.bjornskov@example.dk";
        members().edit();
        members().setValue("EMAIL", address);
        // QLineEdit leaves the cursor at the end of a text set by the program, which would show
        // the tail of a long address in a narrow field. Position 0 therefore has to be the field's
        // own work, both here and after the resize.
        QCOMPARE(email->cursorPosition(), 0); // read from its beginning
        // Lets the layout settle; a width read earlier could be the one from before.
        QCoreApplication::processEvents();
        const int maximised = email->width();
        // Leaves the maximised state first, so that the new size applies to the normal window.
        m_card->parentWidget()->showNormal();
        m_card->parentWidget()->resize(SizeRule::scaled(RecordCardSettings::DesignSize));
        QCoreApplication::processEvents();
        QVERIFY(email->width() < maximised);
        QCOMPARE(email->cursorPosition(), 0);
    }

    // At 1.5 times the font the maximised card's member summary ("Person", tabs 3 to 9) is
    // no narrower than at the toolkit's font: the address and names stay whole.
    void personSummaryKeepsItsWidthAtALargeFont()
    {
        m_host->resize(1600, 1000);
        const QFont original = QApplication::font();
        QFont large = original;
        large.setPointSizeF(original.pointSizeF() * 1.5);
        QList<QList<int>> widths;
        // The font is set before the card is opened, so the whole card is built with it. Each
        // round closes its card while maximised, which is the placement the next one starts from.
        for (const QFont& font : {original, large}) {
            QApplication::setFont(font);
            open();
            QVERIFY(m_card->parentWidget()->isMaximized());
            showTab("TJENUDN");
            QCoreApplication::processEvents();
            widths.append(QList<int>());
            for (auto* group : test::cardTabs(*m_card)->currentWidget()->findChildren<QGroupBox*>())
                if (group->title() == QLatin1String("Person"))
                    for (DbEdit* field : group->findChildren<DbEdit*>())
                        widths.last().append(field->width());
            closeCard();
        }
        // The font belongs to the whole application and would otherwise reach the tests that run
        // after this one.
        QApplication::setFont(original);
        // Both counts are checked before the loop reads five entries from each list. Entry i is
        // the same field in both rounds, as the two cards are built alike.
        QCOMPARE(widths[0].size(), 5);
        QCOMPARE(widths[1].size(), 5);
        for (int i = 0; i < 5; ++i)
            QVERIFY2(widths[1][i] >= widths[0][i],
                     qPrintable(QStringLiteral("%1 < %2").arg(widths[1][i]).arg(widths[0][i])));
    }

    void statusBarFollowsTheActiveTabsTable()
    {
        openOrderedBy(0); // Bo, who has no service records
        QVERIFY(
            component<RecordCardStatusBar>("StatusBar1")->panelText(1).startsWith(" Oprettet "));
        // Longer than the bare label, so something follows it for Bo's own record. On the service
        // tab, where he has no record, only the labels may remain.
        QVERIFY(component<RecordCardStatusBar>("StatusBar1")->panelText(1).size() >
                QString(" Oprettet ").size());
        showTab("TJENUDN");
        QCOMPARE(component<RecordCardStatusBar>("StatusBar1")->panelText(1), QString(" Oprettet "));
        QCOMPARE(component<RecordCardStatusBar>("StatusBar1")->panelText(2), QString(" Rettet "));
    }

    void levelDecidesWhetherControlsEdit_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("edits");
        QTest::newRow("Fuld adgang") << int(UserRights::FuldAdgang) << true;
        QTest::newRow("Kun læse og udskrive") << int(UserRights::KunLaese) << false;
    }

    void levelDecidesWhetherControlsEdit()
    {
        QFETCH(int, level);
        QFETCH(bool, edits);
        // Replaces the session from init(); it must come before the card is opened.
        Session::start("TEST", level);
        openOrderedBy(1);
        for (int tab = 0; tab < test::cardTabs(*m_card)->count(); ++tab) {
            test::cardTabs(*m_card)->setCurrentIndex(tab);
            // Entering a tab of a record: Opret and Slet, Gem only once something is pending.
            QCOMPARE(component<QPushButton>("BitBtnOPRET")->isEnabled(),
                     edits && tab != test::OverviewTab);
            QCOMPARE(component<QPushButton>("BitBtnSLET")->isEnabled(),
                     edits && tab != test::OverviewTab);
            QVERIFY(!component<QPushButton>("BitBtnGEM")->isEnabled());
            // Unlike the buttons, the menu actions follow the level alone and stay enabled on the
            // overview too.
            for (QAction* action : {component<QAction>("Opret1"), component<QAction>("Gem1"),
                                    component<QAction>("Slet1")})
                QCOMPARE(action->isEnabled(), edits);
        }
        showTab("DUELIG");
        QCOMPARE(component<QPushButton>("BitBtnSelectPicture")->isEnabled(), edits);
        QCOMPARE(component<QPushButton>("BitBtnFjernBillede")->isEnabled(), edits);
        showTab("STAMKORT");
        QTest::keyClicks(component<DbEdit>("dbeFORNAVNE"), "x");
        // Compares two truths: typing must put the record into editing with full access and must
        // leave it alone with read access.
        QCOMPARE(members().state() == DatasetState::Edit, edits);
        // Ends any edit, so the next check does not find the state left by this one.
        members().cancel();
        showTab("DEKO");
        // Clicks near the left edge at half height, where the box is drawn. The middle of a wide
        // check box can lie outside the part that reacts.
        QTest::mouseClick(component<DbCheckBox>("dbchbTEGN10AR"), Qt::LeftButton, {},
                          QPoint(2, component<DbCheckBox>("dbchbTEGN10AR")->height() / 2));
        // The box stands on the badge tab but belongs to the member's record, so it is the member
        // dataset that goes into editing.
        QCOMPARE(members().state() == DatasetState::Edit, edits);
        members().cancel();
        // Browsing and searching stay available.
        component<QAction>("Nste1")->trigger();
        QCOMPARE(current(), m_company->bo());
        test::cardTabs(*m_card)->setCurrentIndex(test::OverviewTab);
        QTest::keyClicks(searchField(), "jen");
        QCOMPARE(current(), m_company->dorte());
    }

    void severalCardsKeepTheirOwnMember()
    {
        openOrderedBy(1);
        // open() below moves m_card to the second card, so the first is kept here and its controls
        // are looked up through it.
        QPointer<TfmSTAMKORT> first = m_card;
        test::component<QAction>(*first, "Sidste1")->trigger();
        open();
        QVERIFY(first && m_card != first);
        // The new card starts at the first member in the order, not at Dorte, to whom the first
        // card had moved.
        QCOMPARE(current(), m_company->anders());
        QCOMPARE(first->tables().members().value("PERSONID").toInt(), m_company->dorte());
        QCOMPARE(m_host->mdiArea->subWindowList().size(), 2);
    }

    void aTableThatCannotBeOpenedClosesTheCard()
    {
        {
            // A connection of its own drops the table and commits; the block ends it before the
            // card tries to open. Each test has a database module of its own, so the missing table
            // does not reach the others.
            const auto attachment = m_module->database().connect();
            fb::Transaction transaction(*attachment);
            fb::Statement(transaction, "DROP TABLE FAGGRP").execute();
            transaction.commit();
        }
        // Calls the host directly because open() demands a card that stays, and here it has to go
        // away again.
        m_card = m_host->openCard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_card);
        QVERIFY(m_host->mdiArea->subWindowList().isEmpty());
        QVERIFY(m_host->pnVENT->isHidden());
        QVERIFY(m_module->responder().last().details.contains("FAGGRP"));
        QVERIFY(!ini().sectionExists("Stamkort")); // no placement written by a card never opened
    }
};

// The .moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header; without it the class would lack its meta-object code.
MANDROL_TEST(TfmSTAMKORTTest)
#include "TfmSTAMKORTTest.moc"
