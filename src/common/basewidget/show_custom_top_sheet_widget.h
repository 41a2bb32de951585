#pragma once

class QWidget;

// Shows `child` in a sheet that slides down from the top of the window of `context`
// (the navigator takes it); returns the sheet's frame, or null without a navigator.
QWidget *showCustomTopSheetWidget(QWidget *context, QWidget *child);
