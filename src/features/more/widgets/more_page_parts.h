#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

// What the More menu's pages share in their build-up.
namespace MorePageParts {

// A column in `content` at most `maxWidth` wide, centred when the page is wider, so
// rows stay readable on a desktop window. Returns the column's layout.
QVBoxLayout *centredColumn(QWidget *content, int maxWidth);
// A frameless area that scrolls up and down only and sizes its content to its width.
QScrollArea *verticalScrollArea();

} // namespace MorePageParts
