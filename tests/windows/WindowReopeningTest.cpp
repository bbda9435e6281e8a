#include "common/Components.h"
#include "common/TestRunner.h"
#include "gallery/shots/Stage.h"

#include "data/Dataset.h"
#include "data/TdmMandrol.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "shell/TfmMAINMENU.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace mandrol;

namespace
{

// What a run holds that a closed window must give back.
struct Holdings {
    int topLevelWidgets = 0;
    int objects = 0;
    int datasets = 0;
    int statements = 0;

    bool operator==(const Holdings&) const = default;
};

// The statements the server holds prepared for this connection. The monitoring tables are a
// snapshot per transaction, hence a short transaction of its own on the run's connection.
int preparedStatements()
{
    fb::Transaction look(dmMandrol()->IBDatabase1());
    int count = 0;
    {
        fb::Statement statement(look,
                                QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS "
                                               "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        count = statement.executeScalar().toInt();
    }
    look.commit();
    return count;
}

Holdings holdings()
{
    Holdings held;
    QList<QObject*> owners{dmMandrol()};
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    held.topLevelWidgets = int(topLevels.size());
    owners.append(QList<QObject*>(topLevels.begin(), topLevels.end()));
    for (QObject* owner : std::as_const(owners)) {
        held.objects += int(owner->findChildren<QObject*>().size());
        held.datasets += int(owner->findChildren<Dataset*>().size());
    }
    held.statements = preparedStatements();
    return held;
}

// 200, or fewer where the sanitizers slow every opening down and their leak check sees the rest.
int rounds()
{
    bool given = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("MANDROL_REOPENINGS", &given);
    return given ? fromEnvironment : 200;
}

} // namespace

namespace QTest
{
template <> char* toString(const Holdings& held)
{
    return qstrdup(QStringLiteral("%1 top-level widgets, %2 objects, %3 datasets, %4 statements")
                       .arg(held.topLevelWidgets)
                       .arg(held.objects)
                       .arg(held.datasets)
                       .arg(held.statements)
                       .toUtf8());
}
} // namespace QTest

// Opening and closing a window again and again leaves nothing of it behind in the run.
class WindowReopeningTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<gallery::Stage> m_stage;

    void openAndClose(const QString& windowClass)
    {
        QMdiSubWindow* frame = m_stage->openChild(windowClass);
        QVERIFY(frame);
        frame->close();
        m_stage->settle();
        QCOMPARE(
            test::component<QMdiArea>(m_stage->mainWindow(), "mdiArea")->subWindowList().size(), 0);
    }

private slots:
    void initTestCase() { m_stage = std::make_unique<gallery::Stage>(); }
    void cleanupTestCase() { m_stage.reset(); }

    void leavesNothingBehind_data()
    {
        QTest::addColumn<QString>("windowClass");
        for (const char* window :
             {"TfmAFDELINGER", "TfmBEFOJELSER", "TfmDEKOKODER", "TfmENHEDER", "TfmENKADRERING",
              "TfmFAGGRP", "TfmFUNKKODE", "TfmGRADER", "TfmHJVG", "TfmMARKKODE", "TfmPOSTNR",
              "TfmDUELIGTEGN", "TfmUDDTITLER", "TfmUDRUSTNING", "TfmVABEN", "TfmBRUGERE",
              "TfmSTAMKORT"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    void leavesNothingBehind()
    {
        QFETCH(QString, windowClass);
        // The first opening may make what the run keeps (caches, the companions' contents).
        openAndClose(windowClass);
        const Holdings before = holdings();
        for (int round = 0; round < rounds(); ++round) {
            openAndClose(windowClass);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(holdings(), before);
    }
};

MANDROL_TEST(WindowReopeningTest)
#include "WindowReopeningTest.moc"
