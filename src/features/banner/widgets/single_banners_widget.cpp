/*
 * Shows one banner's picture at a height worked out from the width, and passes a tap on it to the
 * banner controller. A new banner, height or width and a freshly loaded picture all end in
 * place(), which sets the fit, the height and the picture's box. The proportions of a loaded
 * picture are kept with its address, so they are dropped once another address is set.
 */
#include "features/banner/widgets/single_banners_widget.h"

#include "common/basewidget/custom_image_widget.h"
#include "features/banner/widgets/banner_cards.h"
#include "helper/responsive_helper.h"

#include <QMouseEvent>
#include <cmath>
#include <QResizeEvent>

namespace {
constexpr int kSidePadding = 2;
} // namespace

SingleBannersWidget::SingleBannersWidget(std::optional<BannerModel> bannerModel, std::optional<int> height,
                                         bool isSquareCorners, QWidget *parent)
    : QWidget(parent), m_height(height), m_square(isSquareCorners)
{
    setObjectName(QStringLiteral("SingleBannersWidget"));
    setCursor(Qt::PointingHandCursor);
    CustomImageWidget::Params params;
    params.radius = isSquareCorners ? 0 : 5;
    m_picture = new CustomImageWidget(QString(), params, this);
    // Lets the mouse reach this widget, whose mouseReleaseEvent() handles the tap.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_picture, &CustomImageWidget::stateChanged, this, &SingleBannersWidget::pictureChanged);
    setBanner(std::move(bannerModel));
}

void SingleBannersWidget::pictureChanged()
{
    // The first picture of an address gives its proportions: the pictures decoded later
    // for other boxes differ from it by rounding only, which must not move the box again.
    const QImage picture = m_picture->picture();
    if (m_picture->state() != CustomImageWidget::State::loaded || picture.isNull() || m_aspectOf == m_picture->image())
        return;
    m_aspectOf = m_picture->image();
    m_aspect = qreal(picture.width()) / picture.height();
    place();
}

void SingleBannersWidget::setBanner(std::optional<BannerModel> bannerModel)
{
    m_banner = std::move(bannerModel);
    const QString url = m_banner && m_banner->photoFullUrl ? m_banner->photoFullUrl->pathOrEmpty() : QString();
    // Setting a banner with the same picture keeps the known proportions, so the box does not jump
    // back to its default height.
    if (url != m_aspectOf) {
        m_aspectOf.clear();
        m_aspect = 0;
    }
    m_picture->setImage(m_banner && m_banner->photoFullUrl ? m_banner->photoFullUrl->pathOrEmpty() : QString());
    place();
}

void SingleBannersWidget::setHeight(std::optional<int> height)
{
    if (m_height == height)
        return;
    m_height = height;
    place();
}

int SingleBannersWidget::heightFor(int width, bool desktop, std::optional<int> given)
{
    if (given)
        return *given;
    return int(desktop ? width / 3.0 : width / 2.2);
}

void SingleBannersWidget::place()
{
    const bool desktop = ResponsiveHelper::isDesktop(this);
    m_picture->setFit(desktop ? ImageFit::contain : ImageFit::cover);
    int height = heightFor(width(), desktop, m_height);
    // A desktop shows the picture whole: a box higher than the picture at this width would
    // leave empty bands above and below it.
    const int pictureWidth = std::max(0, width() - 2 * kSidePadding);
    // At 904 wide the default is 301 and the picture gets 900; proportions of 4 to 1 need 225, so
    // the box becomes 225. Rounding up avoids cutting off a part row.
    if (desktop && m_aspect > 0 && pictureWidth > 0)
        height = std::min(height, int(std::ceil(pictureWidth / m_aspect)));
    // place() also runs on resize, so an unchanged height is not set again.
    if (minimumHeight() != height || maximumHeight() != height)
        setFixedHeight(height);
    m_picture->setGeometry(kSidePadding, 0, pictureWidth, height);
}

void SingleBannersWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void SingleBannersWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A press released outside the banner does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        BannerTap::pass(this, m_banner);
    QWidget::mouseReleaseEvent(event);
}

#include "moc_single_banners_widget.cpp"
