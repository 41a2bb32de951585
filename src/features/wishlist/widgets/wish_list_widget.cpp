/*
 * Shows one wished product as a row and keeps its prices in the shown currency. The constructor
 * copies the product out of the entry, and the static helpers derive the price and the tag from
 * that copy, both when the row is built and when the currency changes. The two buttons leave the
 * wishlist alone: one opens the sheet that starts the removal, the other pushes the product's
 * page.
 */
#include "features/wishlist/widgets/wish_list_widget.h"

#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/product_row_parts.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/product_details/product_details_routes.h"
#include "features/wishlist/widgets/remove_from_wishlist_bottom_sheet.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPicture = 90;

// One test chooses between the clearance sale and the product's own discount for the flag, the
// price and the tag, so that the three agree. A missing sale or a missing amount counts as 0.
bool clearanceApplies(const ProductFullInfo &product)
{
    return product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0;
}

} // namespace

bool WishListWidget::isDiscounted(const ProductFullInfo &product)
{
    return product.discount > 0 || clearanceApplies(product);
}

// The two discounts are not added up: with an own discount of 5 and a clearance amount of 10, the
// price is reduced by the 10 alone, read with the clearance sale's type.
QString WishListWidget::priceToPay(const ProductFullInfo &product)
{
    if (clearanceApplies(product))
        return PriceConverter::convertPrice(product.unit_price, product.clearance_sale->discount_amount,
                                            product.clearance_sale->discount_type);
    return PriceConverter::convertPrice(product.unit_price, product.discount, product.discount_type);
}

QString WishListWidget::tagText(const ProductFullInfo &product)
{
    // The discount the price is shown after: a clearance sale of 0 leaves the product's own.
    if (clearanceApplies(product))
        return PriceConverter::percentageCalculation(product.clearance_sale->discount_amount.value_or(0),
                                                     product.clearance_sale->discount_type.value_or(QString()));
    return PriceConverter::percentageCalculation(product.discount, product.discount_type.value_or(QString()));
}

// The picture and the name are built from m_product, which works because the class declares
// m_product before them: members are initialised in declaration order. An entry without a product
// gets a default one instead of throwing.
WishListWidget::WishListWidget(const WishlistModel &entry, QWidget *parent)
    : QFrame(parent), m_product(entry.product_full_info.value_or(ProductFullInfo())),
      m_picture(new TaggedPicture(m_product.thumbnail_full_url ? m_product.thumbnail_full_url->pathOrEmpty() : QString(),
                                  kPicture, isDiscounted(m_product) ? tagText(m_product) : QString(), true)),
      m_name(new ElidedLabel(m_product.name.value_or(QString()))), m_delete(new QToolButton), m_cart(new QToolButton)
{
    setObjectName(QStringLiteral("WishListWidget"));
    setStyleSheet(QStringLiteral("#WishListWidget { background: %1; border-radius: 10px; }")
                      .arg(WidgetStyle::cardColor(this).name()));
    m_name->setObjectName(QStringLiteral("productName"));
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));

    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setAutoRaise(true);
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setIconSize(QSize(20, 20));
    // The bin of the icon font, as the address book's: the picture "delete.png" tinted
    // in one colour became a round blob.
    m_delete->setIcon(MaterialIcons::icon(QStringLiteral("delete"), WidgetStyle::errorColor(this), 20));
    m_delete->setToolTip(getTranslated("remove"));
    connect(m_delete, &QToolButton::clicked, this, &WishListWidget::askToRemove);

    m_cart->setObjectName(QStringLiteral("cartButton"));
    m_cart->setCursor(Qt::PointingHandCursor);
    m_cart->setFixedSize(32, 28);
    m_cart->setIconSize(QSize(18, 18));
    m_cart->setIcon(MaterialIcons::icon(QStringLiteral("shopping_cart"), WidgetStyle::primary(this), 18));
    m_cart->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 5px; background: transparent; }")
                              .arg(WidgetStyle::primary(this).name()));
    m_cart->setToolTip(getTranslated("view_details"));
    // Although it shows a cart, this button opens the product's page and puts nothing in the cart.
    connect(m_cart, &QToolButton::clicked, this, &WishListWidget::openProduct);

    // Holds for the row's whole life, since m_product does not change after construction; the
    // currency callback below captures it.
    const bool discounted = isDiscounted(m_product);
    // An undiscounted product passes an empty old price and the primary colour; one with a
    // discount of 5 passes its full price as the old one and the secondary colour.
    QWidget *prices = ProductRowParts::priceRow(discounted ? PriceConverter::convertPrice(m_product.unit_price) : QString(),
                                                priceToPay(m_product),
                                                discounted ? WidgetStyle::secondary(this) : WidgetStyle::primary(this), this);

    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(m_name, 1);
    top->addWidget(m_delete);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_cart);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addLayout(top);
    texts->addWidget(prices);
    texts->addStretch(1);
    texts->addLayout(bottom);
    // The name and the buttons were made without a parent; joining the layout installed here makes
    // them children of the row, which then deletes them.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    row->addWidget(m_picture, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    // Another currency is written into the row where it stands.
    ShownAmounts::follow(this, [this, prices, discounted] {
        m_picture->setTag(tagText(m_product));
        // The labels are found by object name and a missing one is skipped, so these names must
        // match those ProductRowParts gives them.
        if (auto *old = prices->findChild<QLabel *>(QStringLiteral("oldPrice")))
            old->setText(discounted ? PriceConverter::convertPrice(m_product.unit_price) : QString());
        if (auto *price = prices->findChild<QLabel *>(QStringLiteral("price")))
            price->setText(priceToPay(m_product));
    });
}

// A product without an id, or a row for which no navigator is found, opens no sheet.
void WishListWidget::askToRemove()
{
    if (!m_product.id)
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new RemoveFromWishlistBottomSheet(int(*m_product.id)));
}

void WishListWidget::openProduct()
{
    if (!m_product.id)
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ProductDetailsRoutes::productDetails,
                             ProductDetailsArgs{*m_product.id, m_product.slug.value_or(QString()), false});
}

#include "moc_wish_list_widget.cpp"
