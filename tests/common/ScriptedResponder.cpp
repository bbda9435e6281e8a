#include "common/ScriptedResponder.h"

#include "ui/AltLetterGuard.h"
#include "ui/MessageBoxNotices.h"

namespace mandrol::test
{

ScriptedResponder::ScriptedResponder()
{
    // The data layer's notices reach the recorded boxes, and keys the windows, as in the
    // program.
    MessageBoxNotices::installForRun();
    AltLetterGuard::install();
    MessageService::setResponder([this](const Message& message) {
        m_shown.append(message);
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return message.defaultButton != QMessageBox::NoButton ? message.defaultButton
                                                              : QMessageBox::Ok;
    });
}

ScriptedResponder::~ScriptedResponder()
{
    MessageService::setResponder({});
}

} // namespace mandrol::test
