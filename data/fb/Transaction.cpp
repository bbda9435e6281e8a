/*
 * Keeps up to two server transactions behind one object, a reader and a writer, and decides which
 * of them a statement goes through. With the read committed kind, raw() hands out the reader until
 * rawForWriting() has started a writer; from then on both return the writer until it ends. The
 * default kind has just the writer. A handle starts on first use and is cleared when its
 * transaction ends, so the next call starts a fresh one. The attachment is held by reference and
 * must outlive the object.
 */
#include "data/fb/Transaction.h"

#include "data/fb/Attachment.h"
#include "data/fb/FbApi.h"

#include <QRegularExpression>
#include <utility>

using namespace Firebird;

namespace mandrol::fb
{

namespace
{

enum class Access { Reading, Writing };

// Access and lockTimeout count just for the read committed kind; the default kind ignores both and
// waits for locks without a timeout.
ITransaction* startTransaction(IAttachment* attachment, Transaction::Kind kind, Access access,
                               int lockTimeout)
{
    return call([&](ThrowStatusWrapper& status) {
        IXpbBuilder* tpb = util()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
        ITransaction* transaction = nullptr;
        try {
            if (kind == Transaction::Kind::ReadCommitted) {
                tpb->insertTag(&status, access == Access::Reading ? isc_tpb_read : isc_tpb_write);
                tpb->insertTag(&status, isc_tpb_read_committed);
                tpb->insertTag(&status, isc_tpb_rec_version);
                // A timeout of 0 gives the no-wait tag; 10 gives the wait tag followed by a lock
                // timeout of 10 seconds.
                if (lockTimeout == Transaction::NoWait) {
                    tpb->insertTag(&status, isc_tpb_nowait);
                } else {
                    tpb->insertTag(&status, isc_tpb_wait);
                    tpb->insertInt(&status, isc_tpb_lock_timeout, lockTimeout);
                }
            } else {
                tpb->insertTag(&status, isc_tpb_write);
                tpb->insertTag(&status, isc_tpb_concurrency);
                tpb->insertTag(&status, isc_tpb_wait);
            }
            transaction = attachment->startTransaction(&status, tpb->getBufferLength(&status),
                                                       tpb->getBuffer(&status));
        } catch (...) {
            // No destructor frees the builder, so the failing and the normal path each dispose of
            // it, the latter after the server has read its buffer.
            tpb->dispose();
            throw;
        }
        tpb->dispose();
        return transaction;
    });
}

// Ends a transaction; its handle is released even when the server refuses.
void end(ITransaction* transaction, bool commit)
{
    call([&](ThrowStatusWrapper& status) {
        try {
            if (commit)
                transaction->commit(&status);
            else
                transaction->rollback(&status);
        } catch (...) {
            // In Firebird's interface a successful commit or rollback releases the handle itself,
            // so this release belongs to the failing path alone.
            transaction->release();
            throw;
        }
    });
}

// Savepoint names go straight into the SQL text, since an identifier can't be a parameter. SP_1
// passes; sp1 and 1SP are refused.
void checkSavepointName(const QString& name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Z][A-Z0-9_]{0,30}$"));
    if (!valid.match(name).hasMatch())
        throw DbError(QStringLiteral("Ugyldigt savepoint-navn."));
}

} // namespace

Transaction::Transaction(Attachment& attachment, Kind kind, int lockTimeoutSeconds)
    : m_attachment(attachment), m_kind(kind), m_lockTimeout(lockTimeoutSeconds)
{
}

Transaction::~Transaction()
{
    if (!m_writer && !m_reader)
        return;
    try {
        rollback();
    } catch (const DbError&) {
        // Nothing more can be done for a transaction whose connection is gone.
    }
}

void Transaction::start()
{
    // With nothing open yet, the read committed kind gets just its reader here and isActive()
    // stays false; the default kind becomes active at once.
    if (readsApart())
        raw();
    else
        rawForWriting();
}

ITransaction* Transaction::raw()
{
    // Once a writer exists, reads must use it too, or they would miss its uncommitted changes.
    if (m_writer || !readsApart())
        return rawForWriting();
    if (!m_reader) {
        if (!m_attachment.isConnected())
            throw DbError(QStringLiteral("Der er ingen forbindelse til databasen."));
        m_reader = startTransaction(m_attachment.raw(), m_kind, Access::Reading, m_lockTimeout);
    }
    return m_reader;
}

ITransaction* Transaction::rawForWriting()
{
    if (m_writer)
        return m_writer;
    if (!m_attachment.isConnected())
        throw DbError(QStringLiteral("Der er ingen forbindelse til databasen."));
    m_writer = startTransaction(m_attachment.raw(), m_kind, Access::Writing, m_lockTimeout);
    return m_writer;
}

void Transaction::commit()
{
    if (m_writer) {
        ITransaction* transaction = m_writer;
        call([&](ThrowStatusWrapper& status) { transaction->commit(&status); });
        // Reached only when the commit succeeds. After a failure the handle stays and isActive()
        // remains true, so the caller can commit again or roll back.
        m_writer = nullptr;
    }
    endReader(true);
}

void Transaction::commitRetaining()
{
    if (!m_writer)
        return;
    if (!readsApart()) {
        call([&](ThrowStatusWrapper& status) { m_writer->commitRetaining(&status); });
        return;
    }
    ITransaction* transaction = m_writer;
    call([&](ThrowStatusWrapper& status) { transaction->commit(&status); });
    m_writer = nullptr;
}

void Transaction::rollback()
{
    // The handle is given up before the call, because end() releases it even on failure and a
    // second rollback must not touch it again.
    ITransaction* writer = std::exchange(m_writer, nullptr);
    try {
        if (writer)
            end(writer, false);
    } catch (...) {
        endReader(false);
        throw;
    }
    endReader(false);
}

void Transaction::rollbackRetaining()
{
    if (!m_writer)
        return;
    if (readsApart()) {
        end(std::exchange(m_writer, nullptr), false);
        return;
    }
    call([&](ThrowStatusWrapper& status) { m_writer->rollbackRetaining(&status); });
}

void Transaction::endReader(bool commit)
{
    if (ITransaction* reader = std::exchange(m_reader, nullptr))
        end(reader, commit);
}

void Transaction::savepoint(const QString& name)
{
    checkSavepointName(name);
    executeImmediate(QStringLiteral("SAVEPOINT ") + name);
}

void Transaction::rollbackToSavepoint(const QString& name)
{
    checkSavepointName(name);
    executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

void Transaction::releaseSavepoint(const QString& name)
{
    checkSavepointName(name);
    executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void Transaction::executeImmediate(const QString& sql)
{
    // Setting a savepoint starts the writer if needed, which makes isActive() true before any row
    // has changed.
    ITransaction* transaction = rawForWriting();
    const QByteArray text = sql.toUtf8();
    call([&](ThrowStatusWrapper& status) {
        m_attachment.raw()->execute(&status, transaction, 0, text.constData(), kSqlDialect, nullptr,
                                    nullptr, nullptr, nullptr);
    });
}

} // namespace mandrol::fb
