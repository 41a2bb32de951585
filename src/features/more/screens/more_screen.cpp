/*
 * Builds a scrolling menu page under a header that stays in place. The constructor runs setUp,
 * which notes the sign-in and vendor state and starts loading the customer's data, then build,
 * which creates the scrolled content and fills in the badges. Profile and notification changes
 * afterwards redraw just the badges, while a change of sign-in state or language queues a whole
 * new build. The row lists point into the scrolled content, so build replaces them together with
 * it.
 */
#include "features/more/screens/more_screen.h"
#include "features/notification/notification_routes.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/auth_routes.h"
#include "core/session/session.h"
#include "core/config/shop_configuration.h"
#include "core/profile/customer_profile.h"
#include "features/more/widgets/logout_custom_bottom_sheet_widget.h"
#include "features/more/widgets/menu_button_widget.h"
#include "features/more/widgets/more_horizontal_section.h"
#include "features/more/widgets/more_menu_items.h"
#include "features/more/widgets/more_page_parts.h"
#include "features/more/widgets/profile_info_section_widget.h"
#include "features/profile/profile_routes.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The column's widest: rows wider than this read badly on a desktop window.
constexpr int kColumnMaxWidth = 760;

// A rounded, lightly shadowed card holding menu rows.
class MenuCard final : public QWidget
{
public:
    // The layout has to exist from the start, because fillCard adds its rows through layout().
    MenuCard()
    {
        setObjectName(QStringLiteral("menuCard"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 6, 0, 6);
        column->setSpacing(0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the shadow: a 200 by 100 widget gets a card from (2, 1) to
        // (198, 97), and the shadow, 2 lower, ends at 99, still inside the widget.
        const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -3);
        const bool dark = WidgetStyle::isDark(this);
        if (!dark) {
            QPainterPath shadow;
            shadow.addRoundedRect(box.translated(0, 2), 10, 10);
            p.fillPath(shadow, QColor(0, 0, 0, 14));
        }
        QPainterPath card;
        card.addRoundedRect(box, 10, 10);
        // On a dark look the card is a thin white veil (13 of 255) over the background instead of
        // a solid colour, and the shadow is left out.
        p.fillPath(card, dark ? QColor(255, 255, 255, 13) : WidgetStyle::cardColor(this));
    }
};

QLabel *heading(const char *key)
{
    auto *label = new QLabel(getTranslated(key));
    label->setObjectName(QStringLiteral("moreHeading"));
    label->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    label->setContentsMargins(6, 14, 6, 6);
    return label;
}

// The card's layout takes ownership of the buttons; the returned list only borrows them and is
// valid as long as the card lives.
QList<MenuButtonWidget *> fillCard(MenuCard *card, const QList<MoreMenu::Row> &rows)
{
    QList<MenuButtonWidget *> buttons;
    for (const MoreMenu::Row &row : rows) {
        auto *button = new MenuButtonWidget(row.image, getTranslated(row.titleKey), row.route, row.args);
        button->setProperty("titleKey", QString::fromLatin1(row.titleKey));
        // Kept as an int property so that redrawBadges can later tell which count belongs on the
        // row without seeing the menu description again.
        button->setProperty("badge", int(row.badge));
        card->layout()->addWidget(button);
        buttons << button;
    }
    return buttons;
}

} // namespace

MoreScreen::MoreScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MoreScreen"));
    setUp();
    m_header = new ProfileInfoSectionWidget;
    // Must exist before build, which puts its content into it.
    m_scroll = MorePageParts::verticalScrollArea();
    m_scroll->setObjectName(QStringLiteral("moreScroll"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_scroll, 1);
    build();
    // A controller that is not available is skipped: the page still shows but does not follow that
    // source.
    if (CustomerProfile *profile = runController<CustomerProfile>())
        connect(profile, &ChangeNotifier::changed, this, &MoreScreen::redrawBadges);
    if (ChangeNotifier *notifications = NotificationFeature::run())
        connect(notifications, &ChangeNotifier::changed, this, &MoreScreen::redrawBadges);
    if (Session *auth = runController<Session>())
        connect(auth, &ChangeNotifier::changed, this, &MoreScreen::followSignIn);
}

// The session can report changes that leave the user's status as it was. Comparing with
// m_guestMode lets through just a real switch: a guest who signs in goes from true to false,
// reloads through setUp and gets a new menu; the next notice finds false on both sides and
// returns.
void MoreScreen::followSignIn()
{
    const Session *auth = runController<Session>();
    const bool guest = !(auth && auth->isLoggedIn());
    if (guest == m_guestMode)
        return;
    setUp();
    queueRebuild();
}

