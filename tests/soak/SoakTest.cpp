/*
 * Starts two workstation processes against a Firebird server, lets them work at the same time and
 * then holds their accounts against the database. Commands go out as lines of text, and each
 * answer to the soak command is read into a Journal. Once both processes have quit, a separate
 * connection reads the tables, and the rows are matched to a workstation by its column or tag.
 * What a workstation was told is saved must be there; what it merely tried may be there or not.
 */
#include "common/TestDataModule.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"
#include "common/TestServer.h"
#include "recordcard/WorkstationProcess.h"

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mandrol;
using test::WorkstationProcess;

namespace
{

constexpr auto kSecondsVariable = "MANDROL_SOAK_SECONDS";
constexpr auto kOperationsVariable = "MANDROL_SOAK_OPERATIONS";
// The limit when MANDROL_SOAK_OPERATIONS is not set.
constexpr int kDefaultOperations = 5000;
constexpr qint64 kLockTimeoutMs = 10000;
// A save that waited the whole lock timeout also did its own work around the wait.
constexpr qint64 kSaveWorkMs = 2000;
// Every cache has filled by the third minute; from then on the memory stays all but flat. A
// shorter run is measured from its first third, while caches still fill, and may grow more.
constexpr int kSettledSeconds = 180;
// The growth limits are factors on the early figure: from 100000 kB a settled run may reach 103000
// kB and a short one 110000 kB.
constexpr double kSettledGrowth = 1.03;
constexpr double kShortRunGrowth = 1.10;
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// What one workstation was told, from the answer to its soak command.
struct Journal {
    // Keyed by PERSONID. The line "member 17 A B" gives 17 the list A, B: A was told saved, B was
    // tried without a confirmed outcome.
    QHash<int, QStringList> members; // the value told saved ("*" for none), then values tried
    QSet<QString> records;
    QSet<QString> recordsTried;
    QSet<QString> codes;
    QSet<QString> codesTried;
    // Stays -1 when the answer reports no save time, and the test then fails instead of passing
    // for want of a figure.
    qint64 longestSaveMs = -1;
    qint64 earlyKb = 0;
    qint64 endKb = 0;
    QStringList summary;

    // Sorts the answer's lines by their first word. The lines are split at spaces, so a value must
    // be a single word. words.value() gives an empty text for a missing word, and lines of an
    // unknown kind, such as the closing "ok", are passed over.
    static Journal read(const QStringList& lines)
    {
        Journal journal;
        for (const QString& line : lines) {
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            const QString kind = words.value(0);
            if (kind == "member")
                journal.members.insert(words.value(1).toInt(), words.mid(2));
            else if (kind == "record")
                journal.records.insert(words.value(1));
            else if (kind == "record-tried")
                journal.recordsTried.insert(words.value(1));
            else if (kind == "code")
                journal.codes.insert(words.value(1));
            else if (kind == "code-tried")
                journal.codesTried.insert(words.value(1));
            else if (kind == "longest-save-ms")
                journal.longestSaveMs = words.value(1).toLongLong();
            else if (kind == "memory-kb") {
                journal.earlyKb = words.value(1).toLongLong();
                journal.endKb = words.value(2).toLongLong();
            }
            // Not part of the chain above, because two of these kinds are both evaluated and kept
            // for the printed summary.
            if (kind == "operations" || kind == "count" || kind == "longest-save-ms" ||
                kind == "memory-kb" || kind == "heap-in-use-kb")
                journal.summary << line;
        }
        return journal;
    }
};

// Each workstation writes a member column of its own and marks its codes and decorations with its
// own tag, so a stored value can be traced to the one that wrote it.
struct Worker {
    QString column;
    QString tag;
};

const QList<Worker> kWorkers = {{"ADRESSE", "S1"}, {"STILLING", "S2"}};

} // namespace

