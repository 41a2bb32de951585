#include "features/home/screens/interim_home_page.h"
#include "features/home/screens/interim_home_catalogue.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "features/home/widgets/announcement_widget.h"
#include "features/home/widgets/home_deal_sections.h"
#include "features/home/widgets/home_header_actions_widget.h"
#include "features/home/widgets/search_home_page_widget.h"
#include "helper/custom_delegate.h"
#include "features/home/widgets/home_shop_sections.h"
#include "features/search_product/search_product_routes.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

InterimHomePage::InterimHomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InterimHomePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_area = new QScrollArea(this);
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_sections = new QVBoxLayout(content);
    m_sections->setContentsMargins(0, 0, 0, 10);
    m_sections->setSpacing(0);
    // Room for the frame, which lies over the top of the scrolled content.
    m_headerSpace = new QWidget(content);
    m_headerSpace->setObjectName(QStringLiteral("homeHeaderSpace"));
    m_sections->addWidget(m_headerSpace);
    m_sections->addSpacing(10);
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

    // The frame, laid over the scroll area's top (placeHeaders): below the rest, the
    // announcement, which scrolls away; over it the pinned search header; on top the
    // floating app bar.
    m_announcement = new AnnouncementHolder(this);
    m_search = new SearchHomeTapArea;
    m_searchHeader = new SliverDelegate(m_search, searchHeaderHeight, this);
    m_searchHeader->setObjectName(QStringLiteral("homeSearchHeader"));
    m_appBar = new QWidget(this);
    m_appBar->setObjectName(QStringLiteral("homeAppBar"));
    auto *bar = new QHBoxLayout(m_appBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    auto *logo = new CustomAssetImageWidget(QStringLiteral("assets/images/qorvel_logo.png"),
                                            {.height = logoSize, .width = logoSize, .fit = ImageFit::contain}, m_appBar);
    logo->setObjectName(QStringLiteral("homeLogo"));
    // The logo keeps the app bar's usual leading space from the start edge.
    bar->addSpacing(16);
    bar->addWidget(logo, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    m_actions = new HomeHeaderActions(m_appBar);
    bar->addWidget(m_actions, 0, Qt::AlignVCenter);
    for (QWidget *header : {static_cast<QWidget *>(m_announcement), static_cast<QWidget *>(m_searchHeader), m_appBar}) {
        // The page's own background, so that the content passes under the frame unseen.
        header->setAutoFillBackground(header != m_announcement);
        header->installEventFilter(this);
        header->raise();
    }

    connect(m_announcement, &AnnouncementHolder::barChanged, this, &InterimHomePage::placeHeaders);
    connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, &InterimHomePage::scrolled);
    placeHeaders();
}

QAbstractButton *InterimHomePage::searchBox() const { return m_search; }

void InterimHomePage::scrolled(int value)
{
    // The app bar floats: it leaves as the page moves down and comes back as soon as it
    // moves up, and shows whole whenever the page is at its top.
    const int delta = value - m_lastScroll;
    m_lastScroll = value;
    m_appBarHidden = qBound(0, m_appBarHidden + delta, appBarHeight);
    m_appBarHidden = qMin(m_appBarHidden, qMax(0, value));
    placeHeaders();
}

void InterimHomePage::placeHeaders()
{
    const int announcementHeight = m_announcement->bar() ? m_announcement->height() : 0;
    const int frameHeight = appBarHeight + announcementHeight + searchHeaderHeight;
    if (m_headerSpace->height() != frameHeight || m_headerSpace->minimumHeight() != frameHeight)
        m_headerSpace->setFixedHeight(frameHeight);
    // Over the viewport only: the scroll bar stays free to grab.
    const QWidget *viewport = m_area->viewport();
    const int x = viewport->mapTo(this, QPoint(0, 0)).x();
    const int width = viewport->width();
    const int scroll = m_area->verticalScrollBar()->value();
    m_appBar->setGeometry(x, -m_appBarHidden, width, appBarHeight);
    m_announcement->setGeometry(x, appBarHeight - scroll, width, announcementHeight);
    m_announcement->setVisible(announcementHeight > 0 && appBarHeight - scroll + announcementHeight > 0);
    const int searchTop = qMax(appBarHeight + announcementHeight - scroll, appBarHeight - m_appBarHidden);
    m_searchHeader->setGeometry(x, searchTop, width, searchHeaderHeight);
}

void InterimHomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeHeaders();
}

bool InterimHomePage::eventFilter(QObject *watched, QEvent *event)
{
    // The frame lies over the page: a wheel turned over it scrolls the page.
    if (event->type() == QEvent::Wheel && watched != m_area->viewport()) {
        QCoreApplication::sendEvent(m_area->viewport(), event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void InterimHomePage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeHeaders();
}
