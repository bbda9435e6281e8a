#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The authorities a course may grant.
class TfmBEFOJELSER : public ReferenceTableEditor
{
public:
    explicit TfmBEFOJELSER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
