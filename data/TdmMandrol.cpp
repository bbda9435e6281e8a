#include "data/TdmMandrol.h"

#include "data/ConfigFile.h"
#include "data/Dataset.h"
#include "data/PasswordHash.h"
#include "data/fb/Attachment.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "ui/DbErrorText.h"
#include "ui/MessageService.h"

#include <QCoreApplication>

namespace mandrol {

namespace {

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
    g_instance = this;
}

TdmMandrol::~TdmMandrol()
{
    try {
        commit();
    } catch (const fb::DbError& error) {
        MessageService::error(kErrorTitle, DbErrorText::describeAtEnd(error));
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
    QCoreApplication::processEvents();
}

TdmMandrol::StartResult TdmMandrol::create(const ConfigFile& config)
{
    setStatus(QStringLiteral("Database åbnes..."));
    m_transaction.reset();
    m_attachment.reset();
    if (!config.ini().loadError().isEmpty()) {
        MessageService::error(QStringLiteral("Alvorlig fejl!"),
                              config.ini().loadError() +
                                  QStringLiteral("\r\n\r\nDerfor afsluttes programmet."));
        return StartResult::NoDatabaseNamed;
    }
    if (config.databaseName().trimmed().isEmpty()) {
        MessageService::error(QStringLiteral("Alvorlig fejl!"),
                              QStringLiteral("Der er ikke angivet nogen database,\r\nog derfor "
                                             "afsluttes programmet.\r\n\r\nDefinition af database "
                                             "skal ske med\r\nprogrammet Mandrol-konfiguration."));
        return StartResult::NoDatabaseNamed;
    }
    try {
        if (!connectTo(config))
            return StartResult::Failed;
        emit connected();
        setStatus(QStringLiteral("Database åbnet."));
        openTables();
        createFirstAdministrator(config);
    } catch (const fb::DbError& error) {
        MessageService::error(kErrorTitle, error.message());
        return StartResult::Failed;
    }
    setStatus(QStringLiteral("Databasen er startet!"));
    return StartResult::Started;
}

bool TdmMandrol::connectTo(const ConfigFile& config)
{
    const QString user = config.databaseUser();
    if (user.trimmed().isEmpty()) {
        MessageService::error(kErrorTitle,
                              QStringLiteral("Der er ikke angivet nogen databasebruger (Bruger) "
                                             "i %1,\r\nså der kan ikke oprettes forbindelse til "
                                             "databasen.")
                                  .arg(config.path()));
        return false;
    }
    QString problem;
    const std::optional<QString> password = config.databasePassword(&problem);
    if (!password) {
        MessageService::error(kErrorTitle, problem);
        return false;
    }
    m_attachment = fb::Attachment::connect({config.databaseName(), user, *password});
    m_transaction = std::make_unique<fb::Transaction>(*m_attachment);
    return true;
}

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
    taUDSK_VABENOPBKONTROL = makeDataset(QStringLiteral("UDSK_VABENOPBKONTROL"),
                                         {QStringLiteral("VABENOPBKONTROLID")});
    taUDSK_UDRUSTNING = makeDataset(QStringLiteral("UDSK_UDRUSTNING"),
                                    {QStringLiteral("UDSK_UDRUSTNINGID")});
    taBRUGERE = makeDataset(QStringLiteral("BRUGERE"), {QStringLiteral("BRUGERNAVN")});

    addDeletionQuestion(taFUNKOVER, QStringLiteral("Skal funktionsoversigt slettes?"));
    addDeletionQuestion(taTILAFG, QStringLiteral("Skal til-/afgangen slettes?"));
    addDeletionQuestion(taBRUGERE, QStringLiteral("Skal brugeren slettes?"));

    for (Dataset* dataset : std::as_const(m_datasets)) {
        dataset->open();
        setStatus(QStringLiteral("Åbner tabellen ") + dataset->table() + QStringLiteral("..."));
    }
}

void TdmMandrol::addDeletionQuestion(Dataset* dataset, const QString& question)
{
    dataset->setBeforeDelete([dataset, question] {
        if (dataset->isEditing()) {
            dataset->cancel();
            return false;
        }
        return MessageService::question(QStringLiteral("Slet post"),
                                        question + QStringLiteral("\r\nHandlingen kan ikke fortrydes."),
                                        QMessageBox::No);
    });
}

void TdmMandrol::createFirstAdministrator(const ConfigFile& config)
{
    if (taBRUGERE->rowCount() >= 1)
        return;
    QString problem;
    const std::optional<QString> password = config.firstAdminPassword(&problem);
    if (!password) {
        MessageService::error(
            kErrorTitle,
            QStringLiteral("Databasen har ingen brugere, og den første administrator (SYSADM) "
                           "kan ikke oprettes.\r\n%1\r\n\r\nEn administrator af maskinen "
                           "skriver en ny første adgangskode med kommandoen\r\n"
                           "mandrol-admin set-first-password --ini %2")
                .arg(problem, shellWord(config.path())));
        return;
    }
    taBRUGERE->append();
    taBRUGERE->setValue(QStringLiteral("BRUGERNAVN"), QStringLiteral("SYSADM"));
    taBRUGERE->setValue(QStringLiteral("BRUGERPASSWORD"), PasswordHash::hash(*password));
    taBRUGERE->setValue(QStringLiteral("BRUGERNIVEAU"), 0);
    taBRUGERE->post();
    taBRUGERE->close();
    taBRUGERE->open();
}

bool TdmMandrol::isConnected() const
{
    return m_attachment && m_attachment->isConnected() && m_transaction;
}

fb::Attachment& TdmMandrol::IBDatabase1() const
{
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
    m_programUser = user;
    fb::Statement statement(IBTransaction1(),
                            QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', "
                                           "'MANDROL_USER', ?) FROM RDB$DATABASE"));
    statement.executeScalar({user});
}

void TdmMandrol::reconnect()
{
    const ConfigFile config;
    QString problem;
    const std::optional<QString> password = config.databasePassword(&problem);
    if (!password)
        throw fb::DbError(problem);
    try {
        IBTransaction1().rollback();
    } catch (const fb::DbError&) {
        // Its work went with the connection; rollback() has released it.
    }
    IBDatabase1().reattach({config.databaseName(), config.databaseUser(), *password});
    if (!m_programUser.isEmpty())
        setProgramUser(m_programUser);
    for (Dataset* dataset : std::as_const(m_datasets))
        dataset->refresh();
}

void TdmMandrol::commitRetaining()
{
    IBTransaction1().commitRetaining();
}

bool TdmMandrol::endQuietly() noexcept
{
    bool committed = true;
    try {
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
    if (m_transaction)
        m_transaction->commit();
}

} // namespace mandrol
