#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The decoration codes.
class TfmDEKOKODER : public CodeTableWindow
{
public:
    explicit TfmDEKOKODER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
