/*
 * Shows the confirmation card and runs the sign-out as a coroutine started by its button. The
 * coroutine outlives the click and perhaps the sheet, so everything it needs after the wait is
 * held in guarded pointers taken before it.
 */
#include "features/more/widgets/logout_custom_bottom_sheet_widget.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/auth/auth_routes.h"
#include "core/session/session.h"
#include "common/sheet/app_exit_card.h"
#include "features/profile/profile_routes.h"
#include "helper/fire_and_forget.h"

#include <QPointer>
#include <QVBoxLayout>

LogoutCustomBottomSheetWidget::LogoutCustomBottomSheetWidget(QWidget *parent)
    : QWidget(parent)
    , m_card(new AppExitCard(AppExitCard::Texts{"sign_out", "want_to_sign_out", "sign_out"},
                             [this] { fireAndForget(signOut(), "Sign out"); }))
{
    setObjectName(QStringLiteral("LogoutCustomBottomSheetWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

QCoro::Task<void> LogoutCustomBottomSheetWidget::signOut()
{
    // The flag is set before the first wait, so a second tap while the backend is being asked
    // returns at once.
    if (m_signingOut)
        co_return;
    m_signingOut = true;
    QPointer<LogoutCustomBottomSheetWidget> self(this);
    // Looked up now, because after the wait this widget may no longer exist to search from.
    QPointer<Navigator> navigator(StartRoutes::navigatorFor(this));
    QPointer<Session> auth(runController<Session>());
    if (!auth)
        co_return;
    // The backend's answer changes nothing: the session ends here either way.
    co_await AuthFeature::logOut();
    if (!auth)
        co_return;
    if (navigator && self)
        navigator->closeOverlay(self.data());
    auth->clear();
    ProfileFeature::forgetCustomer();
    // Not awaited: the login page opens without waiting for the new id.
    fireAndForget(AuthFeature::fetchGuestId(), "New guest id");
    if (navigator)
        navigator->pushNamedAndRemoveUntil(AuthRoutes::login, LoginArgs{true});
    // Closing the overlay may have destroyed the sheet, hence the check.
    if (self)
        Q_EMIT signedOut();
}

#include "moc_logout_custom_bottom_sheet_widget.cpp"
