#pragma once
#include <QString>

// The program's toast for views, the one way they tell the user about a failure (red,
// the default) or a success (green): white text at the bottom of the window for a
// short while, in the root window's MessageSink. Controllers use the MessageSink they
// were handed instead. Returns at once; toasts that come while one shows wait their turn.
// `isToaster` is accepted for the callers that pass it; both kinds look the same.
void showCustomSnackBar(const QString &message, bool isError = true, bool isToaster = false);
