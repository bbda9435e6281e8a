/*
 * Declares the window for the UDDTITLER table and the description its constructor uses.
 */
#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The courses.
class TfmUDDTITLER : public CodeTableWindow
{
public:
    explicit TfmUDDTITLER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
