/*
 * Turns each message into a Message and sends it through show(), which asks the installed
 * responder or, when there is none, opens a real QMessageBox. The convenience methods differ only
 * in icon, buttons and default button. The responder is one static shared by the whole program, so
 * a replacement holds until setResponder() is called again.
 */
#include "ui/MessageService.h"

#include "ui/FocusReturn.h"

#include <QAbstractButton>
#include <QApplication>
#include <cstdio>

namespace mandrol
{

namespace
{

QMessageBox::StandardButton showBox(const Message& message)
{
    // Declared before the box and so destroyed after it, when the box is already gone.
    const FocusReturn keyboard;
    QMessageBox box(message.icon, message.title, message.text, message.buttons, keyboard.window());
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    // button() gives null for a button the box does not have, so a caption for an absent button is
    // passed over.
    for (auto text = message.buttonTexts.cbegin(); text != message.buttonTexts.cend(); ++text)
        if (QAbstractButton* button = box.button(text.key()))
            button->setText(text.value());
    if (!message.details.isEmpty())
        box.setDetailedText(message.details);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

MessageService::Responder& MessageService::responder()
{
    static Responder current;
    return current;
}

QMessageBox::StandardButton MessageService::show(const Message& message)
{
    return responder() ? responder()(message) : showBox(message);
}

void MessageService::information(const QString& title, const QString& text)
{
    show({title, text, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
}

void MessageService::warning(const QString& title, const QString& text)
{
    show({title, text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok});
}

void MessageService::error(const QString& title, const QString& text, const QString& details)
{
    show({title, text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, details});
}

bool MessageService::question(const QString& title, const QString& text,
                              QMessageBox::StandardButton defaultButton)
{
    // Any answer other than Yes, closing the box included, counts as no.
    return show({title, text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                 defaultButton}) == QMessageBox::Yes;
}

void MessageService::setResponder(Responder responder)
{
    MessageService::responder() = std::move(responder);
}

QMessageBox::StandardButton MessageService::answerOnStandardError(const Message& message)
{
    const QByteArray line =
        (QStringLiteral("Mandrol: ") + message.title + QStringLiteral(": ") +
         QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
            .toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    // Cancel goes before the default button: Yes, No and Cancel with default Yes answers Cancel,
    // while a plain Yes/No box answers its default.
    if (message.buttons & QMessageBox::Cancel)
        return QMessageBox::Cancel;
    if (message.defaultButton != QMessageBox::NoButton)
        return message.defaultButton;
    return QMessageBox::Ok;
}

} // namespace mandrol