void MoreScreen::setUp()
{
    const Session *auth = runController<Session>();
    // Updated before the loads below start, so a session notice raised while they run finds the
    // new state and does not start them again.
    m_guestMode = !(auth && auth->isLoggedIn());
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    const ConfigModel *config = shop ? shop->config() : nullptr;
    if (!m_guestMode) {
        // Nothing waits for the result; when the profile reports a change, redrawBadges picks up
        // the new figures.
        fireAndForget(ProfileFeature::loadCustomer(), "Load the profile");
        const MoreMenu::LaterData &later = MoreMenu::laterData();
        // Wallet and loyalty data are fetched if the shop has the feature on and a loader has been
        // set; an unset loader is passed over.
        if (MoreMenu::walletOn(config) && later.loadWallet)
            later.loadWallet();
        if (MoreMenu::loyaltyOn(config) && later.loadLoyaltyPoints)
            later.loadLoyaltyPoints();
    }
    m_singleVendor = MoreMenu::singleVendor(config);
}

// Reads the session and the configuration afresh, since a queued build may run some time after the
// change that asked for it. Without a configuration the menu is made from a null config.
void MoreScreen::build()
{
    const Session *auth = runController<Session>();
    const bool signedIn = auth && auth->isLoggedIn();
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    const ConfigModel *config = shop ? shop->config() : nullptr;

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("moreContent"));
    QVBoxLayout *column = MorePageParts::centredColumn(content, kColumnMaxWidth);
    column->setContentsMargins(12, 12, 12, 24);
    column->setSpacing(4);

    m_section = new MoreHorizontalSection;
    column->addWidget(m_section);

    column->addWidget(heading("general"));
    auto *general = new MenuCard;
    m_generalRows = fillCard(general, MoreMenu::generalRows(config, signedIn));
    column->addWidget(general);

    column->addWidget(heading("help_and_support"));
    auto *help = new MenuCard;
    m_helpRows = fillCard(help, MoreMenu::helpRows(config));
    column->addWidget(help);

    m_signRow = new MenuButtonWidget(QStringLiteral("log_out.png"), getTranslated(signedIn ? "sign_out" : "sign_in"),
                                     QString());
    m_signRow->setObjectName(QStringLiteral("signRow"));
    // The row is given an empty route, and this handler decides at the moment of the tap where to
    // go.
    m_signRow->setOnTap([this] { signInOrOut(); });
    m_signRow->setIconOpacity(1.0);
    column->addSpacing(6);
    column->addWidget(m_signRow);

    m_version = new QLabel(getTranslated("version") + QLatin1Char(' ') + version);
    m_version->setObjectName(QStringLiteral("versionLabel"));
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setProperty("hint", true);
    m_version->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::hintColor(this).name()));
    column->addSpacing(8);
    column->addWidget(m_version);
    column->addStretch(1);

    // QScrollArea deletes the content it held before. By now the row lists and the other pointers
    // already refer to the new widgets, so none is left pointing at a deleted one.
    m_scroll->setWidget(content);
    redrawBadges();
}

void MoreScreen::redrawBadges()
{
    const CustomerProfile *profile = runController<CustomerProfile>();
    for (MenuButtonWidget *row : m_generalRows) {
        switch (MoreMenu::RowBadge(row->property("badge").toInt())) {
        case MoreMenu::RowBadge::referrals: {
            // A missing profile, missing user info or a missing count all end up as a badge of 0.
            const std::optional<qint64> count = profile && profile->userInfoModel
                                                    ? profile->userInfoModel->referral_user_count
                                                    : std::nullopt;
            row->setBadge(int(count.value_or(0)));
            break;
        }
        case MoreMenu::RowBadge::newNotifications: {
            row->setBadge(NotificationFeature::newCount());
            break;
        }
        case MoreMenu::RowBadge::none:
            break;
        }
    }
}

// Asks the session again rather than trusting the row's label. Signing out is not done here: the
// bottom sheet opens first. Without a navigator the tap does nothing.
void MoreScreen::signInOrOut()
{
    Navigator *navigator = StartRoutes::navigatorFor(this);
    if (!navigator)
        return;
    const Session *auth = runController<Session>();
    if (auth && auth->isLoggedIn())
        navigator->showBottomSheet(new LogoutCustomBottomSheetWidget);
    else
        navigator->pushNamed(AuthRoutes::login, LoginArgs{false});
}

void MoreScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The texts are translated while building, so a new language needs new rows.
    if (event->type() == QEvent::LanguageChange)
        queueRebuild();
}

// Requests that arrive before the queued build has run are merged, so a language change and a
// sign-in in the same turn cause one build. Before the scroll area exists there is nothing to
// rebuild.
void MoreScreen::queueRebuild()
{
    // After the event has gone round: the rows being replaced may be among the
    // children it is still to reach.
    if (!m_scroll || m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    // With this as the context object, Qt drops the call if the screen is destroyed first.
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before build, so that a change reported during the build can queue another one.
        m_rebuildQueued = false;
        build();
    }, Qt::QueuedConnection);
}

#include "moc_more_screen.cpp"
