/*
 * Looks for a record card among the application's live widgets at the moment of the call, so no
 * flag has to follow windows as they open and close. Visibility is not tested, so a hidden card
 * counts too.
 */
#include "enkadrering/RecordCardPresence.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <algorithm>
#include <string_view>

namespace mandrol
{

namespace
{

constexpr std::string_view kRecordCardClass = "TfmSTAMKORT";
constexpr std::string_view kInNamespace = "::TfmSTAMKORT";

// Compared without the namespace, so that the card's class is found wherever it is declared.
bool isRecordCard(const QWidget* widget)
{
    if (!widget)
        return false;
    const std::string_view name(widget->metaObject()->className());
    // The leading "::" matters: mandrol::TfmSTAMKORT matches, a class named OtherTfmSTAMKORT does
    // not.
    return name == kRecordCardClass || name.ends_with(kInNamespace);
}

bool holdsRecordCard(const QWidget* topLevel)
{
    if (isRecordCard(topLevel))
        return true;
    const auto subWindows = topLevel->findChildren<QMdiSubWindow*>();
    return std::any_of(subWindows.begin(), subWindows.end(), [](const QMdiSubWindow* sub) {
        return isRecordCard(sub) || isRecordCard(sub->widget());
    });
}

} // namespace

bool isRecordCardOpen()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), holdsRecordCard);
}

} // namespace mandrol
