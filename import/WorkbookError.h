#pragma once

#include <QString>

namespace mandrol
{

// A workbook that cannot be read: the reason in Danish, for the user to read.
class WorkbookError
{
public:
    explicit WorkbookError(QString reason) : m_reason(std::move(reason)) {}
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

} // namespace mandrol
