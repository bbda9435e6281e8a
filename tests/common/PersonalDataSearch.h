#pragma once

#include "data/fb/Transaction.h"

#include <QStringList>

namespace mandrol::test
{

// Every "TABLE.COLUMN" of the database's own tables whose text holds one of `texts`: what an
// erasure must leave empty.
QStringList columnsHolding(fb::Transaction& transaction, const QStringList& texts);

} // namespace mandrol::test
