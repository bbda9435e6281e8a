#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The trade groups.
class TfmFAGGRP : public CodeTableWindow
{
public:
    explicit TfmFAGGRP(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
