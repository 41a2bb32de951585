#include "features/banner/widgets/single_banners_widget.h"

#include "common/basewidget/custom_image_widget.h"
#include "features/banner/widgets/banner_cards.h"
#include "helper/responsive_helper.h"

#include <QMouseEvent>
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
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBanner(std::move(bannerModel));
}

void SingleBannersWidget::setBanner(std::optional<BannerModel> bannerModel)
{
    m_banner = std::move(bannerModel);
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
    const int height = heightFor(width(), desktop, m_height);
    if (minimumHeight() != height || maximumHeight() != height)
        setFixedHeight(height);
    m_picture->setGeometry(kSidePadding, 0, std::max(0, width() - 2 * kSidePadding), height);
}

void SingleBannersWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void SingleBannersWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        BannerTap::pass(this, m_banner);
    QWidget::mouseReleaseEvent(event);
}
