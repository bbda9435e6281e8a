/*
 * Declares the window for the ENHED table, constructible with or without a parent.
 */
#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The units.
class TfmENHEDER : public CodeTableWindow
{
public:
    explicit TfmENHEDER(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
