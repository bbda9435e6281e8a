#include "ui/AltLetterGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace mandrol
{

void AltLetterGuard::install()
{
    if (qApp->findChild<AltLetterGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new AltLetterGuard(qApp));
}

// Commands have had their shortcuts before a key press reaches a widget.
bool AltLetterGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers();
    // AltGr comes as Ctrl+Alt on Windows and types characters such as @ and {.
    if (!held.testFlag(Qt::AltModifier) || held.testFlag(Qt::ControlModifier) ||
        held.testFlag(Qt::MetaModifier))
        return false;
    if (key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    // An open menu takes the letter as the choice of an item.
    return !qobject_cast<QMenu*>(watched) && !qobject_cast<QMenuBar*>(watched);
}

} // namespace mandrol
