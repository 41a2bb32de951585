/*
 * Shows the shipping methods as a list of rows, keeps the index of the chosen one, and sends a
 * buy-now request with that method's id. A row click runs through chooseMethod to refresh, which
 * redraws the marks. The proceed button starts a coroutine that adds the body to the cart and then
 * acts on the answer: it passes checkout values to the callback or shows a snack bar. The
 * coroutine works on its own copies, so it can finish after the dialog is gone. Changes in the
 * shared CartState also lead to refresh, which swaps the button for a spinner while the cart is
 * adding.
 */
#include "features/product_details/widgets/choose_shipping_method_dialog.h"

#include "app_context.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/cart/cart_state.h"
#include "features/cart/cart_routes.h"
#include "features/checkout/checkout_routes.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/utils/cart_sheet_actions.h"
#include "common/basewidget/overlay_route.h"
#include "features/product_details/widgets/sheet_parts.h"
#include "common/shipping/shipping_method_row.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parameters are taken by value because a coroutine keeps them in its own frame across the
// wait; references into the dialog would dangle once it is destroyed.
QCoro::Task<void> shippingChoiceRoad(QPointer<CartState> cart, CartModelBody body,
                                     std::vector<ChoiceOptions> options, std::vector<int> variationIndexes,
                                     std::optional<qint64> methodId, OverlayHandle dialog,
                                     ChooseShippingMethodDialog::OnNavigate onNavigate)
{
    // The pointer is null when the dialog found no CartState or when that object has since been
    // destroyed; nothing is sent then.
    if (!cart)
        co_return;
    AddToCartOptions asked;
    asked.buyNow = 1;
    asked.shippingMethodExist = 1;
    asked.shippingMethodId = methodId;
    asked.sheet = dialog;
    // The QPointer can become null during this wait, so the cart is tested again before the
    // configuration is read.
    ApiResponse response = co_await CartFeature::addToCart(body, options, variationIndexes, asked);
    // A failed request ends here without a message from this function.
    if (!response.isOk())
        co_return;
    // The dialog is closed by now; the continuation holds only its own values.
    const BuyNowNext next = readShippingChoiceAnswer(response.body(), cart ? CartFeature::configuration() : nullptr);
    if (next.kind == BuyNowNext::Kind::checkout) {
        if (onNavigate)
            onNavigate(next.checkout);
    } else if (next.kind == BuyNowNext::Kind::unreadable) {
        showCustomSnackBar(getTranslated("buy_now_answer_unreadable"));
    } else if (next.message) {
        // The message is a translation key and is optional; an answer without one ends quietly.
        showCustomSnackBar(getTranslated(*next.message));
    }
}

} // namespace

