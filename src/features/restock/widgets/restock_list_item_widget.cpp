/*
 * Builds one row of the restock list from its own copy of a request and handles its taps. The
 * constructor creates the rating, name, variant and price parts only where the request has data
 * for them, so their pointers can stay null. The three text methods work out the amounts, both at
 * construction and when rewriteAmounts puts them into the existing labels after a currency change.
 * A tap on the row opens the product, while the corner button starts deleteOne, a free coroutine
 * that does not touch the row.
 */
#include "features/restock/widgets/restock_list_item_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_loader_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/product_row_parts.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "common/models/product_rating.h"
#include "features/product_details/product_details_routes.h"
#include "features/restock/controllers/restock_controller.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPicture = 80;
constexpr int kDeleteSide = 24;

// The deletion outlives the row (the list redraws when it ends): its loading dialog is
// closed by its handle once the answer is in, never by a pop that could take the
// screen instead.
QCoro::Task<void> deleteOne(QPointer<Navigator> navigator, QPointer<RestockController> restock, QString id, int index)
{
    // Without a navigator no dialog is shown and the handle stays as constructed, but the deletion
    // still goes ahead.
    OverlayHandle dialog;
    if (navigator) {
        auto *loader = new CustomLoaderWidget(120);
        navigator->showDialog(loader, false);
        // The handle is fetched after showDialog, since the loader must be on show before its
        // overlay can be looked up.
        dialog = navigator->overlayHandleOf(loader);
    }
    if (restock)
        co_await restock->deleteRestockProduct(id, QString(), index);
    // Reached even when there was no controller to ask, so the dialog does not stay up; the
    // navigator is tested again because it may have gone during the wait.
    if (navigator)
        navigator->closeOverlay(dialog);
}

QLabel *hintLabel(const QString &text, int size, const QWidget *style)
{
    auto *label = new QLabel(text);
    label->setFont(WidgetStyle::font(size));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, WidgetStyle::hintColor(style));
    label->setPalette(palette);
    return label;
}

} // namespace

// A request without a product passes a null pointer on to the average.
double RestockListItemWidget::ratingOf(const Data &request)
{
    return ProductRating::average(request.product ? &*request.product : nullptr);
}

RestockListItemWidget::RestockListItemWidget(const Data &request, double rating, int index, QWidget *parent)
    : QFrame(parent), m_request(request), m_index(index), m_delete(new QToolButton(this))
{
    setObjectName(QStringLiteral("RestockListItemWidget"));
    setStyleSheet(QStringLiteral("#RestockListItemWidget { background: %1; border-radius: 10px; }")
                      .arg(WidgetStyle::cardColor(this).name()));
    // Points into the row's own copy, not into the constructor's argument, which belongs to the
    // caller's list.
    const Product *product = m_request.product ? &*m_request.product : nullptr;
    const QString picture = product && product->thumbnail_full_url ? product->thumbnail_full_url->pathOrEmpty() : QString();
    m_picture = new TaggedPicture(picture, kPicture, tagText(), false);
    setCursor(product ? Qt::PointingHandCursor : Qt::ArrowCursor);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->setContentsMargins(0, 0, kDeleteSide, 0);
    if (product) {
        // A rating of 0 gets no row at all and leaves m_rating null.
        if (rating > 0) {
            m_rating = new QWidget;
            m_rating->setObjectName(QStringLiteral("ratingRow"));
            auto *stars = new QHBoxLayout(m_rating);
            stars->setContentsMargins(0, 0, 0, 0);
            stars->setSpacing(4);
            auto *star = new QLabel;
            star->setPixmap(MaterialIcons::pixmap(QStringLiteral("star"), 16, QColor(0xFF, 0xA5, 0x00), devicePixelRatioF()));
            // One decimal is always written: 4 reads "4.0" and 4.26 reads "4.3".
            auto *value = new QLabel(QString::number(rating, 'f', 1));
            value->setObjectName(QStringLiteral("ratingValue"));
            value->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Medium));
            stars->addWidget(star);
            stars->addWidget(value);
            stars->addWidget(hintLabel(QStringLiteral("(%1)").arg(product->reviews_count.value_or(0)),
                                       WidgetStyle::fontSizeSmall(), this));
            stars->addStretch(1);
            texts->addWidget(m_rating);
        }
        m_name = new ElidedLabel(product->name.value_or(QString()));
        m_name->setObjectName(QStringLiteral("productName"));
        m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));
        texts->addWidget(m_name);
        const QString variant = m_request.variant.value_or(QString());
        if (!variant.isEmpty()) {
            // The variant is isolated so that its own writing direction does not reorder the label
            // and colon around it.
            m_variant = new ElidedLabel(getTranslated("variant") + QStringLiteral(" : ") + TextDirection::isolate(variant));
            m_variant->setObjectName(QStringLiteral("variantLine"));
            m_variant->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
            texts->addWidget(m_variant);
        }
        // rewriteAmounts later finds the labels in this row by the object names "oldPrice" and
        // "price".
        m_price = ProductRowParts::priceRow(oldPriceText(), priceText(), WidgetStyle::primary(this), this);
        texts->addWidget(m_price);
    }
    texts->addStretch(1);

    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setFixedSize(kDeleteSide, kDeleteSide);
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setIconSize(QSize(14, 14));
    m_delete->setIcon(MaterialIcons::icon(QStringLiteral("close"), Qt::white, 14));
    // The radius is half the side, 24 / 2 = 12 pixels, which makes the square button a circle.
    m_delete->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                                .arg(WidgetStyle::errorColor(this).name())
                                .arg(kDeleteSide / 2));
    m_delete->setToolTip(getTranslated("delete"));
    connect(m_delete, &QToolButton::clicked, this, &RestockListItemWidget::deleteRequest);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    row->addWidget(m_picture, 0, Qt::AlignTop);
    // As high as the picture with its margins, or as the texts beside it need: a minimum
    // set here would let the list squeeze a row with a rating and a variant below them.
    row->addLayout(texts, 1);
    // The list keeps its rows until the requests change: another currency is written
    // into them where they stand.
    ShownAmounts::follow(this, [this] { rewriteAmounts(); });
}

