#pragma once

#include <QString>

namespace Firebird
{
class ITransaction;
}

namespace mandrol::fb
{

class Attachment;

class Transaction
{
public:
    enum class Kind {
        // The program's transaction: reads go through a read-only read committed transaction,
        // which the server counts as committed from its start, so that a workstation left open
        // never holds back the database's clean-up; the first write starts a short write, read
        // committed (record version) transaction that waits with a lock timeout and that every
        // read then goes through until it ends.
        ReadCommitted,
        // The server's default parameters (concurrency, wait): the update tool's transaction.
        Default,
    };

    // A read committed transaction with this lock timeout meets a held row with an error at once.
    static constexpr int NoWait = 0;

    explicit Transaction(Attachment& attachment, Kind kind = Kind::ReadCommitted,
                         int lockTimeoutSeconds = 10);
    ~Transaction(); // rolls back what is still pending
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start(); // no-op when already active
    // Writes are pending (or, for the default kind, the transaction is open).
    bool isActive() const { return m_writer != nullptr; }

    // Ends everything: the pending writes become permanent and the reading ends too.
    void commit();
    // Makes the pending writes permanent; reading goes on. Of the read committed kind the
    // writing transaction ends with a whole commit, so that it holds nothing back afterwards.
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    void savepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);
    void releaseSavepoint(const QString& name);

    Attachment& attachment() const { return m_attachment; }
    // The handle a read goes through: the writing transaction while writes are pending, else
    // the reading one. Starts it when needed.
    Firebird::ITransaction* raw();
    // The handle a write goes through, started when needed.
    Firebird::ITransaction* rawForWriting();

private:
    void executeImmediate(const QString& sql);
    bool readsApart() const { return m_kind == Kind::ReadCommitted; }
    void endReader(bool commit);

    Attachment& m_attachment;
    Kind m_kind;
    int m_lockTimeout;
    Firebird::ITransaction* m_writer = nullptr;
    Firebird::ITransaction* m_reader = nullptr;
};

} // namespace mandrol::fb
