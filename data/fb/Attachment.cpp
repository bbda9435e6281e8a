/*
 * Opens, replaces and ends one Firebird connection. connect(), create() and reattach() all go
 * through open(), which builds the parameter block and either attaches to a database or creates
 * one. The pointer m_attachment doubles as the connected state: when it is null, detach() and
 * dropDatabase() do nothing.
 */
#include "data/fb/Attachment.h"

#include "data/fb/EngineLockFolder.h"
#include "data/fb/FbApi.h"

#include <QFileInfo>
#include <atomic>

using namespace Firebird;

namespace mandrol::fb
{

namespace
{

// Builds the parameter block that open() hands to the engine; the caller must dispose it. An empty
// user, password or role is left out rather than sent as an empty string.
IXpbBuilder* buildDpb(ThrowStatusWrapper& status, const ConnectionParams& params, bool forCreate)
{
    IXpbBuilder* dpb = util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    if (!params.user.isEmpty())
        dpb->insertString(&status, isc_dpb_user_name, params.user.toUtf8().constData());
    if (!params.password.isEmpty())
        dpb->insertString(&status, isc_dpb_password, params.password.toUtf8().constData());
    if (!params.role.isEmpty())
        dpb->insertString(&status, isc_dpb_sql_role_name, params.role.toUtf8().constData());
    if (params.ownSecurityDatabase)
        dpb->insertString(
            &status, isc_dpb_config,
            (QStringLiteral("SecurityDatabase = ") + params.location).toUtf8().constData());
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(&status, isc_dpb_sql_dialect, kSqlDialect);
    // These settings belong to the new database itself, not to the connection, so an attach leaves
    // them out.
    if (forCreate) {
        dpb->insertInt(&status, isc_dpb_set_db_sql_dialect, kSqlDialect);
        dpb->insertString(&status, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(&status, isc_dpb_page_size, 8192);
        dpb->insertInt(&status, isc_dpb_force_write, params.forcedWrites ? 1 : 0);
    }
    return dpb;
}

IAttachment* open(const ConnectionParams& params, bool forCreate)
{
    EngineLockFolder::settleFor(params.location);
    return call([&](ThrowStatusWrapper& status) {
        IXpbBuilder* dpb = buildDpb(status, params, forCreate);
        const QByteArray location = params.location.toUtf8();
        IAttachment* attachment = nullptr;
        try {
            const unsigned length = dpb->getBufferLength(&status);
            const unsigned char* buffer = dpb->getBuffer(&status);
            attachment =
                forCreate
                    ? provider()->createDatabase(&status, location.constData(), length, buffer)
                    : provider()->attachDatabase(&status, location.constData(), length, buffer);
        } catch (...) {
            // The block has no owner that frees it, so both the failing and the normal path must
            // dispose it.
            dpb->dispose();
            throw;
        }
        dpb->dispose();
        return attachment;
    });
}

} // namespace

Attachment::Attachment(IAttachment* attachment, QString location)
    : m_attachment(attachment), m_location(std::move(location)), m_serial(nextSerial())
{
}

// Counts up from 1; being atomic, it gives two threads different numbers.
quint64 Attachment::nextSerial()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

Attachment::~Attachment()
{
    if (!m_attachment)
        return;
    try {
        detach();
    } catch (const DbError&) {
        // A connection that cannot detach cleanly is released anyway.
    }
}

std::unique_ptr<Attachment> Attachment::connect(const ConnectionParams& params)
{
    if (params.location.trimmed().isEmpty())
        throw DbError(QStringLiteral("Der er ikke angivet nogen database."));
    return std::unique_ptr<Attachment>(new Attachment(open(params, false), params.location));
}

std::unique_ptr<Attachment> Attachment::create(const ConnectionParams& params)
{
    if (QFileInfo::exists(params.location))
        throw DbError(QStringLiteral("Databasen %1 findes allerede og bliver ikke erstattet.")
                          .arg(params.location));
    return std::unique_ptr<Attachment>(new Attachment(open(params, true), params.location));
}

void Attachment::detach()
{
    if (!m_attachment)
        return;
    // The member is cleared before the engine is asked, so that after a failed detach the object
    // counts as disconnected and the destructor does not try again.
    IAttachment* attachment = m_attachment;
    m_attachment = nullptr;
    call([&](ThrowStatusWrapper& status) {
        try {
            attachment->detach(&status);
        } catch (...) {
            // A successful detach frees the interface itself; after a failed one the reference is
            // still held and must be released.
            attachment->release();
            throw;
        }
    });
}

void Attachment::reattach(const ConnectionParams& params)
{
    // Opened before the old connection is touched: when this throws, pointer, location and serial
    // stay as they were.
    IAttachment* replacement = open(params, false);
    try {
        detach();
    } catch (const DbError&) {
        // The old connection is gone already; detach() has released it.
    }
    m_attachment = replacement;
    m_location = params.location;
    // A new number, so that what was kept under the old serial is not taken for this connection's.
    m_serial = nextSerial();
}

void Attachment::dropDatabase()
{
    if (!m_attachment)
        return;
    call([&](ThrowStatusWrapper& status) { m_attachment->dropDatabase(&status); });
    // Reached only when the drop succeeded; after a failure the object still holds the connection,
    // and the destructor detaches it.
    m_attachment = nullptr;
}

} // namespace mandrol::fb
