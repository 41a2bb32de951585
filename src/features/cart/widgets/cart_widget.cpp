/*
 * Builds the tile of one cart line and keeps it current while the line stays in place. The
 * constructor lays the check box, picture, texts and quantity column into a face widget that can
 * slide sideways; eventFilter hands the face's mouse events to the swipe helper, and placeParts
 * puts the face and the delete action where the swipe stands. Changes go out through the cart
 * controller. A changed line comes back through takeLine, which swaps the quantity and its buttons
 * in place or refuses, leaving the caller to build a new tile. A change of currency goes through
 * rewriteAmounts.
 */
#include "features/cart/widgets/cart_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/product_row_parts.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "common/product/tax_bracket.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/domain/services/cart_rules.h"
#include "features/cart/widgets/cart_quantity_button.h"
#include "features/cart/widgets/cart_selection.h"
#include "features/product_details/product_details_routes.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPicture = 70;
// A drag starts past this many pixels sideways.
constexpr int kDragStart = 8;

// The label has no parent until a layout takes it in, and its colour is fixed at the time it is
// made.
QLabel *lineText(const QString &text, const QColor &color, const char *objectName, int size)
{
    auto *label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(WidgetStyle::font(size));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QWidget *spinner(const QColor &color)
{
    auto *box = new QWidget;
    // The same size as a quantity button, so the column does not move when one replaces the other.
    box->setFixedSize(30, 30);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *spin = new SpinnerWidget(nullptr, 16);
    spin->setObjectName(QStringLiteral("quantitySpinner"));
    spin->setColor(color);
    row->addWidget(spin, 0, Qt::AlignCenter);
    return box;
}

} // namespace