// Two workstations on one served database do random work side by side for a given time;
// afterwards the database holds exactly what each was told was saved, nothing twice, no save
// waited past the lock timeout, and neither process grew. MANDROL_SOAK_SECONDS sets the time
// (none: the test is skipped), MANDROL_SOAK_OPERATIONS the most operations per workstation.
class SoakTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestServer> m_server;
    std::unique_ptr<test::TestDatabase> m_database;
    std::unique_ptr<fb::Attachment> m_reader;

    // Returns the first column of the rows. The transaction is new for each call, so the result
    // includes what others have committed by then. Without rows the list is empty, and a caller's
    // value(0).toInt() gives 0.
    QVariantList column(const QString& sql, const QVariantList& params = {})
    {
        fb::Transaction transaction(*m_reader);
        fb::Statement statement(transaction, sql);
        statement.execute(params);
        QVariantList values;
        while (statement.next())
            values << statement.value(0);
        return values;
    }

    // SQL cannot take a column name as a parameter, so it is joined into the text; the names come
    // from kWorkers. Values are trimmed so that they compare equal to the journal's words.
    QHash<int, QString> memberColumn(const QString& name)
    {
        fb::Transaction transaction(*m_reader);
        fb::Statement statement(transaction, "SELECT PERSONID, " + name + " FROM STAMKORT");
        statement.execute();
        QHash<int, QString> values;
        while (statement.next())
            values.insert(statement.value(0).toInt(), statement.value(1).toString().trimmed());
        return values;
    }

    // The texts of one workstation's rows, each as often as it is stored.
    QStringList tagged(const QString& sql, const QString& tag)
    {
        QStringList texts;
        for (const QVariant& value : column(sql, {tag + "%"}))
            texts << value.toString().trimmed();
        return texts;
    }

    // Makes three checks: a set smaller than the list means a duplicate, a told text must be
    // stored, and a stored text must have been told or tried. With S1-1 told and S1-2 tried,
    // storing both passes, and so does S1-1 alone, but S1-2 alone does not. A failure returns from
    // this function and is still recorded against the running test.
    static void checkRows(const QStringList& stored, const QSet<QString>& told,
                          const QSet<QString>& tried, const char* what)
    {
        const QSet<QString> unique(stored.cbegin(), stored.cend());
        QVERIFY2(unique.size() == stored.size(), qPrintable(QString("%1 stored twice").arg(what)));
        for (const QString& text : told)
            QVERIFY2(unique.contains(text), qPrintable(QString("%1 %2 lost").arg(what, text)));
        for (const QString& text : unique)
            QVERIFY2(told.contains(text) || tried.contains(text),
                     qPrintable(QString("%1 %2 stored, but told deleted").arg(what, text)));
    }

