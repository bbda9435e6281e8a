/*
 * Owns the program's database connection, its shared transaction and the datasets built on it, and
 * brings them up in one of two ways. For a database file create() connects, opens the tables and
 * adds a first administrator. For a server location create() only notes where the database is, and
 * logInToServer() does the rest with the user's own name and password. The order is attachment,
 * transaction, datasets, and the reverse when they are taken down. reconnect() keeps the same
 * datasets and reads them again.
 */
#include "data/TdmMandrol.h"

#include "data/ConfigFile.h"
#include "data/Dataset.h"
#include "data/JobLock.h"
#include "data/PasswordHash.h"
#include "data/ServerUsers.h"
#include "data/UserNotices.h"
#include "data/fb/Attachment.h"
#include "data/fb/DatabaseLocation.h"
#include "data/fb/DbError.h"
#include "data/fb/EngineLockFolder.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QCoreApplication>
#include <QDir>

namespace mandrol
{

namespace
{

TdmMandrol* g_instance = nullptr;

const QString kErrorTitle = QStringLiteral("Fejl");

// A path as it can be pasted into a shell command.
QString shellWord(const QString& path)
{
    return path.contains(u' ') ? u'"' + path + u'"' : path;
}

} // namespace

TdmMandrol* dmMandrol()
{
    return g_instance;
}

TdmMandrol* TdmMandrol::instance()
{
    return g_instance;
}

TdmMandrol::TdmMandrol(QObject* parent) : QObject(parent)
{
    // The object constructed last is the one dmMandrol() returns; the destructor clears the
    // pointer only if it still points to the object being destroyed.
    g_instance = this;
}

TdmMandrol::~TdmMandrol()
{
    // The commit needs the transaction alive, so it comes before the clean-up. A refusal is shown
    // here, because an exception leaving a destructor would end the process. Then the datasets go
    // before the transaction they were built on, and the transaction before its attachment.
    try {
        commit();
    } catch (const fb::DbError& error) {
        UserNotices::current().databaseError(kErrorTitle, error, true);
    }
    qDeleteAll(m_datasets);
    m_transaction.reset();
    m_attachment.reset();
    if (g_instance == this)
        g_instance = nullptr;
}

void TdmMandrol::setStatus(const QString& status)
{
    m_status = status;
    emit startupStatusChanged(status);
    // Start-up keeps this thread busy, so waiting events are handled here to let the new status be
    // painted. Other event handlers may therefore run in the middle of start-up.
    QCoreApplication::processEvents();
}

TdmMandrol::StartResult TdmMandrol::create(const ConfigFile& config)
{
    setStatus(QStringLiteral("Database åbnes..."));
    // A repeated call starts without a connection. The transaction was built on the attachment and
    // must go first.
    m_transaction.reset();
    m_attachment.reset();
    if (!config.ini().loadError().isEmpty()) {
        // When access to the configuration file is the problem, that explanation replaces the
        // plain load error.
        const QString refused = fb::EngineLockFolder::accessProblem(config.path(), false);
        UserNotices::current().error(QStringLiteral("Alvorlig fejl!"),
                                     (refused.isEmpty() ? config.ini().loadError() : refused) +
                                         QStringLiteral("\r\n\r\nDerfor afsluttes programmet."),
                                     {});
        return StartResult::NoDatabaseNamed;
    }
    if (config.databaseName().trimmed().isEmpty()) {
        UserNotices::current().error(
            QStringLiteral("Alvorlig fejl!"),
            QStringLiteral("Der er ikke angivet nogen database,\r\nog derfor "
                           "afsluttes programmet.\r\n\r\nDatabasen angives med "
                           "programmet\r\nmandrol-admin (mandrol-admin init-config) i %1.")
                .arg(config.path()),
            {});
        return StartResult::NoDatabaseNamed;
    }
    m_configPath = config.path();
    // Started does not mean connected here: the attachment, the transaction and the shared table
    // pointers are still null until logInToServer() has made them. Setting m_serverLocation is
    // what makes isOnServer() and awaitsServerLogin() true.
    if (DatabaseLocation::isOnServer(config.databaseName())) {
        m_serverLocation = config.databaseName();
        noteUnusedServerPassword(config);
        setStatus(QStringLiteral("Databasen er startet!")); // it opens at the login
        return StartResult::Started;
    }
    try {
        if (!connectTo(config))
            return StartResult::Failed;
    } catch (const fb::DbError& error) {
        reportConnectionFailure(config, error);
        return StartResult::Failed;
    }
    try {
        // The tables must be open first, since createFirstAdministrator() asks taBRUGERE for its
        // row count.
        openAfterConnecting();
        createFirstAdministrator(config);
    } catch (const fb::DbError& error) {
        UserNotices::current().databaseError(kErrorTitle, error, false);
        return StartResult::Failed;
    }
    setStatus(QStringLiteral("Databasen er startet!"));
    return StartResult::Started;
}

void TdmMandrol::openAfterConnecting()
{
    emit connected();
    setStatus(QStringLiteral("Database åbnet."));
    openTables();
}

// A configuration from before the server checked the users holds the server's master password:
// it is not used, and the administrator should remove it.
void TdmMandrol::noteUnusedServerPassword(const ConfigFile& config)
{
    // Either one of the two, a user or a password, is enough to bring the notice.
    if (config.databaseUser().isEmpty() && !config.hasDatabasePassword())
        return;
    UserNotices::current().error(
        QStringLiteral("Mandrol"),
        QStringLiteral("%1 indeholder en databasebruger og -adgangskode (Bruger og Adgangskode "
                       "i afsnittet Database). De bruges ikke længere: på en server logger hver "
                       "bruger ind med sit eget brugernavn og sin egen adgangskode.\r\n\r\n"
                       "Bed administratoren om at slette de to linjer og nøglefilen %2 på denne "
                       "pc, så adgangskoden ikke ligger her.")
            .arg(QDir::toNativeSeparators(config.path()),
                 QDir::toNativeSeparators(config.keyFilePath())),
        {});
}

// Connects twice: first without a role, to read which level role the user has been granted, then
// with that role for the connection that is kept. A role levelOf() does not know counts as level
// 2. *level is written only when the result is Accepted.
TdmMandrol::ServerLogin TdmMandrol::logInToServer(const QString& name, const QString& password,
                                                  int* level)
{
    fb::ConnectionParams params{m_serverLocation, name, password};
    QString role;
    try {
        // The role must be named at the connection: the first one only asks which it is.
        auto probe = fb::Attachment::connect(params);
        fb::Transaction asking(*probe);
        role = ServerUsers::grantedRole(asking);
        // The probe has only read, so there is nothing to keep. Its transaction ends before its
        // attachment is detached.
        asking.rollback();
        probe->detach();
    } catch (const fb::DbError& error) {
        // A refused login is left to the caller to tell; other errors are shown here and give
        // Failed.
        if (error.kind() == fb::DbError::Kind::LoginRefused)
            return ServerLogin::Refused;
        reportConnectionFailure(ConfigFile(m_configPath), error);
        return ServerLogin::Failed;
    }
    if (role.isEmpty())
        return ServerLogin::Refused;
    params.role = role;
    try {
        m_attachment = fb::Attachment::connect(params);
        m_transaction = std::make_unique<fb::Transaction>(*m_attachment);
        // Kept only after the attachment and the transaction were made, so a reconnection uses
        // credentials and a role that have worked.
        m_serverLogin = params;
        openAfterConnecting();
        makeFirstAdministratorRow(name, role);
    } catch (const fb::DbError& error) {
        UserNotices::current().databaseError(kErrorTitle, error, false);
        return ServerLogin::Failed;
    }
    *level = ServerUsers::levelOf(role).value_or(2);
    setStatus(QStringLiteral("Databasen er startet!"));
    return ServerLogin::Accepted;
}

void TdmMandrol::reportConnectionFailure(const ConfigFile& config, const fb::DbError& error)
{
    QString text = QStringLiteral("Der kunne ikke oprettes forbindelse til databasen %1.")
                       .arg(config.databaseName());
    // An error that did not come from the server is made part of the text; a server's own message
    // goes separately, as the last argument of the notice.
    if (!error.fromServer())
        text += QStringLiteral("\r\n") + error.message();
    // On a server the user name and password come from the login, so only the database name is
    // pointed out as a setting to look at.
    text += QStringLiteral("\r\n\r\nSe efter, at databasen findes, og at databaseserveren kører. "
                           "%1 står i afsnittet Database i %2.")
                .arg(m_serverLocation.isEmpty() ? QStringLiteral("Navn, Bruger og Adgangskode")
                                                : QStringLiteral("Navn"),
                     config.path());
    UserNotices::current().error(kErrorTitle, text,
                                 error.fromServer() ? error.message() : QString());
}

// False means the reason has already been shown. A connection that cannot be made is thrown as
// fb::DbError instead, and create() reports it.
bool TdmMandrol::connectTo(const ConfigFile& config)
{
    const QString user = config.databaseUser();
    if (user.trimmed().isEmpty()) {
        UserNotices::current().error(
            kErrorTitle,
            QStringLiteral("Der er ikke angivet nogen databasebruger (Bruger) "
                           "i %1,\r\nså der kan ikke oprettes forbindelse til "
                           "databasen.")
                .arg(config.path()),
            {});
        return false;
    }
    // A user outside the file's group is told what to ask for, before the key shuts them out.
    QString problem = fb::EngineLockFolder::accessProblem(config.databaseName());
    if (!problem.isEmpty()) {
        UserNotices::current().error(kErrorTitle, problem, {});
        return false;
    }
    const std::optional<QString> password = config.databasePassword(&problem);
    if (!password) {
        UserNotices::current().error(kErrorTitle, problem, {});
        return false;
    }
    m_attachment = fb::Attachment::connect({config.databaseName(), user, *password});
    m_transaction = std::make_unique<fb::Transaction>(*m_attachment);
    return true;
}

// The list owns the dataset: the destructor deletes what is on it, openTables() opens it and
// reconnect() refreshes it. A dataset made elsewhere gets none of this.
Dataset* TdmMandrol::makeDataset(const QString& table, const QStringList& order)
{
    auto* dataset = new Dataset(*m_transaction, table);
    dataset->setOrder(order);
    m_datasets.append(dataset);
    return dataset;
}

void TdmMandrol::openTables()
{
    taFUNKOVER = makeDataset(QStringLiteral("FUNKOVER"), {});
    taTILAFG = makeDataset(QStringLiteral("TILAFG"), {});
    taINDSTILLINGER = makeDataset(QStringLiteral("INDSTILLINGER"), {});
    taKRITERIER = makeDataset(QStringLiteral("KRITERIER"), {});
    taKRITERIER->setChangeCheck(false); // the criteria of the latest print are meant to stay
    taUDSK_APLAN = makeDataset(QStringLiteral("UDSK_ALARMERINGSPLAN"), {});
    taUDSK_TLFLISTE = makeDataset(QStringLiteral("UDSK_TELEFONLISTE"),
                                  {QStringLiteral("EFTERNAVN"), QStringLiteral("FORNAVNE")});
    taUDSK_VABENLISTE = makeDataset(QStringLiteral("UDSK_VABENLISTE"),
                                    {QStringLiteral("VABENTYPE"), QStringLiteral("VABENNR")});
    taUDSK_UDDOVERSIGT = makeDataset(QStringLiteral("UDSK_UDDANNELSESOVERSIGT"),
                                     {QStringLiteral("UDDANNELSESOVERSIGTID")});
    taUDSK_VABENOPBKONTROL =
        makeDataset(QStringLiteral("UDSK_VABENOPBKONTROL"), {QStringLiteral("VABENOPBKONTROLID")});
    taUDSK_UDRUSTNING =
        makeDataset(QStringLiteral("UDSK_UDRUSTNING"), {QStringLiteral("UDSK_UDRUSTNINGID")});
    taBRUGERE = makeDataset(QStringLiteral("BRUGERE"), {QStringLiteral("BRUGERNAVN")});

    addDeletionQuestion(taFUNKOVER, QStringLiteral("Skal funktionsoversigt slettes?"));
    addDeletionQuestion(taTILAFG, QStringLiteral("Skal til-/afgangen slettes?"));
    addDeletionQuestion(taBRUGERE, QStringLiteral("Skal brugeren slettes?"));

    // Opening waits until the order, the change check and the deletion questions are in place for
    // all the datasets.
    for (Dataset* dataset : std::as_const(m_datasets)) {
        dataset->open();
        setStatus(QStringLiteral("Åbner tabellen ") + dataset->table() + QStringLiteral("..."));
    }
}

void TdmMandrol::addDeletionQuestion(Dataset* dataset, const QString& question)
{
    dataset->setBeforeDelete([dataset, question] {
        // With an edit under way the request only cancels that edit and returns false, without
        // asking. Otherwise the user's answer is returned.
        if (dataset->isEditing()) {
            dataset->cancel();
            return false;
        }
        return UserNotices::current().question(
            QStringLiteral("Slet post"),
            question + QStringLiteral("\r\nHandlingen kan ikke fortrydes."));
    });
}

void TdmMandrol::createFirstAdministrator(const ConfigFile& config)
{
    // One existing user of any level is enough to leave the table alone.
    if (taBRUGERE->rowCount() >= 1)
        return;
    QString problem;
    const std::optional<QString> password = config.firstAdminPassword(&problem);
    // Without a first password the user is told how to set one, and start-up goes on with the user
    // table still empty.
    if (!password) {
        UserNotices::current().error(
            kErrorTitle,
            QStringLiteral("Databasen har ingen brugere, og den første administrator (SYSADM) "
                           "kan ikke oprettes.\r\n%1\r\n\r\nEn administrator af maskinen "
                           "skriver en ny første adgangskode med kommandoen\r\n"
                           "mandrol-admin set-first-password --ini %2")
                .arg(problem, shellWord(config.path())),
            {});
        return;
    }
    insertFirstAdministrator(PasswordHash::hash(*password));
    // The row was inserted by another transaction, past this dataset, so the dataset is opened
    // again to read it.
    taBRUGERE->close();
    taBRUGERE->open();
}

// A served database whose user table is empty gets its first administrator's row at that
// administrator's first login, as a database file gets it at its first start. The server
// keeps the password; a first password the configuration still names is stored as on one PC.
void TdmMandrol::makeFirstAdministratorRow(const QString& name, const QString& role)
{
    // All three must hold: an empty table, the name exactly SYSADM in upper case, and the
    // administrator role. Another administrator logging in first adds no row.
    if (taBRUGERE->rowCount() >= 1 || name != QLatin1String("SYSADM") ||
        role != QLatin1String(ServerUsers::AdministratorRole))
        return;
    const std::optional<QString> firstPassword = ConfigFile(m_configPath).firstAdminPassword();
    // Without a first password in the configuration the column is set to NULL.
    insertFirstAdministrator(firstPassword ? QVariant(PasswordHash::hash(*firstPassword))
                                           : QVariant());
    taBRUGERE->close();
    taBRUGERE->open();
}

// Workstations started at once on an empty user table take turns, so SYSADM is made once; it is
// committed at once, so the others find it.
void TdmMandrol::insertFirstAdministrator(const QVariant& storedPassword)
{
    // A transaction of its own can be committed at once without also committing what the shared
    // one holds.
    fb::Transaction own(*m_attachment);
    try {
        JobLock::take(own, JobLock::FirstAdministrator);
    } catch (const JobLock::Busy&) {
        return; // another workstation is making it
    } catch (const fb::DbError& error) {
        // A database made before JOBLAAS still gets its first administrator.
        if (error.kind() != fb::DbError::Kind::TableMissing)
            throw;
    }
    // RDB$DATABASE has exactly one row, so the SELECT gives one row to insert, or none when
    // BRUGERE already has a user. This condition is also what prevents a second row where the lock
    // table is missing.
    fb::Statement(own, QStringLiteral("INSERT INTO BRUGERE (BRUGERNAVN, BRUGERPASSWORD, "
                                      "BRUGERNIVEAU) SELECT 'SYSADM', ?, 0 FROM RDB$DATABASE "
                                      "WHERE NOT EXISTS (SELECT 1 FROM BRUGERE)"))
        .execute({storedPassword});
    own.commit();
}

bool TdmMandrol::isConnected() const
{
    // The attachment object can remain after its connection is lost, so it is asked as well.
    return m_attachment && m_attachment->isConnected() && m_transaction;
}

fb::Attachment& TdmMandrol::IBDatabase1() const
{
    // Before the connection is made, or before the login on a server, callers get an exception to
    // catch instead of a null reference.
    if (!m_attachment)
        throw fb::DbError(QStringLiteral("Der er ingen forbindelse til databasen."));
    return *m_attachment;
}

fb::Transaction& TdmMandrol::IBTransaction1() const
{
    if (!m_transaction)
        throw fb::DbError(QStringLiteral("Der er ingen forbindelse til databasen."));
    return *m_transaction;
}

void TdmMandrol::setProgramUser(const QString& user)
{
    // Remembered first, because a USER_SESSION variable lives in the attachment and is lost with
    // it; reconnect() sets it again from here.
    m_programUser = user;
    fb::Statement statement(IBTransaction1(),
                            QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', "
                                           "'MANDROL_USER', ?) FROM RDB$DATABASE"));
    statement.executeScalar({user});
}

