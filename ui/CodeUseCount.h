#pragma once

#include "ui/CodeTableDefinition.h"

#include <QString>

namespace mandrol
{

class Dataset;

// How much of the members' data uses the current code row of a code table, in words:
// "7 medlemmer og 4 tjenesteperioder"; empty when nothing uses it.
class CodeUseCount
{
public:
    static QString describe(const Dataset& codes, const QList<CodeUse>& uses);

private:
    static int count(const Dataset& codes, const CodeUse& use);
};

} // namespace mandrol
