/*
 * Asks for a user name and password and closes after one attempt, accepted with the level in
 * m_loginLevel or rejected. The login button passes the entries to serverLevelOf while the data
 * module awaits a server login, and otherwise to levelOf. Both return a level or nothing, and both
 * need findUserRow to find the name in the user table. levelOf goes on to read the row found there
 * and may have replaceLegacyPassword write to it, so that row must stay the current one in
 * between.
 */
#include "shell/TfmLOGIN.h"

#include "data/Dataset.h"
#include "data/PasswordHash.h"
#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "shell/Pictures.h"
#include "shell/UpperCaseValidator.h"
#include "shell/UserRights.h"
#include "ui/DbErrorText.h"
#include "ui/FieldLooks.h"
#include "ui/MessageService.h"
#include "ui/PartNames.h"
#include "ui/SizeRule.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mandrol
{

namespace
{

const QString Name = QStringLiteral("BRUGERNAVN");
const QString Password = QStringLiteral("BRUGERPASSWORD");
const QString Level = QStringLiteral("BRUGERNIVEAU");
const QString Title = QStringLiteral("Login");

} // namespace

TfmLOGIN::TfmLOGIN(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_loginLevel(UserRights::KunLaese)
{
    setObjectName(QStringLiteral("fmLOGIN"));
    setWindowTitle(QStringLiteral("MandROL login"));

    Image1 = new QLabel(this);
    Image1->setFixedSize(113, 113);
    Image1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1->setPixmap(Pictures::photo());
    Image1->setScaledContents(true);

    // Creates the group box, fields and buttons that the layout, the connections and nameParts use
    // below, so it has to come first.
    buildLoginGroup();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Image1, 0, Qt::AlignTop);
    layout->addWidget(GroupBox1, 1);
    // The design size, or more where the system's fonts need it.
    setFixedSize(sizeHint().expandedTo(SizeRule::scaled(QSize(354, 129))));

    connect(BitBtnLogin, &QPushButton::clicked, this, &TfmLOGIN::BitBtnLoginClick);
    connect(BitBtnAnnuller, &QPushButton::clicked, this, &TfmLOGIN::reject);
    nameParts({{Image1, "Image1"},
               {GroupBox1, "GroupBox1"},
               {edBRUGERNAVN, "edBRUGERNAVN"},
               {edPASSWORD, "edPASSWORD"},
               {BitBtnLogin, "BitBtnLogin"},
               {BitBtnAnnuller, "BitBtnAnnuller"}});
}

void TfmLOGIN::buildLoginGroup()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Login"), this);
    edBRUGERNAVN = new QLineEdit(GroupBox1);
    edBRUGERNAVN->setValidator(new UpperCaseValidator(edBRUGERNAVN));
    edPASSWORD = new QLineEdit(GroupBox1);
    FieldLooks::showAsPassword(*edPASSWORD);

    auto* fields = new QFormLayout;
    auto* nameLabel = new QLabel(QStringLiteral("&Brugernavn"), GroupBox1);
    nameLabel->setBuddy(edBRUGERNAVN);
    auto* passwordLabel = new QLabel(QStringLiteral("A&dgangskode"), GroupBox1);
    passwordLabel->setBuddy(edPASSWORD);
    fields->addRow(nameLabel, edBRUGERNAVN);
    fields->addRow(passwordLabel, edPASSWORD);

    BitBtnLogin = new QPushButton(QStringLiteral("&Login"), GroupBox1);
    // Enter in either field then starts the login.
    BitBtnLogin->setDefault(true);
    BitBtnAnnuller = new QPushButton(QStringLiteral("&Annuller"), GroupBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnLogin);
    buttons->addWidget(BitBtnAnnuller);

    auto* group = new QVBoxLayout(GroupBox1);
    group->addLayout(fields);
    group->addLayout(buttons);
}

// The name as it stands in the field. It must be read before the dialog is shown again, since
// showEvent clears it.
QString TfmLOGIN::userName() const
{
    return edBRUGERNAVN->text();
}

// Empties both fields at each showing, so that a dialog used again does not offer the previous
// user's name and password.
void TfmLOGIN::showEvent(QShowEvent* event)
{
    edBRUGERNAVN->clear();
    edPASSWORD->clear();
    edBRUGERNAVN->setFocus();
    QDialog::showEvent(event);
}

