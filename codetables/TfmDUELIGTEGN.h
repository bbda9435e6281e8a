/*
 * Declares the window for the DUELIGTEGN table and the static description it is built from.
 */
#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The proficiency badges.
class TfmDUELIGTEGN : public CodeTableWindow
{
public:
    explicit TfmDUELIGTEGN(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
