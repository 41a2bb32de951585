/*
 * Builds one message as a bubble holding a date, an optional text and an optional picture grid,
 * and places that bubble by hand on its writer's side. The bubble's width follows its content up
 * to the room available, and its height follows from that width. The height asked of the parent
 * and the placing go through the same width calculation and must keep doing so, or the bubble
 * would be cut off or leave a gap. Clicks on pictures arrive through an event filter and open them
 * in a dialog.
 */
#include "features/support/widgets/support_ticket_reply_widget.h"

#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/widget_style.h"
#include "common/basewidget/wrapping_label.h"
#include "features/support/widgets/square_grid.h"
#include "helper/date_converter.h"
#include "helper/text_direction.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Own messages keep 50 on the left and 10 on the right, the staff's the other way, in
// either direction of the page.
constexpr int kWide = 50;
constexpr int kNarrow = 10;
constexpr int kPictureSide = 100;

// The bubble: rounded but for the corner that points at its writer's side (bottom right
// for the customer's own, bottom left for the staff's, whatever the page's direction).
class Bubble final : public QWidget
{
public:
    Bubble(bool isMe, QWidget *parent) : QWidget(parent), m_isMe(isMe) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        const qreal radius = 10;
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        // A square as large as the corner's radius; joined to the rounded shape it fills that one
        // corner out to a point.
        const QRectF corner = m_isMe ? QRectF(r.right() - radius, r.bottom() - radius, radius, radius)
                                     : QRectF(r.left(), r.bottom() - radius, radius, radius);
        QPainterPath square;
        square.addRect(corner);
        // One joined path is filled once. Painting the square separately would darken the overlap,
        // as the customer's colour is translucent.
        path = path.united(square);
        QColor colour;
        if (m_isMe) {
            colour = WidgetStyle::primary(this);
            colour.setAlphaF(0.1f);
        } else {
            colour = WidgetStyle::theme(this).highlightColor;
        }
        painter.fillPath(path, colour);
    }

private:
    bool m_isMe;
};

} // namespace

