/*
 * Shows the deadlines that match the chosen criteria and keeps the list, the counts and the
 * buttons in step. A change in the selection leads to refresh(), at once or after a short pause;
 * it reads today's date from the database, builds the criteria from the fields, runs the query and
 * hands the lines to the model. Printing and exporting use the lines the model already holds.
 * Stored settings are loaded at the first show and saved on closing, and database and report work
 * runs through guarded().
 */
#include "frister/TfmFRISTER.h"

#include "data/TdmMandrol.h"
#include "data/UserSettings.h"
#include "frister/DeadlineModel.h"
#include "frister/DeadlineQuery.h"
#include "frister/DeadlineReport.h"
#include "recordcard/TfmSTAMKORT.h"
#include "reports/engine/OverrideCursor.h"
#include "reports/engine/ReportError.h"
#include "settings/DeadlineSettings.h"
#include "shell/TfmMAINMENU.h"
#include "ui/FileDialogService.h"
#include "ui/Formats.h"
#include "ui/GuardedCommand.h"
#include "ui/MessageService.h"
#include "ui/SizeRule.h"
#include "ui/StatusPanel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace mandrol
{

namespace
{

const QString Title = DeadlineReport::caption();
// The unit pattern is applied once the user pauses typing.
constexpr int UnitPauseMs = 400;

QLabel* labelFor(const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

// One takes the singular, other counts the plural, zero included: 1 gives "1 frist", 0 gives "0
// frister".
QString countText(qsizetype count, const QString& one, const QString& more)
{
    return QStringLiteral("%1 %2").arg(Formats::number(double(count)), count == 1 ? one : more);
}

} // namespace

// The timer exists before createSelection() connects the fields to it. The widgets are only built
// here; settings and lines wait for the first show.
TfmFRISTER::TfmFRISTER(QWidget* parent)
    : QWidget(parent), m_model(new DeadlineModel(this)), m_unitPause(new QTimer(this))
{
    setObjectName(QStringLiteral("fmFRISTER"));
    setWindowTitle(Title);
    resize(SizeRule::scaled(DesignSize));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createSelection());
    createList();
    // The list alone has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(grdFRISTER, 1);
    layout->addWidget(createButtons());
    createStatusBar();
    layout->addWidget(StatusBar1);
    m_unitPause->setSingleShot(true);
    m_unitPause->setInterval(UnitPauseMs);
    connect(m_unitPause, &QTimer::timeout, this, &TfmFRISTER::refresh);
}

QWidget* TfmFRISTER::createSelection()
{
    auto* group = new QGroupBox(QStringLiteral("Udvalg"), this);
    cboxFRIST = new QComboBox(group);
    cboxFRIST->setObjectName(QStringLiteral("cboxFRIST"));
    // The -1 stands for no choice of kind. criteria() treats zero and above as a kind, so the
    // numeric values of DeadlineKind must not be negative.
    cboxFRIST->addItem(QStringLiteral("(Alle)"), -1);
    for (const DeadlineKind kind : Deadline::allKinds())
        cboxFRIST->addItem(Deadline::kindText(kind), int(kind));
    edENHED = new QLineEdit(group);
    edENHED->setObjectName(QStringLiteral("edENHED"));
    edENHED->setMaxLength(10);
    edENHED->setToolTip(QStringLiteral("Angiv fx \" 1% \" for at få alle i 1 DEL"));
    edENHED->setMinimumWidth(SizeRule::lineEditWidth(*edENHED, 10));
    cbOVERSKREDNE = new QCheckBox(QStringLiteral("Kun &overskredne"), group);
    cbOVERSKREDNE->setObjectName(QStringLiteral("cbOVERSKREDNE"));
    sePERIODE = new QSpinBox(group);
    sePERIODE->setObjectName(QStringLiteral("sePERIODE"));
    sePERIODE->setRange(0, DeadlineSettings::LongestPeriodDays);
    seINTERVAL = new QSpinBox(group);
    seINTERVAL->setObjectName(QStringLiteral("seINTERVAL"));
    // The lower limit of 1 moves the spin box from its initial 0 to 1.
    seINTERVAL->setRange(1, DeadlineSettings::LongestIntervalMonths);

    auto* grid = new QGridLayout(group);
    grid->addWidget(labelFor(QStringLiteral("&Frist"), cboxFRIST), 0, 0);
    grid->addWidget(cboxFRIST, 0, 1);
    grid->addWidget(labelFor(QStringLiteral("&Enhed"), edENHED), 0, 3);
    grid->addWidget(edENHED, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("(Brug % til deltekst-søgning)")), 0, 5);
    grid->addWidget(cbOVERSKREDNE, 0, 6);
    grid->addWidget(labelFor(QStringLiteral("&Periode"), sePERIODE), 1, 0);
    auto* period = new QHBoxLayout;
    period->addWidget(sePERIODE);
    period->addWidget(new QLabel(QStringLiteral("dage frem")));
    period->addStretch();
    grid->addLayout(period, 1, 1);
    grid->addWidget(labelFor(QStringLiteral("Våbenkontrol &hver"), seINTERVAL), 1, 3);
    auto* interval = new QHBoxLayout;
    interval->addWidget(seINTERVAL);
    interval->addWidget(new QLabel(QStringLiteral("måneder")));
    interval->addStretch();
    grid->addLayout(interval, 1, 4, 1, 2);
    // Column 2 is an empty gap between the two halves, and column 7 takes up the spare width so
    // that the fields stay together on the left.
    grid->setColumnMinimumWidth(2, SizeRule::scaled(12));
    grid->setColumnStretch(7, 1);

    // Connected only after the fields are filled: adding the first item and setting the ranges
    // change values, and a refresh at that point would use a list, buttons and panels not yet
    // created.
    connect(cboxFRIST, &QComboBox::currentIndexChanged, this, &TfmFRISTER::refresh);
    connect(cbOVERSKREDNE, &QCheckBox::toggled, this, &TfmFRISTER::refresh);
    // A spin box reports each value passed on the way, so typing 12 can give 1 and then 12. Every
    // change restarts the timer, and the list is read once, after the last one.
    connect(sePERIODE, &QSpinBox::valueChanged, this, [this] { m_unitPause->start(); });
    connect(seINTERVAL, &QSpinBox::valueChanged, this, [this] { m_unitPause->start(); });
    // textEdited comes from the user's typing, not from text set by the program.
    connect(edENHED, &QLineEdit::textEdited, this, [this] { m_unitPause->start(); });
    return group;
}

