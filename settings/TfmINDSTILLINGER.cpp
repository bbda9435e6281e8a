/*
 * Shows and edits the one settings row together with the list of extra columns, on three tabs. The
 * constructor builds and binds the controls, but data is loaded only when the dialog is shown: the
 * lookup tables open, a missing row is created, and the user's rights then decide which controls
 * can be changed. Bound controls work on the data module's shared row, so edits stay pending there
 * until OK posts and commits them or Cancel drops them. The columns take another path, from the
 * list control to the ini file, and are written only on OK. A failing step in OK leaves the dialog
 * open.
 */
#include "settings/TfmINDSTILLINGER.h"

#include "data/ConfigFile.h"
#include "data/Dataset.h"
#include "data/TdmMandrol.h"
#include "data/UserSettings.h"
#include "data/fb/DbError.h"
#include "settings/ExportFolder.h"
#include "settings/ExtraColumnList.h"
#include "settings/ExtraColumns.h"
#include "shell/Session.h"
#include "ui/DbEdit.h"
#include "ui/DbErrorText.h"
#include "ui/DbListCombo.h"
#include "ui/DbLookupCombo.h"
#include "ui/EditStatusBar.h"
#include "ui/MessageService.h"
#include "ui/SizeRule.h"
#include "ui/TypedEntry.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mandrol
{

namespace
{

// Also the heading of the error messages this dialog shows.
const QString kCaption = QStringLiteral("Indstillinger");
const QString kFolder = QStringLiteral("EKSPORTMAPPE");
const QString kPictureSize = QStringLiteral("PICTURESIZE");
const QString kExportType = QStringLiteral("EKSPORTTYPE");

// Each entry pairs the text shown with the code stored in EKSPORTTYPE. The default "TAB" that
// ensureSettingsRow() writes has to stay among these codes.
const QList<ListItem> kExportTypes{
    {QStringLiteral("CSV - Komma-separerede værdier"), QStringLiteral("CSV")},
    {QStringLiteral("DOC - Word dokument version 97 eller nyere"), QStringLiteral("DOC")},
    {QStringLiteral("HTML - Internet browser"), QStringLiteral("HTML")},
    {QStringLiteral("RTF - Rich Text Format"), QStringLiteral("RTF")},
    {QStringLiteral("TAB - Tabulator-separerede værdier"), QStringLiteral("TAB")},
    {QStringLiteral("TXT - Tekst uden formatering"), QStringLiteral("TXT")},
    {QStringLiteral("XLS - Microsoft Excel version 97 eller nyere"), QStringLiteral("XLS")},
    {QStringLiteral("XLSX - Microsoft Excel 2007 eller nyere"), QStringLiteral("XLSX")},
};

// Has the signature of FolderChooser, so the constructor can install it as the default. Qt returns
// an empty string when the user cancels, which sbMAPPEClick() takes as no choice.
QString nativeFolderBrowser(QWidget* parent, const QString& title, const QString& root)
{
    return QFileDialog::getExistingDirectory(parent, title, root);
}

// The button is made without a parent; it gets one when the layout it is added to is installed on
// a widget.
QPushButton* smallButton(const char* name, QStyle::StandardPixmap icon, const QString& hint)
{
    auto* button = new QPushButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(button->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setFixedSize(25, 25);
    return button;
}

} // namespace

TfmINDSTILLINGER::TfmINDSTILLINGER(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_chooseFolder(nativeFolderBrowser)
{
    setObjectName(QStringLiteral("fmINDSTILLINGER"));
    setWindowTitle(kCaption);
    // Both lookup tables must exist before the tabs are built, because createBrugeroplysninger()
    // hands them to its combo boxes. They are opened later, in FormShow().
    taENHED = new Dataset(dmMandrol()->IBTransaction1(), QStringLiteral("ENHED"), this);
    taPOSTNR = new Dataset(dmMandrol()->IBTransaction1(), QStringLiteral("POSTNR"), this);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createBrugeroplysninger(), QStringLiteral("&Brugeroplysninger"));
    PageControl1->addTab(createFilplaceringer(), QStringLiteral("&Filplaceringer"));
    PageControl1->addTab(createStamkort(), QStringLiteral("&Stamkort"));

    StatusBar1 = new EditStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->bind(settings(), QStringLiteral("OPRETTETDEN"), QStringLiteral("RETTETDEN"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->addWidget(PageControl1);
    body->addWidget(createButtons());
    layout->addLayout(body);
    layout->addWidget(StatusBar1);
    // Each dimension takes the larger of the scaled design size and what the layouts need: a
    // scaled 474 x 354 with a hint of 500 x 340 gives 500 x 354. The layouts must be filled before
    // this, or the hint would be too small.
    setFixedSize(SizeRule::scaled(QSize(474, 354)).expandedTo(sizeHint()));
    // Centring needs the final size, so it follows setFixedSize(). In an available area of 1920 x
    // 1040 at the origin, a 474 x 354 dialog goes to 959 - 236 = 723 and 519 - 176 = 343.
    move(screen()->availableGeometry().center() - rect().center());
}

TfmINDSTILLINGER::~TfmINDSTILLINGER() = default;

// The row belongs to the data module and is shared, so a pending edit must be posted or cancelled
// before the dialog closes.
Dataset* TfmINDSTILLINGER::settings() const
{
    return dmMandrol()->taINDSTILLINGER;
}

// Creates an edit tied to one field of the settings row and enters it in m_edits, the list
// applyRights() runs through. A bound edit made without this method would miss the rights check.
DbEdit* TfmINDSTILLINGER::boundEdit(const char* name, const QString& field)
{
    auto* edit = new DbEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->bind(settings(), field);
    m_edits.append(edit);
    return edit;
}

QWidget* TfmINDSTILLINGER::createBrugeroplysninger()
{
    DBIncLookupCombo1 = new DbLookupCombo;
    DBIncLookupCombo1->setObjectName(QStringLiteral("DBIncLookupCombo1"));
    DBIncLookupCombo1->setLookup(
        taENHED, QStringLiteral("ENHEDSKODE"),
        {{QStringLiteral("ENHEDSKODE"), QStringLiteral("Enhedskode"), 80},
         {QStringLiteral("BESKRIVELSE"), QStringLiteral("Beskrivelse"), 250}});
    // The chosen unit's ENHEDSKODE is what the settings row keeps in KOMPAGNINR.
    DBIncLookupCombo1->bind(settings(), QStringLiteral("KOMPAGNINR"));

    dblcboxBYNAVN = new DbLookupCombo;
    dblcboxBYNAVN->setObjectName(QStringLiteral("dblcboxBYNAVN"));
    dblcboxBYNAVN->setLookup(taPOSTNR, QStringLiteral("POSTNR"),
                             {{QStringLiteral("BESKRIVELSE"), QStringLiteral("Bynavn"), 150}});
    // The combo box and the edit dbePOSTNR are bound to the same field, KMPPOSTNR: one offers the
    // town's name, the other the postal code itself. Both therefore need the same read-only state
    // in applyRights().
    dblcboxBYNAVN->bind(settings(), QStringLiteral("KMPPOSTNR"));

    auto* postnrOgBy = new QHBoxLayout;
    postnrOgBy->addWidget(boundEdit("dbePOSTNR", QStringLiteral("KMPPOSTNR")));
    postnrOgBy->addWidget(dblcboxBYNAVN, 1);

    auto* group = new QGroupBox(QStringLiteral("Kompagni"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Kompagninr"), DBIncLookupCombo1);
    form->addRow(QStringLiteral("Adresse"), boundEdit("dbeADRESSE", QStringLiteral("KMPADRESSE")));
    form->addRow(QStringLiteral("Postnr og by"), postnrOgBy);
    form->addRow(QStringLiteral("Telefon"), boundEdit("dbeTELEFON", QStringLiteral("KMPTELEFON")));
    form->addRow(QStringLiteral("Telefax"), boundEdit("dbeTELEFAX", QStringLiteral("KMPTELEFAX")));
    form->addRow(QStringLiteral("Internet"),
                 boundEdit("dbeINTERNET", QStringLiteral("KMPINTERNET")));
    form->addRow(QStringLiteral("E-mail"), boundEdit("dbeEMAIL", QStringLiteral("KMPEMAIL")));

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsBrugeroplysninger"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* TfmINDSTILLINGER::createFilplaceringer()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsFilplaceringer"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(createEksport());
    layout->addWidget(createDatabasePlacering());
    layout->addStretch();
    return page;
}

QGroupBox* TfmINDSTILLINGER::createEksport()
{
    DBEdit8 = boundEdit("DBEdit8", kFolder);
    sbMAPPE = new QToolButton;
    sbMAPPE->setObjectName(QStringLiteral("sbMAPPE"));
    sbMAPPE->setText(QStringLiteral("..."));
    sbMAPPE->setToolTip(QStringLiteral("Angiv mappe som filer skal placeres i"));
    connect(sbMAPPE, &QToolButton::clicked, this, &TfmINDSTILLINGER::sbMAPPEClick);

    dbicbEKSPORTTYPE = new DbListCombo;
    dbicbEKSPORTTYPE->setObjectName(QStringLiteral("dbicbEKSPORTTYPE"));
    dbicbEKSPORTTYPE->setItems(kExportTypes);
    dbicbEKSPORTTYPE->bind(settings(), kExportType);

    auto* mappe = new QHBoxLayout;
    mappe->addWidget(DBEdit8);
    mappe->addWidget(sbMAPPE);

    auto* group = new QGroupBox(QStringLiteral("Eksport af data"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Mappe"), mappe);
    form->addRow(QStringLiteral("Type"), dbicbEKSPORTTYPE);
    return group;
}

QGroupBox* TfmINDSTILLINGER::createDatabasePlacering()
{
    // A plain line edit, not bound to the settings row: the location comes from the configuration
    // file and showDatabaseLocation() fills it in.
    edMANDROLDB = new QLineEdit;
    edMANDROLDB->setObjectName(QStringLiteral("edMANDROLDB"));
    edMANDROLDB->setReadOnly(true);
    QPalette grey = edMANDROLDB->palette();
    // Read-only alone need not change the background, so the field takes the window's colour to
    // show that it cannot be edited.
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    edMANDROLDB->setPalette(grey);

    auto* group = new QGroupBox(QStringLiteral("Placering af MandROL database"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Mappe"), edMANDROLDB);
    return group;
}

QWidget* TfmINDSTILLINGER::createStamkort()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsStamkort"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(createBilleder());
    layout->addWidget(createKolonner(), 1);
    return page;
}

QGroupBox* TfmINDSTILLINGER::createBilleder()
{
    dbePictureSize = boundEdit("dbePictureSize", kPictureSize);
    dbePictureSize->setReadOnly(true);
    QFont bold = dbePictureSize->font();
    bold.setBold(true);
    dbePictureSize->setFont(bold);
    dbePictureSize->setFixedWidth(40);
    m_edits.removeOne(dbePictureSize); // always read-only; the track bar changes it

    TrackBar1 = new QSlider(Qt::Horizontal);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    // The range limits what the user can choose to 0 to 200 kilobytes. Ticks and page steps are 5
    // apart, while the arrow keys keep Qt's single step of 1, so values between the ticks are
    // possible.
    TrackBar1->setRange(0, 200);
    TrackBar1->setTickInterval(5);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setPageStep(5);
    connect(TrackBar1, &QSlider::valueChanged, this, &TfmINDSTILLINGER::TrackBar1Change);

    auto* limit = new QLabel(QStringLiteral("Maksimal filstørrelse på adressekort og ID-kort "
                                            "billeder"));
    limit->setWordWrap(true);
    auto* size = new QHBoxLayout;
    size->addWidget(limit, 1);
    size->addWidget(dbePictureSize);
    size->addWidget(new QLabel(QStringLiteral("KiloBytes")));

    auto* group = new QGroupBox(QStringLiteral("Billeder"));
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(size);
    layout->addWidget(TrackBar1);
    return group;
}

QGroupBox* TfmINDSTILLINGER::createKolonner()
{
    clbKOLONNER = new ExtraColumnList;
    clbKOLONNER->setObjectName(QStringLiteral("clbKOLONNER"));
    BitBtnOP = smallButton("BitBtnOP", QStyle::SP_ArrowUp, QStringLiteral("Flyt en position op"));
    // The step is the change in list position: -1 moves the selected column up, 1 moves it down.
    connect(BitBtnOP, &QPushButton::clicked, this, [this] { moveColumn(-1); });
    BitBtnNED =
        smallButton("BitBtnNED", QStyle::SP_ArrowDown, QStringLiteral("Flyt en position ned"));
    connect(BitBtnNED, &QPushButton::clicked, this, [this] { moveColumn(1); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BitBtnOP);
    buttons->addWidget(BitBtnNED);
    buttons->addStretch();

    auto* group = new QGroupBox(QStringLiteral("Ekstra kolonner i oversigt"));
    // The vertical hint is ignored so that a long column list does not make the fixed dialog
    // taller; the stretch given in createStamkort() lets the group fill the space that is left.
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(clbKOLONNER);
    layout->addLayout(buttons);
    return group;
}

QWidget* TfmINDSTILLINGER::createButtons()
{
    BitBtnOK =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"));
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, &TfmINDSTILLINGER::accept);

    BitBtnANNULLER = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                     QStringLiteral("&Annuller"));
    BitBtnANNULLER->setObjectName(QStringLiteral("BitBtnANNULLER"));
    connect(BitBtnANNULLER, &QPushButton::clicked, this, &TfmINDSTILLINGER::reject);

    auto* buttons = new QWidget;
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(BitBtnOK);
    layout->addWidget(BitBtnANNULLER);
    return buttons;
}

// Loading waits for the show event, so a dialog that is constructed but not shown opens no lookup
// table and adds no settings row.
void TfmINDSTILLINGER::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_firstShow.run([this] { FormShow(); });
}

// The order matters: the row must exist before its picture size is read, and the columns must be
// in the list before OK can write them back. The rights are applied after the controls have been
// filled.
void TfmINDSTILLINGER::FormShow()
{
    taPOSTNR->open();
    taENHED->open();
    ensureSettingsRow();
    showDatabaseLocation();
    {
        const QSignalBlocker quiet(TrackBar1); // showing the stored value is no change
        // A null or non-numeric value becomes 0, and the slider limits a value above 200 to 200.
        // With its signals blocked, the row keeps the stored number until the user moves the
        // slider.
        TrackBar1->setValue(settings()->value(kPictureSize).toInt());
    }
    clbKOLONNER->setColumns(ExtraColumns::read(UserSettings().ini()));
    PageControl1->setCurrentIndex(0);
    applyRights();
    StatusBar1->showState();
}

// Makes sure that there is a row to bind to and that it has an export type. Both defaults are
// posted here, so they are not part of the pending edit that reject() cancels.
void TfmINDSTILLINGER::ensureSettingsRow()
{
    Dataset* row = settings();
    // Another workstation may have made the row since the program started.
    if (row->isEmpty())
        row->refresh();
    // Asked again because the refresh may have found a row. Only if there is still none is one
    // added, with the fixed key 1.
    if (row->isEmpty()) {
        row->append();
        row->setValue(QStringLiteral("INDSTILLINGID"), 1);
        row->post();
    }
    // Applies to a new row and equally to an older one whose export type is blank.
    if (row->text(kExportType).isEmpty()) {
        row->setValue(kExportType, QStringLiteral("TAB"));
        row->post();
    }
}

void TfmINDSTILLINGER::showDatabaseLocation()
{
    const ConfigFile config;
    // Only the location: the database's user and password are never shown.
    edMANDROLDB->setText(config.ini().keyExists(QStringLiteral("Database"), QStringLiteral("Navn"))
                             ? config.databaseName()
                             : QStringLiteral("(Ikke angivet)"));
}

// Two independent rights apply: one for the settings row, one for the column list and its arrow
// buttons. A user may hold either without the other, and OK stays enabled in both cases.
void TfmINDSTILLINGER::applyRights()
{
    const bool mayChange = Session::allows(Right::ChangeSettings);
    for (DbEdit* edit : std::as_const(m_edits))
        edit->setReadOnly(!mayChange);
    DBIncLookupCombo1->setReadOnly(!mayChange);
    dblcboxBYNAVN->setReadOnly(!mayChange);
    dbicbEKSPORTTYPE->setReadOnly(!mayChange);
    sbMAPPE->setEnabled(mayChange);
    TrackBar1->setEnabled(mayChange);
    const bool mayArrange = Session::allows(Right::ChangeExtraColumns);
    clbKOLONNER->setEnabled(mayArrange);
    BitBtnOP->setEnabled(mayArrange);
    BitBtnNED->setEnabled(mayArrange);
}

void TfmINDSTILLINGER::sbMAPPEClick()
{
    const QString folder = m_chooseFolder(this,
                                          QStringLiteral("Vælg mappe til placering af "
                                                         "eksportfiler"),
                                          QDir::rootPath());
    // A cancelled choice ends quietly, while a name that is too long gives a message. In both
    // cases the field keeps its former value.
    if (folder.isEmpty() || !exportFolderFits(QDir::toNativeSeparators(folder)))
        return;
    try {
        settings()->setValue(kFolder, QDir::toNativeSeparators(folder));
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
    }
}

// Qt sends valueChanged throughout a drag by default, so the field follows the slider while it
// moves. Nothing is posted until accept().
void TfmINDSTILLINGER::TrackBar1Change(int position)
{
    try {
        settings()->setValue(kPictureSize, position);
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
    }
}

void TfmINDSTILLINGER::moveColumn(int step)
{
    // Without a selection there is nothing to move, so the user is told to choose a column first.
    if (!clbKOLONNER->hasSelection()) {
        MessageService::information(QStringLiteral("Ekstra kolonner"),
                                    QStringLiteral("Du skal vælge et felt på listen, før du kan "
                                                   "flytte det."));
        return;
    }
    clbKOLONNER->moveSelected(step);
}

void TfmINDSTILLINGER::accept()
{
    // The order is deliberate: what has been typed is taken in before isEditing() is asked below,
    // and the columns are not written if that fails.
    if (!TypedEntry::takeAll(*this) || !saveColumns())
        return;
    Dataset* row = settings();
    // With no pending edit, the folder is neither checked nor created, so pressing OK on an
    // unchanged row leaves the disk alone.
    if (row->isEditing() && !prepareExportFolder())
        return;
    try {
        if (row->isEditing())
            row->post();
        // Saved settings are permanent at once and reach the other workstations.
        dmMandrol()->commitRetaining();
    } catch (const fb::DbError& error) {
        // The dialog stays open after a database error, so the user can correct the entry and
        // press OK again or cancel.
        DbErrorText::show(error);
        return;
    }
    QDialog::accept();
}

bool TfmINDSTILLINGER::saveColumns()
{
    // Writes the list as it now stands into a freshly read configuration and saves it. On failure
    // the reason is shown, and false makes accept() stop before the settings row is posted.
    UserSettings config;
    ExtraColumns::write(config.ini(), clbKOLONNER->columns());
    QString problem;
    if (config.save(&problem))
        return true;
    MessageService::error(kCaption, problem);
    return false;
}

// Completes the folder name with its separator, checks its length, puts it in the row and then
// creates the folder. The row is still being edited here; accept() posts it only when this returns
// true.
bool TfmINDSTILLINGER::prepareExportFolder()
{
    const QString folder = ExportFolder::withSeparator(settings()->text(kFolder));
    if (!exportFolderFits(folder))
        return false;
    settings()->setValue(kFolder, folder);
    if (ExportFolder::make(folder))
        return true;
    MessageService::error(kCaption, QStringLiteral("Eksportmappen ") + folder +
                                        QStringLiteral("kan ikke oprettes."));
    return false;
}

// Checked before the folder is made: the database would refuse the name only afterwards.
bool TfmINDSTILLINGER::exportFolderFits(const QString& folder) const
{
    const QString stored = ExportFolder::withSeparator(folder);
    const int room = settings()->field(kFolder).size;
    if (stored.size() <= room)
        return true;
    MessageService::error(kCaption,
                          QStringLiteral("Eksportmappens navn %1 er for langt: %2 tegn. Der er "
                                         "plads til %3 tegn, den afsluttende skråstreg "
                                         "medregnet.\r\nVælg en mappe med et kortere navn.")
                              .arg(stored)
                              .arg(stored.size())
                              .arg(room));
    return false;
}

void TfmINDSTILLINGER::reject()
{
    // The row is shared, so an edit left open here would still be pending after the dialog has
    // closed. Changes to the column list need no undoing, because they exist only in the control
    // until OK.
    if (settings()->isEditing())
        settings()->cancel();
    QDialog::reject();
}

} // namespace mandrol
