#include "shell/TfmBRUGERE.h"

#include "data/Dataset.h"
#include "data/PasswordHash.h"
#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "shell/Session.h"
#include "ui/DbEdit.h"
#include "ui/FieldLooks.h"
#include "ui/DbListCombo.h"

#include <QLineEdit>
#include <QPointer>

namespace mandrol
{

namespace
{

const QString kPassword = QStringLiteral("BRUGERPASSWORD");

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
    fieldEditor(QStringLiteral("BRUGERNIVEAU"))->setObjectName(QStringLiteral("dbicBRUGERNIVEAU"));
    connect(dbePASSWORD, &QLineEdit::textEdited, this, &TfmBRUGERE::dbePASSWORDEdited);
    connect(dataset(), &Dataset::currentRowChanged, this, &TfmBRUGERE::clearPassword);
    connect(dataset(), &Dataset::stateChanged, this, &TfmBRUGERE::refreshPasswordEntry);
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
    installPasswordHashing();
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
    installPasswordHashing();
    ReferenceTableEditor::BitBtnOPRETClick();
}

void TfmBRUGERE::BitBtnGEMClick()
{
    installPasswordHashing();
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
    installPasswordHashing();
    const bool started = attempt([this] {
        dataset()->edit();
        m_storedPassword = dataset()->value(kPassword);
        dataset()->setValue(kPassword, kPasswordTyped);
    });
    if (started)
        m_passwordTyped = true;
    else
        dbePASSWORD->clear();
}

// The shared table may be saved by moving to another row as well as by "&Gem", so the hash
// is put in just before any save. The window that last started a change owns the hook.
void TfmBRUGERE::installPasswordHashing()
{
    dataset()->setBeforePost([window = QPointer<TfmBRUGERE>(this)] {
        if (window)
            window->storePasswordHash();
    });
}

void TfmBRUGERE::storePasswordHash()
{
    const bool inserting = dataset()->state() == DatasetState::Insert;
    if (!m_passwordTyped && !inserting)
        return;
    const QString typed = dbePASSWORD->text();
    // A new user saved without a password gets the hash of an empty one; an existing user
    // whose entry was emptied again keeps the old hash.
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
