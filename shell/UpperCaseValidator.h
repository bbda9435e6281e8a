#pragma once

#include <QValidator>

namespace mandrol
{

// Turns every typed letter of a line edit to upper case as it is typed.
class UpperCaseValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace mandrol
