/*
 * Rewrites the text in place and accepts it, so no input is refused.
 */
#include "shell/UpperCaseValidator.h"

namespace mandrol
{

QValidator::State UpperCaseValidator::validate(QString& input, int&) const
{
    input = input.toUpper();
    return Acceptable;
}

} // namespace mandrol
