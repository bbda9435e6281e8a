#include "ui/FieldLooks.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace mandrol::FieldLooks {

namespace
{

// Gives its control the readable colours only while it is off. Most controls are on, and one
// with a palette of its own would be drawn anew into the style's cache in every window opened.
class ReadableWhenDisabled : public QObject
{
public:
    explicit ReadableWhenDisabled(QWidget& control) : QObject(&control)
    {
        control.installEventFilter(this);
        follow(control);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            follow(*static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void follow(QWidget& control)
    {
        if (control.isEnabled()) {
            if (control.testAttribute(Qt::WA_SetPalette))
                control.setPalette(QPalette());
            return;
        }
        QPalette colours = control.palette();
        const QPalette standard = QApplication::palette(&control);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            colours.setColor(QPalette::Disabled, role, standard.color(QPalette::Active, role));
        colours.setColor(QPalette::Disabled, QPalette::Base,
                         standard.color(QPalette::Active, QPalette::Button));
        control.setPalette(colours);
    }
};

} // namespace

// Every palette given to a widget is a new one to the style's drawing cache, so a field that is
// refreshed often gets one only when its look changes, and an editable one inherits again.
void showReadOnly(QWidget& field, bool readOnly)
{
    if (!readOnly) {
        if (field.testAttribute(Qt::WA_SetPalette))
            field.setPalette(QPalette());
        return;
    }
    const QPalette standard = QApplication::palette(&field);
    QPalette colours = field.palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::Base, standard.color(group, QPalette::Button));
    if (colours != field.palette())
        field.setPalette(colours);
}

void showDisabledReadable(QWidget& control)
{
    new ReadableWhenDisabled(control);
}

void showAsPassword(QLineEdit& field)
{
    field.setEchoMode(QLineEdit::Password);
    field.setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

} // namespace mandrol::FieldLooks
