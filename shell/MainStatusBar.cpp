/*
 * Builds the row of panels once and then refills their texts in place. Panels are reached by their
 * position in m_panels, so the constructor must append them in the order of the Panel enum. The
 * notice is a separate label outside that list, and its visibility is decided anew whenever its
 * text or the bar's width changes. Nothing here runs on a timer: the constructor fills the panels
 * once, and later updates come from calls to refresh().
 */
#include "shell/MainStatusBar.h"

#include "shell/KeyboardLocks.h"
#include "shell/MemoryFigures.h"
#include "ui/Formats.h"
#include "ui/StatusPanel.h"

#include <QFontMetrics>

namespace mandrol
{

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    // Like the system's status bars, the panels give way when the window is too narrow.
    auto* hint = new StatusPanel(300, Qt::AlignLeft, this, {}, StatusPanel::Squeeze::GivesWay);
    addPermanentWidget(hint);
    m_panels.append(hint);
    addPanel(45, Qt::AlignHCenter, QStringLiteral("CAPS"));
    addPanel(45, Qt::AlignHCenter, QStringLiteral("NUM"));
    addPanel(60, Qt::AlignHCenter, Formats::time(QDateTime(QDate(2000, 1, 1), QTime(20, 48, 48))));
    addPanel(100, Qt::AlignHCenter, widestDateText(fontMetrics()));
    // The last panel takes the rest of the bar.
    addPanel(50, Qt::AlignLeft, {}, 1);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lbNOTICE"));
    m_notice->setTextFormat(Qt::RichText);
    m_notice->hide();
    // The callback is looked up at the click, so a later showNotice() replaces what the link runs
    // without a new connection.
    connect(m_notice, &QLabel::linkActivated, this, [this] {
        if (m_openNotice)
            m_openNotice();
    });
    // Position 1 puts the notice between the hint and CAPS on screen. It stays out of m_panels, so
    // the enum's indexes still match.
    insertPermanentWidget(1, m_notice);
    refresh();
}

void MainStatusBar::showNotice(const QString& text, const std::function<void()>& open)
{
    m_openNotice = open;
    // The link needs some href for linkActivated to fire, but the handler ignores its value. The
    // text is escaped because the label reads rich text, where a "<" or "&" would otherwise be
    // taken as markup.
    m_notice->setText(QStringLiteral("<a href=\"frister\">%1</a>").arg(text.toHtmlEscaped()));
    m_notice->setToolTip(QStringLiteral("Klik for at se fristerne"));
    // Kept apart from the label's visibility, because a wanted notice may be hidden for lack of
    // room and must return when the bar grows.
    m_noticeWanted = !text.isEmpty();
    fitNotice();
}

void MainStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    fitNotice();
}

void MainStatusBar::fitNotice()
{
    int needed = m_notice->sizeHint().width();
    // The last panel is left out of the sum, since it stretches over whatever is left.
    for (const QLabel* panel : std::as_const(m_panels))
        if (panel != m_panels.last())
            needed += panel->sizeHint().width();
    // A fifth is added as slack: with 700 pixels needed, the notice shows from a width of 700 +
    // 140 = 840.
    m_notice->setVisible(m_noticeWanted && width() >= needed + 2 * needed / 10);
}

QLabel* MainStatusBar::addPanel(int width, Qt::Alignment alignment, const QString& widestText,
                                int stretch)
{
    auto* panel =
        new StatusPanel(width, alignment, this, widestText, StatusPanel::Squeeze::GivesWay);
    // A panel without stretch is capped at its preferred width, so spare room goes to the last
    // one.
    if (stretch == 0)
        panel->setMaximumWidth(panel->sizeHint().width());
    addPermanentWidget(panel, stretch);
    m_panels.append(panel);
    return panel;
}

QString MainStatusBar::widestDateText(const QFontMetrics& metrics)
{
    QString widest;
    // Measures every day of 2000, since the widest combination of day name, digits and month name
    // depends on the font.
    for (QDate date(2000, 1, 1); date.year() == 2000; date = date.addDays(1)) {
        const QString text = dateText(date);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

void MainStatusBar::showHint(const QString& text)
{
    panel(Hint)->setText(text);
}

void MainStatusBar::refresh()
{
    // With no value from the platform, both lock panels stay empty, just as when the keys are off.
    const std::optional<KeyboardLocks::State> locks = KeyboardLocks::read();
    panel(Caps)->setText(locks && locks->capsLock ? QStringLiteral("CAPS") : QString());
    panel(Num)->setText(locks && locks->numLock ? QStringLiteral("NUM") : QString());
    const QDateTime now = QDateTime::currentDateTime();
    panel(Time)->setText(Formats::time(now));
    panel(Date)->setText(dateText(now.date()));
    panel(Memory)->setText(MemoryFigures::current().text());
}

QString MainStatusBar::dateText(const QDate& date)
{
    return (Formats::shortDayName(date.dayOfWeek()) + QLatin1Char(' ') +
            date.toString(QStringLiteral("dd")) + QLatin1Char(' ') +
            Formats::shortMonthName(date.month()) + QLatin1Char(' ') +
            date.toString(QStringLiteral("yyyy")))
        .toUpper();
}

} // namespace mandrol
