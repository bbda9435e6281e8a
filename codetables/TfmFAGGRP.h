#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The trade groups.
class TfmFAGGRP : public ReferenceTableEditor
{
public:
    explicit TfmFAGGRP(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
