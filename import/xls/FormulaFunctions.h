#pragma once

#include <QString>

namespace mandrol::xls
{

struct FormulaFunction {
    QString name;      // empty for an unknown function
    int arguments = 0; // the fixed count, -1 for a variable count
};

// The worksheet functions by their built-in number.
FormulaFunction formulaFunction(int index);

} // namespace mandrol::xls
