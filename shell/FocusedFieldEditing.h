#pragma once

namespace mandrol
{

// The edit commands of the main window, applied to the field that has the focus.
class FocusedFieldEditing
{
public:
    static void cut();
    static void copy();
    static void paste();
    static void deleteSelection();
};

} // namespace mandrol
