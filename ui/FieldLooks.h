#pragma once

class QLineEdit;
class QWidget;

namespace mandrol
{

// How a field shows what the user may do with it.
namespace FieldLooks
{

// A read-only field has the grey ground of a read-only drop-down; its text stays black and
// selectable.
void showReadOnly(QWidget& field, bool readOnly);
// Turns a control (a drop-down, list, radio button or check box) on or off for changes. One
// that is off because the user may not change it reads as well as one they may change: its
// words and marks in the normal colours, on the grey ground of a read-only field. A control
// turned off for another reason (a criterion a report does not offer) looks off.
void setChangeable(QWidget& control, bool changeable);
// A password field shows one "*" per character typed.
void showAsPassword(QLineEdit& field);

} // namespace FieldLooks

} // namespace mandrol