// The product's own discount only: a clearance sale does not apply here.
QString RestockListItemWidget::priceText() const
{
    const Product *product = m_request.product ? &*m_request.product : nullptr;
    if (!product)
        return {};
    return PriceConverter::convertPrice(product->unit_price.value_or(0), product->discount.value_or(0),
                                        product->discount_type.value_or(QString()));
}

// Only a discount above 0 gives an old price, which is the unit price converted without the
// discount. With a missing or zero discount the text is empty.
QString RestockListItemWidget::oldPriceText() const
{
    const Product *product = m_request.product ? &*m_request.product : nullptr;
    if (!product || !(product->discount.value_or(0) > 0))
        return {};
    return PriceConverter::convertPrice(product->unit_price.value_or(0));
}

// Follows the same rule as the old price, so the picture's tag and the struck price appear
// together or not at all.
QString RestockListItemWidget::tagText() const
{
    const Product *product = m_request.product ? &*m_request.product : nullptr;
    if (!product || !(product->discount.value_or(0) > 0))
        return {};
    return PriceConverter::percentageCalculation(product->discount.value_or(0), product->discount_type.value_or(QString()));
}

// Changes texts only and neither adds nor removes labels, which is enough because the request
// itself stays the same. The tag is set before the test, as the picture exists even in a row
// without a product, where m_price is null.
void RestockListItemWidget::rewriteAmounts()
{
    m_picture->setTag(tagText());
    if (!m_price)
        return;
    if (auto *old = m_price->findChild<QLabel *>(QStringLiteral("oldPrice")))
        old->setText(oldPriceText());
    if (auto *price = m_price->findChild<QLabel *>(QStringLiteral("price")))
        price->setText(priceText());
}

void RestockListItemWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The corner where the row ends, whatever the language.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The button is in no layout and must be placed by hand after each resize. In a row 360 wide
    // its left edge is at 360 - 24 - 6 = 330, or at 6 when the layout runs right to left.
    m_delete->move(rtl ? 6 : width() - kDeleteSide - 6, 6);
    // Keeps the button above the row's other children, so they do not cover it or take its clicks.
    m_delete->raise();
}

// Only a left button released inside the row counts as a tap; dragging off before letting go opens
// nothing.
void RestockListItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openProduct();
}

// A product without an id cannot be opened, so the tap is ignored; a missing slug is passed as an
// empty string.
void RestockListItemWidget::openProduct()
{
    if (!m_request.product || !m_request.product->id)
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ProductDetailsRoutes::productDetails,
                             ProductDetailsArgs{*m_request.product->id, m_request.product->slug.value_or(QString()), false});
}

// A request without an id is left alone and no dialog appears. Everything the coroutine needs is
// handed over by value or as a QPointer, because a redraw can delete this row before the answer
// arrives.
void RestockListItemWidget::deleteRequest()
{
    if (!m_request.id)
        return;
    fireAndForget(deleteOne(StartRoutes::navigatorFor(this), runController<RestockController>(),
                            QString::number(*m_request.id), m_index),
                  "Delete a restock request");
}

#include "moc_restock_list_item_widget.cpp"
