#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The authorities a course may grant.
class TfmBEFOJELSER : public CodeTableWindow
{
public:
    explicit TfmBEFOJELSER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
