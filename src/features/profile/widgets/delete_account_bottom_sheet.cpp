/*
 * Runs the deletion of an account from a confirmation sheet. The constructor builds the two
 * buttons and ties redraw() to the controller's change signal, so the delete button follows the
 * controller's state. A tap starts confirm(), which checks its preconditions, awaits the
 * controller's answer, closes the sheet and, on success, clears the session and opens the login
 * page. Sheet and navigator may both vanish during the wait, so they are held through guarded
 * pointers.
 */
#include "features/profile/widgets/delete_account_bottom_sheet.h"

#include "app_context.h"
#include "common/basewidget/confirm_sheet_layout.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "features/auth/auth_routes.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/widgets/profile_views.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

DeleteAccountBottomSheet::DeleteAccountBottomSheet(const DeleteAccountArgs &args, QWidget *parent)
    : QWidget(parent)
    , m_args(args)
    , m_cancel(new CustomButton({.onTap = [this] {
                                     if (Navigator *navigator = StartRoutes::navigatorFor(this))
                                         navigator->pop();
                                 },
                                 .buttonLabel = getTranslated("cancel"),
                                 .isBorder = true}))
    , m_delete(new CustomButton({.onTap = [this] { fireAndForget(confirm(), "Delete the account"); },
                                 .buttonLabel = getTranslated("delete")}))
{
    setObjectName(QStringLiteral("DeleteAccountBottomSheet"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_cancel->setBackgroundColor(WidgetStyle::cardColor(this));
    m_cancel->setTextColor(WidgetStyle::textColor(this));
    m_delete->setBackgroundColor(WidgetStyle::errorColor(this));

    layOutConfirmSheet(this, QStringLiteral("assets/images/delete.png"), getTranslated("delete_account"), getTranslated("want_to_delete_account"), m_cancel, m_delete);

    // With the sheet as the receiver, Qt drops the connection when the sheet is destroyed.
    if (ProfileController *profile = ProfileViews::profile())
        connect(profile, &ChangeNotifier::changed, this, &DeleteAccountBottomSheet::redraw);
    // The signal only reports later changes, so the first state has to be drawn here; it also
    // replaces the tap handler set above.
    redraw();
}

void DeleteAccountBottomSheet::redraw()
{
    ProfileController *profile = ProfileViews::profile();
    m_delete->setLoading(profile && profile->isDeleting);
    // Only the account whose record is loaded, and only with its own id.
    const bool own = profile && profile->canDeleteAccount() && profile->userID == m_args.customerId;
    // A running deletion keeps the handler and the error colour even if the record stops matching
    // meanwhile. Otherwise, with customerId "12" and a loaded userID "15", the handler is empty
    // and no background colour is given.
    m_delete->setOnTap(own || (profile && profile->isDeleting)
                           ? std::function<void()>([this] { fireAndForget(confirm(), "Delete the account"); })
                           : std::function<void()>());
    m_delete->setBackgroundColor(own || (profile && profile->isDeleting) ? std::optional<QColor>(WidgetStyle::errorColor(this))
                                                                         : std::nullopt);
}

QCoro::Task<void> DeleteAccountBottomSheet::confirm()
{
    QPointer<DeleteAccountBottomSheet> self(this);
    ProfileController *profile = ProfileViews::profile();
    // Fetched before the wait, because afterwards the sheet needed for the lookup may be gone.
    QPointer<Navigator> navigator(StartRoutes::navigatorFor(this));
    bool ok = false;
    // toInt reports failure for an empty or non-numeric id, and ok then stops the request: "42"
    // gives 42, "abc" gives 0 with ok false.
    const int id = m_args.customerId.toInt(&ok);
    if (!profile || !navigator || !ok || !profile->canDeleteAccount()) {
        // A refused attempt also reports its end, so a listener is not left waiting.
        Q_EMIT deleteFinished();
        co_return;
    }
    const ApiResponse answer = co_await profile->deleteCustomerAccount(id);
    if (!navigator)
        co_return;
    // The sheet closes either way: this one, not whatever overlay stands on top by now.
    if (self)
        navigator->closeOverlay(self.data());
    // A success is handed on only while the session that asked is the present one
    // (ProfileController::deleteCustomerAccount): no other session is ended.
    if (answer.isOk()) {
        // The session is cleared before the login page is pushed, so that page does not open over
        // a session still signed in.
        if (Session *auth = runController<Session>())
            auth->clear();
        navigator->pushNamedAndRemoveUntil(AuthRoutes::login, LoginArgs{true});
    }
    // Checked again, since closing the overlay or replacing the pages may have destroyed the
    // sheet.
    if (self)
        Q_EMIT deleteFinished();
}

#include "moc_delete_account_bottom_sheet.cpp"