private slots:
    void initTestCase()
    {
        // An unset variable reads as 0, so an ordinary test run skips the soak here, before a
        // database or server is made.
        if (qEnvironmentVariableIntValue(kSecondsVariable) <= 0)
            QSKIP("soak: MANDROL_SOAK_SECONDS is not set; see the README's Tests section");
        const QString unavailable = test::TestServer::unavailableReason();
        if (!unavailable.isEmpty())
            QSKIP(qPrintable("no Firebird server here: " + unavailable));
        m_database = std::make_unique<test::TestDatabase>();
        // Through the embedded engine, before the server opens the file.
        m_database->runScript(test::TestDatabase::sampleCompanyFile());
        m_server = std::make_unique<test::TestServer>();
        m_database->serveThrough(*m_server);
        // The test's own connection, apart from the two workstations, so it sees just what they
        // have committed.
        m_reader = fb::Attachment::connect(m_server->params(m_database->path()));
    }

    void cleanupTestCase()
    {
        // The connection is closed while its server still runs.
        m_reader.reset();
        m_server.reset();
    }

    void twoWorkstationsKeepWhatTheyWereToldWasSaved()
    {
        const int seconds = qEnvironmentVariableIntValue(kSecondsVariable);
        const int operations = qEnvironmentVariableIsSet(kOperationsVariable)
                                   ? qEnvironmentVariableIntValue(kOperationsVariable)
                                   : kDefaultOperations;
        // A run of 360 seconds or more takes its early figure after 180 seconds and may grow by 3
        // percent. One of 300 seconds takes it after 100 and may grow by 10.
        const bool settles = seconds >= 2 * kSettledSeconds;
        const int early = settles ? kSettledSeconds : seconds / 3;
        const double allowedGrowth = settles ? kSettledGrowth : kShortRunGrowth;
        // Counts the groups of members who share names and birth date. The sample data may hold
        // such groups already, so the number is compared before and after instead of with 0.
        const QString duplicateMembers = "SELECT COUNT(*) FROM (SELECT COUNT(*) AS N FROM STAMKORT "
                                         "GROUP BY FORNAVNE, EFTERNAVN, "
                                         "FOEDSELSDATO HAVING COUNT(*) > 1)";
        const int duplicatesBefore = column(duplicateMembers).value(0).toInt();
        const int membersBefore = column("SELECT COUNT(*) FROM STAMKORT").value(0).toInt();
        // Read before the workstations start, since a member whose journal entry is "*" must still
        // hold this value or one that was tried.
        QList<QHash<int, QString>> originals;
        for (const Worker& worker : kWorkers)
            originals << memberColumn(worker.column);

        QTemporaryDir configFolder;
        const QString ini = test::TestDataModule::writeConfig(configFolder.path(),
                                                              m_server->params(m_database->path()));
        std::vector<std::unique_ptr<WorkstationProcess>> workstations;
        for (qsizetype i = 0; i < kWorkers.size(); ++i) {
            auto workstation = std::make_unique<WorkstationProcess>(ini);
            // Login, card and code window are made ready one after the other on both workstations,
            // so that the timed work starts from the same state.
            for (const QString& command :
                 {"login SYSADM " + test::TestDataModule::firstAdminPassword(),
                  QStringLiteral("open-card"), QStringLiteral("open-codes TfmAFDELINGER")})
                QCOMPARE(workstation->send(command).last(), QString("ok"));
            workstations.push_back(std::move(workstation));
        }
        // post() does not wait for an answer, so the second workstation starts while the first is
        // at work. For 360 seconds the first command reads "soak 360 5000 1 ADRESSE S1 180".
        for (qsizetype i = 0; i < kWorkers.size(); ++i)
            workstations[size_t(i)]->post(QStringLiteral("soak %1 %2 %3 %4 %5 %6")
                                              .arg(seconds)
                                              .arg(operations)
                                              .arg(i + 1)
                                              .arg(kWorkers[i].column, kWorkers[i].tag)
                                              .arg(early));
        QList<Journal> journals;
        for (auto& workstation : workstations) {
            const QStringList answer = workstation->answer("soak", seconds + 300);
            QCOMPARE(answer.last(), QString("ok"));
            journals << Journal::read(answer);
        }
        // Both soak answers are in before either process is told to quit. The checks below need
        // this commit, as the reader would miss rows still held in an open transaction.
        for (auto& workstation : workstations)
            QCOMPARE(workstation->send("quit").last(), QString("ok")); // commits the rest
        workstations.clear();

        for (qsizetype i = 0; i < kWorkers.size(); ++i) {
            const Journal& journal = journals[i];
            qInfo("%s: %s", qPrintable(kWorkers[i].tag), qPrintable(journal.summary.join("; ")));
            // The limit is 12000 ms, the lock timeout plus the work around it.
            QVERIFY2(journal.longestSaveMs >= 0 &&
                         journal.longestSaveMs <= kLockTimeoutMs + kSaveWorkMs,
                     qPrintable(QString("a save waited %1 ms").arg(journal.longestSaveMs)));
            // Under AddressSanitizer freed memory is held back on purpose; its leak check
            // stands in for this one there.
            QVERIFY2(kSanitized ||
                         (journal.earlyKb > 0 && journal.endKb <= journal.earlyKb * allowedGrowth),
                     qPrintable(QString("memory grew from %1 kB to %2 kB")
                                    .arg(journal.earlyKb)
                                    .arg(journal.endKb)));

            const QHash<int, QString> stored = memberColumn(kWorkers[i].column);
            // Decides for each member which values may be stored. "17 A B" allows B or A, while
            // "17 * B" allows B or the value read before the run. A tried value is allowed because
            // its save may have gone through without being confirmed.
            for (auto it = journal.members.cbegin(); it != journal.members.cend(); ++it) {
                QStringList allowed = it.value().mid(1);
                allowed << (it.value().value(0) == "*" ? originals[i].value(it.key())
                                                       : it.value().value(0));
                QVERIFY2(allowed.contains(stored.value(it.key())),
                         qPrintable(QString("member %1 holds %2, told %3")
                                        .arg(it.key())
                                        .arg(stored.value(it.key()), it.value().join(' '))));
            }
            // Decorations carry the tag and a hyphen, so the pattern becomes "S1-%"; codes carry
            // the tag alone, giving "S1%".
            checkRows(tagged("SELECT DEKORATION FROM DEKO WHERE DEKORATION LIKE ?",
                             kWorkers[i].tag + "-"),
                      journal.records, journal.recordsTried, "decoration");
            checkRows(tagged("SELECT AFDELINGSKODE FROM AFDELING WHERE AFDELINGSKODE LIKE ?",
                             kWorkers[i].tag),
                      journal.codes, journal.codesTried, "code");
        }
        // The work changes members but must neither add nor remove any, and must not make two of
        // them alike.
        QCOMPARE(column("SELECT COUNT(*) FROM STAMKORT").value(0).toInt(), membersBefore);
        QCOMPARE(column(duplicateMembers).value(0).toInt(), duplicatesBefore);
    }
};

MANDROL_TEST(SoakTest)
#include "SoakTest.moc"
