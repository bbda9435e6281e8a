#include "reports/PrintScratch.h"

#include "data/fb/DbError.h"
#include "data/fb/Transaction.h"

namespace mandrol
{

namespace
{

const QString kSavepoint = QStringLiteral("PRINT_SCRATCH");

} // namespace

PrintScratch::PrintScratch(fb::Transaction& transaction) : m_transaction(transaction)
{
    m_transaction.savepoint(kSavepoint);
}

PrintScratch::~PrintScratch()
{
    try {
        m_transaction.rollbackToSavepoint(kSavepoint);
        m_transaction.releaseSavepoint(kSavepoint);
    } catch (const fb::DbError&) {
        // A commit during the print has ended the savepoint and kept the rows: nothing is lost.
    }
}

} // namespace mandrol
