/*
 * Counts the deadlines into one short status line and puts it up at login. showAtLogin() leaves
 * early for higher user levels and without a database module, reads the list for every unit and
 * kind with the saved period and interval, and hands it to text(). An empty text means no notice
 * at all.
 */
#include "frister/DeadlineNotice.h"

#include "data/TdmMandrol.h"
#include "data/UserSettings.h"
#include "data/fb/DbError.h"
#include "frister/DeadlineQuery.h"
#include "settings/DeadlineSettings.h"
#include "shell/MainStatusBar.h"
#include "shell/Session.h"
#include "shell/TfmMAINMENU.h"

namespace mandrol
{

namespace
{

constexpr int LowestLevelNoticed = 1;

} // namespace

QString DeadlineNotice::text(const QList<Deadline>& lines, int periodDays)
{
    qsizetype overdue = 0;
    qsizetype soon = 0;
    for (const Deadline& line : lines) {
        // A weapon never checked has no date but is overdue, so it counts here. An unreadable
        // expiry is neither overdue nor dated and is left out of both counts.
        if (line.overdue)
            ++overdue;
        else if (line.date.isValid())
            ++soon;
    }
    const auto deadlines = [](qsizetype count) {
        return count == 1 ? QStringLiteral("frist") : QStringLiteral("frister");
    };
    QStringList parts;
    if (overdue > 0)
        parts.append(QStringLiteral("%1 %2 overskredet").arg(overdue).arg(deadlines(overdue)));
    // Standing alone, this part needs the noun: 1 and 60 give "1 frist inden for 60 dage". After
    // an overdue part the noun is dropped.
    if (soon > 0)
        parts.append(parts.isEmpty()
                         ? QStringLiteral("%1 %2 inden for %3 dage")
                               .arg(soon)
                               .arg(deadlines(soon))
                               .arg(periodDays)
                         : QStringLiteral("%1 inden for %2 dage").arg(soon).arg(periodDays));
    return parts.join(QStringLiteral(", "));
}

void DeadlineNotice::showAtLogin(TfmMAINMENU& mainWindow)
{
    if (Session::userLevel() > LowestLevelNoticed || !dmMandrol())
        return;
    const UserSettings config;
    const DeadlineSettings settings = DeadlineSettings::read(config.ini());
    QString notice;
    try {
        fb::Transaction& transaction = dmMandrol()->IBTransaction1();
        DeadlineCriteria criteria;
        criteria.today = DeadlineQuery::databaseToday(transaction);
        criteria.periodDays = settings.periodDays;
        criteria.intervalMonths = settings.intervalMonths;
        notice = text(DeadlineQuery(transaction, criteria).read(), settings.periodDays);
    } catch (const fb::DbError&) {
        return;
    }
    if (notice.isEmpty())
        return;
    // The click handler holds a reference, so the window must outlive it.
    mainWindow.showNotice(notice,
                          [&mainWindow] { mainWindow.openWindow(QStringLiteral("TfmFRISTER")); });
}

} // namespace mandrol