void TfmFRISTER::createList()
{
    grdFRISTER = new QTableView(this);
    grdFRISTER->setObjectName(QStringLiteral("grdFRISTER"));
    grdFRISTER->setModel(m_model);
    grdFRISTER->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFRISTER->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFRISTER->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFRISTER->verticalHeader()->hide();
    grdFRISTER->verticalHeader()->setDefaultSectionSize(grdFRISTER->fontMetrics().height() + 4);
    grdFRISTER->setToolTip(QStringLiteral("Dobbeltklik eller tryk Enter for at åbne stamkortet"));
    // Enter and a double click both activate a line.
    connect(grdFRISTER, &QTableView::activated, this,
            [this](const QModelIndex& index) { grdFRISTERActivated(index.row()); });
}

QWidget* TfmFRISTER::createButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    // Creates a button, connects it and adds it to the row; the order of the calls is therefore
    // the order on screen.
    const auto button = [&](const char* name, const QString& caption, void (TfmFRISTER::*click)()) {
        auto* pushButton = new QPushButton(caption, buttons);
        pushButton->setObjectName(QLatin1String(name));
        connect(pushButton, &QPushButton::clicked, this, click);
        layout->addWidget(pushButton);
        return pushButton;
    };
    BitBtnVIS = button("BitBtnVIS", QStringLiteral("&Vis udskrift"), &TfmFRISTER::BitBtnVISClick);
    BitBtnUDSKRIV =
        button("BitBtnUDSKRIV", QStringLiteral("&Udskriv"), &TfmFRISTER::BitBtnUDSKRIVClick);
    BitBtnPDF = button("BitBtnPDF", QStringLiteral("Gem som P&DF..."), &TfmFRISTER::BitBtnPDFClick);
    BitBtnEKSPORT =
        button("BitBtnEKSPORT", QStringLiteral("E&ksporter"), &TfmFRISTER::BitBtnEKSPORTClick);
    layout->addStretch();
    BitBtnLUK = new QPushButton(QStringLiteral("&Luk"), buttons);
    BitBtnLUK->setObjectName(QStringLiteral("BitBtnLUK"));
    // The parent is looked up at the click, since the window may be placed in an MDI frame after
    // it was built. Closing the frame also closes the widget inside it, so closeEvent() runs
    // either way.
    connect(BitBtnLUK, &QPushButton::clicked, this, [this] {
        if (QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            close();
    });
    layout->addWidget(BitBtnLUK);
    return buttons;
}

