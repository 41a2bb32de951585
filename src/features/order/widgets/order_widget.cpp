#include "features/order/widgets/order_widget.h"

#include "common/basewidget/cached_face.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/order/order_routes.h"
#include "common/order/order_card_painter.h"
#include "common/order/order_status_style.h"
#include "core/config/config_model.h"
#include "helper/date_converter.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"
#include "helper/text_direction.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kBadge = 22;
constexpr int kBadgeOut = 6; // how far the badge stands out of the picture's corner
constexpr qreal kRadius = 10;

// The number of lines in a small round badge, white on the primary colour.
class CountBadge final : public QWidget
{
public:
    explicit CountBadge(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("orderLineCount"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall(), QFont::DemiBold));
        setFixedSize(kBadge, kBadge);
    }

    void setCount(qint64 count)
    {
        m_text = QString::number(count);
        const int width = qMax(kBadge, fontMetrics().horizontalAdvance(m_text) + 10);
        setFixedSize(width, kBadge);
        update();
    }

    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        RoundedFace face{size(), kBadge / 2.0, WidgetStyle::primary(this)};
        face.inset = 0;
        p.drawPixmap(0, 0, cachedRoundedFace(face, devicePixelRatioF()));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// The status on a fully rounded chip of its colour.
class StatusChip final : public QLabel
{
public:
    StatusChip()
    {
        setObjectName(QStringLiteral("orderStatus"));
        setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
        setAlignment(Qt::AlignCenter);
        setContentsMargins(12, 4, 12, 4);
    }

    void setColors(const OrderStatusStyle::Colors &colors)
    {
        m_chip = colors.chip;
        QPalette text = palette();
        text.setColor(QPalette::WindowText, colors.text);
        setPalette(text);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter p(this);
            RoundedFace face{size(), height() / 2.0, m_chip};
            face.inset = 0;
            p.drawPixmap(0, 0, cachedRoundedFace(face, devicePixelRatioF()));
        }
        QLabel::paintEvent(event);
    }

private:
    QColor m_chip;
};

} // namespace

QString OrderWidget::pictureOf(const Orders &order, const ConfigModel *config)
{
    if (order.seller_is == QLatin1String("admin"))
        return config && config->company_fav_icon ? config->company_fav_icon->pathOrEmpty() : QString();
    if (order.seller && order.seller->shop && order.seller->shop->imageFullUrl)
        return order.seller->shop->imageFullUrl->pathOrEmpty();
    return {};
}

QString OrderWidget::dateOf(const Orders &order)
{
    if (!order.created_at)
        return {};
    return DateConverter::localDateToIsoStringAMPMOrder(DateConverter::parseIso8601(*order.created_at)).trimmed();
}

