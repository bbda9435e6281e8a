#include "common/TestRunner.h"
#include "gallery/shots/Stage.h"

#include "shell/Session.h"
#include "ui/FieldLooks.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

namespace
{

// What a control turned off shows, and its kind; empty for one that shows no words.
QString shownKind(QWidget& control)
{
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        return combo->currentText().trimmed().isEmpty() ? QString() : QStringLiteral("drop-down");
    if (auto* box = qobject_cast<QCheckBox*>(&control))
        return box->text().isEmpty() ? QString() : QStringLiteral("check box");
    if (auto* radio = qobject_cast<QRadioButton*>(&control))
        return radio->text().isEmpty() ? QString() : QStringLiteral("radio button");
    if (auto* list = qobject_cast<QAbstractItemView*>(&control))
        return list->model() && list->model()->rowCount() > 0 ? QStringLiteral("list") : QString();
    return {};
}

// The darkest grey in the control's picture: black words are near 0, the faint grey of a
// control turned off the toolkit's way near 190.
int darkest(QWidget& control)
{
    const QImage picture = control.grab().toImage();
    int least = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            least = std::min(least, qGray(picture.pixel(x, y)));
    return least;
}

} // namespace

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

    // The style caches its drawings under the palette's key, and every palette given to a
    // widget gets a new key: a refresh that changes nothing keeps the key, and an editable
    // field shares its window's again.
    void refreshingAFieldMakesNoNewPalette()
    {
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* other = new QLineEdit(&window);
        window.show();
        FieldLooks::showReadOnly(*field, true);
        const qint64 readOnlyKey = field->palette().cacheKey();
        FieldLooks::showReadOnly(*field, true);
        QCOMPARE(field->palette().cacheKey(), readOnlyKey);
        for (int refresh = 0; refresh < 2; ++refresh) {
            FieldLooks::showReadOnly(*field, false);
            QCOMPARE(field->palette().cacheKey(), other->palette().cacheKey());
        }
    }

    // A drop-down the user may change keeps its window's palette, under which the style's
    // pictures of drop-downs serve every window; only while it is off for changes does it get
    // the readable colours of its own. Turned off otherwise, it looks off.
    void aControlHasReadableColoursOnlyWhileOffForChanges()
    {
        QWidget window;
        auto* control = new QComboBox(&window);
        auto* plain = new QComboBox(&window);
        window.show();
        const QColor text = plain->palette().color(QPalette::Active, QPalette::Text);
        for (bool changeable : {true, false, true, false}) {
            FieldLooks::setChangeable(*control, changeable);
            QCOMPARE(control->isEnabled(), changeable);
            QCOMPARE(control->palette().cacheKey() == plain->palette().cacheKey(), changeable);
            QCOMPARE(control->palette().color(QPalette::Disabled, QPalette::Text) == text,
                     !changeable);
        }
        FieldLooks::setChangeable(*control, true);
        control->setEnabled(false);
        QCOMPARE(control->palette().cacheKey(), plain->palette().cacheKey());
    }

    // For a user who may only read, every value on the record card reads as for one who may
    // change it: drop-downs, lists, radio buttons and check boxes are not faint grey.
    void readOnlyRecordCardReadsLikeAnEditableOne()
    {
        gallery::Stage stage;
        const QString user = Session::loggedInUser();
        const int level = Session::userLevel();
        Session::start(user, 2);
        QMdiSubWindow* frame = stage.openChild(QStringLiteral("TfmSTAMKORT"));
        auto* tabs = frame->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(tabs);
        QSet<QString> kinds;
        QStringList faint;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            gallery::Stage::settle();
            for (QWidget* control : tabs->currentWidget()->findChildren<QWidget*>()) {
                const QString kind = shownKind(*control);
                if (kind.isEmpty() || !control->isVisible() || control->isEnabled())
                    continue;
                kinds.insert(kind);
                if (darkest(*control) > 96)
                    faint.append(QStringLiteral("%1 %2 on tab %3")
                                     .arg(kind, control->objectName(), tabs->tabText(tab)));
            }
        }
        Session::start(user, level);
        for (const char* kind : {"drop-down", "check box", "radio button"})
            QVERIFY2(kinds.contains(QString::fromUtf8(kind)), kind);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
    }
};

MANDROL_TEST(FieldLooksTest)
#include "FieldLooksTest.moc"
