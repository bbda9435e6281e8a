#pragma once

#include "data/fb/Attachment.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace mandrol
{

namespace fb
{
class DbError;
class Transaction;
} // namespace fb

class ConfigFile;
class Dataset;

// The program's one connection and one transaction, and the tables it shares between windows.
// Created once at start-up; dmMandrol() reaches the instance.
class TdmMandrol : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString StartupStatus READ startupStatus NOTIFY startupStatusChanged)

public:
    enum class StartResult { Started, NoDatabaseNamed, Failed };

    explicit TdmMandrol(QObject* parent = nullptr);
    ~TdmMandrol() override; // a normal end commits the run's transaction

    // Connects, opens the shared tables and makes the first administrator. With no database
    // named the fatal box is shown and the caller must end the program; any other failure is
    // shown with the database's message and start-up goes on without a database.
    StartResult create(const ConfigFile& config);

    // On a server the user's own name and password open the connection, so it waits for the
    // login; the embedded engine is connected by create() and checks no password.
    bool isOnServer() const { return !m_serverLocation.isEmpty(); }
    bool awaitsServerLogin() const { return !m_serverLocation.isEmpty() && !m_attachment; }
    enum class ServerLogin { Accepted, Refused, Failed };
    // Connects as the user, with the role of the user's level, and opens the shared tables.
    // Refused: the server does not know the name and password, or gave the user no level.
    // Failed: anything else, already shown. The level is put into *level.
    ServerLogin logInToServer(const QString& name, const QString& password, int* level);

    QString startupStatus() const { return m_status; }
    bool isConnected() const;

    fb::Attachment& IBDatabase1() const;
    fb::Transaction& IBTransaction1() const;

    // Names the program user that the audit columns record.
    void setProgramUser(const QString& user);
    // After the connection was lost: connects anew with the configuration's database and
    // credentials, starts a new transaction (the lost one's uncommitted work is gone) and reads
    // the shared tables again. Throws fb::DbError while the database cannot be reached.
    void reconnect();
    // Makes everything written so far permanent and visible to the other workstations; reading
    // goes on, and no write transaction stays open to hold back the database's clean-up.
    void commitRetaining();
    // Ends the run's transaction with a commit (normal end of the program).
    void commit();
    // Commits and detaches without showing anything, for an end where no window can be shown
    // any more. False when the commit was refused.
    bool endQuietly() noexcept;

    Dataset* taFUNKOVER = nullptr;
    Dataset* taTILAFG = nullptr;
    Dataset* taINDSTILLINGER = nullptr;
    Dataset* taKRITERIER = nullptr;
    Dataset* taUDSK_APLAN = nullptr;
    Dataset* taUDSK_TLFLISTE = nullptr;
    Dataset* taUDSK_VABENLISTE = nullptr;
    Dataset* taUDSK_UDDOVERSIGT = nullptr;
    Dataset* taUDSK_VABENOPBKONTROL = nullptr;
    Dataset* taUDSK_UDRUSTNING = nullptr;
    Dataset* taBRUGERE = nullptr;

    static TdmMandrol* instance();

signals:
    void startupStatusChanged(const QString& status);
    // The connection is made; the tables are opened next.
    void connected();

private:
    void setStatus(const QString& status);
    bool connectTo(const ConfigFile& config);
    void noteUnusedServerPassword(const ConfigFile& config);
    void openAfterConnecting();
    fb::ConnectionParams reconnectionParams() const;
    void reportConnectionFailure(const ConfigFile& config, const fb::DbError& error);
    void openTables();
    void createFirstAdministrator(const ConfigFile& config);
    void insertFirstAdministrator(const QVariant& storedPassword);
    void makeFirstAdministratorRow(const QString& name, const QString& role);
    void addDeletionQuestion(Dataset* dataset, const QString& question);
    Dataset* makeDataset(const QString& table, const QStringList& order);

    QString m_status;
    QString m_programUser; // set again on a new connection
    QString m_serverLocation;
    QString m_configPath;
    fb::ConnectionParams m_serverLogin; // kept for a reconnection
    std::unique_ptr<fb::Attachment> m_attachment;
    std::unique_ptr<fb::Transaction> m_transaction;
    QList<Dataset*> m_datasets;
};

// The single data module of the run.
TdmMandrol* dmMandrol();

} // namespace mandrol
