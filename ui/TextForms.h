#pragma once

#include "ui/TypedEntry.h"

namespace mandrol
{

// Texts of a fixed form, judged whole when typed into a text field; an empty text is no value.
class TextForms
{
public:
    // A Danish postal code: four digits.
    static TypedEntry::Verdict postalCode(const QString& text);
    // A month and year as mm.åååå, the month 01 to 12; the point is stored.
    static TypedEntry::Verdict monthAndYear(const QString& text);
};

} // namespace mandrol
