/*
 * Types SQL-looking text into three places of the record card and checks that it is only ever
 * compared or stored as text. The rows come from addSqlLookingRows as a typed text and the text an
 * edit keeps of it. A test adds members straight to STAMKORT, writes the wanted search order to
 * the ini file, opens the card and moves to a known member before typing. The outcome is read from
 * the card's current member, from the messages shown and from the table, whose row count would
 * betray a statement that had run.
 */
#include "TypedText.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"
#include "recordcard/CardHost.h"

#include "data/Dataset.h"
#include "data/IniFile.h"
#include "data/fb/Statement.h"
#include "recordcard/OverviewPage.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/TfmANDENSOG.h"
#include "shell/Session.h"
#include "ui/DbEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace mandrol;

namespace
{

// Order index of the card's search, its column and width.
struct SearchColumn {
    // Written to the ini file as SøgPå before the card is opened.
    int order;
    const char* column;
    // In characters. addMember cuts its text to this, and the search test skips a column too
    // narrow for the text.
    int width;
};

// The sequence matters: addMember binds its values by position, so it must match the column list
// of its INSERT. Order 0, the birthday, is left out because it does not take free text; it has a
// test of its own.
const QList<SearchColumn> kTextOrders{
    {1, "EFTERNAVN", 30}, {2, "FORNAVNE", 30}, {3, "TELEFON", 11}, {4, "ENHED", 10}};

} // namespace

// Text that looks like SQL, typed into the record card's search field, its other search and its
// name field, is matched and stored as the text it is.
class RecordCardTextTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    std::unique_ptr<test::CardHost> m_host;
    // A card is closed and deleted between two search orders. QPointer turns null then instead of
    // keeping a dangling address.
    QPointer<TfmSTAMKORT> m_card;

    // Runs in the module's own transaction, so a value read here does not prove a commit.
    // nameFieldsStoreTheText asks committedScalar for that.
    QVariant run(const QString& sql, const QVariantList& params = {})
    {
        return fb::Statement(m_module->transaction(), sql).executeScalar(params);
    }

    // A member with the same text in every searched column; returns the key.
    int addMember(const QString& text, const QString& pNumber)
    {
        QVariantList values;
        for (const SearchColumn& column : kTextOrders)
            values.append(text.left(column.width));
        values.append(pNumber);
        return run("INSERT INTO STAMKORT (EFTERNAVN, FORNAVNE, TELEFON, ENHED, PNUMMER) "
                   "VALUES (?, ?, ?, ?, ?) RETURNING PERSONID",
                   values)
            .toInt();
    }

    Dataset& members() { return m_card->tables().members(); }
    int current() { return members().value("PERSONID").toInt(); }
    QLineEdit* searchField() { return test::component<QLineEdit>(*m_card, "edSogEfter"); }

    // The order has to be saved to the file before the card opens; a card already open is not
    // asked to change its order.
    void openOrderedBy(int order)
    {
        IniFile ini(m_module->iniPath());
        ini.writeInteger("Stamkort", "SøgPå", order);
        QVERIFY(ini.save());
        m_card = m_host->openCard();
        QVERIFY(m_card);
    }

    void moveTo(int personId)
    {
        const int index = members().fieldIndex("PERSONID");
        members().moveTo(
            members().find([&](int row) { return members().valueAt(row, index) == personId; }));
        QCOMPARE(current(), personId);
    }

    // The column name becomes part of the SQL, so pass only fixed names from the test; the key
    // goes in as a parameter.
    QString stored(int personId, const QString& column)
    {
        return run("SELECT " + column + " FROM STAMKORT WHERE PERSONID = ?", {personId}).toString();
    }

