#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The courses.
class TfmUDDTITLER : public ReferenceTableEditor
{
public:
    explicit TfmUDDTITLER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
