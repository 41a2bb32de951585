#pragma once
#include <QString>

// The program's toast: red for errors, green for successes.
void showCustomSnackBar(const QString &message, bool isError = true, bool isToaster = false);
