#pragma once

#include <QString>

namespace Firebird {
class ITransaction;
}

namespace mandrol::fb {

class Attachment;

class Transaction
{
public:
    enum class Kind {
        // The program's one transaction per run: write, read committed (record version),
        // wait with a lock timeout, so that several workstations can save side by side.
        ReadCommitted,
        // The server's default parameters (concurrency, wait): the update tool's transaction.
        Default,
    };

    explicit Transaction(Attachment& attachment, Kind kind = Kind::ReadCommitted,
                         int lockTimeoutSeconds = 10);
    ~Transaction(); // rolls back if still active
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start(); // no-op when already active
    bool isActive() const { return m_transaction != nullptr; }

    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    void savepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);
    void releaseSavepoint(const QString& name);

    Attachment& attachment() const { return m_attachment; }
    // Starts the transaction when needed and returns the raw handle.
    Firebird::ITransaction* raw();

private:
    void executeImmediate(const QString& sql);

    Attachment& m_attachment;
    Kind m_kind;
    int m_lockTimeout;
    Firebird::ITransaction* m_transaction = nullptr;
};

} // namespace mandrol::fb
