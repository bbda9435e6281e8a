/*
 * Asks where the database is to lie on a computer that has none yet, and has FirstInstallation set
 * it up. The radio buttons decide through choiceChanged which fields can be filled in. The
 * continue button runs missingEntry first and install only when nothing is missing. The dialog is
 * accepted only after install has returned true, so after a reported failure it stays open with
 * the entries kept. The build methods fill the member pointers that the connections, nameParts and
 * the later checks use, so they must run before those.
 */
#include "shell/TfmFOERSTESTART.h"

#include "data/FirstInstallation.h"
#include "data/SetupError.h"
#include "data/fb/DbError.h"
#include "ui/DbErrorText.h"
#include "ui/FieldLooks.h"
#include "ui/MessageService.h"
#include "ui/PartNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mandrol
{

namespace
{

// Heads the message boxes only; the window's own title is set in the constructor.
const QString Title = QStringLiteral("Første start");

QLabel* wrappedText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A choice's own details, set in under its radio button.
QHBoxLayout* indented(QWidget* details)
{
    // The row has no parent yet. The layout it is added to takes it over, and gives the details
    // their final parent at the same time.
    auto* row = new QHBoxLayout;
    row->addSpacing(24);
    row->addWidget(details, 1);
    return row;
}

QLineEdit* passwordField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    FieldLooks::showAsPassword(*field);
    return field;
}

} // namespace

TfmFOERSTESTART::TfmFOERSTESTART(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmFOERSTESTART"));
    setWindowTitle(QStringLiteral("MandROL - første start"));

    BitBtnFORTSAET = new QPushButton(QStringLiteral("&Fortsæt"), this);
    BitBtnFORTSAET->setDefault(true);
    BitBtnANNULLER = new QPushButton(QStringLiteral("&Annuller"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnFORTSAET);
    buttons->addWidget(BitBtnANNULLER);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrappedText(
        QStringLiteral("Der er endnu ingen database til MandROL på denne computer. Vælg, hvor "
                       "databasen skal ligge. En ny database får en første bruger, SYSADM, med "
                       "den adgangskode, du vælger."),
        this));
    layout->addWidget(buildChoice());
    layout->addWidget(buildAdministrator());
    layout->addLayout(buttons);
    // Word-wrapped labels settle for almost any width, so the dialog takes its least width from
    // the font: with an average character of 7 pixels it is 490 pixels.
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);

    // One connection covers both radio buttons. They exclude each other, so choosing rbSERVER
    // unchecks rbNYDATABASE, which emits this signal too.
    connect(rbNYDATABASE, &QRadioButton::toggled, this, &TfmFOERSTESTART::choiceChanged);
    connect(BitBtnFORTSAET, &QPushButton::clicked, this, &TfmFOERSTESTART::BitBtnFORTSAETClick);
    connect(BitBtnANNULLER, &QPushButton::clicked, this, &TfmFOERSTESTART::reject);
    // buildChoice checked rbNYDATABASE before the connection existed, so no signal has come yet.
    // Without this call the server fields would start out enabled beside the fields for a new
    // database.
    choiceChanged();
    nameParts({{rbNYDATABASE, "rbNYDATABASE"},
               {lblSTED, "lblSTED"},
               {cbEKSEMPEL, "cbEKSEMPEL"},
               {rbSERVER, "rbSERVER"},
               {pnSERVER, "pnSERVER"},
               {edSERVER, "edSERVER"},
               {edSTI, "edSTI"},
               {gbSYSADM, "gbSYSADM"},
               {edSYSADM, "edSYSADM"},
               {edSYSADMIGEN, "edSYSADMIGEN"},
               {BitBtnFORTSAET, "BitBtnFORTSAET"},
               {BitBtnANNULLER, "BitBtnANNULLER"}});
}

// Both radio buttons must be children of the same group box: Qt makes radio buttons exclude each
// other among those with one parent. With different parents both could be checked, and
// choiceChanged would not hear of a change to rbSERVER.
QWidget* TfmFOERSTESTART::buildChoice()
{
    auto* group = new QGroupBox(QStringLiteral("Database"), this);
    rbNYDATABASE = new QRadioButton(QStringLiteral("&Ny database på denne computer"), group);
    rbNYDATABASE->setChecked(true);
    lblSTED = wrappedText(QStringLiteral("Databasen gemmes i %1")
                              .arg(QDir::toNativeSeparators(FirstInstallation::ownDatabasePath())),
                          group);
    cbEKSEMPEL =
        new QCheckBox(QStringLiteral("Med &eksempelkompagniet, til at prøve programmet"), group);
    rbSERVER = new QRadioButton(QStringLiteral("F&orbind til en database på en server"), group);

    auto* newDetails = new QWidget(group);
    auto* newLayout = new QVBoxLayout(newDetails);
    newLayout->setContentsMargins(0, 0, 0, 0);
    newLayout->addWidget(lblSTED);
    newLayout->addWidget(cbEKSEMPEL);

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(rbNYDATABASE);
    layout->addLayout(indented(newDetails));
    layout->addWidget(rbSERVER);
    // The panel is made with the dialog as its parent and moves into the group box when its row is
    // added to this layout.
    layout->addLayout(indented(buildServerFields()));
    return group;
}

