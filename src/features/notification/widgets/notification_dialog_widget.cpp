/*
 * Builds the content of a notification's bottom sheet and keeps it fitted to the sheet. The
 * constructor stacks picture, title and description in a centred, scrolling column under a grab
 * handle; sizeHint adds up the same gaps to tell how high the sheet would like to be, and
 * placePicture sizes the picture box again after a resize. The spacings are thus used twice: a
 * change to one in the constructor has to be made in sizeHint too. Fonts and the title's colour
 * wait for the polish event and are set again when the palette changes.
 */
#include "features/notification/widgets/notification_dialog_widget.h"

#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kHandleTop = 15;
constexpr int kHandleWidth = 40;
constexpr int kHandleHeight = 5;
constexpr int kGap = 20;

// The grab handle: a tap closes the sheet.
class GrabHandle final : public QWidget
{
public:
    explicit GrabHandle(std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("notificationSheetHandle"));
        setFixedSize(kHandleWidth, kHandleHeight);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor colour = WidgetStyle::hintColor(this);
        colour.setAlphaF(0.5f);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // Half the height as the radius, 5 / 2 = 2.5, makes the two ends full half circles.
        p.drawRoundedRect(QRectF(rect()), kHandleHeight / 2.0, kHandleHeight / 2.0);
    }
    // Accepting the press makes this widget the one that gets the release, where the tap is acted
    // on.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The picture's box: the primary colour at 20 % behind the picture.
