/*
 * Shows a review panel whose state lives in two controllers: the line's open mark in the order
 * details, the review itself behind ReviewFeature. Both report changes to redraw(), which settles
 * on closed, loading, none or review, sums up what would be seen in a key, and rebuilds the body
 * only if that key differs from the last. toggle() merely flips the mark and asks for a load; what
 * is shown follows from the notifications. The header is built once and stays, while the body is
 * thrown away whole at each rebuild.
 */
#include "features/order_details/widgets/review_reply_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/widget_style.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/widgets/horizontal_loader.h"
#include "features/review/review_routes.h"
#include "common/basewidget/expandable_text_widget.h"
#include "helper/date_converter.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kThumb = 40;
const QColor kStar = QColor::fromRgb(0xFF, 0xA7, 0x26);

// A thin line in the primary colour.
class PrimaryRule final : public QWidget
{
public:
    explicit PrimaryRule(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("reviewPanelRule"));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QColor colour = WidgetStyle::primary(this);
        colour.setAlphaF(0.35f);
        p.fillRect(rect(), colour);
    }
};

QLabel *smallLabel(const QString &text, QFont::Weight weight = QFont::Normal)
{
    auto *label = new QLabel(text);
    label->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), weight));
    return label;
}

// A picture of the review that opens whole when tapped.
class ReviewPicture final : public CustomImageWidget
{
public:
    explicit ReviewPicture(const QString &url)
        : CustomImageWidget(url, Params{.height = kThumb, .width = kThumb, .fit = ImageFit::cover, .radius = 5})
    {
        setObjectName(QStringLiteral("reviewPanelPicture"));
        setFixedSize(kThumb, kThumb);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press dragged off the picture before release opens nothing; the position is in the
        // picture's own coordinates, as rect() is.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            ImageDialog::open(image(), this);
        CustomImageWidget::mouseReleaseEvent(event);
    }
};

} // namespace

