#pragma once
class QWidget;

// Shows `dialog` over the current page as a dialog that a click outside does not
// close, on a dimmed barrier, turning in about its start edge while it fades in.
// Returns at once; the dialog closes itself through its own buttons (the back key
// closes it too). `context` is any widget of the window, or none for the root window.
// Returns the overlay's frame, or none (and the dialog deleted) without a window.
QWidget *showAnimatedDialog(QWidget *context, QWidget *dialog);
