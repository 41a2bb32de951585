#pragma once

class QWidget;

// A list page's frame: the app bar over the body, the body at most kReadableWidth wide
// and centred on a wide window.
namespace ReadablePage {
inline constexpr int kReadableWidth = 820;
void layOut(QWidget *page, QWidget *appBar, QWidget *body);
// `content` at most `maxWidth` wide, centred in a new widget as wide as it is given (for
// a scroll area's column).
QWidget *centred(QWidget *content, int maxWidth = kReadableWidth);
} // namespace ReadablePage