// Both controllers may be absent: without the details the panel goes by the line it was given,
// without the reviews an open panel keeps its loading bar.
ReviewReplyWidget::ReviewReplyWidget(const OrderDetailsModel &line, int index, QWidget *parent)
    : QWidget(parent), m_line(line), m_index(index), m_details(runController<OrderDetailsController>()),
      m_reviews(ReviewFeature::run())
{
    setObjectName(QStringLiteral("ReviewReplyWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);
    column->addWidget(new PrimaryRule);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/my_review_icon.png"),
                                                 CustomAssetImageWidget::Params{.height = 30, .width = 30}));
    m_title = new QLabel(getTranslated("my_review"));
    m_title->setObjectName(QStringLiteral("reviewPanelTitle"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    header->addWidget(m_title, 1);
    m_arrow = new QToolButton;
    m_arrow->setObjectName(QStringLiteral("reviewPanelArrow"));
    m_arrow->setAutoRaise(true);
    m_arrow->setCursor(Qt::PointingHandCursor);
    m_arrow->setIconSize(QSize(24, 24));
    m_arrow->setFixedSize(32, 32);
    connect(m_arrow, &QToolButton::clicked, this, &ReviewReplyWidget::toggle);
    header->addWidget(m_arrow);
    column->addLayout(header);

    // The body has a column of its own, so clearBody() can empty it and leave the header standing.
    m_bodyColumn = new QVBoxLayout;
    m_bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_bodyColumn->setSpacing(8);
    column->addLayout(m_bodyColumn);

    if (m_details)
        connect(m_details, &ChangeNotifier::changed, this, &ReviewReplyWidget::redraw);
    if (m_reviews)
        connect(m_reviews, &ChangeNotifier::changed, this, &ReviewReplyWidget::redraw);
    redraw();
}

// The position finds the line and the id confirms it. If position 2 now holds another line, or the
// list has become shorter, the line given at construction is returned instead, with the open mark
// it had then.
OrderDetailsModel ReviewReplyWidget::currentLine() const
{
    if (m_details && m_details->orderDetails && m_index >= 0 && m_index < int(m_details->orderDetails->size())) {
        const OrderDetailsModel &held = (*m_details->orderDetails)[size_t(m_index)];
        if (held.id == m_line.id)
            return held;
    }
    return m_line;
}

// A line without a product id gives the text "null". The load in toggle() and the ownership check
// in redraw() both get their ids from here and from orderId(), so they ask about the same pair.
QString ReviewReplyWidget::productId() const
{
    return m_line.product_id ? QString::number(*m_line.product_id) : QStringLiteral("null");
}

QString ReviewReplyWidget::orderId() const
{
    return m_line.order_id ? QString::number(*m_line.order_id) : QStringLiteral("null");
}

bool ReviewReplyWidget::isOpen() const { return currentLine().isReviewExpanded; }

void ReviewReplyWidget::toggle()
{
    // Everything needed after the change is copied to locals first, because
    // setOrderReviewExpanded() can lead to this panel being deleted. The guarded pointers are
    // copied too: the members would go with the panel.
    QPointer<OrderDetailsController> details = m_details;
    QPointer<ChangeNotifier> reviews = m_reviews;
    const bool open = isOpen();
    const int index = m_index;
    const QString product = productId();
    const QString order = orderId();
    // The page draws its lines anew on this change: nothing of this panel is touched
    // after it.
    if (details)
        details->setOrderReviewExpanded(index, !open);
    // A QPointer turns null when its object is deleted, so this test holds even if the change
    // above took the controller down.
    if (reviews)
        fireAndForget(ReviewFeature::loadOrderWiseReview(product, order, true), "Order line review");
}

// Once the widgets are gone the member pointers would dangle, so they are nulled in the same step
// and the accessors report no body. m_content and m_drawnKey are left to the caller.
void ReviewReplyWidget::clearBody()
{
    LayoutItems::clear(m_bodyColumn);
    m_body = nullptr;
    m_loader = nullptr;
    m_date = nullptr;
    m_rating = nullptr;
    m_reply = nullptr;
}

// Runs for every change of either controller, including those about other lines, so it has to
// leave the body alone when nothing visible changed. The arrow is refreshed each time, the body
// only past the key test.
void ReviewReplyWidget::redraw()
{
    const bool open = isOpen();
    const bool linesHeld = m_details && m_details->orderDetails.has_value();
    // The open mark is kept in the controller's lines, so without them there is nothing to toggle.
    m_arrow->setVisible(linesHeld);
    m_arrow->setIcon(MaterialIcons::icon(open ? QStringLiteral("expand_more") : QStringLiteral("expand_less"),
                                         WidgetStyle::textColor(this), 24));
    m_arrow->setAccessibleName(getTranslated(open ? "view_less" : "view_moree"));

    Content content = Content::closed;
    if (open) {
        // All panels share one order-wise review, so its product and order are compared with this
        // line's. A panel for product 12 shows the loading bar while the review of product 15 is
        // held, even with no load running.
        const bool ours = m_reviews && ReviewFeature::holdsOrderWiseReviewOf(productId(), orderId());
        // An empty answer counts as "no review" only after loading has ended and the answer is
        // known to be this line's.
        if (!m_reviews || ReviewFeature::isLoading() || !ours)
            content = Content::loading;
        else
            content = ReviewFeature::orderWiseReview() ? Content::review : Content::none;
    }
    // What the body shows: the same stays as it is (a comment opened stays open).
    QString key = QString::number(int(content));
    // For example, review 7 with comment "Good", rating 5, no creation date, two pictures and no
    // reply gives "3|7|Good|5||2|-". Absent numbers become -1 and pictures enter by their count. A
    // field that the body starts to show must join the key, or a change of it alone would not be
    // drawn.
    if (content == Content::review) {
        const ReviewModel &review = *ReviewFeature::orderWiseReview();
        key += QLatin1Char('|') + QString::number(review.id.value_or(-1)) + QLatin1Char('|')
               + review.comment.value_or(QString()) + QLatin1Char('|') + QString::number(review.rating.value_or(-1))
               + QLatin1Char('|') + review.created_at.value_or(QString()) + QLatin1Char('|')
               + QString::number(review.attachment_full_url ? qsizetype(review.attachment_full_url->size()) : -1)
               + QLatin1Char('|')
               + (review.reply ? review.reply->reply_text.value_or(QString()) + review.reply->created_at.value_or(QString())
                               : QStringLiteral("-"));
    }
    // A key begins with the content's number and is never empty, so the empty m_drawnKey of a new
    // panel cannot match and the first call gets past here.
    if (key == m_drawnKey)
        return;
    m_drawnKey = key;
    m_content = content;
    clearBody();
    if (content == Content::closed)
        return;

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("reviewPanelBody"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new PrimaryRule);
    m_bodyColumn->addWidget(m_body);

    if (content == Content::loading) {
        m_loader = new HorizontalLoader;
        m_loader->setObjectName(QStringLiteral("reviewPanelLoader"));
        column->addWidget(m_loader, 0, Qt::AlignHCenter);
        return;
    }
    if (content == Content::none) {
        auto *none = smallLabel(getTranslated("no_review_found"));
        none->setObjectName(QStringLiteral("reviewPanelEmpty"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        return;
    }

    // Present for certain: content is review only if orderWiseReview() returned one earlier in
    // this call.
    const ReviewModel &review = *ReviewFeature::orderWiseReview();
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    const QString date = DateConverter::dateTimeStringToMonthDateAndTime(review.created_at.value_or(QString()));
    if (!date.isEmpty()) {
        m_date = smallLabel(date);
        m_date->setObjectName(QStringLiteral("reviewPanelDate"));
        QPalette palette = m_date->palette();
        palette.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
        m_date->setPalette(palette);
        top->addWidget(m_date);
    }
    // Pushes the rating to the trailing end, with or without a date before it.
    top->addStretch(1);
    if (review.rating) {
        auto *star = new QLabel;
        star->setPixmap(MaterialIcons::pixmap(QStringLiteral("star"), 18, kStar, devicePixelRatioF()));
        top->addWidget(star);
        // Written left to right on either page: "(4.0)".
        m_rating = smallLabel(QStringLiteral("\u2066(%1)\u2069").arg(QString::number(double(*review.rating), 'f', 1)),
                              QFont::DemiBold);
        m_rating->setObjectName(QStringLiteral("reviewPanelRating"));
        top->addWidget(m_rating);
    }
    column->addLayout(top);

    if (review.comment && !review.comment->isEmpty()) {
        auto *comment = new ExpandableTextWidget(*review.comment, 3);
        comment->setObjectName(QStringLiteral("reviewPanelComment"));
        column->addWidget(comment);
    }

    if (review.attachment_full_url && !review.attachment_full_url->empty()) {
        auto *strip = new QWidget;
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        for (const ImageFullUrl &picture : *review.attachment_full_url)
            row->addWidget(new ReviewPicture(picture.pathOrEmpty()));
        row->addStretch(1);
        QScrollArea *scroller = plainScrollArea(strip);
        scroller->setObjectName(QStringLiteral("reviewPanelPictures"));
        scroller->setWidgetResizable(true);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The 40 pixel thumbnails fit with 5 to spare; when there are more than the width holds,
        // the strip scrolls sideways.
        scroller->setFixedHeight(45);
        column->addWidget(scroller);
    }

    // A reply with neither date nor text still gets its block with the seller heading.
    if (review.reply) {
        m_reply = new QWidget;
        m_reply->setObjectName(QStringLiteral("reviewPanelReply"));
        auto *replyColumn = new QVBoxLayout(m_reply);
        replyColumn->setContentsMargins(0, 4, 0, 0);
        replyColumn->setSpacing(6);
        auto *replyHeader = new QHBoxLayout;
        replyHeader->setSpacing(6);
        replyHeader->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/seller_reply_icon.png"),
                                                          CustomAssetImageWidget::Params{.height = 20, .width = 20}));
        replyHeader->addWidget(smallLabel(getTranslated("reply_by_seller"), QFont::DemiBold));
        replyHeader->addStretch(1);
        const QString replied =
            DateConverter::dateTimeStringToMonthDateAndTime(review.reply->created_at.value_or(QString()));
        if (!replied.isEmpty()) {
            auto *when = smallLabel(replied);
            when->setObjectName(QStringLiteral("reviewPanelReplyDate"));
            QPalette palette = when->palette();
            palette.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
            when->setPalette(palette);
            replyHeader->addWidget(when);
        }
        replyColumn->addLayout(replyHeader);
        const QString text = review.reply->reply_text.value_or(QString());
        if (!text.isEmpty()) {
            auto *replyText = new ExpandableTextWidget(text, 3);
            replyText->setObjectName(QStringLiteral("reviewPanelReplyText"));
            replyColumn->addWidget(replyText);
        }
        column->addWidget(m_reply);
    }
}

void ReviewReplyWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_title->setText(getTranslated("my_review"));
        // The body's texts are translated when it is built, yet the key holds no translated text
        // and would look unchanged. Emptying it makes redraw() build the body again in the new
        // language.
        m_drawnKey.clear();
        clearBody();
        redraw();
    }
}

#include "moc_review_reply_widget.cpp"
