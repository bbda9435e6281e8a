#pragma once

#include "codetables/ReferenceTableEditor.h"

namespace mandrol
{

// The equipment items; the database gives each new number.
class TfmUDRUSTNING : public ReferenceTableEditor
{
public:
    explicit TfmUDRUSTNING(QWidget* parent = nullptr);
    static CodeTableDefinition definition();
};

} // namespace mandrol
