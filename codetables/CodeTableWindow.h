#pragma once

#include "ui/ReferenceTableEditor.h"

namespace mandrol
{

// A code table's window: the reference table editor, changeable by the users whose level
// allows editing the code tables.
class CodeTableWindow : public ReferenceTableEditor
{
public:
    using ReferenceTableEditor::ReferenceTableEditor;

protected:
    EditRights rights() const override;
};

} // namespace mandrol
