/*
 * Keeps a column of order line cards in step with the order details controller. The constructor
 * draws once and then listens to the controller's changes, and each redraw compares the
 * controller's version with the one last drawn before it rebuilds anything. A rebuild drops every
 * card and makes new ones in list order, handing each a copy of its line, the order's details and
 * its position.
 */
#include "features/order_details/widgets/order_product_list_widget.h"

#include "app_context.h"
#include "common/basewidget/layout_items.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/widgets/order_details_widget.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

#include <QVBoxLayout>

OrderProductListWidget::OrderProductListWidget(QString orderType, QString orderId, qint64 temporaryClose,
                                               QWidget *parent)
    : QWidget(parent), m_orderType(std::move(orderType)), m_orderId(std::move(orderId)),
      m_temporaryClose(temporaryClose), m_details(runController<OrderDetailsController>()),
      m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("OrderProductListWidget"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    if (m_details)
        connect(m_details, &ChangeNotifier::changed, this, &OrderProductListWidget::redraw);
    redraw();
}

void OrderProductListWidget::redraw()
{
    // Cards follow the controller themselves; only other lines make other cards.
    const std::optional<quint64> version = m_details ? std::optional<quint64>(m_details->version()) : std::nullopt;
    // Nothing drawn yet leaves m_drawnVersion empty, so the first call goes through; after a draw
    // at version 3, a change that still reports 3 stops here and keeps the cards.
    if (m_drawnVersion && m_drawnVersion == version)
        return;
    m_drawnVersion = version;
    for (OrderDetailsWidget *card : std::as_const(m_cards))
        card->hide();
    LayoutItems::clear(m_column);
    // cards() must not hand out cards that the layout has let go, so the list is emptied along
    // with it.
    m_cards.clear();
    if (!m_details || !m_details->orderDetails)
        return;
    const QString paymentStatus =
        m_details->orders ? m_details->orders->payment_status.value_or(QString()) : QString();
    const std::vector<OrderDetailsModel> &lines = *m_details->orderDetails;
    for (int index = 0; index < int(lines.size()); ++index) {
        OrderDetailsWidget::Params params;
        params.line = lines[size_t(index)];
        params.orderType = m_orderType;
        params.orderId = m_orderId;
        params.paymentStatus = paymentStatus;
        params.temporaryClose = m_temporaryClose;
        params.index = index;
        // Runs after the review dialog has gone, whatever became of this list.
        params.callback = [] {
            // Looked up only when the callback runs; with no sink registered the message is
            // dropped.
            if (sl.isRegistered<MessageSink>())
                sl.get<MessageSink>()->showSuccess(getTranslated("review_submitted_successfully"));
        };
        auto *card = new OrderDetailsWidget(std::move(params));
        m_column->addWidget(card);
        m_cards << card;
    }
}

#include "moc_order_product_list_widget.cpp"
