/*
 * Shows a banner picture and, below it, a framed box with a two-coloured caption over a row of
 * counter cards. The view listens to the product sources' notifier, and each redraw reads the
 * record afresh, sets the banner if its path differs and builds the counters anew. A counter card
 * takes its texts and its size at construction and cannot change them later, so new numbers or a
 * new language mean new cards. The caption holds nothing from the record and is written separately
 * by applyTexts.
 */
#include "features/home/widgets/fashion_theme/most_demanded_product_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/widget_style.h"
#include "features/home/domain/services/home_sources.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr qreal kRadius = 10;
// The least room between a review card's texts and its sides.
constexpr int kTextInset = 4;

QColor primaryAt(const QWidget *widget, qreal opacity)
{
    QColor colour = WidgetStyle::primary(widget);
    colour.setAlphaF(float(opacity));
    return colour;
}

// The box under the banner: a thin frame in the primary colour.
class FramedBox final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(primaryAt(this, 0.3), 1));
        painter.setBrush(Qt::NoBrush);
        // A pen one wide is drawn half to each side of its path. The inset of a half keeps the
        // whole line inside the widget: at a width of 100 the path runs from 0.5 to 99.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }
};

} // namespace

// ---- MostDemandedReviewCard ---------------------------------------------------------

MostDemandedReviewCard::MostDemandedReviewCard(const QString &value, const QString &label, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MostDemandedReviewCard"));
    auto *column = new QVBoxLayout(this);
    // The same room that paintEvent leaves around the painted card, one at the top and sides and
    // two at the bottom, so the texts are centred in the card and not in the widget.
    column->setContentsMargins(1, 1, 1, 2);
    column->setSpacing(0);
    QPalette green = palette();
    green.setColor(QPalette::WindowText, QColor::fromRgb(kGreen));
    m_value = new QLabel(value, this);
    m_value->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::Bold));
    m_value->setPalette(green);
    m_value->setAlignment(Qt::AlignCenter);
    m_label = new QLabel(label, this);
    m_label->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()));
    m_label->setPalette(green);
    m_label->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(m_value);
    column->addWidget(m_label);
    column->addStretch(1);
    // 65 by 50, or as large as the two texts need (the brand font's tall lines at a
    // larger text scale), with room around the card for its shadow.
    const int texts = m_value->sizeHint().height() + m_label->sizeHint().height();
    // A text 70 wide needs 78 with its insets, which makes the widget 80 wide; one 40 wide needs
    // 48, so the card keeps its 65 and the widget is 67.
    const int widest = std::max(m_value->sizeHint().width(), m_label->sizeHint().width()) + 2 * kTextInset;
    // The added 2 and 3 are the margins set above. The size is fixed once, from the texts given to
    // the constructor.
    setFixedSize(std::max(kWidth, widest) + 2, std::max(kHeight, texts) + 3);
}

void MostDemandedReviewCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The widget without its margins: 67 by 53 leaves a card of 65 by 50.
    const QRectF card(1, 1, width() - 2, height() - 3);
    QPainterPath path;
    path.addRoundedRect(card, kRadius, kRadius);
    // The shadow is the card's own shape moved down by 1.5, which stays within the two left free
    // below. It is filled before the card, so only its lower edge is seen, and it is left out on a
    // dark theme.
    if (!WidgetStyle::isDark(this))
        painter.fillPath(path.translated(0, 1.5), QColor(0, 0, 0, 22));
    painter.fillPath(path, WidgetStyle::cardColor(this));
    painter.setPen(QPen(primaryAt(this, 0.1), 1));
    painter.drawPath(path);
}

// ---- MostDemandedProductView --------------------------------------------------------

