#include "shell/MainStatusBar.h"

#include "shell/KeyboardLocks.h"
#include "shell/MemoryFigures.h"
#include "shell/StatusPanel.h"
#include "ui/Formats.h"

namespace mandrol
{

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    addPanel(300, Qt::AlignLeft);
    addPanel(45, Qt::AlignHCenter);
    addPanel(45, Qt::AlignHCenter);
    addPanel(60, Qt::AlignHCenter);
    addPanel(100, Qt::AlignHCenter);
    // The last panel takes the rest of the bar.
    addPanel(50, Qt::AlignLeft, 1);
    refresh();
}

QLabel* MainStatusBar::addPanel(int width, Qt::Alignment alignment, int stretch)
{
    auto* panel = new StatusPanel(width, alignment, this);
    if (stretch == 0)
        panel->setMaximumWidth(width);
    addPermanentWidget(panel, stretch);
    m_panels.append(panel);
    return panel;
}

void MainStatusBar::showHint(const QString& text)
{
    panel(Hint)->setText(text);
}

void MainStatusBar::refresh()
{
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
