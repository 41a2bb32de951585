#include "features/home/screens/interim_home_page.h"
#include "features/home/screens/interim_home_catalogue.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/home/widgets/home_deal_sections.h"
#include "features/home/widgets/home_shop_sections.h"
#include "features/search_product/search_product_routes.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

InterimHomePage::InterimHomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InterimHomePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("homeSearchBand"));
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(12, 10, 12, 10);
    m_searchBox = new QPushButton(band);
    m_searchBox->setObjectName(QStringLiteral("homeSearchBox"));
    m_searchBox->setFixedHeight(48);
    m_searchBox->setCursor(Qt::PointingHandCursor);
    bandLayout->addWidget(m_searchBox);
    layout->addWidget(band);
    m_area = new QScrollArea(this);
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_sections = new QVBoxLayout(content);
    m_sections->setContentsMargins(0, 10, 0, 10);
    m_sections->setSpacing(0);
    m_sections->addWidget(InterimHomeCatalogue::banners());
    m_sections->addWidget(new HomeFlashDealSection(content));
    m_sections->addSpacing(5);
    m_sections->addWidget(new HomeFeaturedDealSection(content));
    m_sections->addWidget(new HomeTopSellerSection(content));
    m_sections->addWidget(new HomeMoreStoreSection(content));
    m_sections->addWidget(InterimHomeCatalogue::latestProducts());
    m_sections->addWidget(InterimHomeCatalogue::categoryBlocks());
    m_sections->addWidget(InterimHomeCatalogue::dealOfTheDay());
    m_sections->addWidget(InterimHomeCatalogue::mostSearchingRow());
    m_sections->addWidget(InterimHomeCatalogue::footerBanners());
    m_sections->addWidget(InterimHomeCatalogue::newArrivals(m_area));
    m_sections->addStretch();
    new InterimHomeCatalogue(this);
    m_area->setWidget(content);
    layout->addWidget(m_area, 1);
    connect(m_searchBox, &QPushButton::clicked, this, [this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pushNamed(SearchProductRoutes::search);
    });
    applyStyle();
}

void InterimHomePage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::LayoutDirectionChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

void InterimHomePage::applyStyle()
{
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.3);
    m_searchBox->setText(getTranslated("search_product"));
    m_searchBox->setIcon(MaterialIcons::pixmap(QStringLiteral("search"), 20, WidgetStyle::hintColor(this),
                                               devicePixelRatioF()));
    m_searchBox->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                       " font-size: %4px; text-align: %5; padding: 0 12px; }")
            .arg(WidgetStyle::cardColor(this).name(), WidgetStyle::hintColor(this).name(), border.name(QColor::HexArgb))
            .arg(WidgetStyle::fontSizeDefault())
            .arg(layoutDirection() == Qt::RightToLeft ? QStringLiteral("right") : QStringLiteral("left")));
    findChild<QFrame *>(QStringLiteral("homeSearchBand"))
        ->setStyleSheet(QStringLiteral("QFrame#homeSearchBand { background: %1; }").arg(WidgetStyle::primary(this).name()));
}