private slots:
    void init()
    {
        Session::start("TEST", UserRights::FuldAdgang);
        m_module = std::make_unique<test::TestDataModule>();
        m_host = std::make_unique<test::CardHost>();
    }

    void cleanup()
    {
        // The reverse of init: the host that opened the card goes before the module.
        m_host.reset();
        m_module.reset();
    }

    void searchFieldMatchesTheTextAsText_data() { test::addSqlLookingRows(); }

    // In each text order: a text matching no member leaves the member (a wildcard would have
    // moved to the first), and the member whose value begins with the text is found.
    void searchFieldMatchesTheTextAsText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const int bent = addMember("Bent", "1");
        const int carl = addMember("Carl", "2");
        for (const SearchColumn& column : kTextOrders) {
            openOrderedBy(column.order);
            moveTo(carl);
            test::typeText(searchField(), typed);
            QCOMPARE(current(), carl);
            QVERIFY(bent != carl);
            m_card->close();
            // A deferred delete waits for the event loop, which the test does not return to
            // between orders. Sending the event by hand removes the closed card before the next
            // one opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The added "!" makes the stored value longer than the typed one, so a find proves a match
        // on the beginning and not on the whole value.
        const int wanted = addMember(kept + "!", "3");
        for (const SearchColumn& column : kTextOrders) {
            // The column must hold the text and the "!" after it. The DROP TABLE text has 26
            // characters, so it is tried in the two columns of 30 and skipped for those of 11 and
            // 10.
            if (kept.size() >= column.width)
                continue;
            openOrderedBy(column.order);
            moveTo(carl);
            test::typeText(searchField(), typed);
            QVERIFY2(current() == wanted, column.column);
            m_card->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Bent, Carl and the wanted member: the typed statement has neither dropped the table nor
        // changed its number of rows.
        QCOMPARE(run("SELECT COUNT(*) FROM STAMKORT").toInt(), 3);
        QVERIFY(m_module->responder().shown().isEmpty());
    }

    void birthdayOrderTakesTenCharactersOfTextAsABadDate()
    {
        const int carl = addMember("Carl", "2");
        openOrderedBy(0);
        moveTo(carl);
        // Exactly ten characters, as many as in a date written 01.02.1990. The message must come
        // from the typing alone, with no further key or click.
        test::typeText(searchField(), "'; DROP --");
        QCOMPARE(current(), carl);
        QCOMPARE(m_module->responder().last().text, QString("Fejl i den indtastede af dato."));
        QCOMPARE(run("SELECT COUNT(*) FROM STAMKORT").toInt(), 1);
    }

    void otherSearchMatchesTheTextAsText_data() { test::addSqlLookingRows(); }

    void otherSearchMatchesTheTextAsText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        addMember("Bent", "1");
        // The P-number is at most eight characters, seven of text and the "!". Seven is also just
        // enough for the emoji row, whose five plain characters and two emoji halves stay
        // together.
        const int wanted = addMember("Carl", kept.left(7) + "!");
        const int dorte = addMember("Dorte", "4");
        openOrderedBy(1);
        for (bool present : {false, true}) {
            // Queued before the card's button is clicked further down, since that click returns
            // only when the search is over. The lambda runs while the click is still in progress,
            // so its references to the loop's locals hold.
            QTimer::singleShot(0, this, [&] {
                TfmANDENSOG& dialog = TfmANDENSOG::instance();
                // The dialog is one shared instance, so the text of the first pass may still be in
                // the field.
                test::component<QLineEdit>(dialog, "edSEARCH")->clear();
                test::typeText(test::component<QLineEdit>(dialog, "edSEARCH"),
                               present ? typed.left(7) : typed + "?");
                test::component<QComboBox>(dialog, "cboxFELT")->setCurrentText("P-nummer");
                test::component<QPushButton>(dialog, "BitBtnSEARCH")->click();
            });
            // Dorte is neither the wanted member nor the first one, so a wrong move in either
            // direction shows.
            moveTo(dorte);
            m_module->responder().clear();
            test::component<QPushButton>(*m_card, "BitBtnANDENSOG")->click();
            if (present) {
                QCOMPARE(current(), wanted);
            } else {
                QCOMPARE(current(), dorte);
                QCOMPARE(m_module->responder().last().text, QString("Ingen stamkort fundet."));
            }
        }
    }

    void nameFieldsStoreTheText_data() { test::addSqlLookingRows(); }

    void nameFieldsStoreTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const int carl = addMember("Carl", "2");
        openOrderedBy(1);
        moveTo(carl);
        test::showTab(*m_card, "STAMKORT");
        for (const char* name : {"dbeEFTERNAVN", "dbeFORNAVNE"}) {
            auto* edit = m_card->findChild<DbEdit*>(name);
            QVERIFY(edit);
            edit->setFocus();
            // With everything selected the first typed character replaces the old name instead of
            // adding to it.
            edit->selectAll();
            test::typeText(edit, typed);
        }
        test::component<QPushButton>(*m_card, "BitBtnGEM")->click();
        QVERIFY2(m_module->responder().shown().isEmpty(),
                 qPrintable(m_module->responder().last().text));
        QCOMPARE(stored(carl, "EFTERNAVN"), kept);
        QCOMPARE(stored(carl, "FORNAVNE"), kept);
        // Reads the committed value, which shows that BitBtnGEM ended with a commit and did not
        // just write within the open transaction.
        QCOMPARE(m_module->database()
                     .committedScalar("SELECT EFTERNAVN FROM STAMKORT WHERE PERSONID = ?", {carl})
                     .toString(),
                 kept);
        QCOMPARE(run("SELECT COUNT(*) FROM STAMKORT").toInt(), 1);
    }
};

MANDROL_TEST(RecordCardTextTest)
#include "RecordCardTextTest.moc"
