/*
 * Draws the product page's bottom bar and leads from it to the cart page or the cart sheet. The
 * constructor settles the shop's closed state and subscribes to the cart, after which every cart
 * change redraws the badge. Icon, label and badge are set through changeEvent(), so start-up, a
 * language change and a palette change share one path. openCartSheet() tests the stored closed
 * state before anything opens.
 */
#include "features/product_details/widgets/bottom_cart_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "features/cart/cart_routes.h"
#include "core/cart/cart_state.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "core/config/shop_configuration.h"
#include "helper/date_converter.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int kHeight = 60;
constexpr int kMaxContentWidth = 960;
} // namespace

BottomCartWidget::BottomCartWidget(const ProductDetailsModel &product, QWidget *parent)
    : QWidget(parent), m_product(product), m_cartIcon(new QToolButton), m_badge(new QLabel(m_cartIcon)),
      m_addToCart(new CustomButton({.onTap = [this] { openCartSheet(); }, .radius = 10}))
{
    setObjectName(QStringLiteral("bottomCartBar"));
    // The 4 extra pixels at the top are left free by paintEvent() for the shadow above the bar.
    setFixedHeight(kHeight + 4);
    RootContext *context = navigatorKey.currentContext();
    // Stays null without a running context or a registered configuration; shopClosedStateFor()
    // accepts that.
    const ConfigModel *config = nullptr;
    if (context && sl.isRegistered<ShopConfiguration>())
        config = context->read<ShopConfiguration>()->config();
    m_closed = shopClosedStateFor(m_product, config, DateConverter::now());
    if (context && sl.isRegistered<CartState>()) {
        // The pointer is guarded: without a cart, or once it is gone, the badge counts 0.
        m_cart = context->read<CartState>();
        connect(m_cart, &ChangeNotifier::changed, this, &BottomCartWidget::refreshBadge);
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 14, 10, 10);
    row->setSpacing(50);
    m_cartIcon->setObjectName(QStringLiteral("barCartIcon"));
    // The member has the base type, but the constructor creates it as a QToolButton, which is what
    // this cast and the one in changeEvent() rely on.
    auto *icon = static_cast<QToolButton *>(m_cartIcon);
    icon->setAutoRaise(true);
    icon->setFixedSize(44, 40);
    icon->setIconSize({30, 30});
    icon->setCursor(Qt::PointingHandCursor);
    connect(m_cartIcon, &QAbstractButton::clicked, this, [this] {
        // The cart page with its back button, over the product page.
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pushNamed(CartRoutes::cart, CartArgs{true});
    });
    m_badge->setObjectName(QStringLiteral("barCartBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    // Clicks on the badge go through to the cart icon beneath it.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_addToCart->setObjectName(QStringLiteral("barAddToCart"));
    row->addStretch(0);
    row->addWidget(m_cartIcon);
    row->addWidget(m_addToCart, 1);
    row->addStretch(0);
    keepClearOfToasts(this);
    // A null event stands for the first fill: it sets icon and label as a language or palette
    // change would, and skips the base class.
    changeEvent(nullptr);
    refreshBadge();
}

void BottomCartWidget::openCartSheet()
{
    if (m_closed.isClosed()) {
        showCustomSnackBar(getTranslated("this_shop_is_close_now"));
        return;
    }
    CartBottomSheetWidget::open(m_product);
}

void BottomCartWidget::refreshBadge()
{
    const int lines = m_cart ? m_cart->lineCount() : 0;
    m_badge->setText(QString::number(lines));
    m_badge->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()));
    // A round badge of 25 on a tablet and 17 otherwise, or as large as its number at the
    // font column the run started with.
    const QSize text = m_badge->sizeHint();
    // The largest of the three wins, so a number whose text needs 31 pixels gets a badge of 31 on
    // both devices.
    const int size = std::max({ResponsiveHelper::isTab(this) ? 25 : 17, text.width(), text.height()});
    m_badge->setFixedSize(size, size);
    // Keeps the badge in the icon's top right corner: an icon 44 wide and a badge of 17 put it at
    // x = 27. A new size therefore needs a new position.
    m_badge->move(m_cartIcon->width() - size, 0);
    m_badge->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:%3px;")
                               .arg(WidgetStyle::primary(this).name(), WidgetStyle::cardColor(this).name())
                               .arg(size / 2));
}

void BottomCartWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The bar starts 4 pixels down, and the shadow is the same shape moved up by 2, so a thin edge
    // of it shows above.
    const QRectF box = QRectF(rect()).adjusted(0, 4, 0, 0);
    const QPainterPath path = WidgetStyle::topRoundedPath(box, 10);
    QColor shadow = WidgetStyle::textColor(this);
    shadow.setAlphaF(0.08);
    p.fillPath(path.translated(0, -2), shadow);
    p.fillPath(path, WidgetStyle::cardColor(this));
}

void BottomCartWidget::changeEvent(QEvent *event)
{
    if (!event || event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        static_cast<QToolButton *>(m_cartIcon)
            ->setIcon(QIcon(QPixmap(WidgetStyle::assetPath(QStringLiteral("assets/images/cart_arrow_down.png")))));
        m_addToCart->setButtonLabel(getTranslated("add_to_cart"));
        refreshBadge();
    }
    // The constructor's null event must not reach the base class, which expects a real one.
    if (event)
        QWidget::changeEvent(event);
}

void BottomCartWidget::resizeEvent(QResizeEvent *event)
{
    // The content stays centred and at most 960 wide on wide windows.
    const int side = std::max(10, (width() - kMaxContentWidth) / 2);
    // A width of 1200 leaves (1200 - 960) / 2 = 120 on each side; at 700 the result is negative
    // and the margin of 10 applies.
    layout()->setContentsMargins(side, 14, side, 10);
    refreshBadge();
    QWidget::resizeEvent(event);
}

#include "moc_bottom_cart_widget.cpp"
