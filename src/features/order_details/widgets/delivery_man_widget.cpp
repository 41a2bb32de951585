/*
 * Shows the delivery man in a card: a title row ending in the call and chat buttons, then his name
 * and his e-mail on wrapping lines. The constructor copies him and builds the layout, and
 * retranslate() fills in the texts, both at the start and after each change of language. The
 * buttons handle their own taps, so this widget only places them.
 */
#include "features/order_details/widgets/delivery_man_widget.h"

#include "common/basewidget/widget_style.h"
#include "features/order_details/widgets/call_and_chat_widget.h"
#include "common/order/details_card.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QString DeliveryManWidget::fullName(const DeliveryMan &man)
{
    // Trimming drops the joining blank when either part is missing; with both missing the result
    // is empty.
    return (man.f_name.value_or(QString()) + QLatin1Char(' ') + man.l_name.value_or(QString())).trimmed();
}

DeliveryManWidget::DeliveryManWidget(const DeliveryMan &man, QWidget *parent)
    : QWidget(parent), m_man(man), m_title(new QLabel), m_buttons(new CallAndChatWidget(man)), m_name(new QLabel),
      m_email(new QLabel)
{
    setObjectName(QStringLiteral("DeliveryManWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DetailsCard;
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);
    auto *titleRow = new QHBoxLayout;
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    // The stretch gives the title all the spare width and so pushes the buttons to the end of the
    // row.
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_buttons);
    column->addLayout(titleRow);
    m_name->setObjectName(QStringLiteral("deliveryManName"));
    m_email->setObjectName(QStringLiteral("deliveryManEmail"));
    for (QLabel *label : {m_name, m_email}) {
        label->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
        label->setWordWrap(true);
        column->addWidget(label);
    }
    retranslate();
}

void DeliveryManWidget::retranslate()
{
    m_title->setText(getTranslated("shipping_info"));
    // The name may run in the other direction than the translated label; isolating it keeps the
    // label and the colon in their places.
    m_name->setText(getTranslated("name") + QStringLiteral(" : ") + TextDirection::isolate(fullName(m_man)));
    // A missing e-mail leaves the label and the colon with nothing after them.
    m_email->setText(getTranslated("email") + QStringLiteral(" : ") + leftToRight(m_man.email.value_or(QString())));
}

void DeliveryManWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_delivery_man_widget.cpp"
