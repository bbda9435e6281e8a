#include "data/fb/DbError.h"

#include <cerrno>
#include <ibase.h>

namespace mandrol::fb
{

DbError::DbError(const QString& message, int sqlCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode)
{
}

DbError::DbError(const QString& message, QList<long> errorCodes, int systemError)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(0),
      m_errorCodes(std::move(errorCodes)), m_systemError(systemError)
{
}

namespace
{

struct KindByCodes {
    DbError::Kind kind;
    std::initializer_list<long> codes;
};

// The codes of one failure name its causes from the outermost on; the kinds are tried in this
// order, so that the most telling one wins (an unknown host comes with a network error, a lock
// timeout with a deadlock).
const KindByCodes kKindsInOrder[] = {
    {DbError::Kind::ServerUnknown, {isc_net_lookup_err}},
    {DbError::Kind::ConnectionLost,
     {isc_network_error, isc_net_connect_err, isc_net_read_err, isc_net_write_err,
      isc_lost_db_connection, isc_conn_lost, isc_att_shutdown, isc_shutdown}},
    {DbError::Kind::DatabaseUnreachable, {isc_io_error, isc_io_open_err}},
    {DbError::Kind::LoginRefused, {isc_login}},
    {DbError::Kind::LockTimeout, {isc_lock_timeout}},
    {DbError::Kind::UpdateConflict, {isc_update_conflict}},
    {DbError::Kind::LockTimeout, {isc_lock_conflict, isc_deadlock}},
    {DbError::Kind::UniqueKey, {isc_unique_key_violation, isc_no_dup}},
    {DbError::Kind::ForeignKey, {isc_foreign_key}},
    {DbError::Kind::Truncation, {isc_string_truncation}},
    {DbError::Kind::TableMissing, {isc_dsql_relation_err}},
};

} // namespace

DbError::Kind DbError::kind() const
{
    if (m_systemError == ENOSPC)
        return Kind::DatabaseDriveFull;
    for (const KindByCodes& candidate : kKindsInOrder) {
        if (hasAnyOf(candidate.codes))
            return candidate.kind;
    }
    return Kind::Other;
}

bool DbError::hasAnyOf(std::initializer_list<long> codes) const
{
    for (const long code : codes) {
        if (m_errorCodes.contains(code))
            return true;
    }
    return false;
}

} // namespace mandrol::fb