CartWidget::CartWidget(const CartModel &cartModel, int index, QWidget *parent)
    : QWidget(parent), m_line(cartModel), m_index(index), m_closed(CartRules::isShopMarkedClosed(cartModel)),
      m_face(new QWidget(this)), m_delete(new QToolButton(this)), m_check(new ReportingCheckBox),
      m_quantity(new QLabel),
      m_swipe(this, {.dragStart = kDragStart + 1, .sidewaysOnly = true}, [this] { return actionWidth(); },
              [this] { placeParts(); },
              [this](QPoint at) {
                  // The picture is laid out inside the face, so its geometry is in the face's
                  // coordinates and the point is compared as one of those.
                  if (m_picture->geometry().contains(at))
                      openProduct();
              })
{
    setObjectName(QStringLiteral("CartWidget"));
    // Lets the tile take the focus by Tab or click, so that the Delete key reaches it.
    setFocusPolicy(Qt::StrongFocus);
    const QColor hint = WidgetStyle::hintColor(this);
    const QColor error = WidgetStyle::errorColor(this);

    // Behind the face, on its end side: revealed by a drag.
    m_delete->setObjectName(QStringLiteral("deleteAction"));
    m_delete->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_deleteColour = error;
    m_delete->setIcon(MaterialIcons::icon(QStringLiteral("delete"), error, 22));
    m_delete->setIconSize({22, 22});
    m_delete->setText(getTranslated("delete"));
    m_delete->setAutoRaise(true);
    m_delete->setCursor(Qt::PointingHandCursor);
    connect(m_delete, &QToolButton::clicked, this, &CartWidget::removeLine);

    m_face->setObjectName(QStringLiteral("cartLineFace"));
    m_face->setAutoFillBackground(false);
    // The face would otherwise keep its mouse events to itself, and the swipe would not see them.
    m_face->installEventFilter(this);

    m_check->setObjectName(QStringLiteral("lineCheckBox"));
    m_check->setChecked(m_line.is_checked);
    m_check->setCursor(Qt::PointingHandCursor);
    // A click is reported for the user's action, not for setChecked, so filling in the box sends
    // nothing. The value sent is the opposite of the line's own flag: a checked line sends false.
    // A line without an id sends nothing.
    connect(m_check, &QCheckBox::clicked, this, [this] {
        if (m_line.id)
            CartSelection::send(this, {*m_line.id}, !m_line.is_checked);
    });

    // The picture, covered when the product can no longer be bought.
    const QString thumbnail =
        m_line.product && m_line.product->thumbnail_full_url ? m_line.product->thumbnail_full_url->pathOrEmpty() : QString();
    m_picture = new CustomImageWidget(thumbnail, CustomImageWidget::Params{.height = kPicture, .width = kPicture, .radius = 8});
    m_picture->setObjectName(QStringLiteral("linePicture"));
    m_picture->setFixedSize(kPicture, kPicture);
    m_picture->setCursor(Qt::PointingHandCursor);
    if (m_line.is_product_available == 0) {
        m_notAvailable = new QLabel(getTranslated("not_available"), m_picture);
        m_notAvailable->setObjectName(QStringLiteral("notAvailable"));
        m_notAvailable->setAlignment(Qt::AlignCenter);
        m_notAvailable->setWordWrap(true);
        m_notAvailable->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
        m_notAvailable->setStyleSheet(
            QStringLiteral("QLabel { background: rgba(0, 0, 0, 128); color: white; border-radius: 8px; }"));
        m_notAvailable->setGeometry(0, 0, kPicture, kPicture);
        // Clicks and drags pass through the cover, so the product can still be opened from its
        // picture.
        m_notAvailable->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    m_name = new ElidedLabel;
    m_name->setObjectName(QStringLiteral("lineName"));
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));
    m_name->setText(m_line.name.value_or(QString()));
    if (m_closed) {
        QPalette palette = m_name->palette();
        palette.setColor(QPalette::WindowText, hint);
        m_name->setPalette(palette);
    }
    texts->addWidget(m_name);

    const QString price = PriceConverter::convertPrice(m_line.price, m_line.discount, QStringLiteral("amount"));
    // Left empty without a discount, so that no struck price is asked for.
    const QString old = m_line.discount > 0 ? PriceConverter::convertPrice(m_line.price) : QString();
    m_priceRow = ProductRowParts::priceRow(old, price, m_closed ? hint : WidgetStyle::primary(this), this);
    // Looked up by object name; a label the row does not have gives null, which rewriteAmounts
    // allows for.
    m_price = m_priceRow->findChild<QLabel *>(QStringLiteral("price"));
    m_oldPrice = m_priceRow->findChild<QLabel *>(QStringLiteral("oldPrice"));
    // The amounts read left to right and stand at the page's start, under the name.
    m_priceRow->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // (The row lays itself out left to right, so its side is given absolutely.)
    texts->addWidget(m_priceRow, 0,
                     Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));

    const QString variant = m_line.variant.value_or(QString());
    if (!variant.isEmpty()) {
        m_variant = lineText(QString(), hint, "lineVariant", WidgetStyle::fontSizeSmall());
        m_variant->setText(variant);
        texts->addWidget(m_variant);
    }
    // A line shipped per order shows no cost of its own, and rewriteAmounts then has no such label
    // to write.
    if (m_line.shipping_type != QLatin1String("order_wise")) {
        m_shippingCost = lineText(shippingCostText(), hint, "lineShippingCost", WidgetStyle::fontSizeSmall());
        texts->addWidget(m_shippingCost);
    }
    // Every line says how its tax stands, also one whose model the shop left empty
    // ("(tax )"), as the order's lines do.
    m_tax = lineText(taxText(), hint, "lineTax", WidgetStyle::fontSizeSmall());
    texts->addWidget(m_tax);
    // Decided once, at construction; takeLine therefore refuses a line that has crossed the stock
    // limit in either direction.
    if (CartRules::isAboveStock(m_line)) {
        m_outOfStock = lineText(getTranslated("out_of_stock"), error, "lineOutOfStock", WidgetStyle::fontSizeSmall());
        texts->addWidget(m_outOfStock);
    }
    texts->addStretch(1);

    // Plus, the quantity, minus; a spinner stands in for a button whose change is on its way.
    auto *quantities = new QVBoxLayout;
    // Kept because takeLine needs the column to find a slot's position and put another widget
    // there.
    m_quantities = quantities;
    quantities->setSpacing(2);
    m_plusSlot = quantitySlot(true);
    quantities->addWidget(m_plusSlot, 0, Qt::AlignHCenter);
    m_quantity->setObjectName(QStringLiteral("lineQuantity"));
    m_quantity->setAlignment(Qt::AlignCenter);
    m_quantity->setText(QString::number(m_line.quantity));
    m_quantity->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    quantities->addWidget(m_quantity, 0, Qt::AlignHCenter);
    m_minusSlot = quantitySlot(false);
    quantities->addWidget(m_minusSlot, 0, Qt::AlignHCenter);

    // The layout belongs to the face, which makes the parts above its children: moving the face
    // moves them together.
    auto *row = new QHBoxLayout(m_face);
    row->setContentsMargins(4, 8, 8, 8);
    row->setSpacing(10);
    row->addWidget(m_check, 0, Qt::AlignVCenter);
    row->addWidget(m_picture, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addLayout(quantities);

    // The tile stays while its line does (a redraw keeps it): its amounts follow the
    // currency in place.
    ShownAmounts::follow(this, [this] { rewriteAmounts(); });
}

