/*
 * Declares the window for the GRAD table, with its description available statically.
 */
#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The ranks.
class TfmGRADER : public CodeTableWindow
{
public:
    explicit TfmGRADER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
