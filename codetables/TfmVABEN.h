#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The weapon types.
class TfmVABEN : public ReferenceTableEditor
{
public:
    explicit TfmVABEN(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
