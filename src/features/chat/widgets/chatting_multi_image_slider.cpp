/*
 * Shows a message's pictures in a square dialog that holds a carousel and a cancel button. open()
 * finds the navigator of the calling page and hands it a new slider; closeSlider() goes back
 * through that navigator. The square's side comes from sizeHint(), and resizeEvent() places the
 * two children by hand, as there is no layout.
 */
#include "features/chat/widgets/chatting_multi_image_slider.h"

#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/dialog_frame.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCancelSize = 50;

// One page: the picture, corners 10, 8 from the page's edges.
QWidget *pageOf(const ChatRecords::Attachment &image)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    // An attachment without a path still gets its page, with an empty address, so page numbers
    // keep matching the attachments.
    auto *picture = new CustomImageWidget(image.path.value_or(QString()), {.radius = 10});
    picture->setObjectName(QStringLiteral("sliderPicture"));
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(picture);
    return page;
}

} // namespace

ChattingMultiImageSlider::ChattingMultiImageSlider(std::vector<ChatRecords::Attachment> images, QWidget *parent)
    : QWidget(parent), m_images(std::move(images))
{
    setObjectName(QStringLiteral("ChattingMultiImageSlider"));
    setAttribute(Qt::WA_TranslucentBackground);
    CarouselOptions options;
    options.height = std::nullopt;
    options.aspectRatio = 1.0;
    options.viewportFraction = 0.8;
    options.initialPage = 0;
    options.enableInfiniteScroll = true;
    options.enlargeCenterPage = true;
    options.autoPlay = false;
    m_carousel = new CarouselWidget(options, this);
    // The page builder captures its own copy of the list, so it does not depend on the slider's
    // member when the carousel calls it.
    const std::vector<ChatRecords::Attachment> pages = m_images;
    m_carousel->setPages(int(pages.size()), [pages](int index) { return pageOf(pages[size_t(index)]); });
    m_cancel = new QToolButton(this);
    m_cancel->setObjectName(QStringLiteral("sliderCancel"));
    m_cancel->setAutoRaise(true);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->setFixedSize(kCancelSize, kCancelSize);
    m_cancel->setIconSize(QSize(kCancelSize, kCancelSize));
    m_cancel->setIcon(MaterialIcons::icon(QStringLiteral("cancel"), WidgetStyle::primary(this), kCancelSize));
    m_cancel->setToolTip(getTranslated("close"));
    connect(m_cancel, &QToolButton::clicked, this, &ChattingMultiImageSlider::closeSlider);
}

ChattingMultiImageSlider *ChattingMultiImageSlider::open(std::vector<ChatRecords::Attachment> images, QWidget *context)
{
    Navigator *navigator = StartRoutes::navigatorFor(context);
    // Returns null before anything is built, so a caller has to expect no slider when there is no
    // navigator or no picture.
    if (!navigator || images.empty())
        return nullptr;
    auto *slider = new ChattingMultiImageSlider(std::move(images));
    navigator->showDialog(slider);
    return slider;
}

void ChattingMultiImageSlider::closeSlider()
{
    // The navigator closes the slider only if it really contains it; a slider shown on its own is
    // closed like a plain widget.
    if (Navigator *navigator = StartRoutes::navigatorFor(this); navigator && navigator->isAncestorOf(this)) {
        navigator->closeOverlay(this);
        return;
    }
    close();
}

// A 1280 by 720 window gives min(1280, 680) = 680. The floor of 120 wins in tiny windows, even
// where the square then exceeds them.
int ChattingMultiImageSlider::sideFor(QSize window) { return std::max(120, std::min(window.width(), window.height() - 40)); }

QSize ChattingMultiImageSlider::sizeHint() const
{
    const QWidget *top = window();
    // A slider that is its own window has no surrounding size to measure, so 800 by 800 stands in
    // and gives a side of 760.
    const QSize area = top && top != this ? top->size() : QSize(800, 800);
    const int side = sideFor(area);
    return {side, side};
}

void ChattingMultiImageSlider::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_carousel->setGeometry(rect());
    m_cancel->move(width() - m_cancel->width(), (height() - m_cancel->height()) / 2);
    // The carousel covers the whole square, so the button must be on top of it to be seen and
    // clicked.
    m_cancel->raise();
}

void ChattingMultiImageSlider::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    DialogFrame::seeThrough(this);
    DialogFrame::keepCentred(this);
}

#include "moc_chatting_multi_image_slider.cpp"
