#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>
#include <functional>

namespace mandrol
{

struct Message {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Shown under "Vis detaljer": the database's own words, for whoever helps the user.
    QString details = {};
    // Captions in place of the buttons' standard ones.
    QMap<QMessageBox::StandardButton, QString> buttonTexts = {};
};

// Every message and question box of the program goes through here, so that tests can answer
// them with a scripted responder and see what was shown.
class MessageService
{
public:
    using Responder = std::function<QMessageBox::StandardButton(const Message&)>;

    static QMessageBox::StandardButton show(const Message& message);

    static void information(const QString& title, const QString& text);
    static void warning(const QString& title, const QString& text);
    static void error(const QString& title, const QString& text, const QString& details = {});
    // A Yes/No question; true for Yes.
    static bool question(const QString& title, const QString& text,
                         QMessageBox::StandardButton defaultButton = QMessageBox::Yes);

    // A responder for when nobody is left to answer (the user has logged out): the message goes
    // to standard error, and the answer is the one that starts nothing new.
    static QMessageBox::StandardButton answerOnStandardError(const Message& message);

    // Replaces the real boxes (tests); an empty responder restores them.
    static void setResponder(Responder responder);

private:
    static Responder& responder();
};

} // namespace mandrol
