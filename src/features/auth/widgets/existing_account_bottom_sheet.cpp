/*
 * Asks whether an account already found is the shopper's own and sends the answer on. A tap on
 * either button runs choose(), which copies what the request needs, closes the sheet and starts
 * the coroutine answer(). That coroutine waits for the social sign-in controller and then opens
 * either the dashboard or the registration page. While the controller reports a verification under
 * way, both buttons show loading and choose() ignores taps.
 */
#include "features/auth/widgets/existing_account_bottom_sheet.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/social_sign_in_controller.h"
#include "features/auth/domain/models/user_log_data.h"
#include "features/auth/widgets/auth_view_support.h"
#include "features/dashboard/dashboard_routes.h"
#include "helper/color_helper.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"
#include "helper/text_direction.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The account's details and the shopper's answer, copied out of the sheet, because the sheet's own
// m_args may be gone while the request is still running.
struct Choice
{
    QString email;
    QString medium;
    int userResponse = 0;
    std::optional<QString> phone;
    QString name;
};

// Runs after the sheet has gone, so it holds nothing of the sheet.
QCoro::Task<void> answer(QPointer<SocialSignInController> social, QPointer<Navigator> navigator, Choice choice,
                         PageHandle asking)
{
    // Both objects come as QPointers, since either may be destroyed while the coroutine waits;
    // each is tested again before it is used after the wait.
    if (!social)
        co_return;
    const SocialSignInController::TokenResult result =
        co_await social->existingAccountCheck(choice.email, choice.medium, choice.userResponse, asking);
    // Tested in this order: the controller may have died during the wait, the answer may hold no
    // response, or the response may report a failure. In each case the stack of pages stays as it
    // is.
    if (!social || !result.first || !result.first->isSuccess)
        co_return;
    // The message of a successful response tells which way to go. "token" ends the sign-in: the
    // user data is saved and the dashboard replaces the pages below. "tempToken" with a second
    // value opens the registration page on top, with that value, the e-mail and the name. Anything
    // else, or "tempToken" without its value, does nothing.
    const QString kind = result.first->message.value_or(QString());
    if (kind == QLatin1String("token")) {
        // Saved before the navigator is tested, so the data is kept even when there is no longer a
        // navigator to open the dashboard.
        social->session().saveUserEmailAndPassword(UserLogData{std::nullopt, choice.phone, choice.email});
        if (navigator)
            navigator->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
    } else if (kind == QLatin1String("tempToken") && result.second) {
        if (navigator)
            navigator->pushNamed(AuthRoutes::otpRegistration, OtpRegistrationArgs{*result.second, choice.email, choice.name});
    }
}

} // namespace

