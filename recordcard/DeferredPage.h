#pragma once

#include <QScrollArea>
#include <functional>

namespace mandrol
{

// A tab whose controls are made the first time it is shown: the card opens with only the
// overview built, and tabs nobody looks at do not follow every move through the members. A
// page whose controls need more room than the window has scrolls instead of squashing them.
class DeferredPage : public QScrollArea
{
    Q_OBJECT

public:
    explicit DeferredPage(std::function<QWidget*()> build, QWidget* parent = nullptr);

    bool isBuilt() const { return !m_build; }
    // The page's controls, made now if they were not yet.
    QWidget* content();

signals:
    void built(QWidget* content);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<QWidget*()> m_build;
};

} // namespace mandrol
