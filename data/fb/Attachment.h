#pragma once

#include <QString>
#include <memory>

namespace Firebird
{
class IAttachment;
}

namespace mandrol::fb
{

struct ConnectionParams {
    QString location; // a file path (embedded engine) or host:path (server)
    QString user;
    QString password;
    // Only for throw-away databases (tests): a new database without synchronous writes.
    bool forcedWrites = true;
    // The SQL role the connection works with; a server grants its rights only when it is named
    // here, at the connection.
    QString role = {};
    // Embedded only: the database's users are those of its own security database, as the
    // server's databases.conf entry for it says (mandrol-admin prepares it before the server
    // can take a user of it).
    bool ownSecurityDatabase = false;
};

// One connection to a Firebird database, always SQL dialect 1 and character set UTF8.
class Attachment
{
public:
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    static std::unique_ptr<Attachment> connect(const ConnectionParams& params);
    // Creates a new dialect-1 database with default character set UTF8; refuses an existing file.
    static std::unique_ptr<Attachment> create(const ConnectionParams& params);

    void detach();
    // Connects anew after the connection was lost, keeping this object (the transaction and
    // every table refer to it). The old connection is kept when the new one cannot be made.
    void reattach(const ConnectionParams& params);
    // Removes the database file with the connection; for a database this program has just
    // made and found unusable.
    void dropDatabase();
    bool isConnected() const { return m_attachment != nullptr; }
    QString location() const { return m_location; }
    Firebird::IAttachment* raw() const { return m_attachment; }
    // No other connection of this process has had it: keys what is kept per connection.
    quint64 serial() const { return m_serial; }

private:
    Attachment(Firebird::IAttachment* attachment, QString location);
    static quint64 nextSerial();

    Firebird::IAttachment* m_attachment;
    QString m_location;
    quint64 m_serial;
};

} // namespace mandrol::fb
