#pragma once

#include "reports/engine/LaidOutReport.h"

#include <QDialog>
#include <QKeySequence>
#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace mandrol
{

// The screen device: the pages of a report, one at a time, with page navigation, zoom,
// printing on the program's printer and saving as PDF.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(LaidOutReport report, const QString& title, QWidget* parent = nullptr);

    int pageCount() const { return int(m_report.pages.size()); }
    int currentPage() const { return m_page; } // from 0
    void showPage(int page);
    // 0 = whole page, -1 = page width, else per cent.
    void setZoom(int zoom);
    QImage renderPage(int page, double dotsPerMm) const;

    // Tests answer the file question of "Gem som PDF" (empty = cancelled).
    using SaveFileChooser = std::function<QString(QWidget*)>;
    static void setSaveFileChooser(SaveFileChooser chooser);

    void printReport();
    void saveAsPdf();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* button(const QString& text, const QString& tip, void (ReportPreview::*slot)());
    void pageKey(QKeySequence::StandardKey key, void (ReportPreview::*turn)());
    void firstPage() { showPage(0); }
    void previousPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage() { showPage(pageCount() - 1); }
    void zoomChosen(int index);
    void refresh();
    double dotsPerMm() const;

    LaidOutReport m_report;
    QString m_title;
    int m_page = 0;
    int m_zoom = -1;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_canvas = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
};

} // namespace mandrol
