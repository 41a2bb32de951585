#pragma once
#include <QSize>

class QWidget;

// For a dialog content that draws its own box over the dimmed page: the navigator's
// frame around it stays see-through, and the content places the frame itself.
namespace DialogFrame {
// Makes the frame that holds `content` see-through; false when it is not in a dialog.
bool seeThrough(QWidget *content);
// Centres the frame that holds `content` in the window at `size`.
void placeCentred(QWidget *content, QSize size);
// Fixes `content` at its size hint and centres its frame there, now and again after
// every change of its window's size (once the navigator has laid its overlays out).
// Called from the content's show event: a content moved to another window follows that.
void keepCentred(QWidget *content);
} // namespace DialogFrame
