/*
 * Draws the shop card of a product page from the seller record that the shop controller holds, and
 * leads from it to the shop's page or a chat. The constructor subscribes to the controller, draws
 * what is already held, then starts the load; a change notification rebuilds the whole card.
 * Drawing, visiting and chatting fetch the record afresh through ownRecord(), so another shop's
 * record in the controller is neither drawn nor navigated to. The static functions turn a record
 * and the configuration into route arguments and do not touch the widget's state.
 */
#include "features/product_details/widgets/product_shop_info_widget.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/rating_bar.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "common/models/seller_info_model.h"
#include "core/session/session.h"
#include "core/config/shop_configuration.h"
#include "helper/fire_and_forget.h"
#include "helper/number_text.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Null when the configuration controller is not there or holds no configuration yet; the card then
// falls back to empty texts for the company's name and logo.
const ConfigModel *configuration()
{
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    return shop ? shop->config() : nullptr;
}

// Null both for the in-house shop and for a seller without a shop, so callers that must tell the
// two apart look at info.seller themselves. The result points at what the record holds and must
// not be kept beyond it.
const SellerInfoShop *shopOf(const SellerInfoModel &info)
{
    return info.seller && info.seller->shop ? &*info.seller->shop : nullptr;
}

QString pathOf(const std::optional<ImageFullUrl> &image)
{
    return image ? image->pathOrEmpty() : QString();
}

