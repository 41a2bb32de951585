#pragma once

class QLineEdit;
class QPlainTextEdit;

// A field starts where the page starts and follows what is typed: its cursor and hint
// stand at the page's start side while it is empty (the right of an Arabic page, the
// left of an English one), its text stands on the side where the text's own first
// strong character starts it (typed Arabic at the right, on either page), and the text
// is laid out in its own direction. A text without a strong character (a number) stands
// at the page's start side. The field follows later changes of its text and of its
// direction; following twice is following once.
namespace FieldDirection {

// A field of several lines: each paragraph is laid out in its own direction. A
// QPlainTextEdit on its own puts every paragraph at the left, typed Arabic too.
void followPage(QPlainTextEdit *field);

// A field of one line. A QLineEdit on its own lays typed text out in its own direction
// but, while empty, stands its cursor and hint on the keyboard's side, not the page's.
// A centred field stays centred. The program's style has every line field follow
// (OwnDirectionStyle), so a form or a search box needs nothing of its own.
void followPage(QLineEdit *field);

} // namespace FieldDirection