OrderWidget::OrderWidget(QWidget *parent)
    : QWidget(parent), m_pictureBox(new QWidget), m_title(new ElidedLabel), m_date(new QLabel), m_amount(new QLabel),
      m_status(new StatusChip)
{
    setObjectName(QStringLiteral("OrderWidget"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);

    // The picture sits inset in its box, so that the badge can stand out of its corner.
    m_pictureBox->setFixedSize(kPicture + kBadgeOut, kPicture + kBadgeOut);
    m_picture = new CustomImageWidget(QString(),
                                      CustomImageWidget::Params{.height = kPicture,
                                                                .width = kPicture,
                                                                .fit = ImageFit::scaleDown,
                                                                .radius = 8},
                                      m_pictureBox);
    m_picture->setObjectName(QStringLiteral("orderPicture"));
    m_picture->setFixedSize(kPicture, kPicture);
    m_badge = new CountBadge(m_pictureBox);

    m_title->setObjectName(QStringLiteral("orderTitle"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold));
    m_date->setObjectName(QStringLiteral("orderDate"));
    m_date->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    // An amount is never cut: its label keeps the width of its text.
    m_amount->setObjectName(QStringLiteral("orderAmount"));
    m_amount->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_amount->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->setContentsMargins(0, kBadgeOut, 0, 0);
    texts->addWidget(m_title);
    texts->addWidget(m_date);
    texts->addWidget(m_amount);
    texts->addStretch(1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 12, 12);
    row->setSpacing(12);
    row->addWidget(m_pictureBox, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(m_status, 0, Qt::AlignTop);
    placeBadge();
    // A card the list keeps for its unchanged order shows the currency chosen since; a
    // card still waiting for its turn writes its amount when it is drawn.
    ShownAmounts::follow(this, [this] {
        if (m_drawn)
            writeAmount();
    });
}

OrderWidget::OrderWidget(const Orders &order, const ConfigModel *config, QWidget *parent) : OrderWidget(parent)
{
    setOrder(order, config);
}

void OrderWidget::setOrder(const Orders &order, const ConfigModel *config)
{
    holdOrder(order, config);
    drawOrder();
}

void OrderWidget::holdOrder(const Orders &order, const ConfigModel *config)
{
    m_order = order;
    // The picture is read now: the configuration handed in may be gone when it draws.
    m_heldPicture = pictureOf(order, config);
    m_drawn = false;
}

void OrderWidget::drawOrder()
{
    if (m_drawn)
        return;
    m_drawn = true;
    m_picture->setImage(m_heldPicture);
    m_heldPicture.clear();
    static_cast<CountBadge *>(m_badge)->setCount(m_order.order_details_count);
    m_date->setText(dateOf(m_order));
    // Hidden when there is no date (its parent is this card, so it never opens as a
    // window of its own).
    m_date->setVisible(!m_date->text().isEmpty());
    writeAmount();
    retranslate();
    applyStyle();
    placeBadge();
}

void OrderWidget::writeAmount()
{
    m_amount->setText(PriceConverter::convertPrice(OrderAmount::shown(m_order)));
}

void OrderWidget::open()
{
    if (!m_order.id)
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(OrderRoutes::orderDetails, OrderDetailsArgs{*m_order.id, false, std::nullopt, false});
}

void OrderWidget::retranslate()
{
    m_title->setText(getTranslated("order") + QStringLiteral("# ")
                     + TextDirection::isolate(QString::number(m_order.id.value_or(0))));
    m_status->setText(getTranslated(m_order.order_status.value_or(QString()).toUtf8().constData()));
}

void OrderWidget::applyStyle()
{
    const OrderStatusStyle::Colors colors = OrderStatusStyle::of(m_order.order_status.value_or(QString()), this);
    static_cast<StatusChip *>(m_status)->setColors(colors);
    QPalette hint = m_date->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_date->setPalette(hint);
    QPalette amount = m_amount->palette();
    amount.setColor(QPalette::WindowText, ColorResources::getPrimary());
    m_amount->setPalette(amount);
    update();
}

void OrderWidget::placeBadge()
{
    // The outer top corner of the picture: its left one, or its right one in a
    // right-to-left page, where the picture stands at the right.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int pictureX = rtl ? 0 : kBadgeOut;
    m_picture->move(pictureX, kBadgeOut);
    const int badgeX = rtl ? m_pictureBox->width() - m_badge->width() : 0;
    m_badge->move(badgeX, 0);
    m_badge->raise();
    // The date and the amount are left to right whatever the page: they stand at the
    // page's start side all the same, under the title.
    const Qt::Alignment start = Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    m_date->setAlignment(start);
    m_amount->setAlignment(start);
}

void OrderWidget::paintEvent(QPaintEvent *)
{
    // The card's soft shadow and rounded body are antialiased shapes its whole size,
    // dearer than the rest of its paint, and the same for every card of a size, look
    // and state: drawn once into a shared picture and copied at each paint (a scroll
    // repaints every card on show at every step).
    const bool highlight = hasFocus() || underMouse();
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("order-card:%1x%2@%3:%4:%5:%6:%7:%8")
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(highlight)
                            .arg(hasFocus())
                            .arg(WidgetStyle::isDark(this))
                            .arg(WidgetStyle::cardColor(this).rgba())
                            .arg(WidgetStyle::primary(this).rgba());
    QPainter p(this);
    p.drawPixmap(0, 0, cachedFace(key, size(), ratio, [&](QPainter &face) {
                     paintOrderCard(face, this, highlight, hasFocus());
                 }));
}

void OrderWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void OrderWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        open();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OrderWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::LanguageChange:
        retranslate();
        break;
    case QEvent::PaletteChange:
        applyStyle();
        break;
    case QEvent::LayoutDirectionChange:
        placeBadge();
        break;
    default:
        break;
    }
}

void OrderWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBadge();
}

#include "moc_order_widget.cpp"
