/*
 * Draws one conversation as a row and opens it on a click or a key. valuesOf turns the chat record
 * into what is shown (avatar, title, partner id, closed state); redraw stores that result and
 * fills the child widgets, and open passes the stored values on to the conversation screen.
 * Opening first brings the controller to this row's partner type and marks the conversation seen,
 * then either reports a deleted partner or navigates. These steps can lead to the row's own
 * removal, so open works from local copies.
 */
#include "features/chat/widgets/chat_item_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/chat/chat_routes.h"
#include "features/chat/controllers/chat_controller.h"
#include "common/models/shop_availability.h"
#include "common/shop/shop_closed_overlay.h"
#include "core/config/shop_configuration.h"
#include "helper/date_converter.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using ChatRecords::Chat;

// Serves as a marker as well as a title: valuesOf sets it, partnerGone compares with it, and
// redraw swaps it for the translated words. It must stay untranslated for those comparisons to
// hold in every language.
const QString ChatItemWidget::shopNotFound = QStringLiteral("Shop not found");

namespace {

constexpr int kRadius = 10;
constexpr int kBadge = 24;

// Gives null while there is no navigator context, no registered configuration or no loaded model,
// and callers have to allow for that. The pointer leads into the configuration's own model, so use
// it at once and do not keep it.
const ConfigModel *configuration()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<ShopConfiguration>())
        return nullptr;
    const ShopConfiguration *splash = context->read<ShopConfiguration>();
    return splash && splash->configModel ? &*splash->configModel : nullptr;
}

QString pathOf(const std::optional<ImageFullUrl> &image) { return image ? image->pathOrEmpty() : QString(); }

// True only for an id that is set and is 0; an unset id does not match. `!chat.adminId` elsewhere
// asks the other question, whether there is an id at all.
bool isAdministration(const Chat &chat) { return chat.adminId == 0; }

