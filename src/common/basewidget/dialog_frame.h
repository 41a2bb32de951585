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
} // namespace DialogFrame
