/*
 * Builds the top-seller and more-stores sections of a home and decides when each is to be seen.
 * Both look up their controllers once, on construction, and listen to them; every notification
 * runs redraw, which works out the visibility afresh from the controllers' present state. The
 * cards and tiles belong to the inner strip and row, so redraw here deals with visibility alone. A
 * tap on a title pushes the matching full page on the navigator found for the section.
 */
#include "features/shop/widgets/home_shop_sections.h"

#include "app_context.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/title_row_widget.h"
#include "common/shimmer/top_store_shimmer.h"
#include "features/shop/widgets/more_store_list_view_widget.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/shop_routes.h"
#include "features/shop/widgets/top_seller_view.h"
#include "core/config/shop_configuration.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

// Null without a root context or when the type is not registered; the sections then skip the
// connection and treat the data as absent.
template<typename Controller>
Controller *controller()
{
    RootContext *context = navigatorKey.currentContext();
    return context && sl.isRegistered<Controller>() ? context->read<Controller>() : nullptr;
}

// The result points into what the controller holds, so callers fetch it anew for each use and do
// not keep it.
const ConfigModel *configOf(const ShopConfiguration *splash)
{
    return splash && splash->configModel ? &*splash->configModel : nullptr;
}

// Without a configuration this is false, so the section may show until a configuration that says
// "single" comes in and redraw hides it.
bool singleVendor(const ConfigModel *config)
{
    return config && config->business_mode == QLatin1String("single");
}

} // namespace

HomeTopSellerSection::HomeTopSellerSection(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)), m_shop(controller<ShopController>()),
      m_splash(controller<ShopConfiguration>())
{
    setObjectName(QStringLiteral("HomeTopSellerSection"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, m_params.spaceBelow);
    layout->setSpacing(10);
    // Added before the title, so it stands at the top. Without the option m_placeholder stays
    // null, which redraw also reads as "show nothing while loading".
    if (m_params.placeholder) {
        m_placeholder = new TopStoreShimmer(this);
        layout->addWidget(m_placeholder);
    }
    TitleRowWidgetParams title;
    title.title = getTranslated(m_params.titleKey);
    // The navigator is looked up on the tap, not on construction, when the section may not be in
    // its page yet. The page gets the title's key, not the translated text.
    title.onTap = [this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pushNamed(ShopRoutes::allTopSeller, AllTopSellerArgs{m_params.allTitleKey});
    };
    m_title = new TitleRowWidget(title, this);
    layout->addWidget(m_title);
    m_strip = new TopSellerView(true, nullptr, this);
    // A starting height; resizeEvent picks between this and the tablet height.
    m_strip->setStripHeight(kStripHeight);
    layout->addWidget(m_strip);
    if (m_shop)
        connect(m_shop, &ChangeNotifier::changed, this, &HomeTopSellerSection::redraw);
    if (m_splash)
        connect(m_splash, &ChangeNotifier::changed, this, &HomeTopSellerSection::redraw);
    // The controllers may hold their data already and then have no change to tell, so the first
    // state is taken here.
    redraw();
}

void HomeTopSellerSection::redraw()
{
    // A null model means the page is still loading, while a model with no sellers means it came in
    // empty. With a placeholder, the first shows the shimmer alone and the second hides the whole
    // section.
    const bool loading = !m_shop || !m_shop->sellerModel;
    const bool sellers = !loading && m_shop->sellerModel->sellers && !m_shop->sellerModel->sellers->empty();
    m_title->setVisible(sellers);
    m_strip->setVisible(sellers);
    if (m_placeholder)
        m_placeholder->setVisible(loading);
    setVisible((sellers || (loading && m_placeholder)) && !singleVendor(configOf(m_splash)));
}

void HomeTopSellerSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_strip->setStripHeight(ResponsiveHelper::isTab(this) ? m_params.tabletHeight : kStripHeight);
}

void HomeTopSellerSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The label holds translated text, so a new language needs the key translated again.
    if (event->type() == QEvent::LanguageChange)
        m_title->titleLabel()->setText(getTranslated(m_params.titleKey));
}

// The section keeps the pointer to the title key and reads it again on a language change, so the
// key must outlive the section, as a string literal does.
HomeMoreStoreSection::HomeMoreStoreSection(const char *titleKey, QWidget *parent)
    : QWidget(parent), m_titleKey(titleKey), m_shop(controller<ShopController>()),
      m_splash(controller<ShopConfiguration>())
{
    setObjectName(QStringLiteral("HomeMoreStoreSection"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->setSpacing(5);
    TitleRowWidgetParams params;
    params.title = getTranslated(m_titleKey);
    params.onTap = [this] { openAll(); };
    m_title = new TitleRowWidget(params, this);
    layout->addWidget(m_title);
    m_row = new MoreStoreView(true, this);
    layout->addWidget(m_row);
    if (m_shop)
        connect(m_shop, &ChangeNotifier::changed, this, &HomeMoreStoreSection::redraw);
    if (m_splash)
        connect(m_splash, &ChangeNotifier::changed, this, &HomeMoreStoreSection::redraw);
    redraw();
}

void HomeMoreStoreSection::openAll()
{
    const ConfigModel *config = configOf(m_splash);
    // The Aster home names the page; the Fashion home leaves it to the page's own title.
    MoreStoreListArgs args;
    if (config && config->active_theme == QLatin1String("theme_aster"))
        args.title = getTranslated("more_store");
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ShopRoutes::moreStoreList, args);
}

void HomeMoreStoreSection::redraw()
{
    const ConfigModel *config = configOf(m_splash);
    // Without a configuration the home does not count as the default one: stores alone are then
    // enough to show the section, until a configuration naming "default" hides it.
    const bool defaultHome = config && config->active_theme == QLatin1String("default");
    setVisible(!defaultHome && m_shop && !m_shop->moreStoreList.empty());
}

void HomeMoreStoreSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_title->titleLabel()->setText(getTranslated(m_titleKey));
}

#include "moc_home_shop_sections.cpp"
