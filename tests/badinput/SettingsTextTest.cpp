#include "TypedText.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Field.h"
#include "data/fb/Statement.h"
#include "settings/TfmINDSTILLINGER.h"
#include "shell/Session.h"
#include "ui/DbEdit.h"

#include <QPushButton>

using namespace mandrol;

// Text that looks like SQL, typed into the company's own data in the settings window, is
// stored as the text it is.
class SettingsTextTest : public QObject
{
    Q_OBJECT

private slots:
    void companyDataStoresTheText_data() { test::addSqlLookingRows(); }

    void companyDataStoresTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Session::start("SYSADM", 0);
        test::TestDataModule module;
        TfmINDSTILLINGER window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHash<QString, QString> shown;
        for (DbEdit* edit : window.findChildren<DbEdit*>()) {
            const Field* field = edit->link().field();
            // The export folder is a path the window checks; it has tests of its own.
            if (!field || field->type != fb::ColumnType::Text || edit->isReadOnly() ||
                edit->objectName() == "DBEdit8")
                continue;
            edit->setFocus();
            test::typeText(edit, typed);
            QCOMPARE(edit->text(), test::cutToWidth(kept, field->size));
            shown.insert(field->name, edit->text());
        }
        QVERIFY(!shown.isEmpty());
        window.findChild<QPushButton*>("BitBtnOK")->click();
        QVERIFY2(module.responder().shown().isEmpty(), qPrintable(module.responder().last().text));
        for (auto column = shown.cbegin(); column != shown.cend(); ++column)
            QCOMPARE(fb::Statement(module.transaction(),
                                   "SELECT " + column.key() + " FROM INDSTILLINGER")
                         .executeScalar()
                         .toString(),
                     column.value());
    }
};

MANDROL_TEST(SettingsTextTest)
#include "SettingsTextTest.moc"
