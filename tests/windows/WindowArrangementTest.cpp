#include "common/Components.h"
#include "common/TestRunner.h"
#include "gallery/shots/Stage.h"

#include "data/UserSettings.h"
#include "shell/TfmMAINMENU.h"
#include "ui/ChildWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace mandrol;

// "Vindue" → "Overlappet" over the real windows: no window is made smaller than its design,
// and the record card never stores a size below it, so the next card opens whole.
class WindowArrangementTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<gallery::Stage> m_stage;

    static QSize storedCardSize()
    {
        UserSettings settings;
        return {settings.ini().readInteger(QStringLiteral("Stamkort"), QStringLiteral("Bredde"), 0),
                settings.ini().readInteger(QStringLiteral("Stamkort"), QStringLiteral("Højde"), 0)};
    }

private slots:
    void initTestCase()
    {
        m_stage = std::make_unique<gallery::Stage>();
        m_stage->mainWindow().showNormal();
        m_stage->mainWindow().resize(1280, 900);
        gallery::Stage::settle();
    }
    void cleanupTestCase() { m_stage.reset(); }

    void cascadeKeepsEveryWindowWhole()
    {
        QMdiSubWindow* card = m_stage->openChild(QStringLiteral("TfmSTAMKORT"));
        QMdiSubWindow* table = m_stage->openChild(QStringLiteral("TfmGRADER"));
        QMdiSubWindow* users = m_stage->openChild(QStringLiteral("TfmBRUGERE"));
        QVERIFY(card && table && users);
        const QSize cardDesign = ChildWindow::designSize(*card);
        QVERIFY(cardDesign.width() > 0 && cardDesign.height() > 0);
        test::component<QAction>(m_stage->mainWindow(), "Overlappet")->trigger();
        gallery::Stage::settle();
        QPoint previous(-1, -1);
        for (QMdiSubWindow* window : {card, table, users}) {
            QVERIFY(!window->isMaximized());
            QVERIFY2(window->width() >= ChildWindow::designSize(*window).width() &&
                         window->height() >= ChildWindow::designSize(*window).height(),
                     qPrintable(window->widget()->objectName()));
            QVERIFY(window->pos() != previous); // each stands apart, its caption in sight
            previous = window->pos();
        }
        QCOMPARE(test::component<QMdiArea>(m_stage->mainWindow(), "mdiArea")->activeSubWindow(),
                 users);

        // Made smaller by hand and closed: the stored size is the design size.
        card->resize(cardDesign / 2);
        card->close();
        gallery::Stage::settle();
        const QSize stored = storedCardSize();
        QVERIFY2(stored.width() >= cardDesign.width() && stored.height() >= cardDesign.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(stored.width()).arg(stored.height())));

        // An older, smaller size in the file opens the card at its design size.
        {
            UserSettings settings;
            settings.ini().writeInteger(QStringLiteral("Stamkort"), QStringLiteral("Bredde"), 600);
            settings.ini().writeInteger(QStringLiteral("Stamkort"), QStringLiteral("Højde"), 400);
            settings.ini().writeString(QStringLiteral("Stamkort"), QStringLiteral("Maximized"),
                                       QStringLiteral("False"));
            QVERIFY(settings.save());
        }
        QMdiSubWindow* again = m_stage->openChild(QStringLiteral("TfmSTAMKORT"));
        QVERIFY(!again->isMaximized());
        // As large as the work area allows.
        QCOMPARE(
            again->size(),
            cardDesign.boundedTo(
                test::component<QMdiArea>(m_stage->mainWindow(), "mdiArea")->viewport()->size()));
        m_stage->closeAllChildren();
    }
};

MANDROL_TEST(WindowArrangementTest)
#include "WindowArrangementTest.moc"