// The name and stars lead to the shop like the button does.
class TapArea final : public QWidget
{
public:
    // The callback is called without a check, so it must not be empty: calling an empty
    // std::function throws.
    explicit TapArea(std::function<void()> onTap) : m_onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    // A tap counts on release and only inside the area, so pressing, dragging off and letting go
    // cancels it, as on a button.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

bool ProductShopInfoWidget::isRecordOf(const SellerInfoModel &info, const QString &sellerId)
{
    // No seller gives 0 and so matches "0", the in-house shop. A seller without an id gives -1
    // instead, which keeps it from passing for the in-house shop. The comparison is one of text:
    // id 7 matches "7" but not "07".
    const qint64 held = info.seller ? info.seller->id.value_or(-1) : 0;
    return QString::number(held) == sellerId;
}

double ProductShopInfoWidget::rating(const SellerInfoModel &info)
{
    bool ok = false;
    // The average comes as text. A missing one becomes an empty string, which fails to convert and
    // gives 0; "nan" and "inf" do convert, hence the check for a finite value before it reaches
    // the stars.
    const double value = info.avgRating.value_or(QString()).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

TopSellerProductArgs ProductShopInfoWidget::shopArgs(const SellerInfoModel &info, const ConfigModel *config)
{
    if (!info.seller)
        return TopSellerProductArgs::inHouse(config, false);
    TopSellerProductArgs args;
    // The 0 stands in only for a seller without an id. Such a record matches no requested id but
    // "-1", so a card asked for by an ordinary id carries that id here.
    args.sellerId = info.seller->id.value_or(0);
    // A seller without a shop still gets a route with the id; the other arguments keep their
    // defaults.
    if (const SellerInfoShop *shop = shopOf(info)) {
        args.temporaryClose = shop->temporaryClose;
        args.vacationStatus = shop->vacationStatus;
        args.vacationEndDate = shop->vacationEndDate;
        args.vacationStartDate = shop->vacationStartDate;
        args.name = shop->name;
        if (shop->bannerFullUrl)
            args.banner = shop->bannerFullUrl->path;
        if (shop->imageFullUrl)
            args.image = shop->imageFullUrl->path;
    }
    return args;
}

ChatArgs ProductShopInfoWidget::chatArgs(const SellerInfoModel &info, const ConfigModel *config)
{
    ChatArgs args;
    // A seller's conversation, whichever tab the inbox shows.
    args.userType = 1;
    // The card falls back to the company's name for a seller without a shop name, but the chat
    // does not: it gets the id with an empty name. For the in-house shop the id keeps its default,
    // and without a configuration the name and picture do too.
    if (info.seller) {
        const SellerInfoShop *shop = shopOf(info);
        args.id = info.seller->id.value_or(0);
        args.name = shop ? shop->name.value_or(QString()) : QString();
        args.image = shop ? pathOf(shop->imageFullUrl) : QString();
    } else if (config) {
        args.name = config->company_name.value_or(QString());
        args.image = pathOf(config->company_fav_icon);
    }
    return args;
}

bool ProductShopInfoWidget::refusesChat(const SellerInfoModel &info)
{
    const SellerInfoShop *shop = info.seller ? shopOf(info) : nullptr;
    // The in-house shop and a seller without a shop have nothing here that could refuse. Only the
    // two status fields count; the vacation's start and end dates are not consulted.
    return shop && (shop->temporaryClose || shop->vacationStatus);
}

ProductShopInfoWidget::ProductShopInfoWidget(const QString &sellerId, QWidget *parent)
    : QWidget(parent), m_sellerId(sellerId)
{
    setObjectName(QStringLiteral("productShopInfo"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 10);
    m_shops = ShopFeature::run();
    // Without the controller the card stays empty for good, as ownRecord() then finds nothing to
    // draw or visit.
    if (!m_shops)
        return;
    // Connected before the load begins, so that its result cannot slip by. The direct redraw()
    // covers a matching record that is held already, for which no notification need come.
    connect(m_shops, &ChangeNotifier::changed, this, &ProductShopInfoWidget::redraw);
    redraw();
    fireAndForget(ShopFeature::loadSellerInfo(sellerId), "Seller info");
}

const SellerInfoModel *ProductShopInfoWidget::ownRecord() const
{
    // m_shops is a QPointer and reads as null once the controller is destroyed, so the record is
    // not asked for after that. Callers use the result at once and do not store it, because the
    // controller may replace its record.
    const SellerInfoModel *info = m_shops ? ShopFeature::sellerInfo() : nullptr;
    if (!info || !isRecordOf(*info, m_sellerId))
        return nullptr;
    return info;
}

void ProductShopInfoWidget::redraw()
{
    // When the controller moves on to another shop's record, the card already drawn stays as it
    // is. Its taps check the record again and lead nowhere until the right one is back.
    const SellerInfoModel *record = ownRecord();
    if (!record)
        return;
    const SellerInfoModel &info = *record;
    const ConfigModel *config = configuration();
    // This takes the old labels and buttons with it: m_name, m_counts, m_visit and m_chat dangle
    // until they are set again below, and pointers taken from the accessors before a redraw are no
    // longer valid. On the first draw m_body is null and nothing is deleted.
    delete m_body;
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("shopCard"));
    m_body->setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to the object name, so the background and rounded corners stay on the card
    // and do not spread to the widgets inside it.
    m_body->setStyleSheet(QStringLiteral("#shopCard { background: %1; border-radius: 10px; }")
                              .arg(WidgetStyle::cardColor(this).name()));
    auto *card = new QVBoxLayout(m_body);
    card->setContentsMargins(12, 12, 12, 12);
    card->setSpacing(12);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    const SellerInfoShop *shop = shopOf(info);
    // The company's icon is for the in-house shop only. A seller without a shop gets an empty
    // path, although the name below does fall back to the company's.
    const QString logo = info.seller ? (shop ? pathOf(shop->imageFullUrl) : QString())
                                     : (config ? pathOf(config->company_fav_icon) : QString());
    auto *picture = new CustomImageWidget(logo, {.height = 50, .width = 50, .radius = 25});
    picture->setObjectName(QStringLiteral("shopLogo"));
    picture->setFixedSize(50, 50);
    top->addWidget(picture);
    auto *area = new TapArea([this] { visit(); });
    area->setObjectName(QStringLiteral("shopNameArea"));
    auto *texts = new QVBoxLayout(area);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    QString name = shop ? shop->name.value_or(QString()) : QString();
    if (!info.seller || name.isEmpty())
        name = config ? config->company_name.value_or(QString()) : QString();
    m_name = new QLabel(name);
    m_name->setObjectName(QStringLiteral("shopName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    texts->addWidget(m_name);
    auto *ratingRow = new QHBoxLayout;
    ratingRow->setSpacing(4);
    auto *stars = new RatingBar(rating(info), 18);
    stars->setObjectName(QStringLiteral("shopStars"));
    ratingRow->addWidget(stars);
    auto *reviewCount = new QLabel(QStringLiteral("(%1)").arg(info.totalReview.value_or(0)));
    reviewCount->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::hintColor(this).name()));
    ratingRow->addWidget(reviewCount);
    ratingRow->addStretch(1);
    texts->addLayout(ratingRow);
    top->addWidget(area, 1);
    m_chat = new QToolButton;
    m_chat->setObjectName(QStringLiteral("chatWithShop"));
    m_chat->setToolTip(getTranslated("chat"));
    m_chat->setIcon(QIcon(AssetPicture::render(QStringLiteral("assets/images/chat.png"), QSize(48, 48))));
    m_chat->setIconSize(QSize(24, 24));
    m_chat->setFixedSize(40, 40);
    m_chat->setCursor(Qt::PointingHandCursor);
    m_chat->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 8px; }")
                              .arg(palette().color(QPalette::Window).name()));
    connect(m_chat, &QToolButton::clicked, this, &ProductShopInfoWidget::chat);
    top->addWidget(m_chat, 0, Qt::AlignTop);
    card->addLayout(top);

