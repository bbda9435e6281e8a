/*
 * Builds a page's controls on the first show or the first call of content(), whichever comes
 * first, and keeps them.
 */
#include "recordcard/DeferredPage.h"

namespace mandrol
{

DeferredPage::DeferredPage(std::function<QWidget*()> build, QWidget* parent)
    : QScrollArea(parent), m_build(std::move(build))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}

QWidget* DeferredPage::content()
{
    if (m_build) {
        // Emptied before the call, so that a nested content() cannot start a second build.
        const auto build = std::exchange(m_build, nullptr);
        setWidget(build());
        emit built(widget());
    }
    return widget();
}

void DeferredPage::showEvent(QShowEvent* event)
{
    // The controls must exist before the scroll area handles its first show.
    content();
    QScrollArea::showEvent(event);
}

} // namespace mandrol