void TdmMandrol::reconnect()
{
    // Fetched before anything is touched: if the password cannot be read, this throws and leaves
    // the transaction as it was.
    const fb::ConnectionParams params = reconnectionParams();
    try {
        IBTransaction1().rollback();
    } catch (const fb::DbError&) {
        // Its work went with the connection; rollback() has released it.
    }
    // The Attachment object itself is kept and connected anew, so references to it stay valid.
    IBDatabase1().reattach(params);
    // The user is named before the datasets are read again, and so before anything is written on
    // the new connection.
    if (!m_programUser.isEmpty())
        setProgramUser(m_programUser);
    for (Dataset* dataset : std::as_const(m_datasets))
        dataset->refresh();
}

fb::ConnectionParams TdmMandrol::reconnectionParams() const
{
    // These parameters include the role found at the login, so it need not be asked for again.
    if (!m_serverLocation.isEmpty())
        return m_serverLogin;
    // For a database file the password is not kept in memory by this class, so the configuration
    // is read again.
    const ConfigFile config;
    QString problem;
    const std::optional<QString> password = config.databasePassword(&problem);
    if (!password)
        throw fb::DbError(problem);
    return {config.databaseName(), config.databaseUser(), *password};
}

void TdmMandrol::commitRetaining()
{
    IBTransaction1().commitRetaining();
}

bool TdmMandrol::endQuietly() noexcept
{
    bool committed = true;
    try {
        // Detaching is tried even after a refused commit, and its own failure does not change the
        // result. With no transaction there is nothing to commit and the result is true.
        commit();
    } catch (const fb::DbError&) {
        committed = false;
    }
    try {
        if (m_attachment)
            m_attachment->detach();
    } catch (const fb::DbError&) {
        // The process ends next; the database sees the connection go.
    }
    return committed;
}

void TdmMandrol::commit()
{
    // Does nothing without a transaction, as when the program ends before a server login;
    // commitRetaining() throws in that case.
    if (m_transaction)
        m_transaction->commit();
}

} // namespace mandrol
