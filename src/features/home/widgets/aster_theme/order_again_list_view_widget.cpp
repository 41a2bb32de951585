/*
 * Draws the panel from which a customer can repeat an earlier order. The view copies the first
 * orders of the page and builds a card for each, and a tap on a card's button hands that order's
 * id to the run's order sources. Two notifiers drive the updates: the one for the orders makes the
 * view compare an identity text and rebuild its cards if it differs, the one for reorders makes
 * each card set its button's loading state. Labels are created empty and filled by retranslate, at
 * construction and again on a language change.
 */
#include "features/home/widgets/aster_theme/order_again_list_view_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "features/home/domain/services/home_sources.h"
#include "helper/date_converter.h"
#include "helper/fire_and_forget.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The label starts without a parent; the layout it is added to gives it one. Word wrap is on, so a
// caller whose lines must not be broken further has to turn it off.
QLabel *label(QFont font, const char *name)
{
    auto *text = new QLabel;
    text->setObjectName(QString::fromLatin1(name));
    text->setFont(font);
    text->setWordWrap(true);
    return text;
}

// Numbers, dates and amounts read left to right on either page: "#100116", "$98.08",
// "11 Dec, 2026".
QString ltr(const QString &text) { return text.isEmpty() ? text : QChar(0x2066) + text + QChar(0x2069); }

// Opens a painter on the widget itself, so it may be called only from that widget's paint event. A
// translucent colour lets whatever lies behind the widget show through.
void paintRounded(QWidget *widget, const QColor &colour, qreal radius)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(widget->rect()), radius, radius);
    p.fillPath(box, colour);
}

// The pictures' strip: the hint colour, faintly, with rounded corners.
class ThumbnailStrip final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor hint = WidgetStyle::hintColor(this);
        hint.setAlphaF(0.1f);
        paintRounded(this, hint, 10);
    }
};

// What the cards show of an order, to draw them again only when it changed.
QString identityOf(const Orders &order)
{
    // An absent id is written as -1 and an absent date as nothing. The amount comes from the order
    // and not from the price the card shows, so another currency does not change the identity.
    QString out = QString::number(order.id.value_or(-1)) + QLatin1Char('|') + order.created_at.value_or(QString())
                  + QLatin1Char('|') + order.order_amount.exactText();
    // All lines count here, though a card pictures only three, because the "+n more" text depends
    // on their number. A line without a picture still adds its bar: two lines, the first without
    // one, end in "||" and the second's path.
    if (order.details)
        for (const Details &line : *order.details)
            out += QLatin1Char('|')
                   + (line.product && line.product->thumbnail_full_url ? line.product->thumbnail_full_url->pathOrEmpty()
                                                                       : QString());
    return out;
}

} // namespace

// ---- OrderAgainCard ----