void TfmFRISTER::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const QString widestDate = Formats::date(QDateTime(QDate(2000, 12, 28), QTime()));
    // Each panel gets a width and a sample of its widest text. The order matters: showCounts()
    // addresses the panels by index, first the number of lines, then the overdue ones, then
    // today's date.
    for (const auto& [width, widest] : {std::pair{90, QStringLiteral("88.888 frister")},
                                        std::pair{110, QStringLiteral("88.888 overskredet")},
                                        std::pair{120, QStringLiteral("I dag ") + widestDate}}) {
        auto* panel = new StatusPanel(width, Qt::AlignLeft, StatusBar1, widest);
        StatusBar1->addPermanentWidget(panel);
        m_panels.append(panel);
    }
    // An empty widget with stretch fills the rest of the bar and holds the panels at the left.
    StatusBar1->addPermanentWidget(new QWidget(StatusBar1), 1);
}

// A window can be shown many times. FormShow() goes through m_firstShow because a second run would
// overwrite the user's period and interval with the stored ones and connect followActivation()
// again.
void TfmFRISTER::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_firstShow.run([this] { FormShow(); });
}

void TfmFRISTER::FormShow()
{
    const UserSettings config;
    const DeadlineSettings settings = DeadlineSettings::read(config.ini());
    {
        // Signals are held back while the stored values go in, so that loading them does not count
        // as a change by the user. The values must be in place before refresh() below, which
        // builds its criteria from them.
        const QSignalBlocker period(sePERIODE);
        const QSignalBlocker interval(seINTERVAL);
        sePERIODE->setValue(settings.periodDays);
        seINTERVAL->setValue(settings.intervalMonths);
    }
    // Measured in the font the list shows, known once it is shown.
    SizeRule::fitColumns(*grdFRISTER, DeadlineModel::columnContents());
    followActivation();
    refresh();
}

// Back from a record card, the list shows what was saved there.
void TfmFRISTER::followActivation()
{
    // Outside an MDI area there is no activation to follow, and the list is then read again only
    // when the selection changes or refresh() is called.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !frame->mdiArea())
        return;
    connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this,
            [this, frame](QMdiSubWindow* active) {
                // Leaving the window clears the flag, and coming back reads the list once. The
                // read in FormShow() has already set it, so the activation that follows the
                // opening does not read again.
                if (active != frame)
                    m_readSinceActivation = false;
                else if (!m_readSinceActivation)
                    refresh();
            });
}

DeadlineCriteria TfmFRISTER::criteria() const
{
    DeadlineCriteria criteria;
    criteria.today = m_today;
    criteria.periodDays = sePERIODE->value();
    criteria.intervalMonths = seINTERVAL->value();
    criteria.unitPattern = edENHED->text().trimmed();
    // The kind stays unset for "(Alle)", which is how an unrestricted choice is told from a real
    // kind.
    const int kind = cboxFRIST->currentData().toInt();
    if (kind >= 0)
        criteria.kind = DeadlineKind(kind);
    criteria.overdueOnly = cbOVERSKREDNE->isChecked();
    return criteria;
}

void TfmFRISTER::refresh()
{
    // A pending pause is dropped because this read already covers the change that started it. The
    // flag is set before the read, so a read that fails is not repeated until the window has been
    // left and entered again.
    m_unitPause->stop();
    m_readSinceActivation = true;
    guarded([this] {
        const OverrideCursor busy(Qt::WaitCursor);
        fb::Transaction& transaction = dmMandrol()->IBTransaction1();
        // Must come before criteria(), which copies m_today. Taking the date from the database
        // makes the deadlines independent of the workstation's clock.
        m_today = DeadlineQuery::databaseToday(transaction);
        // The current line is remembered by person and text, not by row number, because the new
        // lines may be fewer or in another order. It has to be noted before setLines() replaces
        // them; without a current line the row is -1.
        const int row = grdFRISTER->currentIndex().row();
        const int personId = row >= 0 ? m_model->line(row).personId : 0;
        const QString what = row >= 0 ? m_model->line(row).what : QString();
        m_model->setLines(DeadlineQuery(transaction, criteria()).read());
        for (int line = 0; line < m_model->rowCount(); ++line)
            if (m_model->line(line).personId == personId && m_model->line(line).what == what)
                grdFRISTER->selectRow(line);
    });
    // Runs after a failed read too; if the query fails, the model has kept its earlier lines and
    // the counts describe those.
    showCounts();
}

