#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The units.
class TfmENHEDER : public ReferenceTableEditor
{
public:
    explicit TfmENHEDER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
