#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace mandrol::fb {

// A failure reported by Firebird (or by our client layer), carrying the server's whole message.
class DbError : public std::runtime_error
{
public:
    // What the user can do about it differs for these, so they are told apart.
    enum class Kind {
        Other,
        // The server or the network went away: nothing more can be done on this connection.
        ConnectionLost,
        // Another workstation holds the row (the lock timeout ran out, or it saved first).
        RowLocked,
        // The drive that holds the database has no room left for it to grow.
        DatabaseDriveFull,
    };

    explicit DbError(const QString& message, int sqlCode = 0);
    // `systemError` is the operating system's error number the server passed on, if any.
    DbError(const QString& message, QList<long> errorCodes, int systemError = 0);

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    Kind kind() const;
    // The message came from the server (in its own English words), not from our client layer.
    bool fromServer() const { return !m_errorCodes.isEmpty(); }
    bool hasCode(long code) const { return m_errorCodes.contains(code); }

private:
    QString m_message;
    int m_sqlCode;
    QList<long> m_errorCodes; // Firebird's error codes, outermost first
    int m_systemError = 0;
};

} // namespace mandrol::fb
