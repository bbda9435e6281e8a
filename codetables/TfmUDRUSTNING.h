#pragma once

#include "codetables/CodeTableWindow.h"

namespace mandrol
{

// The equipment items; the database gives each new number.
class TfmUDRUSTNING : public CodeTableWindow
{
public:
    explicit TfmUDRUSTNING(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
