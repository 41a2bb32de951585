/*
 * Stacks an app bar over a paged product grid that comes from the product feature. The screen
 * supplies the grid's loading and empty views and its margins, and itself handles just the title
 * when the language changes.
 */
#include "features/banner/screens/offer_product_list_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "features/product/product_routes.h"
#include "common/product/product_shimmer.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QMargins>
#include <QVBoxLayout>

OfferProductListScreen::OfferProductListScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OfferProductListScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = getTranslated("offers")}, this);
    layout->addWidget(m_appBar);
    auto *shimmer = new ProductShimmer;
    // The same margins as the grid's below, so the products appear where their placeholders were.
    shimmer->setContentsMargins(15, 10, 15, 10);
    auto *empty = new NoInternetOrDataScreenWidget(QStringLiteral("currently_no_offers_available"),
                                                   QStringLiteral("assets/images/no_offer.png"), false);
    m_grid = ProductViews::offerProducts(shimmer, empty, QMargins(15, 10, 15, 10), this);
    // The stretch gives the grid all the height the app bar leaves.
    layout->addWidget(m_grid, 1);
}

void OfferProductListScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The app bar holds text that is already translated, so it has to be looked up and set again.
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(getTranslated("offers"));
}

#include "moc_offer_product_list_screen.cpp"