OrderAgainCard::OrderAgainCard(const Orders &order, QWidget *parent)
    : QWidget(parent), m_order(order), m_reorders(HomeSources::notifierOf(HomeSources::ofRun().orders.reorderNotifier))
{
    // m_strip stays null for an order without lines and m_more for one with three or fewer, so
    // later code has to check them before use.
    setObjectName(QStringLiteral("OrderAgainCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);

    m_delivered = label(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold), "orderAgainDelivered");
    QPalette green = m_delivered->palette();
    green.setColor(QPalette::WindowText, ColorResources::getGreen());
    m_delivered->setPalette(green);
    column->addWidget(m_delivered);
    m_date = label(WidgetStyle::font(WidgetStyle::fontSizeSmall()), "orderAgainDate");
    column->addWidget(m_date);

    const qsizetype lines = order.details ? order.details->size() : 0;
    if (lines > 0) {
        m_strip = new ThumbnailStrip;
        m_strip->setObjectName(QStringLiteral("orderAgainStrip"));
        m_strip->setFixedHeight(kStripHeight);
        auto *row = new QHBoxLayout(m_strip);
        row->setContentsMargins(10, 0, 10, 0);
        row->setSpacing(8);
        // Stops at whichever comes first, the end of the lines or three pictures: two lines give
        // two pictures, seven give three and the label "+4".
        for (qsizetype i = 0; i < lines && i < kMaxThumbnails; ++i) {
            const Details &line = (*order.details)[size_t(i)];
            // A line whose product or picture is absent still gets its box, with an empty path, so
            // that the boxes and the "+n more" number add up to the order's lines.
            const QString path = line.product && line.product->thumbnail_full_url
                                     ? line.product->thumbnail_full_url->pathOrEmpty()
                                     : QString();
            auto *picture = new CustomImageWidget(
                path, CustomImageWidget::Params{.height = kThumbnail, .width = kThumbnail, .fit = ImageFit::cover,
                                                .radius = 6});
            picture->setObjectName(QStringLiteral("orderAgainThumbnail"));
            picture->setFixedSize(kThumbnail, kThumbnail);
            picture->setCursor(Qt::PointingHandCursor);
            // The pictures' mouse events are handled in eventFilter, which accepts only widgets
            // that are also in m_thumbnails, so a picture needs both this filter and its place in
            // that list.
            picture->installEventFilter(this);
            row->addWidget(picture);
            m_thumbnails << picture;
        }
        if (lines > kMaxThumbnails) {
            m_more = label(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold), "orderAgainMore");
            // moreText puts in its own line break; wrapping would add others in the narrow strip.
            m_more->setWordWrap(false);
            row->addWidget(m_more);
        }
        row->addStretch(1);
        column->addWidget(m_strip);
    }

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 4, 0, 0);
    bottom->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_id = label(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Bold), "orderAgainId");
    m_total = label(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Bold), "orderAgainTotal");
    texts->addWidget(m_id);
    texts->addWidget(m_total);
    // The stretch gives the texts all the width that the fixed-size button leaves.
    bottom->addLayout(texts, 1);
    CustomButton::Params params;
    params.fontSize = WidgetStyle::fontSizeSmall();
    params.onTap = [this] { orderAgain(); };
    m_button = new CustomButton(params);
    m_button->setObjectName(QStringLiteral("orderAgainButton"));
    m_button->setFixedSize(100, 36);
    bottom->addWidget(m_button, 0, Qt::AlignVCenter);
    column->addLayout(bottom);

    // Without a notifier the card is still drawn, but its button never shows as loading and
    // orderAgain does nothing.
    if (m_reorders)
        connect(m_reorders, &ChangeNotifier::changed, this, &OrderAgainCard::refresh);
    // The panel keeps its cards while the orders stay: another currency is written into
    // the total where it stands.
    ShownAmounts::follow(this, [this] { writeTotal(); });
    // These come last because they write to the labels and the button without checking them. The
    // call to refresh also catches a reorder of this order that was already running when the card
    // was built.
    retranslate();
    refresh();
}

// Seven lines give "+4", a line break and the translated word.
QString OrderAgainCard::moreText(qsizetype lines)
{
    if (lines <= kMaxThumbnails)
        return {};
    // "+4" reads left to right on either page.
    return QStringLiteral("\u2066+%1\u2069\n %2").arg(lines - kMaxThumbnails).arg(getTranslated("more"));
}

// Only starts the reorder, and only if there is a notifier, an id and a function to call. The
// button is not touched here: its loading state follows when the notifier reports a change and
// refresh runs.
void OrderAgainCard::orderAgain()
{
    const HomeSources::Orders &orders = HomeSources::ofRun().orders;
    if (!m_reorders || !m_order.id || !orders.reorder)
        return;
    orders.reorder(QString::number(*m_order.id));
}

void OrderAgainCard::refresh()
{
    // Asks about this order's own id, so a reorder started on one card does not make the other one
    // show as loading. The id is tested before it is read, and that order must stay.
    const HomeSources::Orders &orders = HomeSources::ofRun().orders;
    m_button->setLoading(m_reorders && m_order.id && orders.isReordering(QString::number(*m_order.id)));
}

// Rewrites every text of the card, so it serves both the first fill and a change of language. If
// the creation time yields no date text, the whole date line is hidden, since "on" alone would say
// nothing.
void OrderAgainCard::retranslate()
{
    m_delivered->setText(getTranslated("delivered"));
    const QString date = DateConverter::dateTimeStringToDateTime(m_order.created_at.value_or(QString()));
    m_date->setText(getTranslated("on") + QLatin1Char(' ') + ltr(date));
    m_date->setVisible(!date.isEmpty());
    if (m_more)
        m_more->setText(moreText(m_order.details ? m_order.details->size() : 0));
    // An order without an id is written as "#0".
    m_id->setText(getTranslated("order_id") + QStringLiteral(" : ")
                  + ltr(QLatin1Char('#') + QString::number(m_order.id.value_or(0))));
    writeTotal();
    m_button->setButtonLabel(getTranslated("order_again"));
}

