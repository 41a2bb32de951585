/*
 * Shows one notification as a row of the list, with a round picture, title and local date, and
 * opens it on a left click or on Return, Enter or Space. Mouse and keys both end in open(), which
 * starts the seen call and then brings up the sheet. The row works from its own copy of the
 * notification, and texts and dot are settled in the constructor, so a changed notification needs
 * a new row.
 */
#include "features/notification/widgets/notification_item_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/widgets/notification_dialog_widget.h"
#include "helper/date_converter.h"
#include "helper/fire_and_forget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kRing = 2;
constexpr qreal kDotRadius = 3;

// The picture's frame: the ring round it and, while the notification is unseen, the
// dot over its top start corner.
class PictureRing final : public QWidget
{
public:
    PictureRing(bool unseen, QWidget *parent) : QWidget(parent), m_unseen(unseen)
    {
        setObjectName(QStringLiteral("notificationPictureRing"));
        // The ring lies over the whole picture, so it stays out of mouse handling, as if it were
        // not there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor ring = WidgetStyle::primary(this);
        ring.setAlphaF(0.15f);
        p.setPen(QPen(ring, kRing));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the circle is drawn in by half the pen's width, 1 on
        // each side; otherwise the outer half of the ring would be cut off.
        const QRectF circle = QRectF(rect()).adjusted(kRing / 2.0, kRing / 2.0, -kRing / 2.0, -kRing / 2.0);
        p.drawEllipse(circle);
        if (!m_unseen)
            return;
        QColor dot = WidgetStyle::errorColor(this);
        dot.setAlphaF(0.75f);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The centre lies a radius and 1 more from the edge, at x = 4, or at width - 4 when
        // reading from right to left: 50 in a ring 54 wide. The dot so keeps clear of the edge by
        // 1.
        const qreal x = rtl ? width() - kDotRadius - 1 : kDotRadius + 1;
        p.drawEllipse(QPointF(x, kDotRadius + 1), kDotRadius, kDotRadius);
    }

private:
    bool m_unseen;
};

// The text is read as ISO 8601, moved to local time and then formatted. Without a date the result
// is empty, and the constructor hides the label for an empty text.
QString localDate(const std::optional<QString> &createdAt)
{
    if (!createdAt)
        return {};
    return DateConverter::localDateToIsoStringAMPM(DateConverter::toLocal(DateConverter::parseIso8601(*createdAt)));
}

} // namespace

NotificationItemWidget::NotificationItemWidget(const NotificationItem &item, QWidget *parent)
    : QWidget(parent), m_item(item), m_title(new QLabel), m_date(new QLabel)
{
    setObjectName(QStringLiteral("NotificationItemWidget"));
    setCursor(Qt::PointingHandCursor);
    // Focus by Tab or click is what lets key presses reach the row; paintEvent draws a frame while
    // it lasts.
    setFocusPolicy(Qt::StrongFocus);
    // The row itself is a plain widget without text, so assistive tools are given the title as its
    // name.
    setAccessibleName(m_item.title.value_or(QString()));

    const QString path = m_item.imageFullUrl ? m_item.imageFullUrl->pathOrEmpty() : QString();
    auto *pictureBox = new QWidget;
    // The box is larger than the picture by the ring's width on both sides, and the picture is set
    // in by kRing, so the ring runs around it and not across it.
    pictureBox->setFixedSize(kPicture + 2 * kRing, kPicture + 2 * kRing);
    // A radius of half the side turns the square picture into a circle that fits the ring.
    m_picture = new CustomImageWidget(path, {.height = kPicture, .width = kPicture, .radius = kPicture / 2.0},
                                      pictureBox);
    m_picture->setObjectName(QStringLiteral("notificationPicture"));
    m_picture->setGeometry(kRing, kRing, kPicture, kPicture);
    auto *ring = new PictureRing(showsUnseenDot(), pictureBox);
    ring->setGeometry(pictureBox->rect());
    // The dot reaches over the picture, so the ring has to stand above it.
    ring->raise();

    m_title->setObjectName(QStringLiteral("notificationTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setText(m_item.title.value_or(QString()));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Light));

    m_date->setObjectName(QStringLiteral("notificationDate"));
    m_date->setTextFormat(Qt::PlainText);
    m_date->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()));
    m_date->setProperty("hint", true);
    const QString date = localDate(m_item.createdAt);
    m_date->setText(date);
    m_date->setVisible(!date.isEmpty());

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    // This stretch and the one after the date centre the texts in the row's height, also when the
    // date is hidden.
    texts->addStretch(1);
    texts->addWidget(m_title);
    texts->addWidget(m_date);
    texts->addStretch(1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(14);
    row->addWidget(pictureBox, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    alignTexts();
}

// AlignAbsolute is needed because Qt otherwise swaps left and right in a right-to-left layout,
// which would turn the AlignRight chosen here back to the left. Called at construction and again
// when the direction changes.
void NotificationItemWidget::alignTexts()
{
    // Both lines start at the page's reading start, whatever the script of the title
    // (a date alone has no direction of its own and would go left).
    const Qt::Alignment start =
        Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    m_title->setAlignment(start | Qt::AlignVCenter);
    m_date->setAlignment(start | Qt::AlignVCenter);
}

// The seen call is not awaited, so the sheet comes up without waiting for the network. A
// notification without an id is not reported as seen but still opens.
void NotificationItemWidget::open()
{
    // The seen call reloads the page when it is done, and the list is drawn anew: the
    // sheet shows its own copy of this notification.
    if (NotificationController *notifications = runController<NotificationController>(); notifications && m_item.id)
        fireAndForget(notifications->seenNotification(*m_item.id), "Notification seen");
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new NotificationDialogWidget(m_item));
}

void NotificationItemWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), WidgetStyle::cardColor(this));
    if (hasFocus()) {
        p.setPen(QPen(WidgetStyle::primary(this), 1));
        // Set in by half a pixel so that the line, 1 wide, falls wholly inside the row.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void NotificationItemWidget::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes here too.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void NotificationItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
    // Letting go outside the row calls the click off, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void NotificationItemWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        open();
        return;
    default:
        // Other keys go to the base class, which leaves them unaccepted, so that a parent can
        // still use them.
        QWidget::keyPressEvent(event);
    }
}

void NotificationItemWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The row's colours are looked up at each paint, so a repaint is enough here; the alignment is
    // stored in the labels and has to be set anew.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
    else if (event->type() == QEvent::LayoutDirectionChange)
        alignTexts();
}

#include "moc_notification_item_widget.cpp"
