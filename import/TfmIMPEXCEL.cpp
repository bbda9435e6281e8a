/*
 * Lets the user choose a workbook and imports its persons into the database, with a progress bar
 * and a closing message. Control runs from the file choice, which enables Importer, through
 * reading the cells and checking their headings to the import itself. Its outcome is built as a
 * Message first and shown only after the commit. A running flag spans the whole run, because
 * progress reports process events and the dialog could otherwise be closed or started again in the
 * middle.
 */
#include "import/TfmIMPEXCEL.h"

#include "data/JobLock.h"
#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "import/DeMarsImport.h"
#include "import/WorkbookError.h"
#include "import/WorkbookReader.h"
#include "shell/TfmMAINMENU.h"
#include "ui/DbErrorText.h"
#include "ui/FileDialogService.h"
#include "ui/JobWaitDialog.h"
#include "ui/MessageService.h"
#include "ui/SizeRule.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mandrol
{

// Titles the dialog, its wait box and the messages built here; being static, it also serves the
// refusal shown before any dialog exists.
const QString TfmIMPEXCEL::Caption = QStringLiteral("Import af data fra DeMars til Stamkort");

namespace
{

// Each entry becomes a label of its own, so the layout spaces them as paragraphs.
const QStringList kExplanation{
    QStringLiteral("Denne funktion importerer data fra DeMars via et Excel-ark."),
    QStringLiteral("Findes personen allerede i Stamkortet, ajourføres navn og adresse. Findes "
                   "personen ikke, oprettes denne med fødselsdag 01 JAN 1900."),
    QStringLiteral("Stamkortet skal være lukket, mens importen udføres.")};

// The label starts without a parent; the layout it is added to hands it to the page. Word wrap
// makes its height depend on its width, which fitToContents() takes into account.
QLabel* wrappedLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfmIMPEXCEL::TfmIMPEXCEL(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmIMPEXCEL"));
    setWindowTitle(Caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createPage());
    layout->addWidget(createButtons());
    // The order matters: the size is measured from the finished layout, and centring needs the
    // final size.
    fitToContents();
    // On an available area of 1920 by 1040 at the origin, a 400 by 195 dialog lands at (959 - 199,
    // 519 - 97) = (760, 422).
    move(screen()->availableGeometry().center() - rect().center());
}

// Static, so that the question can be settled before a dialog is built.
bool TfmIMPEXCEL::refusedWhileRecordCardOpen(QWidget* mainWindow)
{
    return TfmMAINMENU::refusedWhileRecordCardOpen(mainWindow, Caption,
                                                   QStringLiteral("importeres data fra DeMars"));
}

QWidget* TfmIMPEXCEL::createPage()
{
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A placeholder range: the first showProgress() replaces it with the import's own total.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsImport"));
    auto* layout = new QVBoxLayout(page);
    for (const QString& text : kExplanation)
        layout->addWidget(wrappedLabel(text));
    layout->addStretch(); // room the design size leaves goes between texts and file
    layout->addWidget(createFileGroup());
    layout->addWidget(ProgressBar1);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(page, QStringLiteral("Import"));
    return PageControl1;
}

QWidget* TfmIMPEXCEL::createFileGroup()
{
    edFileName = new QLineEdit;
    edFileName->setObjectName(QStringLiteral("edFileName"));
    edFileName->setReadOnly(true);
    // Keeps the read-only field out of the Tab order, while a click still lets the user select and
    // copy the path.
    edFileName->setFocusPolicy(Qt::ClickFocus);

    // A push button, so that Enter as well as Space opens the file dialog when it has focus.
    sbOPEN = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton), QString());
    sbOPEN->setObjectName(QStringLiteral("sbOPEN"));
    sbOPEN->setToolTip(QStringLiteral("Vælg Excel-filen"));
    sbOPEN->setAccessibleName(QStringLiteral("Vælg Excel-filen"));
    sbOPEN->setAutoDefault(true);
    // Follows the font height, so the icon grows with the text.
    sbOPEN->setIconSize(QSize(fontMetrics().height(), fontMetrics().height()));
    connect(sbOPEN, &QPushButton::clicked, this, &TfmIMPEXCEL::sbOPENClick);

    auto* group = new QGroupBox(QStringLiteral("Excel-fil, der indeholder data fra DeMars"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(edFileName, 1);
    layout->addWidget(sbOPEN);
    return group;
}

QWidget* TfmIMPEXCEL::createButtons()
{
    BitBtnIMPORT = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                   QStringLiteral("&Importer"));
    BitBtnIMPORT->setObjectName(QStringLiteral("BitBtnIMPORT"));
    connect(BitBtnIMPORT, &QPushButton::clicked, this, &TfmIMPEXCEL::BitBtnIMPORTClick);

    BitBtnANNULLER = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                     QStringLiteral("&Annuller"));
    BitBtnANNULLER->setObjectName(QStringLiteral("BitBtnANNULLER"));
    // Uses the overridden reject(), as Escape and the close box do, so its one check covers all
    // three.
    connect(BitBtnANNULLER, &QPushButton::clicked, this, &TfmIMPEXCEL::reject);

    auto* buttons = new QWidget;
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(BitBtnIMPORT);
    layout->addWidget(BitBtnANNULLER);
    return buttons;
}

