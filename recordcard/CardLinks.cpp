/*
 * Makes two labels behave as links for the current member. An event filter on both labels turns a
 * left-button release into a call of the matching click method. The address opens the map window,
 * and the e-mail label hands a URL to the desktop. Both read the dataset at the moment of the
 * click, so nothing has to be updated when the current member changes, but the dataset must
 * outlive this object.
 */
#include "recordcard/CardLinks.h"

#include "data/ConfigFile.h"
#include "data/Dataset.h"
#include "recordcard/TfmADRKORT.h"
#include "ui/MessageService.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>

namespace mandrol
{

CardLinks::CardLinks(QLabel* addressLabel, QLabel* emailLabel, Dataset& members, QObject* parent)
    : QObject(parent), m_addressLabel(addressLabel), m_emailLabel(emailLabel), m_members(members)
{
    addressLabel->setObjectName(QStringLiteral("Label5"));
    emailLabel->setObjectName(QStringLiteral("WebLabel1"));
    makeActive(addressLabel, QStringLiteral("Klik for at få vindue med kort"));
    makeActive(emailLabel, QStringLiteral("Klik for at oprette en e-mail til personen"));
    // QLabel has no clicked signal, so the mouse events are caught here instead of in a subclass.
    addressLabel->installEventFilter(this);
    emailLabel->installEventFilter(this);
}

void CardLinks::makeActive(QLabel* label, const QString& hint)
{
    label->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(hint);
}

bool CardLinks::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested first, because the cast is valid only for mouse events.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_addressLabel)
            Label5Click();
        else if (watched == m_emailLabel)
            WebLabel1Click();
    }
    // The event is passed on after a click too, so the label still handles it itself.
    return QObject::eventFilter(watched, event);
}

QString CardLinks::homePage()
{
    return ConfigFile().ini().readString(QLatin1String(HomePageSection), QLatin1String(HomePageKey),
                                         QLatin1String(DefaultHomePage));
}

// The address is used as stored; an empty one leads to the home page, so the label has a target in
// both cases.
QUrl CardLinks::emailTarget(const QString& email)
{
    if (email.isEmpty())
        return QUrl(homePage());
    return QUrl(QStringLiteral("mailto:") + email);
}

void CardLinks::Label5Click()
{
    // With unsaved changes the map is refused with a message, before any window is opened.
    if (m_members.isEditing()) {
        MessageService::error(QStringLiteral("Stamkort"),
                              QStringLiteral("Ændringer skal gemmes før kortet kan vises."));
        return;
    }
    // Without a current member there is no PERSONID to hand over, and the click does nothing.
    if (m_members.currentRow() < 0)
        return;
    TfmADRKORT& map = TfmADRKORT::instance();
    // The window must be given its member before it is run.
    map.setPersonId(m_members.value(QStringLiteral("PERSONID")));
    map.exec();
}

void CardLinks::WebLabel1Click()
{
    const QString email = m_members.text(QStringLiteral("EMAIL"));
    const QUrl target = emailTarget(email);
    if (QDesktopServices::openUrl(target))
        return;
    // openUrl() returned false. The text follows the same test on the address as emailTarget(), so
    // it speaks of the browser or of the mail program according to what was tried.
    const QString text =
        email.isEmpty()
            ? QStringLiteral("Hjemmesiden %1 kunne ikke åbnes, fordi der ikke er valgt en "
                             "webbrowser på denne computer.\r\nBed den, der passer computeren, "
                             "om at vælge en standardbrowser.")
                  .arg(target.toString())
            : QStringLiteral("Der kunne ikke oprettes en e-mail til %1, fordi der ikke er valgt "
                             "et e-mail-program på denne computer.\r\nSkriv til adressen fra dit "
                             "e-mail-program, eller bed den, der passer computeren, om at vælge "
                             "et standardprogram til e-mail.")
                  .arg(email);
    MessageService::error(QStringLiteral("Stamkort"), text);
}

} // namespace mandrol
