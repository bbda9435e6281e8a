#pragma once

#include <QString>

class QTabWidget;
class QWidget;

namespace mandrol::test
{

// The record card's tabs, named by the table they show: "STAMKORT" is the member's details,
// a per-person table ("TJENUDN", "DEKO") its own tab. The overview is the member list.
// The tabs' definitions are made on first use: call it from a test, never from the
// initialiser of a variable at namespace scope.
constexpr int OverviewTab = 0;
int tabOf(const QString& table);

// The record card's page control.
QTabWidget* cardTabs(const QWidget& card);
void showTab(const QWidget& card, const QString& table);
// The page of the tab showing `table`.
QWidget* tabPage(const QWidget& card, const QString& table);

} // namespace mandrol::test
