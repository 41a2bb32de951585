/*
 * Builds the refer page: a scrolled column with the picture, the code box and the share button,
 * and over it a hint panel moved by its grip. The constructor makes the widgets once; after that
 * redraw refreshes the code label when the profile changes, while copyCode and share read the
 * profile afresh at the click. The panel's height has one source, m_fraction: setPanelFraction
 * clamps it and placePanel turns it into pixels, for a drag, a toggle and a resize alike.
 */
#include "features/refer_and_earn/screens/refer_and_earn_screen.h"

#include "app_context.h"
#include "common/basewidget/copied_bubble.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/sheet_drag_handle.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/profile/customer_profile.h"
#include "features/refer_and_earn/widgets/refer_hint_view.h"
#include "core/config/shop_configuration.h"
#include "localization/language_constrants.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kBrand = QStringLiteral("Qorvel");

// The code's box: a dashed rounded frame.
class DashedBox final : public QWidget
{
public:
    DashedBox() { setObjectName(QStringLiteral("referCodeBox")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // At a width of 1.5 a dash of 5 pixels is 5 / 1.5, about 3.33 pen widths. Taking the width
        // from the pen keeps the dashes at 5 pixels if the width is changed.
        QPen pen(WidgetStyle::primary(this), 1.5);
        // Dashes and gaps of 5, in pixels: a dash pattern counts in pen widths.
        pen.setDashPattern({ReferAndEarnScreen::kDash / pen.widthF(), ReferAndEarnScreen::kDash / pen.widthF()});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Half the pen, 0.75 pixels, falls outside the outline, so the frame is drawn 1 pixel in
        // to keep the widget's edge from cutting it.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), ReferAndEarnScreen::kBoxRadius,
                          ReferAndEarnScreen::kBoxRadius);
    }
};

// The label has no parent yet: adding it to a layout gives it one, so a caller must add it or
// delete it.
QLabel *centred(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

ReferAndEarnScreen::ReferAndEarnScreen(QWidget *parent)
    : QWidget(parent), m_profile(runController<CustomerProfile>()),
      m_appBar(new CustomAppBar({.title = getTranslated("refer_and_earn"), .onBackPressed = [this] { leave(); }})),
      m_picture(new CustomAssetImageWidget(QStringLiteral("assets/images/referAndEarn.png"), {.height = 120})),
      m_box(new DashedBox), m_code(new QLabel), m_copy(new QToolButton), m_share(new QToolButton),
      m_bubble(nullptr), m_hints(new ReferHintView(hints()))
{
    setObjectName(QStringLiteral("ReferAndEarnScreen"));
    auto *invite = centred(QStringLiteral("inviteFriends"));
    invite->setText(getTranslated("invite_friend_and_businesses"));
    invite->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::Bold));
    QPalette ink = invite->palette();
    ink.setColor(QPalette::WindowText, WidgetStyle::primary(this));
    invite->setPalette(ink);
    auto *copyYourCode = centred(QStringLiteral("copyYourCode"));
    copyYourCode->setText(getTranslated("copy_your_code"));
    auto *personal = centred(QStringLiteral("yourPersonalCode"));
    personal->setText(getTranslated("your_personal_code"));
    personal->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));

    m_code->setObjectName(QStringLiteral("referralCode"));
    m_code->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::DemiBold));
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // At the box's start on either page, whatever the code's own direction.
    m_code->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                         | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    m_copy->setObjectName(QStringLiteral("copyReferralCode"));
    m_copy->setText(getTranslated("copy"));
    m_copy->setCursor(Qt::PointingHandCursor);
    m_copy->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_copy->setStyleSheet(QStringLiteral("QToolButton { color: white; background: %1; border: none; border-radius: 16px;"
                                         " padding: 6px 18px; }")
                              .arg(WidgetStyle::primary(this).name()));
    connect(m_copy, &QToolButton::clicked, this, &ReferAndEarnScreen::copyCode);
    auto *boxRow = new QHBoxLayout(m_box);
    boxRow->setContentsMargins(22, 10, 10, 10);
    boxRow->setSpacing(12);
    boxRow->addWidget(m_code, 1);
    boxRow->addWidget(m_copy, 0, Qt::AlignVCenter);
    m_box->setMinimumHeight(60);

    auto *orShare = centred(QStringLiteral("orShare"));
    orShare->setText(getTranslated("or_share"));
    m_share->setObjectName(QStringLiteral("shareReferral"));
    m_share->setAutoRaise(true);
    m_share->setCursor(Qt::PointingHandCursor);
    m_share->setIcon(QIcon(WidgetStyle::assetPath(QStringLiteral("assets/images/share.png"))));
    m_share->setIconSize(QSize(45, 45));
    m_share->setFixedSize(53, 53);
    // The button has only an icon, so this name is what a screen reader can announce.
    m_share->setAccessibleName(getTranslated("share"));
    connect(m_share, &QToolButton::clicked, this, &ReferAndEarnScreen::share);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(14);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addWidget(invite);
    column->addWidget(copyYourCode);
    column->addWidget(personal);
    column->addWidget(m_box);
    column->addWidget(orShare);
    column->addWidget(m_share, 0, Qt::AlignHCenter);
    // Spare height on a tall page goes here, which keeps the panel's room at the very bottom.
    column->addStretch(1);
    // Room under it all for the panel at its lowest.
    m_panelRoom = new QWidget;
    column->addWidget(m_panelRoom);
    m_scroll = plainScrollArea(ReadablePage::centred(content, 560), true);
    m_scroll->setObjectName(QStringLiteral("referScroll"));

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_appBar);
    page->addWidget(m_scroll, 1);

    // resizeEvent calls place() on the bubble, so it must exist before the page gets its first
    // resize.
    m_bubble = new CopiedBubble(content);
    // The panel shows as much of the hints as its height allows; the rest stays below
    // its edge rather than being squeezed.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("referHintPanel"));
    // No layout holds the hints: placePanel sets their geometry by hand, and Qt clips a child that
    // is taller than its parent.
    m_hints->setParent(m_panel);
    // The grip's mouse events reach eventFilter before the grip itself, so the drag is handled
    // here, where the page's height is known.
    m_hints->grip()->installEventFilter(this);
    m_panel->raise();

    // Without a profile the page still works, with an empty code.
    if (m_profile)
        connect(m_profile, &ChangeNotifier::changed, this, &ReferAndEarnScreen::redraw);
    // Fills the label from a profile that is there already; the connection above covers later
    // changes.
    redraw();
}

