#include "common/TestRunner.h"

#include "ui/FieldLooks.h"

#include <QLineEdit>
#include <QTest>

using namespace mandrol;

class FieldLooksTest : public QObject
{
    Q_OBJECT

private slots:
    void passwordShowsAStarPerCharacter()
    {
        QLineEdit password;
        FieldLooks::showAsPassword(password);
        password.show();
        QTest::keyClicks(&password, QStringLiteral("hemmelig"));
        QCOMPARE(password.text(), QStringLiteral("hemmelig"));
        QCOMPARE(password.displayText(), QStringLiteral("********"));
    }

    void readOnlyHasTheGroundOfAReadOnlyDropDownAndStaysSelectable()
    {
        QLineEdit editable;
        QLineEdit readOnly(QStringLiteral("01-02-1977"));
        readOnly.setReadOnly(true);
        FieldLooks::showReadOnly(readOnly, true);
        QCOMPARE(readOnly.palette().color(QPalette::Base),
                 editable.palette().color(QPalette::Button));
        QVERIFY(readOnly.palette().color(QPalette::Base) !=
                editable.palette().color(QPalette::Base));
        readOnly.selectAll();
        QCOMPARE(readOnly.selectedText(), QStringLiteral("01-02-1977"));
        FieldLooks::showReadOnly(readOnly, false);
        QCOMPARE(readOnly.palette().color(QPalette::Base),
                 editable.palette().color(QPalette::Base));
    }
};

MANDROL_TEST(FieldLooksTest)
#include "FieldLooksTest.moc"
