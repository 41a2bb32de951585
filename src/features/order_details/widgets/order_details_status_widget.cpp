/*
 * Builds the bar over an order's page from a back button and a block of labels, and fills the
 * labels from the controller's current record. Data comes in through redraw, which runs on the
 * controller's change signal, on setShown and at the end of applyStyle. applyStyle sets fonts,
 * colours and the back icon and runs again on a palette, language or direction change. The block
 * stays hidden until setShown(true) has been called and the controller holds an order, whichever
 * comes last.
 */
#include "features/order_details/widgets/order_details_status_widget.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/widget_style.h"
#include "common/order/order_status_style.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "helper/date_converter.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

OrderDetailsStatusWidget::OrderDetailsStatusWidget(OrderDetailsController *details, std::function<void()> onBack,
                                                   QWidget *parent)
    : QWidget(parent), m_details(details), m_onBack(std::move(onBack)), m_back(new QToolButton), m_texts(new QWidget),
      m_title(new QLabel), m_number(new QLabel), m_yourOrder(new QLabel), m_status(new QLabel), m_date(new QLabel)
{
    setObjectName(QStringLiteral("OrderDetailsStatusWidget"));
    setMinimumHeight(50);
    m_back->setObjectName(QStringLiteral("appBarBack"));
    m_back->setAutoRaise(true);
    m_back->setFixedSize(40, 40);
    m_back->setIconSize(QSize(20, 20));
    m_back->setCursor(Qt::PointingHandCursor);
    // The callback may be empty; a tap then does nothing.
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_onBack)
            m_onBack();
    });

    m_title->setObjectName(QStringLiteral("orderTitle"));
    m_number->setObjectName(QStringLiteral("orderNumber"));
    // The number reads left to right on an Arabic page too.
    m_number->setLayoutDirection(Qt::LeftToRight);
    m_yourOrder->setObjectName(QStringLiteral("yourOrderIs"));
    m_status->setObjectName(QStringLiteral("orderStatus"));
    m_date->setObjectName(QStringLiteral("orderDate"));
    auto *numberRow = new QHBoxLayout;
    numberRow->setSpacing(0);
    numberRow->addWidget(m_title, 0, Qt::AlignBottom);
    numberRow->addWidget(m_number, 0, Qt::AlignBottom);
    numberRow->addStretch(1);
    auto *column = new QVBoxLayout(m_texts);
    column->setContentsMargins(0, 6, 0, 8);
    column->setSpacing(2);
    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(4);
    statusRow->addWidget(m_yourOrder);
    statusRow->addWidget(m_status);
    statusRow->addStretch(1);
    column->addLayout(numberRow);
    column->addLayout(statusRow);
    column->addWidget(m_date);

    // The texts stand over the body's column, which a wide window centres.
    m_texts->setMaximumWidth(ReadablePage::kReadableWidth);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 16, 0);
    row->setSpacing(4);
    row->addWidget(m_back, 0, Qt::AlignTop | Qt::AlignLeading);
    row->addStretch(1);
    // At 100 against 1 and 1 the texts take nearly all the width until they reach their maximum;
    // what is left over then goes evenly to the two side stretches, which centres the block.
    row->addWidget(m_texts, 100);
    row->addStretch(1);
    m_texts->hide();

    if (m_details)
        connect(m_details, &ChangeNotifier::changed, this, &OrderDetailsStatusWidget::redraw);
    // Also does the first redraw, so the labels are right from the start if the controller already
    // holds an order.
    applyStyle();
}

void OrderDetailsStatusWidget::setShown(bool shown)
{
    // An unchanged value is not skipped: a repeated call reads the record again.
    m_shown = shown;
    redraw();
}

void OrderDetailsStatusWidget::redraw()
{
    // The controller is held by a QPointer, so once it is destroyed this is false and the old
    // record is not touched.
    const bool has = m_shown && m_details && m_details->orders;
    m_texts->setVisible(has);
    if (!has)
        return;
    const Orders &order = *m_details->orders;
    m_title->setText(getTranslated("order") + QStringLiteral("# "));
    // The id has a label of its own because its font is larger than the title's; a missing id
    // shows as 0.
    m_number->setText(QString::number(order.id.value_or(0)));
    const QString status = order.order_status.value_or(QString());
    m_yourOrder->setText(getTranslated("your_order_is"));
    // The status text itself serves as the translation key, and below it also picks the colour.
    m_status->setText(getTranslated(status.toUtf8().constData()));
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, OrderStatusStyle::of(status, this).text);
    m_status->setPalette(palette);
    m_date->setText(order.created_at ? DateConverter::localDateToIsoStringAMPMOrder(
                                           DateConverter::parseIso8601(*order.created_at))
                                           .trimmed()
                                     : QString());
    // Tests the finished text and not created_at, so a date that formats to nothing leaves no
    // empty line either.
    m_date->setVisible(!m_date->text().isEmpty());
    // The date reads left to right, yet stands at the page's start side under the status.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute stops Qt from mirroring left and right by itself, which would turn the side
    // chosen here round again.
    m_date->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
}

void OrderDetailsStatusWidget::applyStyle()
{
    const QColor text = WidgetStyle::textColor(this);
    // The picture is made for one colour and one direction, so it has to be made anew when either
    // changes.
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back_ios"), text, 20, layoutDirection()));
    m_back->setToolTip(getTranslated("back"));
    m_back->setAccessibleName(getTranslated("back"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_number->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::Bold));
    m_yourOrder->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_status->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_date->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    // m_status is left out, as its colour depends on the order and is set in redraw. Changing a
    // child's palette sends the event to that child and not to this widget, so applyStyle does not
    // set itself off again.
    for (QLabel *label : {m_title, m_number, m_yourOrder}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
    QPalette hint = m_date->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_date->setPalette(hint);
    // The label texts and the status colour are set in redraw, so a new language or theme reaches
    // them through this call.
    redraw();
    update();
}

void OrderDetailsStatusWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    CustomAppBar::paintBar(p, this);
}

void OrderDetailsStatusWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    // Each of these changes something applyStyle sets: the palette the colours, the language the
    // words, the direction the arrow and the date's side.
    case QEvent::PaletteChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
        applyStyle();
        break;
    default:
        break;
    }
}

#include "moc_order_details_status_widget.cpp"
