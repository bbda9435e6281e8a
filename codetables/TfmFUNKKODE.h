#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The function codes, each with its trade group chosen by name.
class TfmFUNKKODE : public ReferenceTableEditor
{
public:
    explicit TfmFUNKKODE(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