QString ReferAndEarnScreen::invitationText(const QString &code, const std::optional<QString> &signupUrl)
{
    // The code follows the address with no separator, so the configured address has to end where a
    // code can be appended. With code AB12 and no address the text ends in "Qorvel. AB12". The
    // double space after "into" is part of the fixed text.
    return QStringLiteral("Greetings, ") + kBrand
           + QStringLiteral(" is the best e-commerce platform in the country. If you are new to this website "
                            "don\u2019t forget to use \"")
           + code + QStringLiteral("\" as the referral code while sign up into  ") + kBrand + QStringLiteral(". ")
           + signupUrl.value_or(QString()) + code;
}

// The number of entries also sets the panel's highest position through panelMaximum: a fourth hint
// would raise it from 0.4 to 0.5 of the page.
QStringList ReferAndEarnScreen::hints()
{
    return {getTranslated("invite_your_friends"),
            getTranslated("they_register") + QLatin1Char(' ') + kBrand + QLatin1Char(' ')
                + getTranslated("with_special_offer"),
            getTranslated("you_made_your_earning")};
}

// Empty when the profile object is gone (the QPointer is then null), when its user record is not
// there, or when that record has no code.
QString ReferAndEarnScreen::code() const
{
    return m_profile && m_profile->userInfoModel ? m_profile->userInfoModel->referral_code.value_or(QString())
                                                 : QString();
}

void ReferAndEarnScreen::redraw()
{
    // The code as the profile has it now: a profile that comes after the page fills it.
    m_code->setText(code());
}

void ReferAndEarnScreen::copyCode()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(code());
    m_bubble->showUnder(m_copy);
}

