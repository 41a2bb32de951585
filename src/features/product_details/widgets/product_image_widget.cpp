#include "features/product_details/widgets/product_image_widget.h"

#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "helper/material_icons.h"
#include "helper/price_converter.h"
#include "localization/language_constrants.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kThumb = 50;

QToolButton *roundButton(const QString &icon, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(MaterialIcons::icon(icon, QColor(60, 60, 60), 20));
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255,255,255,220); border-radius: 18px; }"));
    return button;
}

} // namespace

QStringList ProductImageWidget::imagePaths(const ProductDetailsModel &product)
{
    QStringList paths;
    for (const ImageFullUrl &image : product.images_full_url.value_or(std::vector<ImageFullUrl>())) {
        if (image.path && !image.path->isEmpty())
            paths << *image.path;
    }
    return paths;
}

bool ProductImageWidget::showsDiscountBadge(const ProductDetailsModel &product)
{
    return product.discount > 0 || product.clearance_sale.has_value();
}

ProductImageWidget::ProductImageWidget(const ProductDetailsModel &product, ProductDetailsController *details,
                                       QWidget *parent)
    : QWidget(parent), m_details(details), m_paths(imagePaths(product)), m_pager(new QWidget(this)),
      m_picture(new CustomImageWidget(QString(), {.fit = ImageFit::contain}, m_pager)), m_counter(new QLabel(m_pager)),
      m_badge(new QLabel(m_pager)), m_share(roundButton(QStringLiteral("share"), QStringLiteral("shareButton"), m_pager)),
      m_previous(roundButton(QStringLiteral("chevron_left"), QStringLiteral("previousImage"), m_pager)),
      m_next(roundButton(QStringLiteral("chevron_right"), QStringLiteral("nextImage"), m_pager)),
      m_heartSlot(new QWidget(m_pager)), m_thumbRow(new QWidget(this))
{
    setObjectName(QStringLiteral("productImages"));
    m_pager->setObjectName(QStringLiteral("imagePager"));
    m_heartSlot->setObjectName(QStringLiteral("favouriteSlot"));
    m_heartSlot->setFixedSize(36, 36);
    (new QHBoxLayout(m_heartSlot))->setContentsMargins(0, 0, 0, 0);
    m_counter->setObjectName(QStringLiteral("imageCounter"));
    m_counter->setStyleSheet(QStringLiteral("QLabel { background: rgba(0,0,0,120); color: white; border-radius: 10px; "
                                            "padding: 2px 8px; }"));
    m_badge->setObjectName(QStringLiteral("discountBadge"));
    m_badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 6px; padding: 3px 8px; }")
                               .arg(WidgetStyle::primary(this).name()));
    if (showsDiscountBadge(product)) {
        const bool clearance = product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0;
        const double amount = clearance ? *product.clearance_sale->discount_amount : product.discount;
        const QString type = clearance ? product.clearance_sale->discount_type.value_or(QString())
                                       : product.discount_type.value_or(QString());
        m_badge->setText(PriceConverter::percentageCalculation(amount, type));
    }
    m_badge->setVisible(showsDiscountBadge(product));
    m_badge->setLayoutDirection(Qt::LeftToRight);
    connect(m_share, &QToolButton::clicked, this, &ProductImageWidget::share);
    connect(m_previous, &QToolButton::clicked, this, [this] { showImage(m_index - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showImage(m_index + 1); });

    auto *thumbs = new QHBoxLayout(m_thumbRow);
    thumbs->setContentsMargins(16, 8, 16, 8);
    thumbs->setSpacing(8);
    for (int i = 0; i < m_paths.size(); ++i) {
        auto *thumb = new QToolButton;
        thumb->setObjectName(QStringLiteral("thumbnail"));
        thumb->setFixedSize(kThumb, kThumb);
        thumb->setCursor(Qt::PointingHandCursor);
        auto *image = new CustomImageWidget(m_paths.at(i), {.height = kThumb - 4, .width = kThumb - 4}, thumb);
        image->setGeometry(2, 2, kThumb - 4, kThumb - 4);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(thumb, &QToolButton::clicked, this, [this, i] { showImage(i); });
        thumbs->addWidget(thumb);
        m_thumbs << thumb;
    }
    thumbs->addStretch(1);
    m_thumbRow->setVisible(m_paths.size() > 1);

    // A new page starts at the first picture, whatever an earlier page left.
    if (m_details)
        m_details->imageSliderIndex.reset();
    showImage(0);
}

void ProductImageWidget::showImage(int index)
{
    if (m_paths.isEmpty()) {
        m_index = 0;
        m_picture->setImage(QString());
        m_counter->hide();
    } else {
        m_index = qBound(0, index, int(m_paths.size()) - 1);
        m_picture->setImage(m_paths.at(m_index));
        m_counter->setText(QStringLiteral("%1/%2").arg(m_index + 1).arg(m_paths.size()));
        m_counter->show();
        m_counter->adjustSize();
        if (m_details)
            m_details->imageSliderIndex = m_index;
    }
    m_previous->setVisible(m_paths.size() > 1 && m_index > 0);
    m_next->setVisible(m_paths.size() > 1 && m_index < m_paths.size() - 1);
    for (int i = 0; i < m_thumbs.size(); ++i)
        m_thumbs.at(i)->setStyleSheet(i == m_index ? QStringLiteral("QToolButton { border: 2px solid %1; border-radius: 6px; }")
                                                         .arg(WidgetStyle::primary(this).name())
                                                   : QStringLiteral("QToolButton { border: 1px solid rgba(128,128,128,80); border-radius: 6px; }"));
    place();
}

void ProductImageWidget::share()
{
    RouteNavigator *navigator = StartRoutes::navigatorFor(this);
    auto *sink = dynamic_cast<MessageSink *>(navigator);
    if (!m_details || !m_details->sharableLink || m_details->sharableLink->isEmpty()) {
        if (sink)
            sink->showError(getTranslated("link_not_ready"));
        return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(*m_details->sharableLink);
    if (sink)
        sink->showSuccess(getTranslated("link_copied"));
}

int ProductImageWidget::heightForWidth(int width) const
{
    return pagerHeight(width) + (m_paths.size() > 1 ? kThumb + 16 : 0);
}

QSize ProductImageWidget::sizeHint() const
{
    return {400, heightForWidth(400)};
}

void ProductImageWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ProductImageWidget::place()
{
    const int pagerHeight = ProductImageWidget::pagerHeight(width());
    m_pager->setGeometry(0, 0, width(), pagerHeight);
    m_picture->setGeometry(0, 0, width(), pagerHeight);
    m_thumbRow->setGeometry(0, pagerHeight, width(), kThumb + 16);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const auto atStart = [&](int x, int w) { return rtl ? width() - x - w : x; };
    m_badge->adjustSize();
    m_badge->move(atStart(12, m_badge->width()), 12);
    m_heartSlot->move(atStart(width() - 12 - m_heartSlot->width(), m_heartSlot->width()), 12);
    m_share->move(atStart(width() - 12 - m_share->width(), m_share->width()), 56);
    m_counter->move(atStart(width() - 12 - m_counter->width(), m_counter->width()), pagerHeight - 12 - m_counter->height());
    m_previous->move(8, (pagerHeight - m_previous->height()) / 2);
    m_next->move(width() - 8 - m_next->width(), (pagerHeight - m_next->height()) / 2);
    m_heartSlot->raise();
    m_share->raise();
}