// The reply is used here for its attachments alone; the date and the text come ready as arguments.
// No message means no label, while an empty one still makes a label.
SupportTicketReplyWidget::SupportTicketReplyWidget(bool isMe, const QString &dateTime,
                                                   const std::optional<QString> &message,
                                                   const SupportReplyModel &reply, QWidget *parent)
    : QWidget(parent), m_isMe(isMe), m_bubble(new Bubble(isMe, this)), m_date(new QLabel(dateTime))
{
    setObjectName(QStringLiteral("supportReply"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The row's height depends on its width through the wrapping of the text, so the parent layout
    // has to be told to ask for it.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *column = new QVBoxLayout(m_bubble);
    column->setContentsMargins(10, 5, 10, 5);
    column->setSpacing(2);
    m_date->setObjectName(QStringLiteral("replyDate"));
    m_date->setTextFormat(Qt::PlainText);
    // A layout gives a hidden widget no room, so a missing date leaves no blank line.
    m_date->setVisible(!dateTime.isEmpty());
    column->addWidget(m_date);
    if (message) {
        m_message = new WrappingLabel(*message);
        m_message->setObjectName(QStringLiteral("replyText"));
        m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(m_message);
    }
    // A missing list is treated like an empty one: no grid is made and m_pictures stays null,
    // which bubbleWidth() tests.
    const std::vector<ImageFullUrl> attachments = reply.attachment_full_url.value_or(std::vector<ImageFullUrl>());
    if (!attachments.empty()) {
        column->addSpacing(10);
        m_pictures = new SquareGrid(3, 10);
        m_pictures->setObjectName(QStringLiteral("replyPictures"));
        // bubbleWidth() reckons with the same three columns, gap of 10 and largest side; change
        // them together.
        m_pictures->setMaxCell(kPictureSide);
        m_pictures->setFromEnd(isMe);
        QList<QWidget *> cells;
        for (const ImageFullUrl &attachment : attachments) {
            CustomImageWidget::Params params;
            params.radius = 5;
            auto *image = new CustomImageWidget(attachment.pathOrEmpty(), params);
            image->setCursor(Qt::PointingHandCursor);
            // The pictures' mouse events pass through eventFilter() of this widget first.
            image->installEventFilter(this);
            cells << image;
        }
        m_pictures->setCells(cells);
        auto *inset = new QVBoxLayout;
        inset->setContentsMargins(0, 0, 0, 0);
        inset->addWidget(m_pictures);
        column->addLayout(inset);
    }
    // Both run after the labels exist, as they reach into them.
    alignTexts();
    applyStyle();
}

// The side is worked out from the page's direction at the time of the call, so a change of
// direction needs another call.
void SupportTicketReplyWidget::alignTexts()
{
    // To the bubble's side of the page, whichever direction the message reads in (a
    // label would otherwise take its sides from its text's direction).
    const Qt::Alignment side = TextDirection::absolute((m_isMe ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter,
                                                       layoutDirection());
    m_date->setAlignment(side);
    if (m_message)
        m_message->setAlignment(side);
}

QString SupportTicketReplyWidget::dateTextOf(const SupportReplyModel &reply)
{
    if (!reply.created_at)
        return {};
    return DateConverter::localDateToIsoStringAMPM(DateConverter::parseIso8601(*reply.created_at));
}

int SupportTicketReplyWidget::bubbleWidth(int width) const
{
    // At 360 wide this leaves 300. The floor of 40 keeps the width usable when the margins take up
    // nearly everything.
    const int available = qMax(40, width - kWide - kNarrow);
    // As wide as its words on one line, or its pictures' three columns: a short message
    // keeps a short bubble on a wide window too.
    const int pictures = m_pictures ? 3 * kPictureSide + 2 * 10 : 0;
    const int content = qMax(qMax(m_date->sizeHint().width(), m_message ? m_message->oneLineWidth() : 0), pictures);
    // The 20 is the column's left and right margins. A widest line of 140 gives a bubble of 160;
    // pictures ask for 320 + 20 = 340, which at a width of 360 is cut to 300, and the grid then
    // shrinks its cells.
    return qMin(available, content + 20);
}

int SupportTicketReplyWidget::heightForWidth(int width) const
{
    // The 5 above and below match the top offset used in place(). The bubble's layout is asked at
    // the bubble's width, not the row's, since that is where the text wraps.
    return 5 + m_bubble->layout()->totalHeightForWidth(bubbleWidth(width)) + 5;
}

QSize SupportTicketReplyWidget::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 360;
    return {width, heightForWidth(width)};
}

void SupportTicketReplyWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void SupportTicketReplyWidget::place()
{
    // The bubble is in no layout of this widget, so it moves and resizes only when this runs.
    const int bubble = bubbleWidth(width());
    const int height = m_bubble->layout()->totalHeightForWidth(bubble);
    // The bubble stands at its writer's side of the page; its margins do not mirror.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The customer's bubble is at the right on a left-to-right page and at the left on a
    // right-to-left one; the staff's is the opposite.
    const bool atRight = m_isMe != rtl;
    const int left = m_isMe ? kWide : kNarrow;
    const int right = m_isMe ? kNarrow : kWide;
    // For a width of 360 and a bubble of 160, the customer's own starts at 360 - 10 - 160 = 190,
    // or at 50 on a right-to-left page. The staff's starts at 10, or at 360 - 50 - 160 = 150.
    const int x = atRight ? width() - right - bubble : left;
    m_bubble->setGeometry(x, 5, bubble, height);
}

void SupportTicketReplyWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new direction changes both the side of the texts and the side of the bubble. A new palette
    // needs only the styles, as the date's colour is fixed in its style sheet; the bubble reads
    // its colour each time it paints.
    if (event->type() == QEvent::LayoutDirectionChange) {
        alignTexts();
        place();
    }
    else if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

bool SupportTicketReplyWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *image = qobject_cast<CustomImageWidget *>(watched)) {
            // Other buttons open nothing, nor does a picture with an empty address.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !image->image().isEmpty())
                ImageDialog::open(image->image(), this);
            // The release ends here whichever button it was, so the picture itself does not
            // receive it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SupportTicketReplyWidget::applyStyle()
{
    m_date->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_date->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetStyle::hintColor(this).name()));
    if (m_message)
        m_message->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
}

#include "moc_support_ticket_reply_widget.cpp"
