#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/clearance_sale/widgets/clearance_title_row_widget.h"
#include "features/home/widgets/aster_theme/find_what_you_need_shimmer.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/product_widget.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

ClearanceListWidget::ClearanceListWidget(QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<ProductController>())
{
    setObjectName(QStringLiteral("ClearanceListWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_placeholder = new FindWhatYouNeedShimmer(this);
    layout->addWidget(m_placeholder);

    m_content = new QWidget(this);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(10);
    m_title = new ClearanceTitleRowWidget({.title = getTranslated("clearance_sale_banner"),
                                           .onTap =
                                               [this] {
                                                   if (Navigator *navigator = StartRoutes::navigatorFor(this))
                                                       navigator->pushNamed(ClearanceSaleRoutes::allProducts);
                                               },
                                           .isHome = true},
                                          m_content);
    content->addWidget(m_title);
    CarouselOptions options;
    options.height = kCarouselHeight;
    options.viewportFraction = 0.65;
    options.enableInfiniteScroll = true;
    options.enlargeCenterPage = true;
    options.enlargeFactor = 0.2;
    options.autoPlay = false;
    m_carousel = new CarouselWidget(options, m_content);
    m_carousel->setObjectName(QStringLiteral("clearanceCarousel"));
    // Centred: on wide columns the carousel is narrower than the section.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(m_carousel, 1000);
    row->addStretch(1);
    content->addLayout(row);
    layout->addWidget(m_content);

    connect(m_controller, &ChangeNotifier::changed, this, &ClearanceListWidget::redraw);
    redraw();
}

void ClearanceListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySize();
}

void ClearanceListWidget::applySize()
{
    const int available = qMax(1, width());
    if (ResponsiveHelper::isTab(this)) {
        // A taller box and narrower pages on tablet widths.
        m_carousel->setMaximumWidth(QWIDGETSIZE_MAX);
        m_carousel->setSize(qRound(ResponsiveHelper::windowWidth(this) * 0.58), 0.5);
    } else {
        // The carousel keeps 16:9 inside its box, as wide as the box allows; on wide
        // columns its pages also stay narrow enough for a whole card to stand in it.
        const int carouselWidth = qMin(available, kCarouselHeight * 16 / 9);
        int pageWidth = qRound(carouselWidth * 0.65);
        while (pageWidth > 80 && ProductWidget::cardHeight(pageWidth, 1, false) > kCarouselHeight)
            pageWidth -= 4;
        m_carousel->setMaximumWidth(carouselWidth);
        m_carousel->setSize(kCarouselHeight, qreal(pageWidth) / carouselWidth);
    }
    m_title->setFixedHeight(m_title->heightForWidth(available));
}

void ClearanceListWidget::redraw()
{
    const std::optional<ProductModel> &model = m_controller->clearanceProductModel;
    if (!model) {
        m_shown = Shown::placeholder;
        m_content->hide();
        m_placeholder->show();
        return;
    }
    if (!model->products || model->products->empty()) {
        m_shown = Shown::nothing;
        m_content->hide();
        m_placeholder->hide();
        m_shownIds.clear();
        m_carousel->setPages(0, {});
        return;
    }
    m_shown = Shown::products;
    m_placeholder->hide();
    m_content->show();
    const std::vector<Product> products = *model->products;
    QList<qint64> ids;
    for (const Product &product : products)
        ids << product.id.value_or(0);
    if (ids != m_shownIds || m_carousel->count() != int(products.size())) {
        m_shownIds = ids;
        QVariantList data;
        for (qint64 id : ids)
            data << id;
        m_carousel->setPages(
            int(products.size()),
            [products](int index) -> QWidget * {
                return new ProductWidget(products[size_t(index)], 1, false);
            },
            data);
    }
    applySize();
}
