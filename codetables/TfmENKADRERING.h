#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The units of assignment. Saving commits, so that the calculation and other
// workstations see the rows at once.
class TfmENKADRERING : public CodeTableWindow
{
public:
    explicit TfmENKADRERING(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
