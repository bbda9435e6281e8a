/*
 * Types more than fits into the editable text fields of a window and checks that each stops at its
 * column's width. typeTooMuch() gathers complaints in a list instead of failing at the first, so
 * one run names every field that went wrong, and the tests join the list into their failure
 * message. recordCardTabs() hands it a single tab page, dialogs() a whole window.
 */
#include "TypedText.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"
#include "recordcard/CardHost.h"
#include "recordcard/SmallCompany.h"

#include "data/Dataset.h"
#include "data/Field.h"
#include "data/fb/Statement.h"
#include "recordcard/RecordCardDatasets.h"
#include "reports/TfmKRITERIER.h"
#include "settings/TfmINDSTILLINGER.h"
#include "shell/Session.h"
#include "shell/TfmBRUGERE.h"
#include "ui/DbEdit.h"

#include <QTabWidget>

using namespace mandrol;

namespace
{

// Four bytes in UTF-8, but two UTF-16 units in a QString, so it takes two places of a field's
// width.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

} // namespace

// Typing past a text field's width stops at the width of its column, in every window with
// text fields; an emoji that would not fit whole is not taken at all.
class OverlongInputTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    std::unique_ptr<test::SmallCompany> m_company;

    // Every editable text field of the window: its column width and what typing left in it.
    static QStringList typeTooMuch(QWidget* window)
    {
        QStringList wrong;
        int tried = 0;
        for (DbEdit* edit : window->findChildren<DbEdit*>()) {
            // Skips edits without a text column behind them, those that take no typing, and those
            // with an input mask, which sets its own length.
            const Field* field = edit->link().field();
            if (!field || field->type != fb::ColumnType::Text || edit->isReadOnly() ||
                !edit->isEnabled() || !edit->inputMask().isEmpty())
                continue;
            const int width = field->size;
            edit->setFocus();
            // With everything selected, the typed text replaces the old value instead of being
            // added to it.
            edit->selectAll();
            // For a column of 10, 15 letters are typed and 10 must remain.
            test::typeText(edit, QString(width + 5, u'W'));
            if (edit->text() != QString(width, u'W'))
                wrong.append(edit->objectName() + " took " + QString::number(edit->text().size()));
            edit->selectAll();
            // Leaves one place free where the emoji needs two: in a column of 10, 9 letters must
            // remain, without half of a surrogate pair behind them.
            test::typeText(edit, QString(width - 1, u'W') + kEmoji);
            if (edit->text() != QString(width - 1, u'W'))
                wrong.append(edit->objectName() + " took part of an emoji");
            ++tried;
        }
        // Without this, a page on which every edit was skipped would pass untested.
        if (tried == 0)
            wrong.append("no field tried");
        return wrong;
    }

private slots:
    void init()
    {
        Session::start("SYSADM", 0);
        m_module = std::make_unique<test::TestDataModule>();
        m_company = std::make_unique<test::SmallCompany>(m_module->transaction());
    }

    void cleanup()
    {
        // Released before the module whose transaction it was given.
        m_company.reset();
        m_module.reset();
    }

    void recordCardTabs_data()
    {
        QTest::addColumn<QString>("table");
        // The tabs with text edits; the others edit through lists and date fields.
        QTest::newRow("2 Detaljer") << "STAMKORT";
        QTest::newRow("6 Udmærkelser mm") << "DUELIG";
        QTest::newRow("7 Våben") << "VABENOPBKONTROL";
        QTest::newRow("9 Udrustning") << "UDLEVUDRUST";
    }

    void recordCardTabs()
    {
        QFETCH(QString, table);
        test::CardHost host;
        TfmSTAMKORT* card = host.openCard();
        Dataset& members = card->tables().members();
        // Makes Anders the current member before the tab is shown; the test ends here if he is not
        // found.
        QVERIFY(members.locate([&](int row) {
            return members.valueAt(row, "PERSONID").toInt() == m_company->anders();
        }));
        test::showTab(*card, table);
        const QStringList wrong = typeTooMuch(test::tabPage(*card, table));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("criteria") << "TfmKRITERIER";
        QTest::newRow("settings") << "TfmINDSTILLINGER";
        QTest::newRow("users") << "TfmBRUGERE";
    }

    void dialogs()
    {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> shown;
        if (window == "TfmKRITERIER")
            shown = std::make_unique<TfmKRITERIER>();
        else if (window == "TfmINDSTILLINGER")
            shown = std::make_unique<TfmINDSTILLINGER>();
        else
            shown = std::make_unique<TfmBRUGERE>();
        // Set on whichever window was made; where a class does not declare the property, Qt just
        // stores it as a dynamic one.
        shown->setProperty("ReportKey", "STAMKORT");
        shown->show();
        // Typing starts only once the window is on screen, as the edits are given the focus first.
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QStringList wrong = typeTooMuch(shown.get());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }
};

MANDROL_TEST(OverlongInputTest)
#include "OverlongInputTest.moc"
