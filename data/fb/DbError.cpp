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

DbError::Kind DbError::kind() const
{
    if (m_systemError == ENOSPC)
        return Kind::DatabaseDriveFull;
    for (const long code : m_errorCodes) {
        switch (code) {
        case isc_network_error:
        case isc_net_read_err:
        case isc_net_write_err:
        case isc_lost_db_connection:
        case isc_conn_lost:
        case isc_att_shutdown:
        case isc_shutdown:
            return Kind::ConnectionLost;
        case isc_lock_timeout:
        case isc_lock_conflict:
        case isc_update_conflict:
        case isc_deadlock:
            return Kind::RowLocked;
        default:
            break;
        }
    }
    return Kind::Other;
}

} // namespace mandrol::fb
