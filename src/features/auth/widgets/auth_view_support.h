#pragma once
#include "common/basewidget/route_navigator.h"
#include "features/auth/controllers/auth_controllers.h"

#include <QString>

class AuthController;
class Navigator;
class QWidget;
struct ConfigModel;

// What the account's pages share: the controllers they read, the dial code of a
// country, and where back and "continue as guest" lead.
namespace AuthViews {

// The run's session; null when the registry has none (a bare widget test).
AuthController *auth();
// The run's session and account flows, for the pages of other features that share the
// account's state (the dial code) and for the auth module to hand its pages; each null
// when the registry has none.
AuthControllers controllers();
// The loaded configuration; null when none is loaded yet.
const ConfigModel *config();

// Whether the shop turns sign-in with Google on (an absent record: off).
bool googleSignInOn();

// The dial code of the configuration's "country_code" (CountryCodes::dialCodeOf).
QString configuredDialCode();

// The page `view` stands on (itself, or the page that holds it), for a sign-in whose
// answer belongs to that page; none when it stands on no navigator's page.
PageHandle askingPage(const QWidget *view);

// "Continue as guest": ignored while a sign-in runs; otherwise a new guest id is asked
// for (not awaited) and the dashboard opens alone. `forgetGoogle` also signs the
// Google account out first.
void continueAsGuest(const QWidget *from, const AuthControllers &auth, bool forgetGoogle);

// Where a back request on a sign-in page leads.
enum class Back { resetTab, leave, dashboard, nothing };
// The system's back action (Esc, the mouse's back button).
Back systemBack(int selectedIndex, bool pageBelow, bool fromLogout, bool isLoading);
// The page's own back arrow. With nothing below and not from a sign-out, it still
// leads somewhere: the dashboard, as a guest.
Back backArrow(bool fromLogout, bool pageBelow);
void perform(QWidget *page, Back what, const AuthControllers &auth);
// The system back of a sign-in page: decided and done after a zero delay, as a step
// of its own, so that what the key press itself changed has settled.
void scheduleSystemBack(QWidget *page, const AuthControllers &auth, bool fromLogout);

} // namespace AuthViews
