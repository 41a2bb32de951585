#pragma once
#include <functional>

class QToolButton;
class QWidget;

// The refresh action of a list page (a phone's pull-to-refresh): a button for the app
// bar's end and the F5 key, which acts only while the button shows.
QToolButton *makeRefreshButton(QWidget *page, std::function<void()> refresh);
// Its tooltip and icon, again after a change of language or theme.
void restyleRefreshButton(QToolButton *button);
