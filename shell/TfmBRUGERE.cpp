#include "shell/TfmBRUGERE.h"

#include "data/Dataset.h"
#include "data/PasswordHash.h"
#include "data/ServerUsers.h"
#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "shell/Session.h"
#include "ui/DbEdit.h"
#include "ui/DbListCombo.h"
#include "ui/FieldLooks.h"
#include "ui/GuardedCommand.h"

#include <QLineEdit>
#include <QPointer>

namespace mandrol
{

namespace
{

const QString kPassword = QStringLiteral("BRUGERPASSWORD");
const QString kName = QStringLiteral("BRUGERNAVN");
const QString kKey = QStringLiteral("BRUGERID");
const QString kLevel = QStringLiteral("BRUGERNIVEAU");

// Held in memory only, to mark the row changed until the hash replaces it on save.
const QString kPasswordTyped = QStringLiteral("$typed$");

ListItem level(int value)
{
    return {UserRights::levelName(value), value};
}

} // namespace

TfmBRUGERE::TfmBRUGERE(QWidget* parent)
    : ReferenceTableEditor(definition(), dmMandrol()->taBRUGERE, parent),
      dbePASSWORD(new QLineEdit(this))
{
    dbePASSWORD->setObjectName(QStringLiteral("dbePASSWORD"));
    FieldLooks::showAsPassword(*dbePASSWORD);
    insertEditRow(1, QStringLiteral("&Adgangskode"), dbePASSWORD);
    QWidget* levelField = fieldEditor(QStringLiteral("BRUGERNIVEAU"));
    levelField->setObjectName(QStringLiteral("dbicBRUGERNIVEAU"));
    // The entry is made after the fields of the definition; Tab goes down the window.
    QWidget::setTabOrder(fieldEditor(kName), dbePASSWORD);
    QWidget::setTabOrder(dbePASSWORD, levelField);
    connect(dbePASSWORD, &QLineEdit::textEdited, this, &TfmBRUGERE::dbePASSWORDEdited);
    connect(dataset(), &Dataset::currentRowChanged, this, &TfmBRUGERE::clearPassword);
    connect(dataset(), &Dataset::stateChanged, this, &TfmBRUGERE::refreshPasswordEntry);
}

// The shared table outlives the window and may still change (a pending row is abandoned as the
// window goes): this part of the window stops listening before it is gone.
TfmBRUGERE::~TfmBRUGERE()
{
    disconnect(dataset(), nullptr, this, nullptr);
}

CodeTableDefinition TfmBRUGERE::definition()
{
    return {
        .windowClass = "TfmBRUGERE",
        .caption = "Brugere",
        .table = "BRUGERE",
        .size = {456, 301},
        .searchChoices = {{"BrugerID", "BRUGERID"}, {"Navn", "BRUGERNAVN"}},
        .initialOrder = {"BRUGERID"},
        .listColumns = {{"BRUGERID", "Bruger ID", 50}, {"BRUGERNAVN", "Navn", 178}},
        .editFields =
            {{.label = "&Brugernavn", .column = "BRUGERNAVN", .lengthLimit = 10, .upperCase = true},
             {.label = "&Niveau",
              .column = "BRUGERNIVEAU",
              .choices = {level(UserRights::Systemadministrator), level(UserRights::FuldAdgang),
                          level(UserRights::KunLaese)}}},
        .firstField = "BRUGERNAVN",
        .createdColumn = "BRUGEROPRETTETDEN",
        .changedColumn = "BRUGERRETTETDEN",
    };
}

EditRights TfmBRUGERE::rights() const
{
    const bool administrator = Session::allows(Right::AdministerAllUsers);
    return {administrator, Session::allows(Right::ChangeOwnPassword), administrator};
}

void TfmBRUGERE::FormShow()
{
    const bool administrator = Session::allows(Right::AdministerAllUsers);
    if (!administrator) // lasts for the run: only this user is logged in
        dataset()->setFilter(QStringLiteral("BRUGERNAVN = ?"), {Session::loggedInUser()});
    installSaveChecks();
    ReferenceTableEditor::FormShow();
    if (!administrator) {
        auto* name = static_cast<DbEdit*>(fieldEditor(QStringLiteral("BRUGERNAVN")));
        name->setReadOnly(true);
        name->setEnabled(false);
        static_cast<DbListCombo*>(fieldEditor(QStringLiteral("BRUGERNIVEAU")))->setReadOnly(true);
    }
    refreshPasswordEntry();
}

void TfmBRUGERE::BitBtnOPRETClick()
{
    installSaveChecks();
    ReferenceTableEditor::BitBtnOPRETClick();
}

void TfmBRUGERE::BitBtnGEMClick()
{
    installSaveChecks();
    ReferenceTableEditor::BitBtnGEMClick();
    if (!dataset()->isEditing())
        clearPassword();
}

void TfmBRUGERE::refreshPasswordEntry()
{
    dbePASSWORD->setReadOnly(!currentRights().mayChange ||
                             (dataset()->currentRow() < 0 && !dataset()->isEditing()));
}

void TfmBRUGERE::clearPassword()
{
    dbePASSWORD->clear();
    m_passwordTyped = false;
    refreshPasswordEntry();
}

void TfmBRUGERE::dbePASSWORDEdited()
{
    if (m_passwordTyped)
        return;
    installSaveChecks();
    const bool started = GuardedCommand::save([this] {
        dataset()->edit();
        m_storedPassword = dataset()->value(kPassword);
        dataset()->setValue(kPassword, kPasswordTyped);
    });
    if (started)
        m_passwordTyped = true;
    else
        dbePASSWORD->clear();
}

// The shared table may be saved by moving to another row as well as by "&Gem", so the checks
// run just before any save. The window that last started a change owns the hook.
void TfmBRUGERE::installSaveChecks()
{
    const bool onServer = dmMandrol()->isOnServer();
    dataset()->setBeforePost([window = QPointer<TfmBRUGERE>(this), onServer] {
        if (!window)
            return;
        window->refuseTakenName();
        window->refuseIncompleteNewUser();
        if (onServer)
            window->prepareServerSave();
        else
            window->storePasswordHash();
    });
    if (!onServer)
        return;
    dataset()->setWithPost([window = QPointer<TfmBRUGERE>(this)] {
        if (window)
            window->saveServerUser();
    });
    dataset()->setWithDelete(
        [users = dataset()] { ServerUsers::drop(users->transaction(), users->text(kName)); });
}

// On a server the server keeps the password: the row holds none, and only a name the server
// can take is saved.
void TfmBRUGERE::prepareServerSave()
{
    const QString name = dataset()->text(kName);
    if (Session::allows(Right::AdministerAllUsers) && !ServerUsers::isValidName(name))
        throw fb::DbError(QStringLiteral("Brugernavnet %1 kan ikke bruges.\r\n").arg(name) +
                          ServerUsers::nameRule());
    if (dataset()->state() == DatasetState::Insert)
        dataset()->setValue(kPassword, QVariant());
    else
        dataset()->forgetChange(kPassword);
}

// The server's user, role and password follow the row in the same transaction.
void TfmBRUGERE::saveServerUser()
{
    fb::Transaction& transaction = dataset()->transaction();
    const QString name = dataset()->text(kName);
    const QString password = m_passwordTyped ? dbePASSWORD->text() : QString();
    const QVariant levelValue = dataset()->value(kLevel);
    const int level =
        UserRights::normalised(levelValue.isNull() ? UserRights::KunLaese : levelValue.toInt());
    if (dataset()->state() == DatasetState::Insert) {
        ServerUsers::create(transaction, name, password, level);
        return;
    }
    if (!Session::allows(Right::AdministerAllUsers)) {
        if (!password.isEmpty())
            ServerUsers::setOwnPassword(transaction, password);
        return;
    }
    const QString oldName = dataset()->savedValue(kName).toString();
    if (oldName != name) {
        // The server cannot rename a user: the new name is a new user with a new password.
        if (password.isEmpty())
            throw fb::DbError(QStringLiteral("Når brugernavnet ændres, skal brugeren have en ny "
                                             "adgangskode.\r\nSkriv den i feltet 'Adgangskode', "
                                             "og gem igen."));
        ServerUsers::drop(transaction, oldName);
        ServerUsers::create(transaction, name, password, level);
        return;
    }
    ServerUsers::setLevel(transaction, name, level);
    if (!password.isEmpty())
        ServerUsers::setPassword(transaction, name, password);
}

// The login takes the first user whose name equals the typed one exactly, so a second user of
// that name could never log in. Only an administrator can name a user.
void TfmBRUGERE::refuseTakenName()
{
    if (!Session::allows(Right::AdministerAllUsers))
        return;
    const QString name = dataset()->text(kName);
    if (name.isEmpty()) // nobody logs in without a name
        return;
    const QVariant ownKey = dataset()->value(kKey);
    fb::Statement namesakes(dataset()->transaction(),
                            QStringLiteral("SELECT BRUGERID, BRUGERNAVN FROM BRUGERE "
                                           "WHERE BRUGERNAVN = ?"));
    namesakes.execute({name});
    while (namesakes.next()) {
        const bool other =
            ownKey.isNull() || namesakes.value(0).toLongLong() != ownKey.toLongLong();
        if (other && namesakes.value(1).toString() == name)
            throw fb::DbError(QStringLiteral("Der findes allerede en bruger med brugernavnet "
                                             "%1.\r\nVælg et andet brugernavn.")
                                  .arg(name));
    }
}

// A user without a password can never log in, and one without a level could only read.
void TfmBRUGERE::refuseIncompleteNewUser()
{
    if (dataset()->state() != DatasetState::Insert)
        return;
    if (dbePASSWORD->text().isEmpty())
        throw fb::DbError(QStringLiteral("Den nye bruger skal have en adgangskode.\r\nSkriv "
                                         "adgangskoden i feltet 'Adgangskode', og gem igen."));
    if (dataset()->value(QStringLiteral("BRUGERNIVEAU")).isNull())
        throw fb::DbError(QStringLiteral("Den nye bruger skal have et niveau.\r\nVælg niveauet "
                                         "i feltet 'Niveau', og gem igen."));
}

void TfmBRUGERE::storePasswordHash()
{
    const bool inserting = dataset()->state() == DatasetState::Insert;
    if (!m_passwordTyped && !inserting)
        return;
    const QString typed = dbePASSWORD->text();
    // An existing user whose entry was emptied again keeps the old hash.
    if (typed.isEmpty() && !inserting) {
        dataset()->setValue(kPassword, m_storedPassword);
        return;
    }
    QString hash;
    try {
        hash = PasswordHash::hash(typed);
    } catch (const std::runtime_error& error) {
        throw fb::DbError(QString::fromUtf8(error.what()));
    }
    dataset()->setValue(kPassword, hash);
}

} // namespace mandrol
