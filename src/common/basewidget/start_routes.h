#pragma once
class Navigator;
class QWidget;

// The few places every "go back to the start" and "please sign in" leads to.
namespace StartRoutes {

// The navigator that shows `widget`: its nearest ancestor, else the root's.
Navigator *navigatorFor(const QWidget *widget);

// A new dashboard as the only page: every page below it goes, so the dashboard loads
// its start-up data again.
void openDashBoardAsOnlyPage(Navigator *navigator);
// The login screen on top of the current page, so back returns to it.
void openLoginScreen(Navigator *navigator);

} // namespace StartRoutes
