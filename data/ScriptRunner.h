#pragma once

#include "data/ScriptSplitter.h"

#include <QString>
#include <functional>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// Runs the statements of an update script one after the other in a transaction.
class ScriptRunner
{
public:
    using Progress = std::function<void(int linesConsumed)>;

    enum class Commit { AtEnd, AfterEachStatement };

    // Reads and splits a script file; throws fb::DbError with a Danish reason when it cannot.
    static QList<ScriptStatement> readFile(const QString& path);

    // Runs every statement; the first failure throws fb::DbError and stops the run.
    // Returns the number of statements run.
    static int run(fb::Transaction& transaction, const QList<ScriptStatement>& statements,
                   Commit commit = Commit::AtEnd, const Progress& progress = {});
};

} // namespace mandrol
