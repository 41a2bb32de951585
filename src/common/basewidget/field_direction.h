#pragma once

class QPlainTextEdit;

// A field of several lines starts where the page starts: its cursor and its typed text
// stand at the right of an Arabic page, at the left of an English one, and each
// paragraph is laid out in its own direction (an English line typed on an Arabic page
// reads left to right, still from the page's start side). A QPlainTextEdit on its own
// puts every paragraph at the left, typed Arabic too. The field follows later changes
// of its direction.
namespace FieldDirection {

void followPage(QPlainTextEdit *field);

} // namespace FieldDirection
