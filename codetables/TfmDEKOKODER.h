#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The decoration codes.
class TfmDEKOKODER : public ReferenceTableEditor
{
public:
    explicit TfmDEKOKODER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
