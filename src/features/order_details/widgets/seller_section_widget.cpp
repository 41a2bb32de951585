/*
 * Shows who sells the order's products and opens a chat with them on a click or key. nameFor() and
 * chatFor() both judge by the order's first line and split the same way: an in-house order goes to
 * the company from the configuration, any other to the line's seller. redraw() puts the name and
 * pictures in place at construction and on palette or language changes, while open() reads the
 * lines afresh at each tap.
 */
#include "features/order_details/widgets/seller_section_widget.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include "core/session/session.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

const ConfigModel *configuration()
{
    // Callers must accept null: there may be no ShopConfiguration, or one without a config.
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    return shop ? shop->config() : nullptr;
}

bool isInHouse(const OrderDetailsModel &line) { return line.order && line.order->seller_is == QLatin1String("admin"); }

std::optional<QString> shopNameOf(const OrderDetailsModel &line)
{
    // A name of blanks counts as missing, but a real one is returned untrimmed: "  " gives
    // nothing, " Corner " keeps its blanks.
    if (!line.seller || !line.seller->shop || !line.seller->shop->name || line.seller->shop->name->trimmed().isEmpty())
        return std::nullopt;
    return line.seller->shop->name;
}

} // namespace

// An empty name means that there are no lines or, for an in-house order, no company name; redraw()
// then hides the label. A seller without a shop name gives the translated notice instead.
QString SellerSectionWidget::nameFor(const std::optional<std::vector<OrderDetailsModel>> &lines,
                                     const ConfigModel *config)
{
    if (!lines || lines->empty())
        return {};
    const OrderDetailsModel &first = lines->front();
    if (isInHouse(first))
        return config ? config->company_name.value_or(QString()) : QString();
    if (const std::optional<QString> name = shopNameOf(first))
        return *name;
    return getTranslated("seller_not_available");
}

std::optional<ChatArgs> SellerSectionWidget::chatFor(const OrderDetailsModel &first, const ConfigModel *config)
{
    ChatArgs args;
    args.userType = 1;
    if (isInHouse(first)) {
        // The company is addressed with id 0; a missing name or icon becomes an empty string and
        // does not stop the chat.
        args.id = 0;
        args.name = config ? config->company_name.value_or(QString()) : QString();
        args.image = config && config->company_fav_icon ? config->company_fav_icon->pathOrEmpty() : QString();
        return args;
    }
    const std::optional<QString> name = shopNameOf(first);
    // A name is only found through first.seller, so once there is one the seller may be read;
    // testing the id first could read an absent seller.
    if (!name || !first.seller->id)
        return std::nullopt;
    args.id = *first.seller->id;
    args.name = *name;
    args.image = first.seller->imageFullUrl ? first.seller->imageFullUrl->pathOrEmpty() : QString();
    return args;
}

SellerSectionWidget::SellerSectionWidget(OrderDetailsController *details, QWidget *parent)
    : DetailsCard(parent), m_details(details), m_shopMark(new QLabel), m_name(new ElidedLabel), m_chat(new QLabel)
{
    setObjectName(QStringLiteral("SellerSectionWidget"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setInteractive(true);
    m_shopMark->setFixedSize(20, 20);
    m_name->setObjectName(QStringLiteral("sellerName"));
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_chat->setObjectName(QStringLiteral("sellerChat"));
    m_chat->setFixedSize(24, 24);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    row->addWidget(m_shopMark);
    row->addWidget(m_name, 1);
    row->addWidget(m_chat);
    redraw();
}

void SellerSectionWidget::redraw()
{
    const QColor primary = WidgetStyle::primary(this);
    // The colour is painted into the pixmap, so a palette change needs a new one.
    m_shopMark->setPixmap(MaterialIcons::pixmap(QStringLiteral("store"), 20, primary, devicePixelRatioF()));
    m_chat->setPixmap(AssetPicture::render(QStringLiteral("assets/images/chat.png"), QSize(24, 24), std::nullopt,
                                           ImageFit::contain, devicePixelRatioF()));
    const QString name = m_details ? nameFor(m_details->orderDetails, configuration()) : QString();
    m_name->setText(name);
    m_name->setVisible(!name.isEmpty());
    setAccessibleName(name);
}

void SellerSectionWidget::open()
{
    if (!m_details || !m_details->orderDetails || m_details->orderDetails->empty())
        return;
    const Session *auth = runController<Session>();
    // Guests stop here, before the chat's user type is changed.
    if (!auth || !auth->isLoggedIn()) {
        NotLoggedInBottomSheetWidget::open(this);
        return;
    }
    ChatFeature::setUserType(1);
    const std::optional<ChatArgs> args = chatFor(m_details->orderDetails->front(), configuration());
    if (!args) {
        showCustomSnackBar(getTranslated("seller_not_available"));
        return;
    }
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ChatRoutes::chat, *args);
}

void SellerSectionWidget::mouseReleaseEvent(QMouseEvent *event)
{
    DetailsCard::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed, so letting go outside the card has to
    // be ruled out by position.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void SellerSectionWidget::keyPressEvent(QKeyEvent *event)
{
    // These keys act as a click for keyboard users and are not passed on to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        open();
        return;
    }
    DetailsCard::keyPressEvent(event);
}

void SellerSectionWidget::changeEvent(QEvent *event)
{
    DetailsCard::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        redraw();
}

void SellerSectionWidget::resizeEvent(QResizeEvent *event)
{
    // A window 1000 wide allows the name 600, while one 100 wide still allows 80 instead of 60.
    DetailsCard::resizeEvent(event);
    // A long shop name leaves room for the chat picture: at most 60 % of the window.
    m_name->setMaximumWidth(qMax(80, int(window()->width() * 0.6)));
}

#include "moc_seller_section_widget.cpp"
