/*
 * Keeps one stack of three views in step with the featured list. A change signal from the products
 * notifier leads to redraw(), which reads the list anew, picks the view and hands non-empty lists
 * to the carousel. fitHeight() then pins the widget to the height of the view on show, so it has
 * to follow each switch of view; it also runs on resize, since the carousel's height depends on
 * the window.
 */
#include "features/home/widgets/featured_product_widget.h"

#include "app_context.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/title_row_widget.h"
#include "features/home/widgets/just_for_you/just_for_you_widget.h"
#include "features/home/domain/services/home_sources.h"
#include "features/product/product_routes.h"
#include "common/product/slider_product_shimmer_widget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
constexpr int kShimmerHeight = 320;
} // namespace

FeaturedProductWidget::FeaturedProductWidget(QWidget *parent)
    : QWidget(parent), m_sources(HomeSources::ofRun().products)
{
    setObjectName(QStringLiteral("FeaturedProductWidget"));
    m_stack = new QStackedLayout(this);
    m_nothing = new QWidget(this);
    m_stack->addWidget(m_nothing);
    m_shimmer = new SliderProductShimmerWidget(this);
    m_shimmer->setFixedHeight(kShimmerHeight);
    m_stack->addWidget(m_shimmer);
    m_column = new QWidget(this);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    m_title = new TitleRowWidget({.title = getTranslated("featured_products"), .onTap = [this] { openAll(); }},
                                 m_column);
    column->addWidget(m_title);
    m_products = new JustForYouView({}, m_column);
    column->addWidget(m_products);
    m_stack->addWidget(m_column);
    // Without a notifier the view changes only by the redraw() below, which also sets the first
    // state.
    if (ChangeNotifier *catalogue = HomeSources::notifierOf(m_sources.notifier))
        connect(catalogue, &ChangeNotifier::changed, this, &FeaturedProductWidget::redraw);
    redraw();
}

QWidget *FeaturedProductWidget::shownView() const { return m_stack->currentWidget(); }

void FeaturedProductWidget::redraw()
{
    // An unset source and a null list both count as still loading; only a list that exists and is
    // empty hides the section.
    const std::vector<Product> *list = m_sources.featured ? m_sources.featured() : nullptr;
    if (!list) {
        m_stack->setCurrentWidget(m_shimmer);
    } else if (list->empty()) {
        m_stack->setCurrentWidget(m_nothing);
    } else {
        m_products->setProducts(*list);
        m_stack->setCurrentWidget(m_column);
    }
    fitHeight();
}

// The column has no margins, so its height is title, gap and carousel: a title of 30 over a
// carousel of 300 gives 30 + 8 + 300 = 338.
void FeaturedProductWidget::fitHeight()
{
    const QWidget *shown = m_stack->currentWidget();
    if (shown == m_nothing)
        setFixedHeight(0);
    else if (shown == m_shimmer)
        setFixedHeight(kShimmerHeight);
    else
        setFixedHeight(m_title->sizeHint().height() + kGap + m_products->wantedHeight());
}

void FeaturedProductWidget::openAll()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ProductRoutes::allProduct, AllProductArgs{ProductType::featuredProduct});
}

void FeaturedProductWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Setting the height from a resize settles at once, as the sum does not depend on this
    // widget's own height.
    fitHeight();
}

void FeaturedProductWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_title->titleLabel()->setText(getTranslated("featured_products"));
}

#include "moc_featured_product_widget.cpp"
