#pragma once

#include <QDateTime>
#include <QList>
#include <QStatusBar>
#include <functional>

class QFontMetrics;
class QLabel;

namespace mandrol
{

// The main window's six status panels: hint, CAPS, NUM, time, date and memory.
class MainStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    enum Panel { Hint, Caps, Num, Time, Date, Memory };

    explicit MainStatusBar(QWidget* parent = nullptr);

    QLabel* panel(Panel which) const { return m_panels.at(which); }
    void showHint(const QString& text);
    // Keyboard state, time, date and memory (panels 1 to 5).
    void refresh();
    // A quiet line beside the hint that runs `open` when clicked (the deadlines at login).
    void showNotice(const QString& text, const std::function<void()>& open);
    QLabel* notice() const { return m_notice; }

    // "DDD dd MMM yyyy" with Danish names, in upper case.
    static QString dateText(const QDate& date);
    // Of the dates of one year, the one whose text is widest in `metrics`.
    static QString widestDateText(const QFontMetrics& metrics);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The line stands only where the other panels keep their room.
    void fitNotice();
    QLabel* addPanel(int width, Qt::Alignment alignment, const QString& widestText = {},
                     int stretch = 0);

    QList<QLabel*> m_panels;
    QLabel* m_notice;
    std::function<void()> m_openNotice;
    bool m_noticeWanted = false;
};

} // namespace mandrol
