#pragma once
#include <QString>

// The program's toast, the one way it tells the user about a failure (red, the
// default) or a success (green): white text at the bottom of the window for a short
// while. Returns at once; toasts that come while one shows wait their turn.
// `isToaster` is accepted for the callers that pass it; both kinds look the same.
void showCustomSnackBar(const QString &message, bool isError = true, bool isToaster = false);
