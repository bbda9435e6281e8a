#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The proficiency badges.
class TfmDUELIGTEGN : public ReferenceTableEditor
{
public:
    explicit TfmDUELIGTEGN(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
