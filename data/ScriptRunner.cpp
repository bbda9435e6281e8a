/*
 * Loads an update script through ScriptSplitter's checks and runs its statements in order in a
 * transaction the caller owns. A failure leaves as an exception, so later statements are not
 * reached.
 */
#include "data/ScriptRunner.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QFile>

namespace mandrol
{

QList<ScriptStatement> ScriptRunner::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fb::DbError(
            QStringLiteral("Filen %1 kan ikke læses: %2").arg(path, file.errorString()));
    // Reads one byte past the limit, so that checkLimits() can tell a file that is too large from
    // one that just fits, without loading all of it.
    const QByteArray contents = file.read(ScriptSplitter::kLargestScript + 1);
    const QString problem = ScriptSplitter::checkLimits(contents);
    if (!problem.isEmpty())
        throw fb::DbError(problem);
    return ScriptSplitter::split(ScriptSplitter::splitLines(contents));
}

int ScriptRunner::run(fb::Transaction& transaction, const QList<ScriptStatement>& statements,
                      Commit commit, const Progress& progress)
{
    int done = 0;
    for (const ScriptStatement& statement : statements) {
        {
            fb::Statement sql(transaction, statement.text);
            sql.execute();
        }
        // With AfterEachStatement the statements before a failure stay committed; with AtEnd
        // nothing is committed here and the caller must do it.
        if (commit == Commit::AfterEachStatement)
            transaction.commitRetaining();
        ++done;
        if (progress)
            progress(statement.linesConsumed);
    }
    return done;
}

} // namespace mandrol
