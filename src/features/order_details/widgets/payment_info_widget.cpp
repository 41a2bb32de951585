/*
 * Lays out a card with one row for the payment status and, if the order has a payment method, a
 * second row for it. The constructor builds the labels from its own copy of the order and leaves
 * the titles and the status to retranslate(), which runs again on every language change.
 */
#include "features/order_details/widgets/payment_info_widget.h"

#include "common/basewidget/widget_style.h"
#include "common/order/details_card.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

QString PaymentInfoWidget::statusText(const Orders &order)
{
    // A missing status and an empty one are treated alike.
    const QString status = order.payment_status.value_or(QString());
    // Like the shop's own status beside it, the stand-in reads the same in either language.
    return status.isEmpty() ? QStringLiteral("Digital Payment") : status;
}

QString PaymentInfoWidget::methodText(const QString &method)
{
    // replace() changes a string in place, so it works on a copy and the caller's method keeps its
    // underscores.
    return toCapitalized(QString(method).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

PaymentInfoWidget::PaymentInfoWidget(const Orders &order, QWidget *parent)
    : QWidget(parent), m_order(order), m_statusTitle(new QLabel), m_status(new QLabel)
{
    setObjectName(QStringLiteral("PaymentInfoWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DetailsCard;
    outer->addWidget(card);
    auto *grid = new QGridLayout(card);
    grid->setContentsMargins(16, 14, 16, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    m_status->setObjectName(QStringLiteral("paymentStatus"));
    m_status->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_statusTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    grid->addWidget(m_statusTitle, 0, 0);
    grid->addWidget(m_status, 0, 1, Qt::AlignTrailing);
    // Tests only that a method is present: an empty one still gets its row.
    if (m_order.payment_method) {
        m_methodTitle = new QLabel;
        m_methodTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
        m_method = new QLabel(methodText(*m_order.payment_method));
        m_method->setObjectName(QStringLiteral("paymentMethod"));
        m_method->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold));
        QPalette primary = m_method->palette();
        primary.setColor(QPalette::WindowText, WidgetStyle::primary(this));
        m_method->setPalette(primary);
        grid->addWidget(m_methodTitle, 1, 0);
        grid->addWidget(m_method, 1, 1, Qt::AlignTrailing);
    }
    // The value column takes all spare width, which puts the trailing-aligned values at the card's
    // far edge.
    grid->setColumnStretch(1, 1);
    retranslate();
}

void PaymentInfoWidget::retranslate()
{
    m_statusTitle->setText(getTranslated("PAYMENT_STATUS"));
    m_status->setText(statusText(m_order));
    // Null when the order named no method; the method's own text is not translated and stays as
    // built.
    if (m_methodTitle)
        m_methodTitle->setText(getTranslated("PAYMENT_PLATFORM"));
}

void PaymentInfoWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_payment_info_widget.cpp"
