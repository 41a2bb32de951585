/*
 * Lays out one review from top to bottom: the reviewer's line, the comment, the pictures and the
 * seller's answer. The constructor builds a part's widgets only when the review carries its data,
 * so several member pointers may stay null. It sets texts and layout, while applyStyle() sets the
 * palette-dependent colours and the fonts, once at the end of construction and again when the
 * palette or style changes. Tapping a picture opens it in the picture dialog.
 */
#include "features/review/widgets/review_widget.h"

#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/rating_bar.h"
#include "common/basewidget/widget_style.h"
#include "features/review/widgets/dashed_line_painter.h"
#include "common/basewidget/expandable_text_widget.h"
#include "helper/date_converter.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A small star drawn like the rating bar's, for the "4.0 /5" line.
QLabel *starIcon(int size)
{
    // The pixmap has twice the pixels per side and a device pixel ratio of 2, so the painter still
    // works in logical units: size 14 gives 28 by 28 pixels that show as 14 by 14 and stay sharp
    // on dense screens.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(RatingBar::starColor());
    painter.drawPath(RatingBar::starPath(QPointF(0, 0), size));
    // The painter has to let go of the pixmap before the label takes its copy.
    painter.end();
    auto *label = new QLabel;
    label->setPixmap(pixmap);
    label->setFixedSize(size, size);
    return label;
}

// A picture that opens the picture dialog when tapped.
class TappablePicture final : public CustomImageWidget
{
public:
    TappablePicture(const QString &url, const CustomImageWidgetParams &params)
        : CustomImageWidget(url, params), m_url(url)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The release goes to the widget that was pressed even when the pointer has since left it, so
    // the position check lets the user cancel a tap by dragging off the picture.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            ImageDialog::open(m_url, this);
    }

private:
    // Kept here because the dialog needs the address again at tap time.
    QString m_url;
};

} // namespace