ExistingAccountBottomSheet::ExistingAccountBottomSheet(const ExistingAccountArgs &args, AuthControllers auth,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_auth(std::move(auth))
    , m_args(args)
    , m_name(new QLabel)
    , m_heading(new QLabel)
    , m_message(new QLabel)
    , m_no(new CustomButton({.onTap = [this] { choose(0); }}))
    , m_yes(new CustomButton({.onTap = [this] { choose(1); }}))
{
    setObjectName(QStringLiteral("ExistingAccountBottomSheet"));
    m_no->setObjectName(QStringLiteral("noButton"));
    m_yes->setObjectName(QStringLiteral("yesButton"));
    const ProfileModel &profile = m_args.profile;
    // Both the image and its full address record must be present; otherwise the path is empty.
    const QString picture = profile.image && profile.image_full_url ? profile.image_full_url->pathOrEmpty() : QString();
    auto *avatar = new CustomImageWidget(picture, {.height = 80, .width = 80, .radius = 40});
    avatar->setObjectName(QStringLiteral("accountAvatar"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    for (QLabel *label : {m_name, m_heading, m_message}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    // The name comes from the account, so it is set as plain text; markup typed into a name shows
    // as characters and is not interpreted.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setText(profile.f_name.value_or(QString()) + QLatin1Char(' ') + profile.l_name.value_or(QString()));
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_heading->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_message->setTextFormat(Qt::RichText);
    column->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addSpacing(16);
    buttons->addWidget(m_no, 1);
    buttons->addWidget(m_yes, 1);
    buttons->addSpacing(16);
    column->addLayout(buttons);

    // Without this controller there is nothing to follow: redraw() leaves both buttons idle and
    // choose() returns at once.
    if (m_auth.socialSignIn)
        connect(m_auth.socialSignIn, &ChangeNotifier::changed, this, &ExistingAccountBottomSheet::redraw);
    retranslate();
    redraw();
}

void ExistingAccountBottomSheet::choose(int userResponse)
{
    // A tap while a verification runs is dropped, so a quick second tap can't send a second,
    // perhaps opposite, answer.
    SocialSignInController *social = m_auth.socialSignIn;
    if (!social || social->isVerificationLoading())
        return;
    const ProfileModel &profile = m_args.profile;
    Choice choice;
    choice.email = profile.email.value_or(QString());
    choice.medium = m_args.loginMedium;
    choice.userResponse = userResponse;
    choice.phone = profile.phone;
    choice.name = profile.f_name.value_or(QString()) + QLatin1Char(' ') + profile.l_name.value_or(QString());
    // Looked up while the sheet is still in place, since both the closing and the later navigation
    // depend on it.
    QPointer<Navigator> navigator(StartRoutes::navigatorFor(this));
    // The answer belongs to the sign-in page the sheet was shown over: once the shopper
    // has left it, the answer changes nothing.
    const PageHandle asking = navigator ? navigator->pageHandleOf(navigator->topPage()) : PageHandle{};
    // The sheet goes before the question is sent.
    if (navigator)
        navigator->closeOverlay(this);
    // The coroutine gets copies and QPointers only, never the sheet itself, because the overlay
    // has been closed by now.
    fireAndForget(answer(QPointer<SocialSignInController>(social), navigator, choice, asking), "Existing account");
}

void ExistingAccountBottomSheet::redraw()
{
    const bool busy = m_auth.socialSignIn && m_auth.socialSignIn->isVerificationLoading();
    m_no->setLoading(busy);
    m_yes->setLoading(busy);
}

void ExistingAccountBottomSheet::retranslate()
{
    m_heading->setText(getTranslated("is_it_you"));
    // Half-transparent hint colour for the words around the e-mail, which itself stays bold in the
    // label's own colour.
    QColor faint = WidgetStyle::hintColor(this);
    faint.setAlphaF(0.5);
    const QString hint = ColorHelper::css(faint);
    // One arg() call fills all the places in a single pass, so a "%1" inside a translation or an
    // e-mail isn't replaced in turn. The label is rich text, hence each inserted text is escaped.
    // The e-mail is isolated first, so that it keeps its own direction within a right-to-left
    // sentence.
    m_message->setText(QStringLiteral("<span style=\"color:%1\">%2</span> <b>%3</b> <span style=\"color:%1\">%4</span>")
                           .arg(hint, getTranslated("it_looks_like_the_email").toHtmlEscaped(),
                                TextDirection::isolate(m_args.profile.email.value_or(QString())).toHtmlEscaped(),
                                getTranslated("already_used_existing_account").toHtmlEscaped()));
    m_no->setButtonLabel(getTranslated("no"));
    m_no->setBackgroundColor(WidgetStyle::hintColor(this));
    m_yes->setButtonLabel(getTranslated("yes_its_me"));
}

void ExistingAccountBottomSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The shape reaches 20 pixels below the widget, which cuts off its lower corners, so only the
    // top ones look round. At a height of 300 the shape ends at 320 and its lower curves begin at
    // 300, just out of sight.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 20), 20, 20);
    p.fillPath(path, WidgetStyle::cardColor(this));
}

void ExistingAccountBottomSheet::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The message and the "no" button carry colours worked out from the palette, so a palette
    // change needs the same rebuild as a new language.
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) && m_no)
        retranslate();
}

#include "moc_existing_account_bottom_sheet.cpp"