void TfmFRISTER::showCounts()
{
    const QList<Deadline>& lines = m_model->lines();
    // Counted from the lines in the model, so the panels agree with the list: 12 lines with 3
    // overdue give "12 frister" and "3 overskredet".
    const auto overdue = std::count_if(lines.cbegin(), lines.cend(),
                                       [](const Deadline& line) { return line.overdue; });
    m_panels[0]->setText(
        countText(lines.size(), QStringLiteral("frist"), QStringLiteral("frister")));
    m_panels[1]->setText(
        countText(overdue, QStringLiteral("overskredet"), QStringLiteral("overskredet")));
    m_panels[2]->setText(QStringLiteral("I dag ") + Formats::date(m_today.startOfDay()));
    const bool any = !lines.isEmpty();
    // An empty list leaves nothing to print or export, so these four buttons are disabled; the
    // close button is not touched.
    for (QPushButton* button : {BitBtnVIS, BitBtnUDSKRIV, BitBtnPDF, BitBtnEKSPORT})
        button->setEnabled(any);
}

void TfmFRISTER::grdFRISTERActivated(int row)
{
    // A copy, since opening the card moves the activation and a later refresh replaces the model's
    // lines. The function below refers to this local copy, so it has to be called before
    // openWindow() returns.
    const Deadline line = m_model->line(row);
    TfmMAINMENU* main = fmMAINMENU();
    if (!main)
        return;
    main->openWindow(QStringLiteral("TfmSTAMKORT"), [&line](QWidget* window) {
        // The window is asked for by name, so its type is checked before the member is shown on
        // the tab for this kind of date.
        if (auto* card = qobject_cast<TfmSTAMKORT*>(window))
            card->showMember(line.personId, Deadline::cardTab(line.kind));
    });
}

void TfmFRISTER::BitBtnVISClick()
{
    printTo(ReportEngine::Device::Screen);
}

void TfmFRISTER::BitBtnUDSKRIVClick()
{
    printTo(ReportEngine::Device::Printer);
}

void TfmFRISTER::BitBtnPDFClick()
{
    const QString file =
        FileDialogService::saveFileName(this, {QStringLiteral("Gem som PDF"),
                                               QStringLiteral("FRISTER.pdf"),
                                               {QStringLiteral("PDF-filer (*.pdf)")},
                                               QStringLiteral("pdf"),
                                               true});
    // Without a file name the command ends here, before any report is built.
    if (file.isEmpty())
        return;
    printTo(ReportEngine::Device::Pdf, file);
}

void TfmFRISTER::printTo(ReportEngine::Device device, const QString& file)
{
    guarded([&] {
        // The report refers to the model's own list and lives only for this statement, so the
        // lines need not be copied.
        DeadlineReport(dmMandrol()->IBTransaction1(), m_model->lines(), criteria())
            .print(device, file, this);
    });
}

void TfmFRISTER::BitBtnEKSPORTClick()
{
    guarded([this] {
        DeadlineReport(dmMandrol()->IBTransaction1(), m_model->lines(), criteria())
            .exportTable(this);
    });
}

// GuardedCommand::run() gets the work first; a ReportError that comes out of it is shown here and
// goes no further. Callers therefore carry on after a failed report, and anything they do after
// guarded() must not assume success.
void TfmFRISTER::guarded(const std::function<void()>& work)
{
    try {
        GuardedCommand::run(work, Title);
    } catch (const ReportError& error) {
        MessageService::error(Title, error.message());
    }
}

void TfmFRISTER::closeEvent(QCloseEvent* event)
{
    // Before the first show the spin boxes hold their starting values, 0 and 1. Saving those would
    // overwrite the user's stored period and interval.
    if (m_firstShow.done())
        saveSettings();
    QWidget::closeEvent(event);
}

void TfmFRISTER::saveSettings()
{
    UserSettings config;
    // Only the period and the interval are remembered; kind, unit and the overdue choice start
    // afresh in a new window. A failed save gives a warning and does not stop the window from
    // closing.
    DeadlineSettings{sePERIODE->value(), seINTERVAL->value()}.write(config.ini());
    QString problem;
    if (!config.save(&problem))
        MessageService::warning(Title, QStringLiteral("Periode og interval kunne ikke gemmes.\n") +
                                           problem);
}

} // namespace mandrol