void TfmIMPEXCEL::fitToContents()
{
    // The design size converted to the font in use; taller if the wrapped texts need it.
    const QSize size = SizeRule::scaled(DesignSize);
    // The width is settled first because the height of wrapped text follows from it. If the scaled
    // size is 400 by 195 and the layout needs 210 at width 400, the dialog becomes 400 by 210.
    const int width = std::max(size.width(), layout()->minimumSize().width());
    setFixedSize(width, std::max(size.height(), layout()->totalHeightForWidth(width)));
}

void TfmIMPEXCEL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Importer stays off until sbOPENClick() has filled the field, so importFile() is reached only
    // with a path.
    BitBtnIMPORT->setEnabled(!edFileName->text().isEmpty());
    sbOPEN->setFocus();
}

void TfmIMPEXCEL::reject()
{
    // Events are processed in the middle of an import, so Escape can arrive here then, while the
    // progress calls still use this dialog's widgets.
    if (!m_running)
        QDialog::reject();
}

void TfmIMPEXCEL::sbOPENClick()
{
    const QString path = FileDialogService::openFileName(
        this, {QStringLiteral("Åbn DeMars Excel fil"),
               QDir::rootPath(),
               {QStringLiteral("Excel-filer (*.xls *.xlsx)"), QStringLiteral("Excel filer (*.xls)"),
                QStringLiteral("Alle filer (*.*)")},
               QStringLiteral("xls")});
    // Nothing chosen: an earlier choice and the state of Importer stay as they were.
    if (path.isEmpty())
        return;
    // Shown with the platform's separators, on Windows C:\data\a.xls for C:/data/a.xls;
    // importFile() turns them back before reading.
    edFileName->setText(QDir::toNativeSeparators(path));
    // Shows the start of a long path instead of its end.
    edFileName->setCursorPosition(0);
    edFileName->setToolTip(edFileName->text()); // the whole path when the field is too narrow
    BitBtnIMPORT->setEnabled(true);
    BitBtnIMPORT->setFocus();
}

void TfmIMPEXCEL::BitBtnIMPORTClick()
{
    if (m_running)
        return;
    // Raised before importFile(), whose progress calls process events: reject() reads it to keep
    // the dialog open, and this slot to refuse a second start.
    m_running = true;
    BitBtnANNULLER->setEnabled(false);
    BitBtnIMPORT->setEnabled(false);
    importFile();
    m_running = false;
    // importFile() reports failures itself and returns nothing, so the dialog closes after a
    // refused workbook too; another attempt starts from a newly opened dialog.
    accept();
}

