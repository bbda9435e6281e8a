#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The Dave Zizur farms, each with its postal code chosen by town.
class TfmHJVG : public ReferenceTableEditor
{
public:
    explicit TfmHJVG(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