// Kept apart from retranslate so that a change of currency rewrites this one label and leaves the
// rest alone.
void OrderAgainCard::writeTotal()
{
    m_total->setText(getTranslated("final_total") + QStringLiteral(" : ")
                     + ltr(PriceConverter::convertPrice(m_order.order_amount)));
}

bool OrderAgainCard::eventFilter(QObject *watched, QEvent *event)
{
    // Opens the large picture on a left-button release inside the thumbnail, so dragging off it
    // before letting go opens nothing. The event type is tested first because the cast to a mouse
    // event below relies on it. The event is then passed on, not consumed.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *picture = qobject_cast<CustomImageWidget *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (picture && m_thumbnails.contains(picture) && mouse->button() == Qt::LeftButton
            && picture->rect().contains(mouse->position().toPoint()))
            ImageDialog::open(picture->image(), this);
    }
    return QWidget::eventFilter(watched, event);
}

void OrderAgainCard::paintEvent(QPaintEvent *) { paintRounded(this, WidgetStyle::cardColor(this), 16); }

void OrderAgainCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// ---- OrderAgainView ----

OrderAgainView::OrderAgainView(QWidget *parent) : QWidget(parent), m_orders(HomeSources::notifierOf(HomeSources::ofRun().orders.notifier))
{
    setObjectName(QStringLiteral("OrderAgainView"));
    // Sized by the width it is given, never wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(6);
    m_title = label(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold), "orderAgainTitle");
    column->addWidget(m_title);
    m_line = label(WidgetStyle::font(WidgetStyle::fontSizeSmall()), "orderAgainLine");
    column->addWidget(m_line);
    // The cards have a layout of their own, so redraw can empty it without touching the title and
    // the line above.
    m_list = new QVBoxLayout;
    m_list->setContentsMargins(0, 6, 0, 0);
    m_list->setSpacing(10);
    column->addLayout(m_list);
    if (m_orders)
        connect(m_orders, &ChangeNotifier::changed, this, &OrderAgainView::redraw);
    retranslate();
    redraw();
}

// Takes copies of the orders to show, then rebuilds the cards only if those orders differ from the
// ones last drawn.
void OrderAgainView::redraw()
{
    std::vector<Orders> shown;
    // Without a notifier the page is not asked for, and the panel stays without cards.
    const OrderModel *page = m_orders ? HomeSources::ofRun().orders.reorderPage() : nullptr;
    if (page && page->orders)
        for (const Orders &order : *page->orders) {
            if (int(shown.size()) == kMaxCards)
                break;
            shown.push_back(order);
        }
    QString identity;
    for (const Orders &order : shown)
        identity += identityOf(order) + QLatin1Char(';');
    // A notice that leaves the shown orders as they were ends here, so the cards and their
    // pictures are kept. With no orders and no cards both sides are empty, and nothing is done
    // either.
    if (identity == m_drawnFor && m_cards.size() == qsizetype(shown.size()))
        return;
    m_drawnFor = identity;
    // Hidden first, so that no old card is seen beside the new ones, whenever it is deleted.
    for (OrderAgainCard *card : std::as_const(m_cards))
        card->hide();
    LayoutItems::clear(m_list);
    // Has to go together with the clearing of the layout, or the list would keep pointers to cards
    // that were taken out.
    m_cards.clear();
    for (const Orders &order : shown) {
        auto *card = new OrderAgainCard(order);
        m_list->addWidget(card);
        m_cards << card;
    }
}

void OrderAgainView::retranslate()
{
    m_title->setText(getTranslated("order_again"));
    QPalette primary = m_title->palette();
    primary.setColor(QPalette::WindowText, WidgetStyle::primary(this));
    m_title->setPalette(primary);
    m_line->setText(getTranslated("want_to_order_your_usuals_just_reorder_from_your_previous_orders"));
}

void OrderAgainView::paintEvent(QPaintEvent *)
{
    // An eighth of full opacity; the cards paint their own solid ground over it.
    QColor tint = WidgetStyle::primary(this);
    tint.setAlphaF(0.125f);
    paintRounded(this, tint, 10);
}

void OrderAgainView::changeEvent(QEvent *event)
{
    // Only the panel's own two texts are written here. Qt passes a language change on to child
    // widgets, so each card rewrites its own.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_order_again_list_view_widget.cpp"