void ReferAndEarnScreen::share()
{
    // Without a configuration, or without its record, the invitation goes out with no sign-up
    // address.
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    const std::optional<QString> signup =
        splash && splash->configModel ? splash->configModel->referral_customer_signup_url : std::nullopt;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(invitationText(code(), signup));
    // The toast needs a navigator that is also a MessageSink; with another one, or none, the cast
    // gives null and the text is copied without a word.
    if (auto *sink = dynamic_cast<MessageSink *>(StartRoutes::navigatorFor(this)))
        sink->showSuccess(getTranslated("invitation_copied"));
}

// Three hints give (3 + 1) / 10.0 = 0.4. The divisor must stay a floating-point number, as
// whole-number division would give 0.
qreal ReferAndEarnScreen::panelMaximum() const { return (hints().size() + 1) / 10.0; }

void ReferAndEarnScreen::setPanelFraction(qreal fraction)
{
    // A drag to 0.65 ends at 0.4 and one to -0.2 at 0.1. std::clamp needs its lower bound not
    // above the upper, which holds even for an empty hint list, where both are 0.1.
    m_fraction = std::clamp(fraction, kPanelMinimum, panelMaximum());
    placePanel();
}

void ReferAndEarnScreen::togglePanel()
{
    // The middle between 0.1 and 0.4 is 0.25: from 0.3 the panel goes down, from 0.2 or exactly
    // 0.25 it goes up.
    setPanelFraction(m_fraction > (kPanelMinimum + panelMaximum()) / 2 ? kPanelMinimum : panelMaximum());
}

void ReferAndEarnScreen::placePanel()
{
    // On a page 800 high a fraction of 0.1 gives a panel of 80 starting at y 720, and 0.4 gives
    // 320 starting at 480.
    const int h = qRound(height() * m_fraction);
    m_panel->setGeometry(0, height() - h, width(), h);
    // Hints that need 260 keep that height in a panel of 80, and the lower 180 stay hidden until
    // it is pulled up.
    m_hints->setGeometry(0, 0, width(), std::max(h, m_hints->sizeHint().height()));
    m_panel->raise();
    // The page's last content scrolls clear of the panel at its lowest.
    m_panelRoom->setFixedHeight(qRound(height() * kPanelMinimum));
}

// These sizes are pixels worked out from the page's height, so they are set again at each resize.
// A page 800 high gets a picture of 160; below 240 the floor of 48 applies.
void ReferAndEarnScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The panel keeps its share of the height; the picture a fifth of it.
    m_picture->setFixedHeight(std::max(48, height() / 5));
    placePanel();
    m_bubble->place();
}

// Follows the grip through press, move and release. A set m_dragStart means that a left press is
// being held, and m_dragged that it has moved far enough not to count as a click. Events not
// handled here go on to the base class.
bool ReferAndEarnScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hints->grip()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                // Taken in screen coordinates, because the grip moves with the panel and a
                // position relative to it would shift during the drag.
                m_dragStart = int(mouse->globalPosition().y());
                m_dragHeight = m_hints->height();
                m_dragged = false;
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A move without a left press before it is no drag and is left to the default
            // handling.
            if (!m_dragStart)
                break;
            // Screen y grows downwards, so pulling up counts as positive: from 700 to 650 is 50.
            const int moved = *m_dragStart - int(mouse->globalPosition().y());
            // Up to 3 pixels of shaking still make a click. Once set, the flag stays until the
            // next left press, so returning to the start does not turn a drag into a click.
            if (std::abs(moved) > 3)
                m_dragged = true;
            // The height is the divisor below, so a page without any is skipped.
            if (m_dragged && height() > 0)
                setPanelFraction(qreal(m_dragHeight + moved) / height());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && m_dragStart) {
                // A click without a drag toggles; a drag has placed it already.
                if (!m_dragged)
                    togglePanel();
                // Ends the drag, so later moves over the grip no longer shift the panel. Releasing
                // another button does not come here and leaves a left drag going.
                m_dragStart.reset();
            }
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The app bar's back button and handleBack both end here, so the two ways out behave the same.
void ReferAndEarnScreen::leave()
{
    StartRoutes::leavePage(this);
}

bool ReferAndEarnScreen::handleBack()
{
    leave();
    return true;
}

#include "moc_refer_and_earn_screen.cpp"
