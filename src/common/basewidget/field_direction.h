#pragma once

class QPlainTextEdit;

// A field of several lines starts where the page starts and follows what is typed: its
// cursor stands at the page's start side while it is empty (the right of an Arabic
// page, the left of an English one), its text stands on the side where the text's own
// first strong character starts it (typed Arabic at the right, on either page), and each
// paragraph is laid out in its own direction. A QPlainTextEdit on its own puts every
// paragraph at the left, typed Arabic too. The field follows later changes of its text
// and of its direction.
namespace FieldDirection {

void followPage(QPlainTextEdit *field);

} // namespace FieldDirection
