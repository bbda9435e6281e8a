#include "data/fb/Transaction.h"

#include "data/fb/Attachment.h"
#include "data/fb/FbApi.h"

#include <QRegularExpression>

using namespace Firebird;

namespace mandrol::fb {

namespace {

ITransaction* startTransaction(IAttachment* attachment, Transaction::Kind kind, int lockTimeout)
{
    return call([&](ThrowStatusWrapper& status) {
        IXpbBuilder* tpb = util()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
        ITransaction* transaction = nullptr;
        try {
            tpb->insertTag(&status, isc_tpb_write);
            if (kind == Transaction::Kind::ReadCommitted) {
                tpb->insertTag(&status, isc_tpb_read_committed);
                tpb->insertTag(&status, isc_tpb_rec_version);
                tpb->insertTag(&status, isc_tpb_wait);
                tpb->insertInt(&status, isc_tpb_lock_timeout, lockTimeout);
            } else {
                tpb->insertTag(&status, isc_tpb_concurrency);
                tpb->insertTag(&status, isc_tpb_wait);
            }
            transaction = attachment->startTransaction(&status, tpb->getBufferLength(&status),
                                                       tpb->getBuffer(&status));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
        return transaction;
    });
}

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
    if (!m_transaction)
        return;
    try {
        rollback();
    } catch (const DbError&) {
        // Nothing more can be done for a transaction whose connection is gone.
    }
}

void Transaction::start()
{
    if (m_transaction)
        return;
    if (!m_attachment.isConnected())
        throw DbError(QStringLiteral("Der er ingen forbindelse til databasen."));
    m_transaction = startTransaction(m_attachment.raw(), m_kind, m_lockTimeout);
}

ITransaction* Transaction::raw()
{
    start();
    return m_transaction;
}

void Transaction::commit()
{
    if (!m_transaction)
        return;
    ITransaction* transaction = m_transaction;
    call([&](ThrowStatusWrapper& status) { transaction->commit(&status); });
    m_transaction = nullptr;
}

void Transaction::commitRetaining()
{
    if (!m_transaction)
        return;
    call([&](ThrowStatusWrapper& status) { m_transaction->commitRetaining(&status); });
}

void Transaction::rollback()
{
    if (!m_transaction)
        return;
    ITransaction* transaction = m_transaction;
    m_transaction = nullptr;
    call([&](ThrowStatusWrapper& status) {
        try {
            transaction->rollback(&status);
        } catch (...) {
            transaction->release();
            throw;
        }
    });
}

void Transaction::rollbackRetaining()
{
    if (!m_transaction)
        return;
    call([&](ThrowStatusWrapper& status) { m_transaction->rollbackRetaining(&status); });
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
    ITransaction* transaction = raw();
    const QByteArray text = sql.toUtf8();
    call([&](ThrowStatusWrapper& status) {
        m_attachment.raw()->execute(&status, transaction, 0, text.constData(), kSqlDialect,
                                    nullptr, nullptr, nullptr, nullptr);
    });
}

} // namespace mandrol::fb
