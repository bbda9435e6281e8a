#include "data/fb/DbError.h"

#include <cerrno>
#include <ibase.h>

namespace mandrol::fb {

DbError::DbError(const QString& message, int sqlCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode)
{
}

DbError::DbError(const QString& message, QList<long> errorCodes, int systemError)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(0),
      m_errorCodes(std::move(errorCodes)), m_systemError(systemError)
{
}

// The codes of one failure name its causes from the outermost on; the kinds are tried in this
// order, so that the most telling one wins (an unknown host comes with a network error).
DbError::Kind DbError::kind() const
{
    if (m_systemError == ENOSPC)
        return Kind::DatabaseDriveFull;
    if (hasAnyOf({isc_net_lookup_err}))
        return Kind::ServerUnknown;
    if (hasAnyOf({isc_network_error, isc_net_connect_err, isc_net_read_err, isc_net_write_err,
                  isc_lost_db_connection, isc_conn_lost, isc_att_shutdown, isc_shutdown}))
        return Kind::ConnectionLost;
    if (hasAnyOf({isc_io_error, isc_io_open_err}))
        return Kind::DatabaseUnreachable;
    if (hasAnyOf({isc_login}))
        return Kind::LoginRefused;
    if (hasAnyOf({isc_lock_timeout}))
        return Kind::LockTimeout;
    if (hasAnyOf({isc_update_conflict}))
        return Kind::UpdateConflict;
    if (hasAnyOf({isc_lock_conflict, isc_deadlock}))
        return Kind::LockTimeout;
    if (hasAnyOf({isc_unique_key_violation, isc_no_dup}))
        return Kind::UniqueKey;
    if (hasAnyOf({isc_foreign_key}))
        return Kind::ForeignKey;
    if (hasAnyOf({isc_string_truncation}))
        return Kind::Truncation;
    if (hasAnyOf({isc_dsql_relation_err}))
        return Kind::TableMissing;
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
