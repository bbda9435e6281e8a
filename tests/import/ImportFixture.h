#pragma once

#include <QString>

namespace mandrol::test
{

// A test workbook under tests/import/workbooks.
inline QString workbook(const QString& name)
{
    return QStringLiteral(MANDROL_SOURCE_DIR "/tests/import/workbooks/") + name;
}

} // namespace mandrol::test
