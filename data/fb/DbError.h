#pragma once

#include <QString>
#include <stdexcept>

namespace mandrol::fb {

// A failure reported by Firebird (or by our client layer), carrying the server's whole message.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& message, int sqlCode = 0);

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }

private:
    QString m_message;
    int m_sqlCode;
};

} // namespace mandrol::fb
