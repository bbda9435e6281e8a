#pragma once

namespace mandrol::StyleCache
{

// The style keeps pictures of what it has drawn (drop-downs, buttons, list headings) under each
// widget's palette, and a widget with a palette of its own has a key of its own: every window
// opened adds pictures while those of closed windows wait to be pushed out. Bounded to what the
// open windows need, so that a long day does not fill the program's memory with them.
void bound();

} // namespace mandrol::StyleCache