QString CartWidget::shippingCostText() const
{
    // A line without a shipping cost shows a zero amount.
    return getTranslated("shipping_cost") + QStringLiteral(": ")
           + PriceConverter::convertPrice(m_line.shipping_cost.value_or(Money()));
}

QString CartWidget::taxText() const
{
    // A tax added to the price shows its amount; any other (included in the price) only
    // the model's own word, as the order's lines show it.
    return TaxBracket::of(m_line.tax_model.value_or(QString()), PriceConverter::convertPrice(m_line.tax),
                          QStringLiteral(" : "));
}

void CartWidget::rewriteAmounts()
{
    // Writes into the labels that exist and leaves the rest of the tile alone, so the focus and a
    // revealed action survive a change of currency.
    if (m_price)
        m_price->setText(PriceConverter::convertPrice(m_line.price, m_line.discount, QStringLiteral("amount")));
    if (m_oldPrice)
        m_oldPrice->setText(PriceConverter::convertPrice(m_line.price));
    if (m_shippingCost)
        m_shippingCost->setText(shippingCostText());
    if (m_tax)
        m_tax->setText(taxText());
}

QWidget *CartWidget::quantitySlot(bool increment)
{
    const bool loading = increment ? m_line.increaseQuantityLoading : m_line.decreaseQuantityLoading;
    // A reference to the member, so that this call also records the button, or null while a
    // spinner stands in. The focus handling in takeLine relies on that null.
    CartQuantityButton *&button = increment ? m_plus : m_minus;
    if (loading) {
        button = nullptr;
        return spinner(WidgetStyle::primary(this));
    }
    button = new CartQuantityButton(m_line, increment, m_index);
    return button;
}

bool CartWidget::takeLine(const CartModel &line, int index)
{
    // The buttons carry the line's index into their requests, so a moved line needs a new tile.
    if (index != m_index || CartRules::isAboveStock(line) != CartRules::isAboveStock(m_line))
        return false;
    // The new line is given the old quantity and loading flags; if it then equals the old line,
    // nothing else has changed. Going from 2 to 3 pieces passes, while a new price as well is
    // refused. Nothing has been altered at that point, so a refusal leaves the tile as it was.
    CartModel same = line;
    same.quantity = m_line.quantity;
    same.increaseQuantityLoading = m_line.increaseQuantityLoading;
    same.decreaseQuantityLoading = m_line.decreaseQuantityLoading;
    if (!(same == m_line))
        return false;
    // The old line is kept for comparison, because quantitySlot reads the new one from m_line.
    const CartModel before = m_line;
    m_line = line;
    m_quantity->setText(QString::number(m_line.quantity));
    // A slot whose kind or quantity changed gets a new button or spinner; the old one
    // goes once the event loop turns (it may be handling the click that led here).
    const auto refill = [this, &before](bool increment) {
        const bool was = increment ? before.increaseQuantityLoading : before.decreaseQuantityLoading;
        const bool now = increment ? m_line.increaseQuantityLoading : m_line.decreaseQuantityLoading;
        // A new quantity alone is reason enough: a button holds the quantity it was made with and
        // would ask for the wrong one next time.
        if (was == now && before.quantity == m_line.quantity)
            return;
        QWidget *&slot = increment ? m_plusSlot : m_minusSlot;
        QWidget *old = slot;
        // Read before the old widget is hidden, since hiding it takes the focus away.
        const bool focused = old->hasFocus();
        slot = quantitySlot(increment);
        // The new widget goes in at the old one's index before the old one leaves, which keeps the
        // order of plus, quantity and minus.
        m_quantities->insertWidget(m_quantities->indexOf(old), slot, 0, Qt::AlignHCenter);
        m_quantities->removeWidget(old);
        // A child added to a parent already on show starts hidden, and it must be visible to take
        // the focus at once.
        slot->show();
        // Hidden with the focus, the old one would hand it on along the chain and the
        // list would scroll to whoever took it: the new button, or the tile, keeps it.
        if (focused) {
            QWidget *button = increment ? m_plus : m_minus;
            (button ? button : static_cast<QWidget *>(this))->setFocus(Qt::OtherFocusReason);
        }
        old->hide();
        old->deleteLater();
    };
    refill(true);
    refill(false);
    return true;
}

