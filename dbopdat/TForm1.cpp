/*
 * Drives a small window that runs one chosen SQL script at a time against the configured database.
 * The first show reads the configuration, connects and opens a single default-kind transaction;
 * choosing a file loads its lines into Memo1, and the run button splits and executes them. Nothing
 * is committed by a run: statements from every run, also those before a failure, stay pending
 * until closeEvent commits them. While a script runs, events are still processed, so m_running and
 * the disabled buttons keep the user from closing the window or starting another run.
 */
#include "dbopdat/TForm1.h"

#include "data/ConfigFile.h"
#include "data/ScriptRunner.h"
#include "data/ScriptSplitter.h"
#include "data/fb/Attachment.h"
#include "data/fb/DbError.h"
#include "data/fb/Transaction.h"
#include "ui/SizeRule.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace mandrol
{

namespace
{

const QString kCaption = QStringLiteral("MandROL Databaseopdatering - version 1.1.0.0");
const QString kTitle = QStringLiteral("MandROL Databasevedligeholdelse");
const QString kFatalTitle = QStringLiteral("Alvorlig fejl");
const QString kImportantText = QStringLiteral(
    "MandROL skal være afsluttet inden databasen kan opdateres. Efter opdateringen er udført, "
    "kan MandROL anvendes igen. Vær opmærksom på, at opdateringen af databasen kan medføre, at "
    "der skal installeres en ny version af MandROL.");
// The native message box turns the CR in this text into a line feed before showing it.
const QString kNoDatabase = QStringLiteral(
    "Der er ikke angivet nogen database i MandROL.INI,\rog derfor afsluttes programmet.");
const QString kMissingDatabase = QStringLiteral(
    "Den angivne database i MandROL.INI findes ikke,\rog derfor afsluttes programmet.");
const QString kNoConnection = QStringLiteral("Der er ingen forbindelse til databasen.");
const QString kCompleted = QStringLiteral("Opdateringen er fuldført.");
const QString kCommitFailed = QStringLiteral(
    "Opdateringen kan ikke gemmes i databasen:\n%1\n\nVil du prøve igen? Svarer du Nej, "
    "lukkes programmet, og opdateringen gemmes ikke.");

// The count covers just the current run. If the fourth statement fails, count is 3 and the plural
// text is used; the singular needs its own sentence in Danish.
QString executedBeforeFailure(int count)
{
    if (count == 0)
        return QStringLiteral("Ingen sætninger blev udført før fejlen.");
    if (count == 1)
        return QStringLiteral("1 sætning blev udført før fejlen; den gemmes i databasen, når "
                              "programmet lukkes.");
    return QStringLiteral("%1 sætninger blev udført før fejlen; de gemmes i databasen, når "
                          "programmet lukkes.")
        .arg(count);
}

QString cannotRead(const QString& path, const QString& reason)
{
    // Both values go into one arg() call, which fills the places in a single pass. With two
    // chained calls, a file named a%2.sql would have its own %2 replaced.
    return QStringLiteral("Filen %1 kan ikke læses:\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The script's lines, or nullopt and a Danish reason; nothing is kept of a refused file.
std::optional<QStringList> readScriptLines(const QString& path, QString& problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = cannotRead(path, file.errorString());
        return std::nullopt;
    }
    // Reading one byte past the limit is enough to tell an oversized file from one exactly at the
    // limit, without loading all of it.
    const QByteArray contents = file.read(ScriptSplitter::kLargestScript + 1);
    // A read that fails partway can still return bytes, so the error state is checked before the
    // contents are used; otherwise a cut-off script could be accepted.
    if (file.error() != QFileDevice::NoError) {
        problem = cannotRead(path, file.errorString());
        return std::nullopt;
    }
    problem = ScriptSplitter::checkLimits(contents);
    if (!problem.isEmpty())
        return std::nullopt;
    return ScriptSplitter::splitLines(contents);
}

// Putting content in the layout hands its ownership to the group. The group itself has no parent
// until the caller adds it to a layout.
QGroupBox* groupWith(const QString& title, QWidget* content)
{
    auto* group = new QGroupBox(title);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(8, 0, 8, 4);
    layout->addWidget(content);
    return group;
}

} // namespace

TForm1::TForm1(DbopdatDialogs dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    createComponents();
    // The larger value wins in each direction: a scaled size of 426 x 293 and a hint of 440 x 280
    // give 440 x 293. The components must exist before the hint is asked for, and the size must be
    // set before the window is centred.
    setFixedSize(SizeRule::scaled(QSize(426, 293)).expandedTo(sizeHint()));
    move(screen()->availableGeometry().center() - rect().center());
}

// Defined here because the unique_ptr members need the complete Attachment and Transaction types
// to delete them. Destruction does not commit: a transaction still pending at this point is rolled
// back by its own destructor.
TForm1::~TForm1() = default;

void TForm1::createComponents()
{
    edDB = new QLineEdit;
    edDB->setObjectName(QStringLiteral("edDB"));
    edDB->setReadOnly(true);

    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(2);
    layout->addWidget(createImportantGroup());
    layout->addWidget(groupWith(QStringLiteral("Database"), edDB));
    layout->addWidget(createScriptGroup());
    layout->addWidget(groupWith(QStringLiteral("Status"), ProgressBar1));
    layout->addStretch();
    layout->addWidget(createButtons());
}

QGroupBox* TForm1::createImportantGroup()
{
    auto* text = new QLabel(kImportantText);
    text->setWordWrap(true);
    return groupWith(QStringLiteral("Vigtigt"), text);
}

QGroupBox* TForm1::createScriptGroup()
{
    edOpdateringsfil = new QLineEdit;
    edOpdateringsfil->setObjectName(QStringLiteral("edOpdateringsfil"));
    edOpdateringsfil->setReadOnly(true);
    edOpdateringsfil->setEnabled(false);

    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    SpeedButton1->setToolTip(QStringLiteral("Vælg opdateringsfil"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);

    auto* group = groupWith(QStringLiteral("Opdateringsfil"), edOpdateringsfil);
    // The group's layout is the horizontal one from groupWith(), so the button lands to the right
    // of the file name.
    group->layout()->addWidget(SpeedButton1);
    return group;
}

QWidget* TForm1::createButtons()
{
    BitBtnUDFOR = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                  QStringLiteral("&Udfør"));
    BitBtnUDFOR->setObjectName(QStringLiteral("BitBtnUDFOR"));
    // Stays disabled until SpeedButton1Click() has accepted a script.
    BitBtnUDFOR->setEnabled(false);
    connect(BitBtnUDFOR, &QPushButton::clicked, this, &TForm1::BitBtnUDFORClick);

    BitBtnLUK = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                QStringLiteral("&Luk"));
    BitBtnLUK->setObjectName(QStringLiteral("BitBtnLUK"));
    connect(BitBtnLUK, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QWidget;
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(BitBtnUDFOR);
    layout->addWidget(BitBtnLUK);
    return buttons;
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // Set before FormShow(), which opens message boxes and processes events; another show event
    // arriving meanwhile must not connect a second time.
    m_started = true;
    FormShow();
}

void TForm1::FormShow()
{
    const ConfigFile config;
    const QString location = config.databaseName().trimmed();
    if (location.isEmpty())
        return endProgram(kNoDatabase);
    // The tool only accepts a location it can see as a file, unlike the program.
    if (!QFileInfo(location).isFile())
        return endProgram(kMissingDatabase);
    edDB->setText(location);
    connectDatabase(config, location);
    QCoreApplication::processEvents();
}

// The close goes through closeEvent() as usual, but no transaction has been opened when this is
// called, so there is nothing to commit.
void TForm1::endProgram(const QString& text)
{
    m_dialogs.showMessage(QMessageBox::Critical, kFatalTitle, text, QMessageBox::Ok);
    // Closing the only window ends the program once its event loop runs.
    QTimer::singleShot(0, this, [this] { close(); });
}

// A failure here leaves the window open with both pointers null. The user can still choose a
// script, and running it then reports that there is no connection.
void TForm1::connectDatabase(const ConfigFile& config, const QString& location)
{
    QString problem;
    const std::optional<QString> password = config.databasePassword(&problem);
    if (!password)
        return showError(problem);
    try {
        IBDatabase1 = fb::Attachment::connect({location, config.databaseUser(), *password});
        IBTransaction1 =
            std::make_unique<fb::Transaction>(*IBDatabase1, fb::Transaction::Kind::Default);
        // For the default kind this opens the writing transaction, so isActive() is true from here
        // on and closing the window commits even when no script was run.
        IBTransaction1->start();
    } catch (const fb::DbError& error) {
        // The transaction goes first because it holds a reference to the attachment. The reset
        // also covers a connection that succeeded before the transaction failed to start.
        IBTransaction1.reset();
        IBDatabase1.reset();
        showError(error.message());
    }
}

void TForm1::SpeedButton1Click()
{
    const QString path = m_dialogs.chooseScriptFile(this);
    if (path.isEmpty())
        return;
    QString problem;
    const std::optional<QStringList> lines = readScriptLines(path, problem);
    if (!lines)
        return showError(problem);
    // The script, the shown path and the run button change together, after every check has passed.
    // A cancelled dialog or a refused file leaves the previous choice as it was.
    Memo1 = *lines;
    edOpdateringsfil->setText(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    BitBtnUDFOR->setEnabled(true);
}

void TForm1::BitBtnUDFORClick()
{
    setRunning(true);
    // The maximum is at least 1, because a QProgressBar with the range 0 to 0 shows an endless
    // busy animation. A script of 40 lines gives 0 to 40.
    ProgressBar1->setRange(0, std::max(int(Memo1.size()), 1));
    ProgressBar1->setValue(0);
    // Passed by reference so that the count survives the exception and can be told to the user.
    int executed = 0;
    try {
        runScript(executed);
    } catch (const fb::DbError& error) {
        setRunning(false);
        // The statements already executed are not rolled back. Another script can be chosen
        // afterwards and continues in the same transaction, on top of them.
        return showError(error.message() + QStringLiteral("\n\n") +
                         executedBeforeFailure(executed));
    }
    ProgressBar1->setValue(ProgressBar1->maximum());
    setRunning(false);
    m_dialogs.showMessage(QMessageBox::Information, kTitle, kCompleted, QMessageBox::Ok);
}

void TForm1::runScript(int& executed)
{
    // Thrown as a DbError so that the click handler shows it like a failed statement, with a count
    // of 0.
    if (!IBTransaction1)
        throw fb::DbError(kNoConnection);
    // Nothing is committed here: the statements stay in the one transaction until closing.
    ScriptRunner::run(*IBTransaction1, ScriptSplitter::split(Memo1), ScriptRunner::Commit::AtEnd,
                      [&](int linesConsumed) {
                          ++executed;
                          ProgressBar1->setValue(linesConsumed);
                          // Keeps the window painted during a long script. Clicks are delivered
                          // here too, which is why setRunning(true) must come before the run.
                          QCoreApplication::processEvents();
                      });
}

void TForm1::setRunning(bool running)
{
    m_running = running;
    // Disabled when a run ends as well as when it starts, so a second click can't execute the same
    // script again; a file must be chosen anew first.
    BitBtnUDFOR->setEnabled(false);
    BitBtnLUK->setEnabled(!running);
    // A new choice during a run would start a second run inside the first one.
    SpeedButton1->setEnabled(!running);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The window's close box still works while events run between statements.
    if (m_running) {
        event->ignore();
        return;
    }
    // When the user gives up on a failing commit, this returns with the transaction still active,
    // and the reset below rolls it back. The window closes either way.
    commitTransaction();
    IBTransaction1.reset();
    IBDatabase1.reset();
    event->accept();
}

// A successful commit makes isActive() false and ends the loop. A failed one keeps the
// transaction's handle, so the next round commits the same pending work again. Without a
// connection the loop is not entered.
void TForm1::commitTransaction()
{
    // Some of the database's checks of an update only run at the commit, and some failures
    // (a table in use on another workstation) go away when tried again.
    while (IBTransaction1 && IBTransaction1->isActive()) {
        try {
            IBTransaction1->commit();
        } catch (const fb::DbError& error) {
            // Any answer but Yes, including dismissing the box, gives up the update.
            if (m_dialogs.showMessage(QMessageBox::Warning, kTitle,
                                      kCommitFailed.arg(error.message()),
                                      QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                return;
        }
    }
}

// For errors that leave the window open; endProgram() is the one that also closes it.
void TForm1::showError(const QString& text)
{
    m_dialogs.showMessage(QMessageBox::Critical, kTitle, text, QMessageBox::Ok);
}

} // namespace mandrol
