#pragma once

class QLayout;

namespace LayoutItems {

// Empties a layout that is drawn anew from a list: its widgets go (later, so a click
// being handled by one of them can finish) and its spacers and stretches with them.
void clear(QLayout *layout);

} // namespace LayoutItems