    const QColor number = WidgetStyle::isDark(this) ? WidgetStyle::hintColor(this) : WidgetStyle::textColor(this);
    // The values are escaped because the label shows rich text. The size goes in first; the call
    // with three texts then fills %2 to %4 in a single pass, so a percent sign inside a value or
    // translation is not taken for a placeholder.
    const auto count = [&](const QString &value, const char *key) {
        return QStringLiteral("<span style=\"font-size:%1px; font-weight:600; color:%2\">%3</span> %4")
            .arg(WidgetStyle::fontSizeExtraLarge())
            .arg(number.name(), value.toHtmlEscaped(), getTranslated(key).toHtmlEscaped());
    };
    // Reviews are written in full and products in compact form. Missing totals count as 0.
    m_counts = new QLabel(count(QString::number(info.totalReview.value_or(0)), "reviews_counted")
                          + QStringLiteral("&nbsp;&nbsp;<span style=\"color:%1\">|</span>&nbsp;&nbsp;")
                                .arg(ColorResources::visitShop().darker(130).name())
                          + count(NumberText::compact(info.totalProduct.value_or(0)), "products_counted"));
    m_counts->setObjectName(QStringLiteral("shopCounts"));
    m_counts->setTextFormat(Qt::RichText);
    m_counts->setAlignment(Qt::AlignCenter);
    card->addWidget(m_counts);

    const QColor label = WidgetStyle::isDark(this) ? WidgetStyle::hintColor(this) : WidgetStyle::primary(this);
    m_visit = new QPushButton;
    m_visit->setObjectName(QStringLiteral("visitStore"));
    // The button has no text of its own, since the words sit in a label inside it; screen readers
    // get them from here.
    m_visit->setAccessibleName(getTranslated("visit_store"));
    m_visit->setFixedHeight(40);
    // Icon and text centred together in either direction.
    auto *inside = new QHBoxLayout(m_visit);
    inside->setContentsMargins(8, 0, 8, 0);
    inside->setSpacing(8);
    inside->addStretch(1);
    auto *storeIcon = new QLabel;
    storeIcon->setPixmap(AssetPicture::render(QStringLiteral("assets/images/store_icon.png"), QSize(20, 20), WidgetStyle::primary(this)));
    // The icon and the label let the mouse through, so that the button under them gets the press,
    // the release and the hover.
    storeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(storeIcon);
    auto *visitText = new QLabel(getTranslated("visit_store"));
    visitText->setObjectName(QStringLiteral("visitStoreText"));
    visitText->setAttribute(Qt::WA_TransparentForMouseEvents);
    visitText->setStyleSheet(QStringLiteral("color: %1; font-weight: 600; background: transparent;").arg(label.name()));
    inside->addWidget(visitText);
    inside->addStretch(1);
    m_visit->setCursor(Qt::PointingHandCursor);
    m_visit->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; font-weight: 600; }")
                               .arg(ColorResources::visitShop().name(), label.name()));
    connect(m_visit, &QPushButton::clicked, this, &ProductShopInfoWidget::visit);
    card->addWidget(m_visit);
    // The card has no parent until it is complete; adding it to the layout makes this widget its
    // owner.
    layout()->addWidget(m_body);
}

void ProductShopInfoWidget::visit()
{
    const SellerInfoModel *info = ownRecord();
    if (!info)
        return;
    if (RouteNavigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ShopRoutes::topSellerProduct, shopArgs(*info, configuration()));
}

void ProductShopInfoWidget::chat()
{
    RootContext *context = navigatorKey.currentContext();
    // This comes before the look at the record, so a guest is asked to sign in even while no shop
    // is drawn. Without a root context or a registered Session the question is left out.
    if (context && sl.isRegistered<Session>() && !context->read<Session>()->isLoggedIn()) {
        NotLoggedInBottomSheetWidget::open(this);
        return;
    }
    const SellerInfoModel *info = ownRecord();
    if (!info)
        return;
    RouteNavigator *navigator = StartRoutes::navigatorFor(this);
    if (refusesChat(*info)) {
        // The message needs a navigator that is also a MessageSink. The cast of a null navigator
        // gives null, so the chat is refused without a message then.
        if (auto *sink = dynamic_cast<MessageSink *>(navigator))
            sink->showError(getTranslated("this_shop_is_close_now"));
        return;
    }
    if (navigator)
        navigator->pushNamed(ChatRoutes::chat, chatArgs(*info, configuration()));
}

#include "moc_product_shop_info_widget.cpp"