// The review is copied into m_review, since reviewerName() can be called long after the caller's
// object is gone. Widgets are created without a parent and get one when their layout is attached
// to this widget.
ReviewWidget::ReviewWidget(const ReviewModel &review, QWidget *parent) : QWidget(parent), m_review(review)
{
    setObjectName(QStringLiteral("ReviewWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(8);

    // 1. Reviewer, date and stars.
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    CustomImageWidget::Params avatarParams;
    avatarParams.width = 40;
    avatarParams.height = 40;
    avatarParams.radius = 20;
    // A missing customer or a customer without a picture gives an empty address, so the avatar
    // widget is there in either case and the row keeps its shape.
    const QString avatarUrl = review.customer && review.customer->image_full_url
                                  ? review.customer->image_full_url->pathOrEmpty()
                                  : QString();
    m_avatar = new CustomImageWidget(avatarUrl, avatarParams);
    m_avatar->setFixedSize(40, 40);
    top->addWidget(m_avatar, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto *nameRow = new QHBoxLayout;
    m_name = new ElidedLabel(reviewerName());
    m_name->setObjectName(QStringLiteral("reviewerName"));
    // The stretch of 1 gives the name the spare width and leaves the date at its natural size, so
    // a long name is what gets elided.
    nameRow->addWidget(m_name, 1);
    if (review.created_at) {
        m_date = new QLabel(DateConverter::dateTimeStringToMonthDateAndTime(*review.created_at));
        m_date->setObjectName(QStringLiteral("reviewDate"));
        nameRow->addWidget(m_date, 0, Qt::AlignTrailing);
    }
    lines->addLayout(nameRow);
    if (review.rating) {
        auto *ratingRow = new QHBoxLayout;
        ratingRow->setSpacing(4);
        ratingRow->addWidget(starIcon(14));
        // One decimal is always shown: a rating of 4 reads "4.0 /5".
        m_rating = new QLabel(QString::number(double(*review.rating), 'f', 1) + QStringLiteral(" /5"));
        m_rating->setObjectName(QStringLiteral("reviewRating"));
        ratingRow->addWidget(m_rating);
        ratingRow->addStretch();
        lines->addLayout(ratingRow);
    }
    top->addLayout(lines, 1);
    layout->addLayout(top);

    // 2. The comment.
    m_comment = new ExpandableTextWidget(review.comment.value_or(QString()));
    layout->addWidget(m_comment);

    // 3. The pictures, scrolling sideways.
    if (review.attachment_full_url && !review.attachment_full_url->empty()) {
        auto *strip = new QWidget;
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        for (const ImageFullUrl &picture : *review.attachment_full_url) {
            CustomImageWidget::Params params;
            params.width = 40;
            params.height = 40;
            params.radius = 5;
            auto *image = new TappablePicture(picture.pathOrEmpty(), params);
            image->setFixedSize(40, 40);
            row->addWidget(image);
        }
        // The strip is widened to the scroll area, and this stretch takes the surplus so that a
        // few pictures stay together at the leading edge.
        row->addStretch();
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("reviewPictures"));
        scroll->setWidget(strip);
        // The strip fills the area but doesn't shrink below its contents. Ten pictures need at
        // least 10 * 40 + 9 * 6 = 454 pixels, so in a narrower area the horizontal bar appears.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The thumbnails are 40 high, which leaves 8 pixels of room below or around them.
        scroll->setFixedHeight(48);
        scroll->setStyleSheet(QStringLiteral("background: transparent;"));
        m_pictures = scroll;
        layout->addWidget(scroll);
    }

    // 4. The seller's answer.
    if (review.reply) {
        auto *replyRow = new QHBoxLayout;
        replyRow->setSpacing(4);
        replyRow->addWidget(new DashedLinePainter, 0, Qt::AlignTop);
        m_reply = new QWidget;
        m_reply->setObjectName(QStringLiteral("reviewReply"));
        // Makes the box paint the background that applyStyle() gives it through a style sheet.
        m_reply->setAttribute(Qt::WA_StyledBackground);
        auto *box = new QVBoxLayout(m_reply);
        box->setContentsMargins(10, 8, 10, 8);
        box->setSpacing(6);
        auto *head = new QHBoxLayout;
        head->setSpacing(6);
        auto *icon = new QLabel;
        QPixmap pixmap(WidgetStyle::assetPath(QStringLiteral("assets/images/seller_reply_icon.png")));
        // Scales the icon to 20 logical pixels across: a file 60 pixels wide gets a ratio of 3.
        // The lower bound of 1 covers narrower files and a file that failed to load, whose width
        // of 0 would otherwise give a ratio of 0.
        pixmap.setDevicePixelRatio(std::max<qreal>(1, pixmap.width() / 20.0));
        icon->setPixmap(pixmap);
        icon->setFixedSize(20, 20);
        icon->setScaledContents(true);
        head->addWidget(icon);
        m_replyTitle = new QLabel(getTranslated("reply_by_seller"));
        m_replyTitle->setObjectName(QStringLiteral("replyTitle"));
        head->addWidget(m_replyTitle, 1);
        if (review.reply->created_at) {
            m_replyDate = new QLabel(DateConverter::dateTimeStringToMonthDateAndTime(*review.reply->created_at));
            m_replyDate->setObjectName(QStringLiteral("replyDate"));
            head->addWidget(m_replyDate, 0, Qt::AlignTrailing);
        }
        box->addLayout(head);
        box->addWidget(new ExpandableTextWidget(review.reply->reply_text.value_or(QString())));
        replyRow->addWidget(m_reply, 1);
        layout->addLayout(replyRow);
    }
    // Has to come after the parts are built: applyStyle() uses m_name unchecked and skips the
    // parts that are still null.
    applyStyle();
}

QString ReviewWidget::reviewerName() const
{
    if (!m_review.customer)
        return getTranslated("user_not_exist") + QLatin1Char(' ');
    return m_review.customer->f_name.value_or(QString()) + QLatin1Char(' ') + m_review.customer->l_name.value_or(QString());
}

// The colours are written into style sheets as fixed values, so they don't follow a new palette by
// themselves and have to be set again.
void ReviewWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

void ReviewWidget::applyStyle()
{
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    const QString hint = WidgetStyle::hintColor(this).name();
    // Either date may be missing, independently of the other.
    for (QLabel *label : {m_date, m_replyDate}) {
        if (!label)
            continue;
        label->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(hint));
    }
    if (m_rating)
        m_rating->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    if (m_replyTitle)
        m_replyTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
    if (m_reply) {
        QColor tint = WidgetStyle::primary(this);
        // The alpha of 0.06 leaves a faint wash of the primary colour. HexArgb is needed to carry
        // it into the style sheet, as the default colour name drops alpha and would paint the box
        // solid. The #reviewReply selector keeps the background off the labels inside the box.
        tint.setAlphaF(0.06f);
        m_reply->setStyleSheet(QStringLiteral("#reviewReply { background: %1; border-radius: 8px; }").arg(tint.name(QColor::HexArgb)));
    }
}

#include "moc_review_widget.cpp"
