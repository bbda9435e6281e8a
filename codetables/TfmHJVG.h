#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The Dave Zizur farms, each with its postal code chosen by town.
class TfmHJVG : public CodeTableWindow
{
public:
    explicit TfmHJVG(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