MostDemandedProductView::MostDemandedProductView(QWidget *parent)
    : QWidget(parent), m_sources(HomeSources::ofRun().products)
{
    setObjectName(QStringLiteral("MostDemandedProductView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    CustomImageWidget::Params params;
    params.height = kBoxHeight;
    params.fit = ImageFit::cover;
    params.radius = kRadius;
    m_banner = new CustomImageWidget(QString(), params, this);
    m_banner->setFixedHeight(kBoxHeight);
    column->addWidget(m_banner);

    m_box = new FramedBox(this);
    // As high as the banner, or as its caption (wrapped at the box's width) over the
    // counters need where the tablet's larger texts do not fit in that.
    m_box->setMinimumHeight(kBoxHeight);
    auto *boxColumn = new QVBoxLayout(m_box);
    boxColumn->setContentsMargins(10, 6, 10, 6);
    boxColumn->setSpacing(0);
    m_caption = new QLabel(m_box);
    m_caption->setObjectName(QStringLiteral("mostDemandedCaption"));
    m_caption->setTextFormat(Qt::RichText);
    m_caption->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    // On a narrow phone the caption takes a second line rather than widening the home.
    m_caption->setWordWrap(true);
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    boxColumn->addWidget(m_caption);
    // Takes up the spare height, which keeps the caption at the top of the box and the counters at
    // its bottom.
    boxColumn->addStretch(1);
    // The counters sit in a widget of their own, so redraw can clear its layout without touching
    // the caption.
    m_counterRow = new QWidget(m_box);
    auto *row = new QHBoxLayout(m_counterRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    boxColumn->addWidget(m_counterRow);
    column->addWidget(m_box);

    applyTexts();
    // The connection ends with this widget, as it is the receiver.
    if (ChangeNotifier *catalogue = HomeSources::notifierOf(m_sources.notifier))
        connect(catalogue, &ChangeNotifier::changed, this, &MostDemandedProductView::redraw);
    // Shows what is already held without waiting for the first notice.
    redraw();
}

// The four values go in through a single arg call, which replaces them in one pass; with chained
// calls a percent sign and digit in a translation could be taken for a placeholder.
void MostDemandedProductView::applyTexts()
{
    // One line in two colours; the names come from the translations, escaped.
    m_caption->setText(QStringLiteral("<span style=\"color:%1\">%2 </span><b style=\"color:%3\">%4</b>")
                           .arg(WidgetStyle::primary(this).name(), getTranslated("most_demanded").toHtmlEscaped(),
                                QColor::fromRgb(kCaptionBlue).name(),
                                getTranslated("product_of_this_year").toHtmlEscaped()));
}

void MostDemandedProductView::redraw()
{
    // The function may be unset or may return null. Either way a default record is used, so the
    // banner's path is empty and the counters are still built.
    const MostDemandedProductModel *held = m_sources.mostDemanded ? m_sources.mostDemanded() : nullptr;
    const MostDemandedProductModel record = held ? *held : MostDemandedProductModel();
    const QString banner = record.bannerFullUrl ? record.bannerFullUrl->path.value_or(QString()) : QString();
    // Skipped for the same path, so a notice that changes only the counts leaves the picture
    // alone.
    if (m_banner->image() != banner)
        m_banner->setImage(banner);
    const QList<QPair<qint64, const char *>> counts = {{record.reviewCount, "review"},
                                                        {record.orderCount, "order"},
                                                        {record.deliveryCount, "delivery"},
                                                        {record.wishlistCount, "wishes"}};
    // The cast relies on the constructor having given this row a QHBoxLayout; another kind of
    // layout there would break it.
    auto *row = static_cast<QHBoxLayout *>(m_counterRow->layout());
    // Removes the stretches along with the cards. The pointer list is emptied at the same time, so
    // that it names only cards standing in the row.
    LayoutItems::clear(row);
    m_counters.clear();
    for (int i = 0; i < counts.size(); ++i) {
        // Stretches go only between cards: four cards get three, which puts the first and the last
        // at the ends of the row.
        if (i > 0)
            row->addStretch(1);
        auto *card = new MostDemandedReviewCard(QString::number(counts[i].first), getTranslated(counts[i].second),
                                                m_counterRow);
        row->addWidget(card);
        m_counters << card;
    }
}

void MostDemandedProductView::paintEvent(QPaintEvent *)
{
    // The banner stands on a light tint while its picture comes.
    QPainter painter(this);
    // The banner's geometry is in this widget's coordinates, so the tint lies exactly under it. A
    // parent is painted before its children, and the picture then covers the tint.
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(m_banner->geometry()), kRadius, kRadius);
    painter.fillPath(path, primaryAt(this, 0.125));
}

void MostDemandedProductView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        applyTexts();
        // The counters' names were translated when the cards were built, so the cards have to be
        // built again.
        redraw();
    }
}

#include "moc_most_demanded_product_widget.cpp"
