/*
 * Provokes real database failures, hands each to DbErrorText::show and checks what the user would
 * read. Every case goes through failureOf, which runs statements on the transaction of the test
 * data module and returns the first error thrown. The table-driven test then reads the message
 * back from the module's responder, while the last test removes the responder so that a real
 * message box opens and is read from a timer. Each test gets a new data module.
 */
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "ui/DbErrorText.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace mandrol;

// A database failure is told in Danish; the engine's own English words are kept apart, under
// the box's "Vis detaljer".
class DbErrorTextTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_data;

    // The failure of the statements, run one after the other.
    fb::DbError failureOf(const QStringList& statements, const QVariantList& params)
    {
        // The same params go to every statement in the list, and the first one to throw ends the
        // run.
        try {
            for (const QString& sql : statements)
                fb::Statement(m_data->transaction(), sql).execute(params);
        } catch (const fb::DbError& error) {
            return error;
        }
        // Reached only when nothing threw. The words occur in none of the expected texts.
        return fb::DbError(QStringLiteral("no failure"));
    }

private slots:
    void init() { m_data = std::make_unique<test::TestDataModule>(); }
    void cleanup() { m_data.reset(); }

    void theEngineTextGoesUnderTheDetails_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("text");
        // Empty means that the message must have no details at all, as for the statement that
        // takes no parameters but is given one.
        QTest::addColumn<QString>("details");
        const QString insert = "INSERT INTO KRITERIER (KRITERIERID) VALUES (1)";
        // The first insert takes key 1 and the second repeats it, so the refusal comes from the
        // second.
        QTest::newRow("key used")
            << QStringList{insert, insert} << QVariantList{}
            << "Der findes allerede en post med denne værdi."
            << "violation of PRIMARY or UNIQUE KEY constraint \"PK_KRITERIER\"";
        QTest::newRow("other refusal") << QStringList{"SELECT * FROM FINDESIKKE"} << QVariantList{}
                                       << "Databasen kunne ikke udføre det, du bad om."
                                       << "FINDESIKKE";
        // The client layer's own Danish words are the message itself.
        QTest::newRow("own words") << QStringList{"SELECT 1 FROM RDB$DATABASE"} << QVariantList{1}
                                   << "Forkert antal parametre til databasen" << QString();
    }

    void theEngineTextGoesUnderTheDetails()
    {
        QFETCH(QStringList, statements);
        QFETCH(QVariantList, params);
        QFETCH(QString, text);
        QFETCH(QString, details);

        DbErrorText::show(failureOf(statements, params), QStringLiteral("Stamkort"));

        // With a responder in place the message is recorded there, and no box waits for an answer.
        const Message shown = m_data->responder().last();
        QCOMPARE(shown.title, QString("Stamkort"));
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QVERIFY2(shown.text.startsWith(text), qPrintable(shown.text));
        // Every string contains the empty string, so the check with contains() further down would
        // pass whatever the details were.
        if (details.isEmpty()) {
            QVERIFY(shown.details.isEmpty());
            return;
        }
        QVERIFY2(shown.details.contains(details), qPrintable(shown.details));
        // The engine's English must not leak into the sentence the user sees first.
        for (const QString& engineWord : {QString("violation"), QString("Table unknown")})
            QVERIFY2(!shown.text.contains(engineWord), qPrintable(shown.text));
    }

    // The real box: the Danish sentence as its text, the engine's words as its detailed text.
    void theBoxShowsTheDetailsOnRequest()
    {
        const fb::DbError failure = failureOf({"SELECT * FROM FINDESIKKE"}, {});
        MessageService::setResponder({});
        QString text;
        QString detailed;
        // Queued before the call to show(), which does not return until the box is closed. The
        // timer fires inside the box's own event loop, copies the texts while the box still exists
        // and then accepts it; without accept() the test would hang.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                detailed = box->detailedText();
                box->accept();
            }
        });
        DbErrorText::show(failure);
        // Had no box come up, both strings would still be empty and these checks would fail.
        QVERIFY2(text.startsWith("Databasen kunne ikke udføre det, du bad om."), qPrintable(text));
        QVERIFY2(detailed.contains("FINDESIKKE"), qPrintable(detailed));
    }
};

MANDROL_TEST(DbErrorTextTest)
#include "DbErrorTextTest.moc"
