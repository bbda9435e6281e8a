/*
 * Builds the modal window where the user edits the shared criteria row through bound controls,
 * picks an output and prints the report that m_reportKey finds. The constructor builds and binds
 * the controls; showing the window opens the datasets, makes the row if it is missing and enables
 * just the criteria the report offers, so the key must be set before that. Printing takes over
 * typed entries, runs PrintCommand with progress and output callbacks, then closes the window.
 * Because the progress callback processes events, m_printing blocks closing and a second start
 * until the run ends.
 */
#include "reports/TfmKRITERIER.h"

#include "data/Dataset.h"
#include "data/FirstUseRow.h"
#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "data/fb/Transaction.h"
#include "reports/CriteriaValues.h"
#include "reports/ReportOutput.h"
#include "reports/WindowPrint.h"
#include "ui/DbCheckBox.h"
#include "ui/DbDateEdit.h"
#include "ui/DbEdit.h"
#include "ui/DbErrorText.h"
#include "ui/DbListCombo.h"
#include "ui/DbLookupCombo.h"
#include "ui/EditStatusBar.h"
#include "ui/FreshLists.h"
#include "ui/GuardedCommand.h"
#include "ui/MessageService.h"
#include "ui/SizeRule.h"
#include "ui/TypedEntry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace mandrol
{

namespace
{

// Shown at the head of the lists for KOEN, MOBILISABEL and KLASSIFIKATIONSTYPE. A cleared row
// holds null in its columns instead of this text.
const QString kAll = QStringLiteral("(Alle)");

// The classification column holds three characters: "(Alle)" is stored cut.
QList<ListItem> classificationItems()
{
    // The list shows the full text while left(3) stores "(Al", so a comparison with kAll itself
    // does not match a stored classification.
    QList<ListItem> items{{kAll, kAll.left(3)}};
    for (const char* code : {"UKL", "TTJ", "FTR", "HEM", "YHM"})
        items.append({QString::fromLatin1(code), QString::fromLatin1(code)});
    return items;
}

// Returned without a parent; the page takes it over when addCriterion puts it in the grid.
QLabel* dash()
{
    auto* label = new QLabel(QStringLiteral("-"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The key and caption are not known yet, so nothing here may depend on the report. Datasets are
// only set up here and stay closed until FormShow.
TfmKRITERIER::TfmKRITERIER(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_output(&ReportOutput::print)
{
    setObjectName(QStringLiteral("fmKRITERIER"));
    setWindowTitle(QStringLiteral("Udskrift - []"));
    fb::Transaction& transaction = dmMandrol()->IBTransaction1();
    taPOSTNR = new Dataset(transaction, QStringLiteral("POSTNR"), this);
    taPOSTNR->setOrder({QStringLiteral("POSTNR")});
    taVABEN = new Dataset(transaction, QStringLiteral("VABEN"), this);
    taVABEN->setOrder({QStringLiteral("VABENTYPE")});
    taGRAD = new Dataset(transaction, QStringLiteral("GRAD"), this);
    taGRAD->setOrder({QStringLiteral("GRAD")});
    taFUNKKODE = new Dataset(transaction, QStringLiteral("FUNKKODE"), this);
    // Sorted by BESKRIVELSE because that is the column the function combos show; the key they look
    // up by is FUNKTION. The marking list below follows the same pattern.
    taFUNKKODE->setOrder({QStringLiteral("BESKRIVELSE")});
    taMARKKODE = new Dataset(transaction, QStringLiteral("MARKKODE"), this);
    taMARKKODE->setOrder({QStringLiteral("BESKRIVELSE")});

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The page must be created after the five list datasets, since its lookup combos are handed
    // those pointers.
    PageControl1->addTab(createCriteriaPage(), QStringLiteral("Kriterier for udskrift"));

    StatusBar1 = new EditStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->bind(criteria(), QStringLiteral("OPRETTETDEN"), QStringLiteral("RETTETDEN"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(createOutputChoice(), 1);
    bottom->addWidget(createButtons());

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->addWidget(PageControl1, 1);
    body->addLayout(bottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addLayout(body);
    layout->addWidget(StatusBar1);
    // Takes the larger value in each direction: a scaled design of 380 by 370 and a layout hint of
    // 420 by 350 give 420 by 370. The hint counts only once the layout is filled, so this stays
    // after it.
    setFixedSize(SizeRule::scaled(DesignSize).expandedTo(sizeHint()));
    // Needs the final size: rect().center() is half of it, which puts the middle of the window on
    // the middle of the screen's free area.
    move(screen()->availableGeometry().center() - rect().center());
}

TfmKRITERIER::~TfmKRITERIER() = default;

// The row belongs to the data module, not to this window, so an edit left pending here outlives
// the window.
Dataset* TfmKRITERIER::criteria() const
{
    return dmMandrol()->taKRITERIER;
}

// Like the other small factories below, it binds to the criteria row before that dataset is
// necessarily open; FormShow opens it later. The field name may differ from the control's name, as
// with FRA_FODSELSDATO.
DbDateEdit* TfmKRITERIER::dateEdit(const char* name, const QString& field)
{
    auto* date = new DbDateEdit;
    date->setObjectName(QString::fromLatin1(name));
    date->bind(criteria(), field);
    return date;
}

DbListCombo* TfmKRITERIER::listCombo(const char* name, const QStringList& texts,
                                     const QString& field)
{
    auto* combo = new DbListCombo;
    combo->setObjectName(QString::fromLatin1(name));
    combo->setItems(ListItem::fromTexts(texts));
    combo->bind(criteria(), field);
    return combo;
}

DbEdit* TfmKRITERIER::edit(const char* name, const QString& field)
{
    auto* line = new DbEdit;
    line->setObjectName(QString::fromLatin1(name));
    line->bind(criteria(), field);
    return line;
}

// Two datasets meet here: list supplies the choices, identified by keyField, and field is the
// column of the criteria row that is bound. shownColumn counts within columns, so the default 0
// shows the first one.
DbLookupCombo* TfmKRITERIER::lookupCombo(const char* name, Dataset* list, const QString& keyField,
                                         const QList<GridColumn>& columns, const QString& field,
                                         int shownColumn)
{
    auto* combo = new DbLookupCombo;
    combo->setObjectName(QString::fromLatin1(name));
    combo->setLookup(list, keyField, columns, shownColumn);
    combo->bind(criteria(), field);
    return combo;
}

QWidget* TfmKRITERIER::createCriteriaPage()
{
    const QList<GridColumn> postalCodes{{QStringLiteral("POSTNR"), QStringLiteral("Postnr"), 50},
                                        {QStringLiteral("BESKRIVELSE"), QStringLiteral("By"), 150}};
    const QList<GridColumn> functions{
        {QStringLiteral("BESKRIVELSE"), QStringLiteral("Funktion"), 120}};
    dbdeFRA_FODSELSDAG = dateEdit("dbdeFRA_FODSELSDAG", QStringLiteral("FRA_FODSELSDATO"));
    dbdeTIL_FODSELSDAG = dateEdit("dbdeTIL_FODSELSDAG", QStringLiteral("TIL_FODSELSDATO"));
    // Only the two birth date controls get this setting; the VAABENOPB dates keep the default
    // behaviour of the control.
    dbdeFRA_FODSELSDAG->setBirthDate(true);
    dbdeTIL_FODSELSDAG->setBirthDate(true);
    dbcboxKOEN = listCombo("dbcboxKOEN", {kAll, QStringLiteral("Kvinde"), QStringLiteral("Mand")},
                           QStringLiteral("KOEN"));
    dblcbFRA_POSTNR = lookupCombo("dblcbFRA_POSTNR", taPOSTNR, QStringLiteral("POSTNR"),
                                  postalCodes, QStringLiteral("FRA_POSTNR"));
    dblcbTIL_POSTNR = lookupCombo("dblcbTIL_POSTNR", taPOSTNR, QStringLiteral("POSTNR"),
                                  postalCodes, QStringLiteral("TIL_POSTNR"));
    dbeENKADRERING = edit("dbeENKADRERING", QStringLiteral("ENKADRERING"));
    dbeENKADRERING->setToolTip(QStringLiteral("Angiv fx \" 1% \" for at få alle i 1 DEL"));
    dbcboxMOB = listCombo("dbcboxMOB",
                          {kAll, QStringLiteral("Nej"), QStringLiteral("Ja"), QStringLiteral("CF"),
                           QStringLiteral("Civil"), QStringLiteral("Gul"),
                           QStringLiteral("Gul med rødt S"), QStringLiteral("Hvid"),
                           QStringLiteral("Hvid med rød kant"), QStringLiteral("Politiet"),
                           QStringLiteral("Rød"), QStringLiteral("Modtagepersonel")},
                          QStringLiteral("MOBILISABEL"));
    dbcbID = new DbCheckBox;
    dbcbID->setObjectName(QStringLiteral("dbcbID"));
    dbcbID->bind(criteria(), QStringLiteral("IDKORTUDLEV"));
    // Built by hand because listCombo makes its items from plain texts, while here the first item
    // has a stored value different from its shown text.
    dbcboxKLASSIFIKATION = new DbListCombo;
    dbcboxKLASSIFIKATION->setObjectName(QStringLiteral("dbcboxKLASSIFIKATION"));
    dbcboxKLASSIFIKATION->setItems(classificationItems());
    dbcboxKLASSIFIKATION->bind(criteria(), QStringLiteral("KLASSIFIKATIONSTYPE"));
    dblcboxVAABENTYPE =
        lookupCombo("dblcboxVAABENTYPE", taVABEN, QStringLiteral("VABENTYPE"),
                    {{QStringLiteral("VABENTYPE"), QStringLiteral("Våbentype"), 80},
                     {QStringLiteral("BESKRIVELSE"), QStringLiteral("Beskrivelse"), 160}},
                    QStringLiteral("VAABENTYPE"));
    dblcboxGRAD = lookupCombo("dblcboxGRAD", taGRAD, QStringLiteral("GRAD"),
                              {{QStringLiteral("GRAD"), QStringLiteral("Grad"), 50},
                               {QStringLiteral("BESKRIVELSE"), QStringLiteral("Beskrivelse"), 160}},
                              QStringLiteral("GRAD"));
    dbeKOEREUDDANNELSE = edit("dbeKOEREUDDANNELSE", QStringLiteral("KOEREUDDANNELSE"));
    // FUNKTION is the key but is not among the shown columns, so the user picks by description for
    // both ends of the range.
    dblcboxFRA_FUNKODE = lookupCombo("dblcboxFRA_FUNKODE", taFUNKKODE, QStringLiteral("FUNKTION"),
                                     functions, QStringLiteral("FRA_FUNKTION"));
    dblcboxTIL_FUNKODE = lookupCombo("dblcboxTIL_FUNKODE", taFUNKKODE, QStringLiteral("FUNKTION"),
                                     functions, QStringLiteral("TIL_FUNKTION"));
    dblcboxMARKERINGSKODE =
        lookupCombo("dblcboxMARKERINGSKODE", taMARKKODE, QStringLiteral("MARKERINGSKODE"),
                    {{QStringLiteral("BESKRIVELSE"), QStringLiteral("Markering"), 140}},
                    QStringLiteral("MARKERINGSKODE"));
    dbdeFRA_VAABENOPB = dateEdit("dbdeFRA_VAABENOPB", QStringLiteral("FRA_VAABENOPB"));
    dbdeTIL_VAABENOPB = dateEdit("dbdeTIL_VAABENOPB", QStringLiteral("TIL_VAABENOPB"));

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsKriterier"));
    auto* grid = new QGridLayout(page);
    // Columns 1 and 3 hold the controls and share the spare width equally; the label in column 0
    // and the dash in column 2 keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    using C = Criterion;
    // The order of these calls is the order of the lines on the page, because addCriterion appends
    // below what is there.
    addCriterion(grid, C::Foedselsdato, QStringLiteral("Fødselsdato"),
                 {dbdeFRA_FODSELSDAG, dbdeTIL_FODSELSDAG});
    addCriterion(grid, C::Koen, QStringLiteral("Køn"), {dbcboxKOEN});
    addCriterion(grid, C::Postnummer, QStringLiteral("Postnummer"),
                 {dblcbFRA_POSTNR, dblcbTIL_POSTNR});
    addCriterion(grid, C::Enhed, QStringLiteral("Enhed"), {dbeENKADRERING},
                 QStringLiteral("(Brug % til deltekst-søgning)"));
    addCriterion(grid, C::Mobilisabel, QStringLiteral("Mobilisabel"), {dbcboxMOB});
    addCriterion(grid, C::IdKort, QStringLiteral("ID kort udleveret"), {dbcbID});
    addCriterion(grid, C::Sikkerhedsgodkendelse, QStringLiteral("Sikkerhedsgodk."),
                 {dbcboxKLASSIFIKATION});
    addCriterion(grid, C::Vaabentype, QStringLiteral("Våbentype"), {dblcboxVAABENTYPE});
    addCriterion(grid, C::Grad, QStringLiteral("ZOR grad"), {dblcboxGRAD});
    addCriterion(grid, C::Koereuddannelse, QStringLiteral("MIL køreuddann."), {dbeKOEREUDDANNELSE},
                 QStringLiteral("(Deltekst-søgning)"));
    addCriterion(grid, C::Funktion, QStringLiteral("Funktion"),
                 {dblcboxFRA_FUNKODE, dblcboxTIL_FUNKODE});
    addCriterion(grid, C::Markering, QStringLiteral("Markering"), {dblcboxMARKERINGSKODE});
    addCriterion(grid, C::Vaabenopbevaring, QStringLiteral("Våbenopbev."),
                 {dbdeFRA_VAABENOPB, dbdeTIL_VAABENOPB});
    // rowCount() is one past the last line, so this empty row takes the spare height and keeps the
    // criteria together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

// One line of the page: the label, the control (or the from and to controls of a range) and
// an optional note; they are enabled and disabled together.
void TfmKRITERIER::addCriterion(QGridLayout* grid, Criterion criterion, const QString& label,
                                QList<QWidget*> controls, const QString& note)
{
    // An empty grid already reports one row, so the first criterion lands in row 1, the next in
    // row 2, and row 0 stays empty.
    const int row = grid->rowCount();
    auto* caption = new QLabel(label);
    // controls must hold at least one widget, as first() is used without a check.
    caption->setBuddy(controls.first());
    grid->addWidget(caption, row, 0);
    grid->addWidget(controls.first(), row, 1);
    QList<QWidget*> widgets{caption};
    widgets += controls;
    // Exactly two controls make a range, and then a note would be ignored. With one control, the
    // note takes columns 2 and 3, where the dash and second control would be.
    if (controls.size() == 2) {
        QLabel* between = dash();
        grid->addWidget(between, row, 2);
        grid->addWidget(controls.last(), row, 3);
        widgets.append(between);
    } else if (!note.isEmpty()) {
        auto* remark = new QLabel(note);
        grid->addWidget(remark, row, 2, 1, 2);
        widgets.append(remark);
    }
    // The map owns nothing; it lets disableCriteriaNotOffered switch a whole line. Add each
    // criterion once: a second insert would replace the list and leave the first line's widgets
    // out of the switching.
    m_criterionWidgets.insert(criterion, widgets);
}

QWidget* TfmKRITERIER::createOutputChoice()
{
    rgUDSKRIVNING = new QGroupBox(QStringLiteral("Udskrivning"));
    rgUDSKRIVNING->setObjectName(QStringLiteral("rgUDSKRIVNING"));
    rgUDSKRIVNINGItems = new QButtonGroup(this);
    rgUDSKRIVNINGItems->setObjectName(QStringLiteral("rgUDSKRIVNINGItems"));
    auto* items = new QHBoxLayout(rgUDSKRIVNING);
    const QStringList texts{QStringLiteral("&Vis på skærm"), QStringLiteral("&Til printer"),
                            QStringLiteral("&Lav tekstfil")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QRadioButton(texts[i]);
        // The position in texts becomes the button's id, 0 to 2, which outputChoice returns and
        // the print command casts to PrintJob::Output. Reordering the texts therefore changes what
        // each choice prints to.
        rgUDSKRIVNINGItems->addButton(item, i);
        items->addWidget(item);
    }
    // With one button checked from the start in an exclusive group, checkedId() does not give -1.
    rgUDSKRIVNINGItems->button(0)->setChecked(true);

    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    auto* progressPage = new QWidget;
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addStretch();
    progressLayout->addWidget(ProgressBar1);
    progressLayout->addStretch();

    // The bar takes the radio group's place while a collection runs.
    m_outputStack = new QStackedWidget;
    // The order matters: setBusy and showProgress select these pages by index, 0 for the choice
    // and 1 for the bar.
    m_outputStack->addWidget(rgUDSKRIVNING);
    m_outputStack->addWidget(progressPage);
    return m_outputStack;
}

QWidget* TfmKRITERIER::createButtons()
{
    const auto button = [this](const char* name, QStyle::StandardPixmap icon, const QString& text,
                               void (TfmKRITERIER::*click)()) {
        auto* pushButton = new QPushButton(style()->standardIcon(icon), text);
        pushButton->setObjectName(QString::fromLatin1(name));
        // Enter prints, whichever button was clicked last (a clicked button would otherwise
        // take Enter over and "&Nulstil" would erase the criteria typed after it).
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, click);
        return pushButton;
    };
    BitBtnUDSKRIV = button("BitBtnUDSKRIV", QStyle::SP_DialogOkButton, QStringLiteral("&Udskriv"),
                           &TfmKRITERIER::BitBtnUDSKRIVClick);
    BitBtnUDSKRIV->setDefault(true);
    BitBtnANNULLER = button("BitBtnANNULLER", QStyle::SP_DialogCancelButton,
                            QStringLiteral("&Annuller"), &TfmKRITERIER::BitBtnANNULLERClick);
    BitBtnNULSTIL = button("BitBtnNULSTIL", QStyle::SP_DialogResetButton,
                           QStringLiteral("&Nulstil"), &TfmKRITERIER::BitBtnNULSTILClick);
    BitBtnNULSTIL->setToolTip(QStringLiteral("Nulstiller de angivne kriterier"));
    BitBtnUdskrivKriterier =
        button("BitBtnUdskrivKriterier", QStyle::SP_FileDialogDetailedView,
               QStringLiteral("&Kriterier"), &TfmKRITERIER::BitBtnUdskrivKriterierClick);
    BitBtnUdskrivKriterier->setToolTip(QStringLiteral("Udskriver de angivne kriterier"));

    auto* buttons = new QWidget;
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(BitBtnUDSKRIV, 0, 0);
    grid->addWidget(BitBtnANNULLER, 0, 1);
    grid->addWidget(BitBtnNULSTIL, 1, 0);
    grid->addWidget(BitBtnUdskrivKriterier, 1, 1);
    return buttons;
}

// The start-up work waits for the show because the report key is set between construction and this
// moment.
void TfmKRITERIER::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_firstShow.run([this] { FormShow(); });
}

void TfmKRITERIER::FormShow()
{
    TdmMandrol* module = dmMandrol();
    if (!criteria()->isOpen())
        criteria()->open();
    // These datasets belong to the data module and may still be open from earlier use; closed
    // here, their rows must be read again before they can serve.
    for (Dataset* workTable :
         {module->taUDSK_APLAN, module->taUDSK_TLFLISTE, module->taUDSK_VABENLISTE,
          module->taUDSK_UDDOVERSIGT, module->taUDSK_VABENOPBKONTROL, module->taUDSK_UDRUSTNING})
        workTable->close();
    for (Dataset* codes : {taPOSTNR, taVABEN, taGRAD, taFUNKKODE, taMARKKODE})
        codes->open();
    new FreshLists(*this, {taPOSTNR, taVABEN, taGRAD, taFUNKKODE, taMARKKODE});
    // The result is kept while the rest of the window is set up. Without a row, the reject at the
    // end is queued so that it runs from the event loop, after this show event has been handled.
    const bool hasRow = ensureCriteriaRow();
    // After the row is there: the controls follow their row when it is read.
    disableCriteriaNotOffered();
    StatusBar1->showState();
    // Without the row nothing could be printed or saved: the window does not stay half open.
    if (!hasRow)
        QMetaObject::invokeMethod(this, &TfmKRITERIER::reject, Qt::QueuedConnection);
}

// A row being edited is accepted at once and not refreshed, so changes left pending by the close
// box are still there at the next opening.
bool TfmKRITERIER::ensureCriteriaRow()
{
    Dataset* row = criteria();
    if (!row->isEmpty() || row->isEditing())
        return true;
    try {
        // Another workstation may have made the row since the program started.
        row->refresh();
        // Tested again after the refresh, so the insert runs only when the row is still missing in
        // the database.
        if (row->isEmpty()) {
            // The insert is given the attachment, not the dataset's transaction, and the dataset
            // learns of the new row only through the refresh that follows.
            FirstUseRow::create(row->transaction().attachment(),
                                QStringLiteral("INSERT INTO KRITERIER (KRITERIERID) VALUES (1)"),
                                {});
            row->refresh();
        }
    } catch (const fb::DbError& error) {
        // The error ends here as a message and a false result, which FormShow answers by closing
        // the window.
        DbErrorText::show(error);
        return false;
    }
    return !row->isEmpty();
}

// With a key that finds no report, every criterion line and the print button are disabled, while
// the reset, criteria print and cancel buttons stay usable.
void TfmKRITERIER::disableCriteriaNotOffered()
{
    const ReportDefinition* report = ReportDefinition::find(m_reportKey);
    for (auto it = m_criterionWidgets.cbegin(); it != m_criterionWidgets.cend(); ++it) {
        const bool offered = report && report->offers(it.key());
        for (QWidget* widget : it.value())
            widget->setEnabled(offered);
    }
    BitBtnUDSKRIV->setEnabled(report != nullptr);
}

int TfmKRITERIER::outputChoice() const
{
    return rgUDSKRIVNINGItems->checkedId();
}

void TfmKRITERIER::showProgress(int done, int total)
{
    // Selected on every call, so the bar first appears when the first progress arrives and not as
    // soon as the print starts.
    m_outputStack->setCurrentIndex(1);
    // A total of 0 gives the range 0 to 1.
    ProgressBar1->setRange(0, std::max(total, 1)); // 0 to 0 would show a busy bar
    ProgressBar1->setValue(done);
    // The collection runs on the window's own thread, so this is what gets the bar painted. It
    // also delivers clicks, keys and close requests in the middle of a print, which is why the
    // handlers test m_printing.
    QCoreApplication::processEvents();
}

// Every true needs a matching false, or reject and closeEvent keep refusing to close the window.
// Turning it off enables BitBtnUDSKRIV without asking for the report, which holds because a print
// starts only when one was found.
void TfmKRITERIER::setBusy(bool busy)
{
    m_printing = busy;
    PageControl1->setEnabled(!busy);
    for (QPushButton* button :
         {BitBtnUDSKRIV, BitBtnANNULLER, BitBtnNULSTIL, BitBtnUdskrivKriterier})
        button->setEnabled(!busy);
    showWaitCursor(busy);
    if (!busy)
        m_outputStack->setCurrentIndex(0);
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. In a print, the
// output step restores the cursor and setBusy(false) asks again; the comparison with m_waitCursor
// makes that second request do nothing instead of removing someone else's cursor.
void TfmKRITERIER::showWaitCursor(bool wait)
{
    if (wait == m_waitCursor)
        return;
    m_waitCursor = wait;
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfmKRITERIER::BitBtnUDSKRIVClick()
{
    const ReportDefinition* report = ReportDefinition::find(m_reportKey);
    // Events run while the rows are collected, so a second press must not start again.
    if (!report || m_printing)
        return;
    // A refused criterion stops the print: the window stays for the correction.
    if (!TypedEntry::takeAll(*this))
        return;
    // Comes after all the early returns, so none of them leaves the window busy.
    setBusy(true);
    // Draws the disabled state at once, since control does not return to the event loop before the
    // command has run.
    repaint();
    try {
        // The output step has its own windows: the normal cursor, and the bar gone.
        const auto output = [this](const PrintJob& job) {
            showWaitCursor(false);
            m_outputStack->setCurrentIndex(0);
            m_output(job);
        };
        // The command is local and both callbacks refer to this window, which must therefore stay
        // alive until run returns.
        PrintCommand command(
            dmMandrol()->IBTransaction1(), *criteria(),
            [this](int done, int total) { showProgress(done, total); }, output);
        // The output choice is read at this point, while its radio buttons may already be hidden
        // behind the bar; the checked id does not depend on visibility.
        command.run(*report, static_cast<PrintJob::Output>(outputChoice()), this);
    } catch (const fb::DbError& error) {
        // Ends the busy state before the message, so the message appears with the normal cursor.
        // The window then closes with the same result as after a finished print.
        setBusy(false);
        DbErrorText::show(error);
        QDialog::accept();
        return;
    }
    setBusy(false);
    QDialog::accept();
}

// Goes through the override below, so pending changes are cancelled just as with Escape.
void TfmKRITERIER::BitBtnANNULLERClick()
{
    reject();
}

void TfmKRITERIER::reject()
{
    if (m_printing)
        return;
    // Cancel and Escape drop an unposted edit. When the close box led here, m_closingByBox is set
    // and the edit is left as it is.
    if (!m_closingByBox && criteria()->isEditing())
        criteria()->cancel();
    QDialog::reject();
}

void TfmKRITERIER::closeEvent(QCloseEvent* event)
{
    if (m_printing) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls the virtual reject() for a visible dialog, so the flag must be set
    // around that call. It is cleared afterwards so that a later Escape on the same object
    // discards changes again.
    m_closingByBox = true;
    QDialog::closeEvent(event);
    m_closingByBox = false;
}

// Posts at once, so a later "&Annuller" finds no pending edit and cannot bring the old criteria
// back.
void TfmKRITERIER::BitBtnNULSTILClick()
{
    Dataset* row = criteria();
    GuardedCommand::run([row] {
        if (!row->isEditing())
            row->edit();
        // The loop does not ask which criteria the current report offers, so values used by other
        // reports are cleared as well.
        for (const QString& column : CriteriaValues::columns())
            row->setValue(column, QVariant());
        row->post();
    });
}

void TfmKRITERIER::BitBtnUdskrivKriterierClick()
{
    if (!WindowPrint::print(*this))
        MessageService::error(windowTitle(),
                              QStringLiteral("Printeren kunne ikke bruges. Kontroller "
                                             "Filer - Printeropsætning."));
    // Closes whether or not the printing worked. done() bypasses the reject() override, so a
    // pending edit is neither cancelled nor posted here.
    done(QDialog::Rejected);
}

} // namespace mandrol
