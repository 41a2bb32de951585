/*
 * Shows the no-data picture with a retry button below it. The constructor moves the callback into
 * the button and lays both widgets out; changeEvent later renews the button's label.
 */
#include "common/order/order_retry_view.h"

#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QVBoxLayout>

OrderRetryView::OrderRetryView(std::function<void()> retry, QWidget *parent)
    : QWidget(parent), m_message(new NoInternetOrDataScreenWidget),
      m_retry(new CustomButton(CustomButton::Params{.onTap = std::move(retry), .buttonLabel = getTranslated("retry")}))
{
    setObjectName(QStringLiteral("OrderRetryView"));
    m_retry->setObjectName(QStringLiteral("retryButton"));
    m_retry->setFixedWidth(180);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 24);
    // Both widgets were created without a parent; adding them to this view's layout makes the view
    // their parent, so it deletes them. The stretch of 1 gives the message the spare height.
    column->addWidget(m_message, 1);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(0);
}

void OrderRetryView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The label is text translated at construction, so it has to be fetched again after a language
    // change.
    if (event->type() == QEvent::LanguageChange)
        m_retry->setButtonLabel(getTranslated("retry"));
}

#include "moc_order_retry_view.cpp"
