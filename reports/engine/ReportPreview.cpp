/*
 * Shows a laid-out report in a dialog, one page at a time, and sends the same pages to a printer
 * or a PDF file. Paging and zooming change m_page or m_zoom; refresh() then derives the rest from
 * these two: the label, which buttons are enabled, and a newly rendered image of the page.
 * dotsPerMm() turns the zoom into a scale and renderPage() paints with it. Printing and saving use
 * the whole report and ignore page and zoom.
 */
#include "reports/engine/ReportPreview.h"

#include "reports/engine/OverrideCursor.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportDevices.h"
#include "reports/engine/ReportError.h"
#include "ui/ExportProgress.h"
#include "ui/FocusReturn.h"
#include "ui/MessageService.h"
#include "ui/PrinterSettings.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace mandrol
{

namespace
{

// A function-local static, so the chooser is ready at its first use; while it is empty,
// saveAsPdf() opens the real file dialog.
ReportPreview::SaveFileChooser& saveFileChooser()
{
    static ReportPreview::SaveFileChooser chooser;
    return chooser;
}

struct ZoomChoice {
    const char* text;
    int zoom;
};

// The constructor selects index 1, which must stay the page width because m_zoom starts at -1.
const ZoomChoice kZooms[] = {{"Hel side", 0}, {"Sidebredde", -1}, {"50 %", 50},  {"75 %", 75},
                             {"100 %", 100},  {"150 %", 150},     {"200 %", 200}};

} // namespace

ReportPreview::ReportPreview(LaidOutReport report, const QString& title, QWidget* parent)
    : QDialog(parent), m_report(std::move(report)), m_title(title)
{
    setWindowTitle(QStringLiteral("Vis udskrift - ") + title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    auto* tools = new QHBoxLayout;
    tools->addWidget(button(QStringLiteral("&Udskriv..."),
                            QStringLiteral("Udskriv rapporten på printeren"),
                            &ReportPreview::printReport));
    tools->addWidget(button(QStringLiteral("&Gem som PDF..."),
                            QStringLiteral("Gem rapporten som en PDF-fil"),
                            &ReportPreview::saveAsPdf));
    tools->addSpacing(16);
    m_first = button(QStringLiteral("|<"), QStringLiteral("Første side (Ctrl+Home)"),
                     &ReportPreview::firstPage);
    m_previous = button(QStringLiteral("<"), QStringLiteral("Forrige side (Page Up)"),
                        &ReportPreview::previousPage);
    m_pageLabel = new QLabel(this);
    m_next = button(QStringLiteral(">"), QStringLiteral("Næste side (Page Down)"),
                    &ReportPreview::nextPage);
    m_last = button(QStringLiteral(">|"), QStringLiteral("Sidste side (Ctrl+End)"),
                    &ReportPreview::lastPage);
    pageKey(QKeySequence::MoveToNextPage, &ReportPreview::nextPage);
    pageKey(QKeySequence::MoveToPreviousPage, &ReportPreview::previousPage);
    pageKey(QKeySequence::MoveToStartOfDocument, &ReportPreview::firstPage);
    pageKey(QKeySequence::MoveToEndOfDocument, &ReportPreview::lastPage);
    for (QWidget* w : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous),
                       static_cast<QWidget*>(m_pageLabel), static_cast<QWidget*>(m_next),
                       static_cast<QWidget*>(m_last)})
        tools->addWidget(w);
    tools->addSpacing(16);
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"), this);
    m_zoomBox = new QComboBox(this);
    for (const ZoomChoice& choice : kZooms)
        m_zoomBox->addItem(QString::fromUtf8(choice.text), choice.zoom);
    m_zoomBox->setCurrentIndex(1);
    zoomLabel->setBuddy(m_zoomBox);
    // Qt emits activated only for a choice by the user, so setCurrentIndex() in setZoom() does not
    // lead back into zoomChosen().
    connect(m_zoomBox, &QComboBox::activated, this, &ReportPreview::zoomChosen);
    tools->addWidget(zoomLabel);
    tools->addWidget(m_zoomBox);
    tools->addStretch();
    tools->addWidget(
        button(QStringLiteral("&Luk"), QStringLiteral("Luk vinduet"), &ReportPreview::reject));

    m_canvas = new QLabel;
    m_canvas->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    // The scroll area takes ownership of the label, so it needs no parent of its own. As a
    // resizable widget it fills the view, and a page smaller than the view is centred.
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_scroll, 1);
    resize(900, 700);
    // This comes last, because refresh() writes to the label, the buttons and the canvas created
    // above.
    showPage(0);
}

QToolButton* ReportPreview::button(const QString& text, const QString& tip,
                                   void (ReportPreview::*slot)())
{
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(b, &QToolButton::clicked, this, slot);
    return b;
}

