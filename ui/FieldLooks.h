#pragma once

class QLineEdit;
class QWidget;

namespace mandrol {

// How a field shows what the user may do with it.
namespace FieldLooks {

// A read-only field has the grey ground of a read-only drop-down; its text stays black and
// selectable.
void showReadOnly(QWidget& field, bool readOnly);
// A control that is off because the user may not change it (a drop-down, list, radio button
// or check box) reads as well as one they may change: its words and marks in the normal
// colours, on the grey ground of a read-only field. Follows the control's state from then on.
void showDisabledReadable(QWidget& control);
// A password field shows one "*" per character typed.
void showAsPassword(QLineEdit& field);

} // namespace FieldLooks

} // namespace mandrol
