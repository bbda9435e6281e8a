#pragma once

#include "data/fb/Transaction.h"

#include <QStringList>

namespace mandrol::test
{

// Each row of a query as its values joined by "|": a table's contents to compare whole.
QStringList rowsOf(fb::Transaction& transaction, const QString& sql);

} // namespace mandrol::test