class PictureBox final : public QWidget
{
public:
    PictureBox() { setObjectName(QStringLiteral("notificationPictureBox")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QColor fill = WidgetStyle::primary(this);
        fill.setAlphaF(0.2f);
        p.fillRect(rect(), fill);
    }
};

// Plain text shows any markup in a title or description as it was written. Word wrap makes a
// label's height depend on its width, which is what sizeHint asks for with heightForWidth.
QLabel *plainLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

NotificationDialogWidget::NotificationDialogWidget(const NotificationItem &item, QWidget *parent)
    : QWidget(parent), m_item(item), m_title(plainLabel(QStringLiteral("notificationSheetTitle"))),
      m_description(plainLabel(QStringLiteral("notificationSheetDescription"))), m_column(new QWidget)
{
    setObjectName(QStringLiteral("NotificationDialogWidget"));
    // The handle keeps a bare pointer to this sheet content; that holds because the layout below
    // makes the handle its child, so it is deleted with it.
    m_handle = new GrabHandle([this] { close(); });

    m_column->setObjectName(QStringLiteral("notificationSheetColumn"));
    m_column->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(kMargin, 0, kMargin, 0);
    column->setSpacing(0);
    // The text "null" is how the shop says there is no picture; an absent "image" still
    // has its box, with the placeholder when no path comes with it.
    if (m_item.image != QStringLiteral("null")) {
        m_box = new PictureBox;
        const QString path = m_item.imageFullUrl ? m_item.imageFullUrl->pathOrEmpty() : QString();
        // A child of the box but in no layout, so its geometry has to be set by hand in
        // placePicture.
        m_picture = new CustomImageWidget(path, {}, m_box);
        m_picture->setObjectName(QStringLiteral("notificationSheetPicture"));
        column->addWidget(m_box, 0, Qt::AlignHCenter);
        column->addSpacing(kGap);
    }
    m_title->setText(m_item.title.value_or(QString()));
    // A missing and an empty title are treated alike: the label is hidden and sizeHint leaves its
    // height out. The gap of 10 below it stays in both places.
    m_title->setVisible(m_item.title.has_value() && !m_item.title->isEmpty());
    column->addWidget(m_title);
    column->addSpacing(10);
    m_description->setText(m_item.description.value_or(QString()));
    m_description->setVisible(m_item.description.has_value() && !m_item.description->isEmpty());
    column->addWidget(m_description);
    column->addSpacing(kGap + 10);
    column->addStretch(1);

    // The content keeps to the sheet's "screen width", centred in a wider sheet.
    m_column->setMaximumWidth(kMaxWidth);
    auto *centre = new QWidget;
    centre->setAutoFillBackground(false);
    auto *across = new QHBoxLayout(centre);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(0);
    across->addStretch(1);
    // The stretch of 100 against 1 on either side gives the column nearly the whole width until it
    // reaches its maximum. In a sheet 1000 wide it stops at 600 and the sides share the other 400.
    across->addWidget(m_column, 100);
    across->addStretch(1);
    m_scroll = plainScrollArea(centre, true);
    m_scroll->setObjectName(QStringLiteral("notificationSheetScroll"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kHandleTop, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_handle, 0, Qt::AlignHCenter);
    layout->addSpacing(kGap);
    layout->addWidget(m_scroll, 1);
    placePicture();
}

QSize NotificationDialogWidget::pictureSize(int sheetWidth, int windowHeight)
{
    // A sheet 400 wide in a window 800 high gives min(270, 360) = 270, so the box is 360 by 270.
    // At 1000 wide and 700 high the width counts as 600 and the window's share decides: min(470,
    // 315) = 315, so 560 by 315.
    const int screen = std::min(sheetWidth, kMaxWidth);
    const int height = std::min(screen - 130, int(windowHeight * kMaxPictureShare));
    // A sheet narrower than 130 would make the height negative, and one narrower than the two
    // margins the width; both stop at 0.
    return {std::max(0, screen - 2 * kMargin), std::max(0, height)};
}

int NotificationDialogWidget::contentWidth() const
{
    // Before the sheet has its size, the navigator's width stands for it.
    if (isVisible())
        return std::min(width(), kMaxWidth);
    const Navigator *navigator = StartRoutes::navigatorFor(this);
    return std::min(navigator ? navigator->width() : kMaxWidth, kMaxWidth);
}

int NotificationDialogWidget::windowHeight() const
{
    const Navigator *navigator = StartRoutes::navigatorFor(this);
    return navigator ? navigator->height() : 800;
}

QSize NotificationDialogWidget::sizeHint() const
{
    // The whole content's height, so that the sheet shows it all where the window
    // allows (the sheet stops at 90 % of the window; the rest scrolls), in the fonts
    // the texts will have.
    ensurePolished();
    // Taken from the navigator and not from contentWidth, which gives the widget's present width
    // once it is visible: the wish must not depend on the size already granted.
    const Navigator *navigator = StartRoutes::navigatorFor(this);
    const int sheetWidth = std::min(navigator ? navigator->width() : kMaxWidth, kMaxWidth);
    // At least 1, so that heightForWidth is not asked about a width of zero or less.
    const int textWidth = std::max(1, sheetWidth - 2 * kMargin);
    // For the sheet 400 wide in a window 800 high: 40 here, 270 + 20 for the picture, then 10 and
    // 30 for the gaps, 370 in all before the texts.
    int height = kHandleTop + kHandleHeight + kGap;
    if (m_box)
        height += pictureSize(sheetWidth, windowHeight()).height() + kGap;
    // isHidden tells whether the label itself was hidden; isVisible would be false for both labels
    // as long as the sheet is not yet on screen.
    if (!m_title->isHidden())
        height += m_title->heightForWidth(textWidth);
    height += 10;
    if (!m_description->isHidden())
        height += m_description->heightForWidth(textWidth);
    height += kGap + 10;
    return {sheetWidth, height};
}

// The navigator takes the sheet down; when none is found, nothing happens.
void NotificationDialogWidget::close()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

void NotificationDialogWidget::placePicture()
{
    // Box and picture are made together or not at all, so this one test covers both pointers.
    if (!m_box)
        return;
    const QSize box = pictureSize(contentWidth(), windowHeight());
    m_box->setFixedSize(box);
    m_picture->setGeometry(QRect(QPoint(0, 0), box));
}

// The box has a fixed size that the layout will not change, so it is worked out anew from the new
// width.
void NotificationDialogWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePicture();
}

bool NotificationDialogWidget::event(QEvent *event)
{
    // Styled once it stands in the sheet: moved under another parent, the program's
    // style sheet would take a label's own palette and font back to what they were
    // when it was first styled.
    if (event->type() == QEvent::Polish)
        applyStyle();
    return QWidget::event(event);
}

void NotificationDialogWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A palette change before the first polish needs no work here, since the polish event will
    // call applyStyle anyway.
    if (event->type() == QEvent::PaletteChange && testAttribute(Qt::WA_WState_Polished))
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

// The fonts set here decide the text heights that sizeHint measures, which is why it forces the
// polish first. The palette goes to the title label and not to this widget, so it does not set off
// this widget's own changeEvent again.
void NotificationDialogWidget::applyStyle()
{
    QPalette title = m_title->palette();
    title.setColor(QPalette::WindowText, WidgetStyle::schemePrimary(this));
    m_title->setPalette(title);
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_description->setFont(WidgetStyle::font(12));
}

#include "moc_notification_dialog_widget.cpp"
