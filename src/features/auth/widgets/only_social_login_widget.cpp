/*
 * Lays out a scrolling sign-in page: a card with the logo, a welcome text, the Google button when
 * the shop allows it, and the guest link. A tap on Google starts a sign-in that isn't awaited
 * here, tied to the page it was asked from. The guest link and the back request both go to the
 * AuthViews helpers, which decide where to lead. The spaces around the card follow the window's
 * height and the kind of screen, and are set on each resize.
 */
#include "features/auth/widgets/only_social_login_widget.h"
#include "app_context.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/social_sign_in_controller.h"
#include "features/auth/controllers/google_sign_in_controller.h"
#include "features/auth/controllers/social_login.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "features/auth/widgets/social_login_button_widget.h"
#include "helper/fire_and_forget.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

OnlySocialLoginWidget::OnlySocialLoginWidget(const OnlySocialLoginArgs &args, AuthControllers auth, QWidget *parent)
    : QWidget(parent)
    , m_auth(std::move(auth))
    , m_args(args)
    , m_topSpace(new QWidget)
    , m_bottomSpace(new QWidget)
    , m_welcome(new QLabel)
    , m_or(new TextDivider)
    , m_guestLink(new TextLinkButton(TextLinkButton::Emphasis::primary))
{
    setObjectName(QStringLiteral("OnlySocialLoginWidget"));
    QWidget *page = fillWithVerticalScroll(this);

    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(m_topSpace);
    auto *card = new AuthCard(450, 700, 20, page);
    pageColumn->addWidget(card);
    pageColumn->addStretch();
    QVBoxLayout *form = card->content();
    form->setSpacing(16);
    form->addWidget(makeAuthLogo(), 0, Qt::AlignHCenter);
    m_welcome->setAlignment(Qt::AlignCenter);
    m_welcome->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    form->addWidget(m_welcome);

    // Decided once, when the page is built. With Google off m_google stays null, so googleButton()
    // returns null and its callers must allow for that.
    if (AuthViews::googleSignInOn()) {
        m_google = new SocialLoginButtonWidget(
            {.text = getTranslated("continue_with_google"), .image = QStringLiteral("assets/images/google.png"),
             .color = std::nullopt, .padding = QMargins(0, 15, 0, 15)});
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        // Stretches of 1, 4 and 1 give the button about two thirds of the row: some 200 of 300
        // pixels, as far as the size hints allow.
        row->addWidget(m_google, 4);
        row->addStretch(1);
        form->addLayout(row);
        connect(m_google, &QAbstractButton::clicked, this, [this] {
            RootContext *context = navigatorKey.currentContext();
            // Looked up at the tap and not when the page is built. The controller is read only
            // when a root context exists and the type is registered; otherwise a null pointer is
            // handed on.
            GoogleSignInController *signIn = context && sl.isRegistered<GoogleSignInController>()
                                                 ? context->read<GoogleSignInController>()
                                                 : nullptr;
            // The sign-in may outlast this page, so the page goes in as a QPointer, and the handle
            // from askingPage() names the page the answer belongs to.
            fireAndForget(SocialLogin::googleLogin(QPointer<QObject>(this), QPointer<GoogleSignInController>(signIn),
                                                   m_auth.socialSignIn, AuthViews::askingPage(this)),
                          "Google sign-in");
        });
    }
    form->addWidget(m_or);
    m_guestLink->setObjectName(QStringLiteral("guestLink"));
    // The false leaves a signed-in Google account as it is.
    connect(m_guestLink, &QAbstractButton::clicked, this, [this] { AuthViews::continueAsGuest(this, m_auth, false); });
    form->addWidget(m_guestLink);
    // The column holds the top space at 0, the card at 1 and the stretch at 2. Inserting at 2 puts
    // this space right under the card and pushes the stretch to the end.
    pageColumn->insertWidget(2, m_bottomSpace);
    retranslate();
}

bool OnlySocialLoginWidget::handleBack()
{
    // The decision falls only after a zero delay, so the request is reported as handled now,
    // whatever the outcome will be.
    AuthViews::scheduleSystemBack(this, m_auth, m_args.fromLogout);
    return true;
}

void OnlySocialLoginWidget::retranslate()
{
    m_welcome->setText(getTranslated("on_boarding_title_one") + QStringLiteral(" Qorvel"));
    m_or->setText(getTranslated("OR"));
    m_guestLink->setTexts(getTranslated("continue_as"), getTranslated("guest"));
}

void OnlySocialLoginWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_or)
        retranslate();
}

void OnlySocialLoginWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Eight percent of the whole window's height, in whole pixels: a window 900 high gives 72.
    m_topSpace->setFixedHeight(window()->height() * 8 / 100);
    m_bottomSpace->setFixedHeight(ResponsiveHelper::isDesktop(this) ? 50 : 0);
}

#include "moc_only_social_login_widget.cpp"
