#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The ranks.
class TfmGRADER : public ReferenceTableEditor
{
public:
    explicit TfmGRADER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
