#include "features/clearance_sale/widgets/clearance_sale_shop_list_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/clearance_sale/widgets/clearance_sale_card.h"
#include "features/clearance_sale/widgets/clearance_title_row_widget.h"
#include "features/home/widgets/aster_theme/find_what_you_need_shimmer.h"
#include "features/shop/controllers/shop_controller.h"
#include "localization/language_constrants.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
const char *const kIndexProperty = "clearanceIndex";
}

ClearanceShopListWidget::ClearanceShopListWidget(QString sellerId, bool, QWidget *parent)
    : QWidget(parent), m_sellerId(std::move(sellerId)),
      m_controller(navigatorKey.currentContext()->read<ShopController>())
{
    setObjectName(QStringLiteral("ClearanceShopListWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_placeholder = new FindWhatYouNeedShimmer(this);
    layout->addWidget(m_placeholder);

    m_content = new QWidget(this);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 10, 0, 10);
    content->setSpacing(10);
    m_title = new ClearanceTitleRowWidget({.title = getTranslated("clearance_sale_banner"),
                                           .onTap =
                                               [this] {
                                                   if (Navigator *navigator = StartRoutes::navigatorFor(this))
                                                       navigator->pushNamed(ClearanceSaleRoutes::shopProducts,
                                                                            ClearanceSaleShopArgs{m_sellerId});
                                               },
                                           .isHome = false},
                                          m_content);
    content->addWidget(m_title);
    CarouselOptions options;
    options.viewportFraction = kPageFraction;
    options.enableInfiniteScroll = true;
    options.enlargeCenterPage = true;
    options.enlargeFactor = 0.2;
    options.autoPlay = true;
    options.autoPlayInterval = std::chrono::milliseconds(4000);
    options.autoPlayAnimationDuration = std::chrono::milliseconds(800);
    m_carousel = new CarouselWidget(options, m_content);
    m_carousel->setObjectName(QStringLiteral("clearanceShopCarousel"));
    content->addWidget(m_carousel);
    layout->addWidget(m_content);

    m_carousel->setPageDecorator([this](QWidget *page, int index, bool) {
        if (auto *card = qobject_cast<ClearanceSaleWidget *>(page))
            card->setSelected(m_controller->selectedIndex == index);
    });
    connect(m_carousel, &CarouselWidget::pageChanged, this,
            [this](int index, CarouselPageChangedReason) { m_controller->changeSelectedIndex(index); });
    connect(m_controller, &ChangeNotifier::changed, this, &ClearanceShopListWidget::redraw);
    redraw();
}

QList<ClearanceSaleWidget *> ClearanceShopListWidget::cards() const
{
    QList<ClearanceSaleWidget *> list;
    for (QWidget *page : m_carousel->visiblePages())
        if (auto *card = qobject_cast<ClearanceSaleWidget *>(page))
            list << card;
    return list;
}

QColor ClearanceShopListWidget::bandColor() const
{
    return WidgetStyle::theme(this).colorScheme.onSecondary;
}

void ClearanceShopListWidget::paintEvent(QPaintEvent *)
{
    if (m_shown != Shown::products)
        return;
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), kBandHeight), bandColor());
}

void ClearanceShopListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySize();
}

void ClearanceShopListWidget::applySize()
{
    const int pageWidth = qRound(width() * kPageFraction);
    m_carousel->setSize(qMax(1, qRound(pageWidth / kPageAspectRatio)), kPageFraction);
    m_title->setFixedHeight(m_title->heightForWidth(qMax(1, width())));
}

void ClearanceShopListWidget::redraw()
{
    const std::optional<ProductModel> &model = m_controller->clearanceProductModel;
    if (!model || !model->products || model->products->empty()) {
        m_shown = model ? Shown::nothing : Shown::placeholder;
        m_content->hide();
        m_placeholder->setVisible(!model);
        if (model) {
            m_shownIds.clear();
            m_carousel->setPages(0, {});
        }
        update();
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
        QPointer<ShopController> controller(m_controller);
        m_carousel->setPages(
            int(products.size()),
            [products, controller](int index) -> QWidget * {
                const bool selected = controller && controller->selectedIndex == index;
                auto *card = new ClearanceSaleWidget(products[size_t(index)], selected);
                card->setProperty(kIndexProperty, index);
                return card;
            },
            data);
    }
    applySize();
    followSelection();
    update();
}

void ClearanceShopListWidget::followSelection()
{
    for (ClearanceSaleWidget *card : cards()) {
        const int index = card->property(kIndexProperty).toInt();
        card->setSelected(m_controller->selectedIndex == index);
    }
}
