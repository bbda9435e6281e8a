#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The marking codes; the database gives each new code.
class TfmMARKKODE : public CodeTableWindow
{
public:
    explicit TfmMARKKODE(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