void TfmIMPEXCEL::importFile()
{
    CellTable cells;
    try {
        // Reading and the heading check come before any database work, so returning from either
        // leaves the persons untouched.
        cells = WorkbookReader::read(QDir::fromNativeSeparators(edFileName->text()));
    } catch (const WorkbookError& error) {
        MessageService::error(Caption,
                              error.reason() + QStringLiteral("\r\rImport af data afbrydes."));
        return;
    }
    if (!DeMarsImport::hasCorrectHeadings(cells)) {
        MessageService::error(Caption, QStringLiteral("Excel-filen har ikke den korrekte "
                                                      "opbygning.\r\rImport af data afbrydes."));
        return;
    }
    importCells(cells);
}

void TfmIMPEXCEL::importCells(const CellTable& cells)
{
    std::optional<Message> outcome;
    // Before the box waits for a click: the import's lock and its persons become the other
    // workstations' at once, so that an import there finds these persons and makes none twice.
    try {
        outcome = importOutcome(cells);
        // Reached whenever importOutcome() returns, thus after a cancelled, busy or stopped import
        // too. A lost connection is thrown past it.
        dmMandrol()->commitRetaining();
    } catch (const fb::DbError& error) {
        // If the commit fails, the outcome is dropped unseen: its counts would report persons that
        // were not committed.
        DbErrorText::show(error);
        return;
    }
    if (outcome)
        MessageService::show(*outcome);
}

void TfmIMPEXCEL::showProgress(int done, int total)
{
    // The range is set on each call, since the total is known only to the import. With 30 done of
    // 120 the bar is a quarter full.
    ProgressBar1->setRange(0, std::max(total, 1)); // 0 to 0 would show a busy bar
    ProgressBar1->setValue(done);
    // The import occupies the thread that paints, so the bar moves only if pending events are
    // handled here. Clicks and keys get through as well, which is why m_running is needed.
    QCoreApplication::processEvents();
}

std::optional<Message> TfmIMPEXCEL::importOutcome(const CellTable& cells)
{
    // Lives until this function returns, so the wait box is gone before importCells() shows the
    // outcome.
    JobWaitDialog wait(this, Caption);
    const auto progress = [this](int done, int total) { showProgress(done, total); };
    try {
        const DeMarsImport::Counts counts =
            DeMarsImport(dmMandrol()->IBTransaction1()).run(cells, progress, wait.waiting());
        return Message{Caption,
                       QStringLiteral("Data er importeret til Stamkortet.\r\r"
                                      "Antal personer ajourført: %1\r"
                                      "Antal personer oprettet: %2")
                           .arg(counts.updated)
                           .arg(counts.created),
                       QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok};
    } catch (const JobLock::Cancelled&) {
        return std::nullopt;
    } catch (const JobLock::Busy&) {
        return Message{
            Caption,
            QStringLiteral("En anden arbejdsplads importerer data fra DeMars lige nu, så "
                           "importen er ikke startet, og intet er ændret.\r\rVent, til den "
                           "anden arbejdsplads er færdig, og importer så filen igen."),
            QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok};
    } catch (const DeMarsImport::Stopped& stop) {
        // The exception knows only the rows done, so the total is counted anew from the cells. The
        // database error it carries goes along as the message's details.
        return Message{Caption,
                       stoppedText(stop, DeMarsImport::personRowCount(cells)),
                       QMessageBox::Critical,
                       QMessageBox::Ok,
                       QMessageBox::Ok,
                       DbErrorText::details(stop.error)};
    } catch (const fb::DbError& error) {
        if (error.kind() == fb::DbError::Kind::ConnectionLost)
            throw; // offered to connect anew, with nothing more to commit
        return DbErrorText::message(error);
    }
}

QString TfmIMPEXCEL::stoppedText(const DeMarsImport::Stopped& stop, int total)
{
    // Each arg() fills the lowest marker left, so the calls must keep the order number, rows done,
    // total: 40 rows of 250 reads "40 af 250 personer".
    return QStringLiteral("Importen er standset ved personen med Medarbejdernr. %1, fordi en "
                          "anden arbejdsplads retter den person lige nu.\r%2 af %3 personer var "
                          "gennemgået, men intet fra denne import er gemt.\r\rVent, til den "
                          "anden arbejdsplads har gemt personen, og importer så filen igen.")
        .arg(stop.personNumber)
        .arg(stop.rowsDone)
        .arg(total);
}

} // namespace mandrol
