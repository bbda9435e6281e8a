/*
 * Turns a table's name into a page of the record card, so that tests need no page numbers.
 * showTab() and tabPage() both go through tabOf() for the index and cardTabs() for the control.
 */
#include "common/CardTabs.h"

#include "common/Components.h"
#include "recordcard/RecordCardTabs.h"

#include <QTabWidget>

namespace mandrol::test
{

int tabOf(const QString& table)
{
    constexpr int DetailsTab = 1;
    if (table == QLatin1String(RecordCardTabs::MemberTable))
        return DetailsTab;
    const QList<PersonTabDefinition>& perPerson = RecordCardTabs::perPerson();
    // Per-person tabs follow the details in list order, so index 0 is page 1 + 1 + 0 = 2.
    for (qsizetype index = 0; index < perPerson.size(); ++index)
        if (perPerson[index].table == table)
            return DetailsTab + 1 + int(index);
    qFatal("the record card has no tab for the table %s", qPrintable(table));
}

QTabWidget* cardTabs(const QWidget& card)
{
    return component<QTabWidget>(card, QStringLiteral("PageControl1"));
}

void showTab(const QWidget& card, const QString& table)
{
    cardTabs(card)->setCurrentIndex(tabOf(table));
}

QWidget* tabPage(const QWidget& card, const QString& table)
{
    return cardTabs(card)->widget(tabOf(table));
}

} // namespace mandrol::test
