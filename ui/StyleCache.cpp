#include "ui/StyleCache.h"

#include <QPixmapCache>

namespace mandrol::StyleCache
{

namespace
{

// In KiB; the toolkit's own default is 10 MiB.
constexpr int kLimitKb = 2048;

} // namespace

void bound()
{
    QPixmapCache::setCacheLimit(kLimitKb);
}

} // namespace mandrol::StyleCache
