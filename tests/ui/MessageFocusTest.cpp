#include "common/TestRunner.h"

#include "ui/MessageService.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace mandrol;

// After a message the keyboard is back where it was, also when the window manager left no
// window active while the box stood (then even Alt+X did nothing until a click).
class MessageFocusTest : public QObject
{
    Q_OBJECT

    // Answers the real box once it is up; `meanwhile` runs while it stands.
    static void answerBox(const std::function<void()>& meanwhile)
    {
        QTimer::singleShot(0, [meanwhile] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            meanwhile();
            box->accept();
        });
    }

private slots:
    void keyboardReturnsToTheWindowAndField_data()
    {
        QTest::addColumn<bool>("activationLost");
        QTest::newRow("window manager gives it back") << false;
        QTest::newRow("no window active afterwards") << true;
    }

    void keyboardReturnsToTheWindowAndField()
    {
        QFETCH(bool, activationLost);
        MessageService::setResponder({});
        QMainWindow window;
        auto* centre = new QWidget(&window);
        auto* layout = new QVBoxLayout(centre);
        auto* first = new QLineEdit(centre);
        auto* second = new QLineEdit(centre);
        layout->addWidget(first);
        layout->addWidget(second);
        window.setCentralWidget(centre);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        QWidget elsewhere;
        answerBox([&] {
            if (!activationLost)
                return;
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            elsewhere.hide();
        });
        MessageService::information(QStringLiteral("Prøve"), QStringLiteral("Besked"));
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(QApplication::focusWidget(), second);
    }
};

MANDROL_TEST(MessageFocusTest)
#include "MessageFocusTest.moc"