// The avatar's box: a thin border in the primary colour at a quarter opacity.
class AvatarBox final : public QWidget
{
public:
    explicit AvatarBox(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedSize(ChatItemWidget::kAvatarBox, ChatItemWidget::kAvatarBox);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor border = WidgetStyle::primary(this);
        border.setAlphaF(0.25);
        p.setPen(QPen(border, 1));
        p.setBrush(WidgetStyle::cardColor(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }
};

// The unseen count: white on a primary pill, round while the count is short.
class CountBadge final : public QLabel
{
public:
    CountBadge()
    {
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        setMinimumSize(kBadge, kBadge);
    }

    QSize sizeHint() const override
    {
        // Text width plus 12, but at least 24: a digit 7 wide gives 19 and so a 24 by 24 circle,
        // while a text 21 wide gives a pill of 33.
        return {std::max(kBadge, fontMetrics().horizontalAdvance(text()) + 12), kBadge};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pill stays 24 high and centred if the layout makes the label taller: at 30 it leaves
        // 3 pixels above and below.
        const QRectF pill = QRectF(rect()).adjusted(0, (height() - kBadge) / 2.0, 0, -(height() - kBadge) / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(WidgetStyle::primary(this));
        p.drawRoundedRect(pill, kBadge / 2.0, kBadge / 2.0);
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(pill, Qt::AlignCenter, text());
    }
};

} // namespace

// Depends only on its arguments; the configuration and the time are passed in, so the same input
// gives the same values. Type 0 reads the delivery man, any other type the seller. `config` may be
// null, and the administration's title and avatar are then empty.
ChatItemWidget::Values ChatItemWidget::valuesOf(const Chat &chat, int partnerType, const ConfigModel *config,
                                                const QDateTime &now)
{
    Values values;
    if (partnerType == 0) {
        if (chat.deliveryMan) {
            const ChatRecords::ChatDeliveryMan &man = *chat.deliveryMan;
            values.avatar = pathOf(man.imageFullUrl);
            values.call = man.countryCode.value_or(QString()) + man.phone.value_or(QString());
            // A missing part of the name leaves its side of the space empty; with both missing the
            // title is a single space, the same as for a missing delivery man.
            values.title = man.fName.value_or(QString()) + QLatin1Char(' ') + man.lName.value_or(QString());
        } else {
            // partnerGone trims this to nothing and so takes the partner as deleted.
            values.title = QStringLiteral(" ");
        }
        values.partnerId = chat.deliveryManId;
    } else {
        const ChatRecords::Shops *shop = chat.sellerInfo ? chat.sellerInfo->firstShop() : nullptr;
        if (chat.sellerInfo)
            values.avatar = shop ? pathOf(shop->imageFullUrl) : QString();
        // Three cases. With seller details and no admin id the title is the shop's name, or empty
        // if there is no shop. Otherwise, unless the admin id is 0, it is the shopNotFound marker.
        // For the administration it is the company's name.
        if (chat.sellerInfo && !chat.adminId)
            values.title = shop ? shop->name.value_or(QString()) : QString();
        else if (!isAdministration(chat))
            values.title = shopNotFound;
        else
            values.title = config ? config->company_name.value_or(QString()) : QString();
        // The seller's id comes first; a chat with the administration has the id 0, which is a
        // real id here and not a missing one.
        values.partnerId = chat.sellerId ? chat.sellerId : chat.adminId;
        if (shop && shop->vacationEndDate) {
            const bool onVacation = ShopAvailability::isVacationOn(shop->vacationStartDate, shop->vacationEndDate,
                                                                   shop->vacationStatus, now);
            values.shopClosed = onVacation || shop->temporaryClose.value_or(false);
        }
    }
    // Comes after both branches because it replaces whatever avatar they chose.
    if (isAdministration(chat))
        values.avatar = config ? pathOf(config->company_fav_icon) : QString();
    return values;
}

// A blank title or the marker means the partner no longer exists, unless an admin id is set. So a
// chat with the administration still opens while the configuration is not loaded and its title is
// empty.
bool ChatItemWidget::partnerGone(const Chat &chat, const Values &values)
{
    const QString title = values.title.trimmed();
    return (title.isEmpty() || title == shopNotFound) && !chat.adminId;
}

// Any partner type other than 0 is stored as 1, which open relies on when it compares with the
// controller. The children are made first, then styled, then filled.
ChatItemWidget::ChatItemWidget(const Chat &chat, int partnerType, ChatController *controller,
                               std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent), m_chat(chat), m_partnerType(partnerType == 0 ? 0 : 1), m_controller(controller),
      m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("ChatItemWidget"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the row when the pointer enters or leaves, which the hover border needs.
    setAttribute(Qt::WA_Hover);

    m_avatarBox = new AvatarBox;
    m_avatar = new CustomImageWidget(QString(), {.height = kAvatar, .width = kAvatar, .radius = 6}, m_avatarBox);
    m_avatar->setFixedSize(kAvatar, kAvatar);
    m_avatar->move((kAvatarBox - kAvatar) / 2, (kAvatarBox - kAvatar) / 2);
    // Lets a click on the picture through to the row.
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Made after the avatar in the same box, so it is stacked above it.
    m_closed = new ShopClosedOverlay(ShopClosedOverlay::Shape::roundedRect, kRadius, ShopClosedOverlay::Text::closeWord,
                                     m_avatarBox, 166);

    m_title = new ElidedLabel;
    m_title->setObjectName(QStringLiteral("chatTitle"));
    m_time = new QLabel;
    m_time->setObjectName(QStringLiteral("chatTime"));
    m_time->setTextFormat(Qt::PlainText);
    m_message = new ElidedLabel;
    m_message->setObjectName(QStringLiteral("chatMessage"));
    m_message->setMaximumLines(2);
    m_badge = new CountBadge;
    m_badge->setObjectName(QStringLiteral("chatUnseenBadge"));

    auto *firstLine = new QHBoxLayout;
    firstLine->setSpacing(8);
    firstLine->addWidget(m_title, 1);
    firstLine->addWidget(m_time, 0, Qt::AlignVCenter);
    auto *secondLine = new QHBoxLayout;
    secondLine->setSpacing(8);
    secondLine->addWidget(m_message, 1, Qt::AlignTop);
    secondLine->addWidget(m_badge, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    // The stretches above and below keep the two lines together in the middle of the row.
    texts->addStretch(1);
    texts->addLayout(firstLine);
    texts->addLayout(secondLine);
    texts->addStretch(1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 12, 8);
    row->setSpacing(12);
    row->addWidget(m_avatarBox, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);

    applyStyle();
    redraw();
}

bool ChatItemWidget::highlighted() const { return m_chat.unseenMessageCount.value_or(0) > 0; }

// Works everything out afresh, including the time, so a shop's closed state is as of the last
// redraw. open uses the values stored here, so what opens matches what the row shows.
void ChatItemWidget::redraw()
{
    m_values = valuesOf(m_chat, m_partnerType, configuration(), DateConverter::now());
    m_avatar->setImage(m_values.avatar);
    m_closed->setState(false, m_values.shopClosed);
    // The title is the partner's own name, drawn as typed; only the fixed title of an
    // unknown shop is ours and says so in the page's language.
    m_title->setText(m_values.title == shopNotFound ? getTranslated("shop_not_found") : m_values.title);
    m_time->setText(m_chat.createdAt ? DateConverter::compareDates(*m_chat.createdAt) : QString());
    // Only a message that is absent counts as an attachment; an empty text is shown as empty.
    m_message->setText(m_chat.message ? *m_chat.message : getTranslated("sent_attachment"));
    const qint64 unseen = m_chat.unseenMessageCount.value_or(0);
    m_badge->setVisible(unseen > 0);
    m_badge->setText(QString::number(unseen));
    update();
}

// The hint colour is copied into the time label's palette, so it does not follow a theme change by
// itself; changeEvent calls this again for that. Only children are changed here, so the row gets
// no new palette event from it.
void ChatItemWidget::applyStyle()
{
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_time->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    QPalette hint = m_time->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_time->setPalette(hint);
    m_message->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_badge->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall(), QFont::DemiBold));
}

// All that is needed from the row is taken into locals first, the navigator too, since finding it
// needs a living widget. Past that point no member may be used.
void ChatItemWidget::open()
{
    const Values values = m_values;
    const int partnerType = m_partnerType;
    const std::function<void()> onOpen = m_onOpen;
    const bool gone = partnerGone(m_chat, m_values);
    QPointer<ChatController> controller = m_controller;
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // The seen mark and the conversation go by the chat's partner type: it is this row's.
    // (The list redraws on each change from here on: this row may be gone meanwhile.)
    if (controller && (controller->userTypeIndex == 0 ? 0 : 1) != partnerType)
        controller->setUserTypeIndex(partnerType);
    // Seen first, whatever follows: the count goes down even for a gone partner.
    if (controller)
        fireAndForget(controller->seenMessage(values.partnerId, values.partnerId), "Mark a conversation seen");
    // The partner is gone: a notice is shown, onOpen is not called and no conversation opens.
    if (gone) {
        showCustomSnackBar(getTranslated("user_account_was_deleted"));
        return;
    }
    const bool callButton = partnerType == 0;
    if (onOpen)
        onOpen();
    ChatArgs args;
    args.id = values.partnerId.value_or(0);
    args.name = values.title;
    // Only delivery men get a call button, and only their branch in valuesOf fills in a phone
    // number.
    args.isCallButtonExist = callButton;
    args.image = values.avatar;
    args.phone = values.call;
    args.shopClose = values.shopClosed;
    if (navigator)
        navigator->pushNamed(ChatRoutes::chat, args);
}

void ChatItemWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = WidgetStyle::cardColor(this);
    // An unseen row is painted twice: the plain card first, then the 5 percent tint in the final
    // pass below. Without the first pass the tint would lie on whatever is behind the row.
    if (highlighted()) {
        QColor tint = WidgetStyle::primary(this);
        tint.setAlphaF(0.05);
        // The tint over the card, so that it reads the same on either theme.
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
        fill = tint;
    }
    if (hasFocus() || underMouse()) {
        QColor border = WidgetStyle::primary(this);
        // Focus wins over hover, so the row reached by keyboard stands out from the one under the
        // pointer.
        border.setAlphaF(hasFocus() ? 0.6 : 0.3);
        p.setPen(QPen(border, 1));
    } else {
        p.setPen(Qt::NoPen);
    }
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void ChatItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the row does not open it, so a press can be taken back by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        open();
        // Leaves at once, because the row may not outlive open(); the key handler does the same.
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ChatItemWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        open();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChatItemWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The unknown shop's title and the attachment text are translated, so the row is filled again.
    if (event->type() == QEvent::LanguageChange)
        redraw();
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

#include "moc_chat_item_widget.cpp"
