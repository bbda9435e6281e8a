/*
 * Declares the window for the AFDELING table; its definition() needs no window instance.
 */
#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The military departments.
class TfmAFDELINGER : public CodeTableWindow
{
public:
    explicit TfmAFDELINGER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
