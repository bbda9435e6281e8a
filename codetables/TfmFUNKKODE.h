#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The function codes, each with its trade group chosen by name.
class TfmFUNKKODE : public CodeTableWindow
{
public:
    explicit TfmFUNKKODE(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
