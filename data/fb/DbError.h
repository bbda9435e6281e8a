#pragma once

#include <QList>
#include <QString>
#include <initializer_list>
#include <stdexcept>

namespace mandrol::fb
{

// A failure reported by Firebird (or by our client layer), carrying the server's whole message.
class DbError : public std::runtime_error
{
public:
    // What the user can do about it differs for these, so they are told apart; the kind is
    // read from Firebird's error codes here, and nowhere else.
    enum class Kind {
        Other,
        // The server or the network went away (or, at a first connection, did not answer):
        // nothing more can be done on this connection.
        ConnectionLost,
        // Another workstation holds the row, and the wait for it ran out.
        LockTimeout,
        // Another workstation saved the row first.
        UpdateConflict,
        // The drive that holds the database has no room left for it to grow.
        DatabaseDriveFull,
        // A value that must be unique is already used.
        UniqueKey,
        // A row other rows refer to, or a reference to a row that is not there.
        ForeignKey,
        // A value too long for its column.
        Truncation,
        // A table the statement names is not in the database (one made by an older version).
        TableMissing,
        // At a first connection: the server's name is not known on the network.
        ServerUnknown,
        // At a first connection: the server cannot open the database file.
        DatabaseUnreachable,
        // The server refused the user name and password.
        LoginRefused,
    };

    explicit DbError(const QString& message, int sqlCode = 0);
    // `systemError` is the operating system's error number the server passed on, if any.
    DbError(const QString& message, QList<long> errorCodes, int systemError = 0);

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    Kind kind() const;
    // Another workstation holds or changed the row: wait, then try again.
    bool rowLocked() const { return kind() == Kind::LockTimeout || kind() == Kind::UpdateConflict; }
    // The message came from the server (in its own English words), not from our client layer.
    bool fromServer() const { return !m_errorCodes.isEmpty(); }

private:
    bool hasAnyOf(std::initializer_list<long> codes) const;

    QString m_message;
    int m_sqlCode;
    QList<long> m_errorCodes; // Firebird's error codes, outermost first
    int m_systemError = 0;
};

} // namespace mandrol::fb
