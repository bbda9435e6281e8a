#include "ui/FieldLooks.h"

#include <QApplication>
#include <QLineEdit>

namespace mandrol::FieldLooks {

void showReadOnly(QWidget& field, bool readOnly)
{
    QPalette colours = field.palette();
    const QPalette standard = QApplication::palette(&field);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::Base,
                         readOnly ? standard.color(group, QPalette::Button)
                                  : standard.color(group, QPalette::Base));
    field.setPalette(colours);
}

void showDisabledReadable(QWidget& control)
{
    QPalette colours = control.palette();
    const QPalette standard = QApplication::palette(&control);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, standard.color(QPalette::Active, role));
    colours.setColor(QPalette::Disabled, QPalette::Base,
                     standard.color(QPalette::Active, QPalette::Button));
    control.setPalette(colours);
}

void showAsPassword(QLineEdit& field)
{
    field.setEchoMode(QLineEdit::Password);
    field.setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

} // namespace mandrol::FieldLooks
