#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The military departments.
class TfmAFDELINGER : public ReferenceTableEditor
{
public:
    explicit TfmAFDELINGER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
