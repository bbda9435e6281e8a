#include "data/fb/DbError.h"

namespace mandrol::fb {

DbError::DbError(const QString& message, int sqlCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode)
{
}

} // namespace mandrol::fb
