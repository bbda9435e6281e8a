#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The marking codes; the database gives each new code.
class TfmMARKKODE : public ReferenceTableEditor
{
public:
    explicit TfmMARKKODE(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
