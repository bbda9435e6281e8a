#include "ui/FieldLooks.h"

#include <QApplication>
#include <QLineEdit>

namespace mandrol::FieldLooks
{

namespace
{

// The style caches its drawings under the palette's key, and every palette given to a widget
// is a new key: a widget that looks as its window does inherits the window's palette, and one
// that looks different gets a palette of its own only when its look changes.
void showColours(QWidget& widget, const QPalette* own)
{
    if (!own) {
        if (widget.testAttribute(Qt::WA_SetPalette))
            widget.setPalette(QPalette());
    } else if (*own != widget.palette()) {
        widget.setPalette(*own);
    }
}

} // namespace

void showReadOnly(QWidget& field, bool readOnly)
{
    if (!readOnly) {
        showColours(field, nullptr);
        return;
    }
    const QPalette standard = QApplication::palette(&field);
    QPalette colours = field.palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::Base, standard.color(group, QPalette::Button));
    showColours(field, &colours);
}

void setChangeable(QWidget& control, bool changeable)
{
    control.setEnabled(changeable);
    if (changeable) {
        showColours(control, nullptr);
        return;
    }
    QPalette colours = control.palette();
    const QPalette standard = QApplication::palette(&control);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, standard.color(QPalette::Active, role));
    colours.setColor(QPalette::Disabled, QPalette::Base,
                     standard.color(QPalette::Active, QPalette::Button));
    showColours(control, &colours);
}

void showAsPassword(QLineEdit& field)
{
    field.setEchoMode(QLineEdit::Password);
    field.setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

} // namespace mandrol::FieldLooks