void TfmLOGIN::BitBtnLoginClick()
{
    // Without a data module this takes the levelOf path, where findUserRow finds nothing, and the
    // login is refused.
    const bool onServer = dmMandrol() && dmMandrol()->awaitsServerLogin();
    const std::optional<int> level = onServer
                                         ? serverLevelOf(edBRUGERNAVN->text(), edPASSWORD->text())
                                         : levelOf(edBRUGERNAVN->text(), edPASSWORD->text());
    // Tested before the general refusal, which would blame the name or password for a connection
    // that failed.
    if (!level && m_connectionFailed) {
        reject(); // the reason has been shown
        return;
    }
    if (!level) {
        // One message for every failure: it must not tell which of the two was wrong.
        MessageService::warning(Title, QStringLiteral("Brugernavn eller password ikke korrekt."));
        reject();
        return;
    }
    m_loginLevel = *level;
    accept();
}

// The server checks the name and password and gives the level by the user's role; the user
// must also have a row in the user table, as on one PC.
std::optional<int> TfmLOGIN::serverLevelOf(const QString& name, const QString& password)
{
    // An empty entry is refused without asking the server.
    if (name.isEmpty() || password.isEmpty())
        return std::nullopt;
    // Remains KunLaese unless logInToServer writes another level here.
    int level = UserRights::KunLaese;
    switch (dmMandrol()->logInToServer(name, password, &level)) {
    case TdmMandrol::ServerLogin::Refused:
        return std::nullopt;
    case TdmMandrol::ServerLogin::Failed:
        m_connectionFailed = true;
        return std::nullopt;
    case TdmMandrol::ServerLogin::Accepted:
        break;
    }
    // Looked up only after the server has accepted the login, because findUserRow needs the table
    // to be open and returns false otherwise.
    if (!findUserRow(name))
        return std::nullopt;
    return level;
}

// Looks for a row whose name equals the given one exactly, upper and lower case included. An empty
// name, a table that is not open and a database error all count as not found, so the user sees the
// same message as for a wrong password.
bool TfmLOGIN::findUserRow(const QString& name)
{
    Dataset* users = dmMandrol() ? dmMandrol()->taBRUGERE : nullptr;
    if (name.isEmpty() || !users || !users->isOpen())
        return false;
    try {
        return users->locate([&](int row) { return users->valueAt(row, Name).toString() == name; });
    } catch (const fb::DbError&) {
        return false;
    }
}

std::optional<int> TfmLOGIN::levelOf(const QString& name, const QString& password)
{
    // Must come first: it makes the user's row the current one, which the reads below depend on,
    // and its success also shows that the data module and the table exist.
    if (!findUserRow(name))
        return std::nullopt;
    Dataset* users = dmMandrol()->taBRUGERE;
    const PasswordHash::CheckResult result = PasswordHash::check(password, users->text(Password));
    if (!result.matches)
        return std::nullopt;
    // Reached only after the password has matched, since a new hash may replace the stored one
    // only when it is made from the right password.
    if (result.upgradedHash)
        replaceLegacyPassword(*result.upgradedHash);
    // A row without a level logs in as KunLaese; any other number goes through normalised first.
    const QVariant level = users->value(Level);
    return UserRights::normalised(level.isNull() ? UserRights::KunLaese : level.toInt());
}

// Writes the new hash to the current row, which levelOf has just found, and commits it at once. A
// failure is shown but not passed on, so levelOf still returns the level. The edit is cancelled
// only if it is still open, because the error may also come from the commit, after the row has
// been posted.
void TfmLOGIN::replaceLegacyPassword(const QString& hash)
{
    Dataset* users = dmMandrol()->taBRUGERE;
    try {
        users->setValue(Password, hash);
        users->post();
        dmMandrol()->commitRetaining();
    } catch (const fb::DbError& error) {
        // The login has succeeded all the same; the next login tries again.
        if (users->isEditing())
            users->cancel();
        MessageService::error(Title,
                              QStringLiteral("Adgangskoden kunne ikke gemmes i sikker form.\n") +
                                  DbErrorText::describe(error),
                              DbErrorText::details(error));
    }
}

} // namespace mandrol
