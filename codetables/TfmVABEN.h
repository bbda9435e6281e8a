#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The weapon types.
class TfmVABEN : public CodeTableWindow
{
public:
    explicit TfmVABEN(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