// The tile has no layout of its own and places the face by hand, so its sizes have to come from
// the face.
QSize CartWidget::sizeHint() const { return m_face->sizeHint(); }

// A minimum width of 0 lets the list grow narrower than the face would like; the height is still
// kept.
QSize CartWidget::minimumSizeHint() const { return {0, m_face->minimumSizeHint().height()}; }

void CartWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A revealed action follows the new width.
    m_swipe.followLimit();
    placeParts();
}

void CartWidget::placeParts()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int action = actionWidth();
    // With a tile 360 wide and an action 90 wide, the button starts at 270, or at 0 in a
    // right-to-left page.
    m_delete->setGeometry(rtl ? 0 : width() - action, 0, action, height());
    const bool revealed = m_swipe.reveal() != 0;
    // The face keeps the tile's full width while it is shifted, so its contents are not laid out
    // again during a drag.
    m_face->setGeometry(m_swipe.faceShift(), 0, width(), height());
    // Its style sheet is set when it first shows: styling it in every tile of a long
    // cart cost more than the rest of the tile.
    if (revealed && m_delete->styleSheet().isEmpty())
        m_delete->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(m_deleteColour.name()));
    // While hidden, the action cannot be clicked or reached with Tab.
    m_delete->setVisible(revealed);
    update();
}

void CartWidget::revealDelete(bool reveal) { reveal ? m_swipe.open() : m_swipe.close(); }

bool CartWidget::eventFilter(QObject *watched, QEvent *event)
{
    // An event the swipe uses stops here; any other goes on to the face. The check box and the
    // quantity buttons take their own presses, so a swipe does not begin on them.
    if (watched == m_face && m_swipe.handleMouse(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CartWidget::removeLine()
{
    CartController *cart = runController<CartController>();
    // Shared by the delete action, the Delete key and the context menu; a line without an id
    // cannot be removed this way.
    if (cart && m_line.id)
        fireAndForget(cart->removeFromCartAPI(*m_line.id, m_index), "Cart line removal");
}

void CartWidget::openProduct()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ProductDetailsRoutes::productDetails,
                             ProductDetailsArgs{m_line.product_id, m_line.slug.value_or(QString()), false});
}

void CartWidget::keyPressEvent(QKeyEvent *event)
{
    // Also reached when a button inside the tile has the focus, because buttons pass on keys they
    // do not use. Other keys go to the base class, which lets the page have them.
    if (event->key() == Qt::Key_Delete) {
        removeLine();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CartWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *remove = menu.addAction(MaterialIcons::icon(QStringLiteral("delete"), WidgetStyle::errorColor(this), 18),
                                     getTranslated("delete"));
    QAction *open = menu.addAction(getTranslated("view_product"));
    QPointer<CartWidget> self(this);
    QAction *chosen = menu.exec(event->globalPos());
    if (!self)
        return;
    // A menu closed without a choice gives null, which matches neither entry.
    if (chosen == remove)
        removeLine();
    else if (chosen == open)
        openProduct();
}

void CartWidget::paintEvent(QPaintEvent *)
{
    // The band is drawn by the tile itself and so lies beneath its children; placeParts asks for
    // this repaint each time it moves them.
    if (m_swipe.reveal() == 0)
        return;
    // The band behind the revealed action.
    QPainter p(this);
    QColor band = WidgetStyle::errorColor(this);
    band.setAlphaF(0.12);
    p.fillRect(m_delete->geometry(), band);
}

#include "moc_cart_widget.cpp"