void ReportPreview::pageKey(QKeySequence::StandardKey key, void (ReportPreview::*turn)())
{
    // The keys turn pages wherever the focus stands, also in the page view that would scroll.
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, turn);
}

// The page is clamped, so the paging keys need no check of their own: previousPage() on page 0
// asks for -1 and stays at 0. A report without pages also gives 0.
void ReportPreview::showPage(int page)
{
    m_page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    refresh();
    m_scroll->verticalScrollBar()->setValue(0); // a new page is read from its top
}

void ReportPreview::setZoom(int zoom)
{
    m_zoom = zoom;
    for (int i = 0; i < m_zoomBox->count(); ++i)
        if (m_zoomBox->itemData(i).toInt() == zoom)
            m_zoomBox->setCurrentIndex(i);
    refresh();
}

void ReportPreview::zoomChosen(int index)
{
    setZoom(m_zoomBox->itemData(index).toInt());
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only whole page (0) and page width (-1) depend on the window size; a percentage needs no new
    // image.
    if (m_zoom <= 0)
        refresh();
}

double ReportPreview::dotsPerMm() const
{
    const double screen = logicalDpiX() / 25.4;
    const QSize room = m_scroll->viewport()->size() - QSize(24, 24);
    if (m_zoom == -1)
        return std::max(1.0, room.width() / m_report.pageWidth);
    if (m_zoom == 0)
        return std::max(
            1.0, std::min(room.width() / m_report.pageWidth, room.height() / m_report.pageHeight));
    return screen * m_zoom / 100.0;
}

void ReportPreview::refresh()
{
    m_pageLabel->setText(QStringLiteral("Side %1 af %2").arg(m_page + 1).arg(pageCount()));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < pageCount() - 1);
    m_last->setEnabled(m_page < pageCount() - 1);
    // The page is rendered in physical pixels and then marked with the ratio, which keeps it sharp
    // at the same size on screen: 4 dots per mm at a ratio of 1.5 makes 210 mm 1260 pixels wide,
    // shown as 840.
    const double dpr = devicePixelRatioF();
    QImage image = renderPage(m_page, dotsPerMm() * dpr);
    image.setDevicePixelRatio(dpr);
    m_canvas->setPixmap(QPixmap::fromImage(image));
}

QImage ReportPreview::renderPage(int page, double dotsPerMm) const
{
    QImage image(int(m_report.pageWidth * dotsPerMm), int(m_report.pageHeight * dotsPerMm),
                 QImage::Format_RGB32);
    // Qt sizes fonts given in points by the resolution of the image, so it is set before the
    // painter starts.
    image.setDotsPerMeterX(int(dotsPerMm * 1000));
    image.setDotsPerMeterY(int(dotsPerMm * 1000));
    image.fill(Qt::white);
    // A page number outside the report gives a blank white sheet.
    if (page < 0 || page >= pageCount())
        return image;
    QPainter painter(&image);
    PagePainter(painter, pageCount(), dotsPerMm).paint(m_report.pages[page]);
    return image;
}

void ReportPreview::printReport()
{
    const FocusReturn keyboard(this);
    // The dialog works directly on the printer object that PrinterSettings hands out, so the
    // accepted choices are in it when the report is printed.
    QPrinter& printer = PrinterSettings::printer();
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Udskriv"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The error ends here as a message, since an exception must not leave a slot into Qt's event
    // loop.
    try {
        ReportDevices::print(m_report, printer, m_title);
    } catch (const ReportError& e) {
        MessageService::error(QStringLiteral("Fejl"), e.message());
    }
}

void ReportPreview::setSaveFileChooser(SaveFileChooser chooser)
{
    saveFileChooser() = std::move(chooser);
}

void ReportPreview::saveAsPdf()
{
    const FocusReturn keyboard(this);
    const QString path = saveFileChooser()
                             ? saveFileChooser()(this)
                             : QFileDialog::getSaveFileName(this, QStringLiteral("Gem som PDF"),
                                                            m_title + QStringLiteral(".pdf"),
                                                            QStringLiteral("PDF-filer (*.pdf)"));
    if (path.isEmpty())
        return;
    // Painted at once rather than when the event loop next runs, which may be after the file is
    // written.
    repaint(); // where the file dialog was
    try {
        // Both objects live inside the try block, so they are destroyed before the handler shows
        // its error message.
        const OverrideCursor busy(Qt::WaitCursor);
        ExportProgress progress(QStringLiteral("Gem som PDF"),
                                QStringLiteral("Gemmer rapporten som PDF..."), pageCount(), this);
        ReportDevices::writePdf(m_report, path, m_title,
                                [&progress](int done, int) { progress.step(done - 1); });
    } catch (const ReportError& e) {
        MessageService::error(QStringLiteral("Fejl"), e.message());
    }
}

} // namespace mandrol