// The fields are children of pnSERVER, so choiceChanged opens or closes them all by enabling that
// one widget.
QWidget* TfmFOERSTESTART::buildServerFields()
{
    pnSERVER = new QWidget(this);
    edSERVER = new QLineEdit(pnSERVER);
    edSERVER->setPlaceholderText(QStringLiteral("f.eks. kontorserver"));
    // Must be filled in before the minimum width is set, since the width is measured from this
    // text. The user can still empty the field, so missingEntry checks it as well.
    edSTI = new QLineEdit(QStringLiteral("/var/lib/firebird/3.0/data/mandrol.fdb"), pnSERVER);

    // The usual path shows whole.
    edSTI->setMinimumWidth(edSTI->fontMetrics().horizontalAdvance(edSTI->text() + u'M') +
                           edSTI->textMargins().left() + edSTI->textMargins().right());

    auto* fields = new QFormLayout(pnSERVER);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->addRow(QStringLiteral("&Server:"), edSERVER);
    fields->addRow(QStringLiteral("S&ti på serveren:"), edSTI);
    // The server checks each user: nothing secret is kept on this computer.
    fields->addRow(wrappedText(QStringLiteral("Brugerne logger ind med de navne og "
                                              "adgangskoder, som administratoren har givet dem "
                                              "på serveren."),
                               pnSERVER));
    return pnSERVER;
}

QWidget* TfmFOERSTESTART::buildAdministrator()
{
    auto* group = new QGroupBox(QStringLiteral("Systemadministrator (SYSADM)"), this);
    // Kept as a member so that choiceChanged can disable the text and both password fields
    // together.
    gbSYSADM = group;
    edSYSADM = passwordField(group);
    edSYSADMIGEN = passwordField(group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(wrappedText(
        QStringLiteral("Den første bruger hedder SYSADM. Vælg adgangskoden, som SYSADM logger "
                       "ind med, og skriv den ned et sikkert sted."),
        group));
    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->addRow(QStringLiteral("Adgangs&kode:"), edSYSADM);
    fields->addRow(QStringLiteral("&Gentag adgangskoden:"), edSYSADMIGEN);
    layout->addLayout(fields);
    return group;
}

// Only enables and disables. Entries on the side not chosen stay as they are, so the user can
// switch back without typing them again.
void TfmFOERSTESTART::choiceChanged()
{
    const bool newDatabase = rbNYDATABASE->isChecked();
    lblSTED->setEnabled(newDatabase);
    cbEKSEMPEL->setEnabled(newDatabase);
    pnSERVER->setEnabled(!newDatabase);
    gbSYSADM->setEnabled(newDatabase); // a server's SYSADM is made on the server machine
}

void TfmFOERSTESTART::BitBtnFORTSAETClick()
{
    const QString missing = missingEntry();
    if (!missing.isEmpty()) {
        MessageService::warning(Title, missing);
        return;
    }
    // A false result needs no message here, because install has already shown the reason.
    if (install())
        accept();
}

// Checks only the side that is chosen, from the top down, and stops at the first problem, so the
// user gets one message at a time. Server and path are trimmed before the test, so blanks alone
// count as empty. The passwords are compared exactly as typed: "abc" and "abc " differ, and a
// blank is a valid character.
QString TfmFOERSTESTART::missingEntry()
{
    // Sets the focus and hands the text back, so that each check can do both in its return
    // statement.
    const auto focusing = [](QLineEdit* field, const QString& text) {
        field->setFocus();
        return text;
    };
    if (rbSERVER->isChecked()) {
        if (edSERVER->text().trimmed().isEmpty())
            return focusing(edSERVER, QStringLiteral("Skriv navnet på serveren."));
        if (edSTI->text().trimmed().isEmpty())
            return focusing(edSTI, QStringLiteral("Skriv, hvor databasen ligger på serveren."));
        return {};
    }
    if (edSYSADM->text().isEmpty())
        return focusing(edSYSADM, QStringLiteral("Skriv en adgangskode til SYSADM."));
    // The first field is known to be filled in here, so an empty repetition also ends as a
    // difference.
    if (edSYSADM->text() != edSYSADMIGEN->text())
        return focusing(edSYSADMIGEN,
                        QStringLiteral("De to adgangskoder til SYSADM er ikke ens.\r\n"
                                       "Skriv den samme adgangskode i begge felter."));
    return {};
}

// Does the work for the chosen side and reports a SetupError or DbError itself. It relies on
// missingEntry having passed, and does not test the entries again.
bool TfmFOERSTESTART::install()
{
    // Qt stacks override cursors, so this call needs exactly one restore on the way out. The
    // handlers restore before they show their message; otherwise the wait cursor would lie over
    // the message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Firebird's form for a database on a server, host and path with a colon between:
    // "kontorserver" and "/data/mandrol.fdb" give "kontorserver:/data/mandrol.fdb". It is used
    // only when the server is chosen; for a new database it is built but not read.
    const QString location = edSERVER->text().trimmed() + u':' + edSTI->text().trimmed();
    try {
        if (rbNYDATABASE->isChecked())
            FirstInstallation::newDatabase(
                edSYSADM->text(), cbEKSEMPEL->isChecked() ? DatabaseCreator::Contents::SampleCompany
                                                          : DatabaseCreator::Contents::Empty);
        else
            FirstInstallation::serverDatabase(location);
        QApplication::restoreOverrideCursor();
        return true;
    } catch (const SetupError& error) {
        QApplication::restoreOverrideCursor();
        MessageService::error(Title, error.message());
    } catch (const fb::DbError& error) {
        QApplication::restoreOverrideCursor();
        MessageService::error(Title,
                              DbErrorText::describeConnectionFailure(
                                  error, edSERVER->text().trimmed(), edSTI->text().trimmed()) +
                                  QStringLiteral("\r\n\r\nRet oplysningerne, og prøv igen."),
                              DbErrorText::details(error));
    }
    return false;
}

} // namespace mandrol
