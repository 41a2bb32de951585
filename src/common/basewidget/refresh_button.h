#pragma once

class QToolButton;
class QWidget;

// The refresh button of an app bar, styled; PullToRefresh makes the page's own and
// connects it with F5 and the wheel.
QToolButton *makeRefreshButton(QWidget *parent = nullptr);
// Its tooltip and icon, again after a change of language or theme.
void restyleRefreshButton(QToolButton *button);
