#pragma once

#include "ui/MessageService.h"

#include <QList>

namespace mandrol::test
{

// Answers message boxes from a queue and records every box shown. Installed for the lifetime
// of the object; an empty queue answers the box's default button (or Ok).
class ScriptedResponder
{
public:
    ScriptedResponder();
    ~ScriptedResponder();

    void answer(QMessageBox::StandardButton button) { m_answers.append(button); }
    void clearAnswers() { m_answers.clear(); }
    const QList<Message>& shown() const { return m_shown; }
    Message last() const { return m_shown.isEmpty() ? Message{} : m_shown.last(); }
    void clear() { m_shown.clear(); }

private:
    QList<QMessageBox::StandardButton> m_answers;
    QList<Message> m_shown;
};

} // namespace mandrol::test