ChooseShippingMethodDialog::ChooseShippingMethodDialog(std::vector<ShippingMethodModel> methods, CartModelBody body,
                                                       std::vector<ChoiceOptions> choiceOptions,
                                                       std::vector<int> variationIndex, OnNavigate onNavigate,
                                                       QWidget *parent)
    : QWidget(parent), m_methods(std::move(methods)), m_body(std::move(body)),
      m_choiceOptions(std::move(choiceOptions)), m_variationIndex(std::move(variationIndex)),
      m_onNavigate(std::move(onNavigate)), m_footer(new QStackedWidget)
{
    setObjectName(QStringLiteral("chooseShippingMethodDialog"));
    RootContext *context = navigatorKey.currentContext();
    // Without a context or a registered CartState, m_cart stays null: the dialog still draws, the
    // footer keeps its button, and proceeding sends nothing.
    if (context && sl.isRegistered<CartState>()) {
        m_cart = context->read<CartState>();
        connect(m_cart, &ChangeNotifier::changed, this, &ChooseShippingMethodDialog::refresh);
    }
    setMinimumWidth(320);
    setMaximumWidth(520);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 20);
    column->setSpacing(12);

    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(getTranslated("shipping_method"));
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    titleRow->addWidget(title, 1);
    QToolButton *close =
        SheetParts::closeButton(QStringLiteral("close"), WidgetStyle::hintColor(this), QStringLiteral("closeDialog"));
    connect(close, &QToolButton::clicked, this, &ChooseShippingMethodDialog::closeDialog);
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    auto *chooseRow = new QHBoxLayout;
    chooseRow->setSpacing(8);
    chooseRow->addWidget(
        new CustomAssetImageWidget(QStringLiteral("assets/images/shipping_method_icon.png"), {.height = 25, .width = 25}));
    auto *choose = new QLabel(getTranslated("choose_shipping_method"));
    choose->setWordWrap(true);
    chooseRow->addWidget(choose, 1);
    column->addLayout(chooseRow);

    auto *list = new QFrame;
    list->setObjectName(QStringLiteral("methodList"));
    list->setFrameShape(QFrame::StyledPanel);
    // The id selector keeps the border on this frame; a bare rule would also reach the rows inside
    // it.
    list->setStyleSheet(QStringLiteral("#methodList{border:1px solid %1;border-radius:6px;}")
                            .arg(WidgetStyle::dividerColor(this).name()));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(0);
    for (size_t i = 0; i < m_methods.size(); ++i) {
        auto *row = new ShippingMethodRow(m_methods[i]);
        row->setObjectName(QStringLiteral("methodRow%1").arg(i));
        // The lambda captures this copy, so each row reports its own position, which is also its
        // index in m_methods and m_rows.
        const int index = int(i);
        connect(row, &QAbstractButton::clicked, this, [this, index] { chooseMethod(index); });
        m_rows << row;
        rows->addWidget(row);
    }
    column->addWidget(list);

    m_proceed = new CustomButton({.onTap = [this] { proceedToCheckout(); },
                                  .buttonLabel = getTranslated("proceed_to_checkout")});
    m_proceed->setObjectName(QStringLiteral("proceedButton"));
    // The order of the two pages matters: refresh selects page 0 for the button and page 1 for the
    // spinner.
    m_footer->addWidget(m_proceed);
    m_footer->addWidget(SheetParts::actionSpinner(WidgetStyle::primary(this)));
    // A fixed height keeps the dialog from resizing when the two pages swap.
    m_footer->setFixedHeight(CustomButton::kHeight + 4);
    column->addWidget(m_footer);
    // Runs last because it needs the rows and both footer pages; it also shows the spinner at once
    // if the cart is already adding.
    refresh();
}

ChooseShippingMethodDialog *ChooseShippingMethodDialog::open(const ChooseShippingMethodArgs &args)
{
    return showOverlayRoute<ChooseShippingMethodDialog>(ProductDetailsRoutes::chooseShippingMethod, args,
                                                        {OverlayOptions::Kind::dialog});
}

// Gives null for an index outside the list: with three rows, 0 to 2 are valid, while -1 and 3
// return null.
QWidget *ChooseShippingMethodDialog::methodRow(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows[index] : nullptr;
}

void ChooseShippingMethodDialog::chooseMethod(int index)
{
    // The negative test must come first, since -1 cast to size_t would become a huge number. A
    // rejected index leaves the earlier choice in place.
    if (index < 0 || size_t(index) >= m_methods.size())
        return;
    m_chosen = index;
    refresh();
}

void ChooseShippingMethodDialog::refresh()
{
    // An empty m_chosen equals no index, so no row is marked until the first choice. The cast
    // holds because the constructor puts only ShippingMethodRow objects into m_rows.
    for (int i = 0; i < m_rows.size(); ++i)
        static_cast<ShippingMethodRow *>(m_rows[i])->setChosen(m_chosen == i);
    m_footer->setCurrentIndex(m_cart && m_cart->addingToCart() ? 1 : 0);
}

void ChooseShippingMethodDialog::proceedToCheckout()
{
    // This tests whether a choice exists, not its value, so the first row, index 0, passes.
    if (!m_chosen) {
        showCustomSnackBar(getTranslated("select_shipping_method"));
        return;
    }
    // The members are copied rather than moved, so the dialog can send the same body again after a
    // failed request. The index needs no further check because chooseMethod stores only valid
    // ones.
    fireAndForget(shippingChoiceRoad(m_cart, m_body, m_choiceOptions, m_variationIndex,
                                     m_methods[size_t(*m_chosen)].id, m_handle, m_onNavigate),
                  "Buy now with a shipping method");
}

void ChooseShippingMethodDialog::closeDialog()
{
    // When no navigator is found for this widget, the close request does nothing.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

void ChooseShippingMethodDialog::paintEvent(QPaintEvent *)
{
    // The card is painted by hand so that the corners outside the 12-pixel radius stay unpainted.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

#include "moc_choose_shipping_method_dialog.cpp"
