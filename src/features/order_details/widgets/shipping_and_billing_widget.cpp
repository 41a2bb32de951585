/*
 * Builds the address area once, in the constructor, from what the controller holds at that moment,
 * and splits there into a till row or an address card. Only the till row listens to the
 * controller: each change notice runs refresh, which hands the invoice loading flag to the button.
 * On the card, addressPart makes each address block and appends its rows to one shared list, so
 * the order of those calls is the order callers read. A different order needs a new widget.
 */
#include "features/order_details/widgets/shipping_and_billing_widget.h"

#include "common/basewidget/widget_style.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "common/order/details_card.h"
#include "features/order_details/widgets/icon_with_text_row_widget.h"
#include "features/order_details/widgets/invoice_button.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// With null details, or a controller that holds no order yet, the card branch runs and no address
// part is made, so both part pointers stay null and the row list stays empty.
ShippingAndBillingWidget::ShippingAndBillingWidget(OrderDetailsController *details, std::function<void()> onInvoice,
                                                   QWidget *parent)
    : QWidget(parent), m_details(details)
{
    setObjectName(QStringLiteral("ShippingAndBillingWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Points into the controller's own optional, so it is used only inside this constructor and
    // never kept.
    const Orders *order = details && details->orders ? &*details->orders : nullptr;
    if (order && order->isPos()) {
        auto *row = new QHBoxLayout;
        m_posLabel = new QLabel(getTranslated("pos_order"));
        m_posLabel->setObjectName(QStringLiteral("posOrder"));
        m_posLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
        m_invoice = new InvoiceButton;
        // The callback is copied into the lambda and may be empty; calling an empty std::function
        // would throw, hence the test.
        connect(m_invoice, &QAbstractButton::clicked, this, [onInvoice] {
            if (onInvoice)
                onInvoice();
        });
        row->addWidget(m_posLabel, 1);
        row->addWidget(m_invoice);
        outer->addLayout(row);
        if (details)
            connect(details, &ChangeNotifier::changed, this, &ShippingAndBillingWidget::refresh);
        // The signal tells only of later changes, so an invoice already loading is picked up here.
        refresh();
        return;
    }

    auto *card = new DetailsCard;
    card->setObjectName(QStringLiteral("addressCard"));
    card->setBackgroundPicture(QStringLiteral("assets/images/map_bg.png"));
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    auto *title = new IconWithTextRowWidget({.text = getTranslated("address_info"),
                                             .image = QStringLiteral("assets/images/address_info.png"),
                                             .textColor = WidgetStyle::primary(this),
                                             .isTitle = true});
    title->setObjectName(QStringLiteral("addressTitle"));
    column->addWidget(title);
    if (details && details->isAllPhysical) {
        column->addWidget(detailsDivider());
        // The conditional yields a temporary optional, and binding it to this const reference
        // keeps it alive to the end of the block. Without an order it is empty, and the part is
        // still built with blank rows.
        const std::optional<ShippingAddressData> &shipping = order ? order->shipping_address_data : std::nullopt;
        m_shipping = addressPart("shipping", shipping ? shipping->contact_person_name.value_or(QString()) : QString(),
                                 shipping ? shipping->phone.value_or(QString()) : QString(),
                                 shipping ? shipping->address.value_or(QString()) : QString());
        m_shipping->setObjectName(QStringLiteral("shippingPart"));
        column->addWidget(m_shipping);
    }
    column->addWidget(detailsDivider());
    if (order && order->billing_address_data) {
        const BillingAddressData &billing = *order->billing_address_data;
        m_billing = addressPart("billing", billing.contact_person_name.value_or(QString()),
                                billing.phone.value_or(QString()), billing.address.value_or(QString()));
        m_billing->setObjectName(QStringLiteral("billingPart"));
        column->addWidget(m_billing);
    }
}

// Appends person, phone and place to m_rows, in that order. With both parts built, rows 0 to 2 are
// shipping and 3 to 5 billing; with billing alone, it takes 0 to 2.
QWidget *ShippingAndBillingWidget::addressPart(const char *titleKey, const QString &name, const QString &phone,
                                               const QString &address)
{
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *title = new QLabel(getTranslated(titleKey));
    title->setObjectName(QStringLiteral("addressPartTitle"));
    title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    column->addWidget(title);
    auto *halves = new QHBoxLayout;
    halves->setSpacing(12);
    auto *person = new IconWithTextRowWidget({.text = name, .icon = QStringLiteral("person")});
    auto *call = new IconWithTextRowWidget({.text = leftToRight(phone), .icon = QStringLiteral("phone")});
    halves->addWidget(person, 1);
    halves->addWidget(call, 1);
    column->addLayout(halves);
    auto *place = new IconWithTextRowWidget({.text = address, .icon = QStringLiteral("location_on")});
    column->addWidget(place);
    m_rows << person << call << place;
    return part;
}

void ShippingAndBillingWidget::refresh()
{
    // The card has no invoice button, so nothing happens there; a controller already destroyed
    // counts as not loading.
    if (m_invoice)
        m_invoice->setLoading(m_details && m_details->isInvoiceLoading);
}

void ShippingAndBillingWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_posLabel)
        m_posLabel->setText(getTranslated("pos_order"));
}

#include "moc_shipping_and_billing_widget.cpp"
