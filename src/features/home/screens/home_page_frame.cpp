#include "features/home/screens/home_page_frame.h"

#include "app_context.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/pull_to_refresh.h"
#include "features/home/domain/services/home_sources.h"
#include "features/home/widgets/announcement_widget.h"
#include "features/home/widgets/home_header_actions_widget.h"
#include "features/home/widgets/search_home_page_widget.h"
#include "core/config/shop_configuration.h"
#include "helper/custom_delegate.h"
#include "helper/responsive_helper.h"
#include "helper/startup_milestones.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

bool hasItems(const std::vector<Product> *list)
{
    return list && !list->empty();
}

} // namespace

HomePageFrame::HomePageFrame(const QString &name, Loader loader, const HeaderFactory &header, QWidget *parent)
    : QWidget(parent), m_loader(std::move(loader))
{
    setObjectName(name);
    // Read once: a configuration that arrives later leaves the layout as it started.
    if (ShopConfiguration *splash = runController<ShopConfiguration>())
        m_singleVendor = splash->configModel && splash->configModel->business_mode == QLatin1String("single");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("homeScrollArea"));
    m_area->setWidgetResizable(true);
    // The bar stays: its sections' heights follow the width, so a bar that came and went
    // with the page's height changed the width it came for, back and forth without end
    // while the first lists were coming in (deep enough to overflow the stack).
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Room for the frame, which lies over the top of the scrolled content.
    m_headerSpace = new QWidget(content);
    m_headerSpace->setObjectName(QStringLiteral("homeHeaderSpace"));
    column->addWidget(m_headerSpace);
    m_sections = new QVBoxLayout;
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(0);
    column->addLayout(m_sections);
    column->addStretch(1);
    m_closingSpace = new QWidget(content);
    m_closingSpace->setObjectName(QStringLiteral("homeClosingSpace"));
    column->addWidget(m_closingSpace);
    m_area->setWidget(content);
    layout->addWidget(m_area, 1);
    m_area->viewport()->installEventFilter(this);
    content->installEventFilter(this);

    // The frame, laid over the scroll area's top (placeHeaders): below the rest, the
    // announcement, which scrolls away; over it the pinned search header; on top the
    // floating app bar.
    m_announcement = new AnnouncementHolder(this);
    m_search = new SearchHomeTapArea;
    m_searchHeader = header(m_search, searchHeaderHeight, this);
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
    // F5 at every width; the button only where the app bar has room for it.
    m_pull = new PullToRefresh(this, [this] { return reload(); });
    m_pull->attach(m_area);
    m_pull->button()->setObjectName(QStringLiteral("homeRefreshButton"));
    bar->addWidget(m_pull->button(), 0, Qt::AlignVCenter);
    connect(m_pull, &PullToRefresh::finished, this, &HomePageFrame::refreshFinished);
    m_actions = new HomeHeaderActions(m_appBar);
    bar->addWidget(m_actions, 0, Qt::AlignVCenter);
    for (QWidget *piece : {static_cast<QWidget *>(m_announcement), static_cast<QWidget *>(m_searchHeader), m_appBar}) {
        // The page's own background, so that the content passes under the frame unseen.
        piece->setAutoFillBackground(piece != m_announcement);
        piece->installEventFilter(this);
        piece->raise();
    }
    connect(m_announcement, &AnnouncementHolder::barChanged, this, &HomePageFrame::placeHeaders);
    connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, &HomePageFrame::scrolled);

    const HomeSources &sources = HomeSources::ofRun();
    if (ChangeNotifier *banners = HomeSources::notifierOf(sources.banners.notifier))
        connect(banners, &ChangeNotifier::changed, this, &HomePageFrame::watchContent);
    if (ChangeNotifier *products = HomeSources::notifierOf(sources.products.notifier))
        connect(products, &ChangeNotifier::changed, this, &HomePageFrame::watchContent);
    fitWidthClass();
    placeHeaders();
    // The lists may all be in before the page is built (a warm start).
    watchContent();
}

QAbstractButton *HomePageFrame::searchBox() const { return m_search; }

void HomePageFrame::addGap(int height) { m_sections->addSpacing(height); }

void HomePageFrame::addSection(QWidget *section) { m_sections->addWidget(section); }

QWidget *HomePageFrame::sectionParent() const { return m_area->widget(); }

void HomePageFrame::addLaterSection(std::function<QWidget *()> make)
{
    // An empty slot keeps the section's place among the gaps until it is built.
    auto *slot = new QWidget;
    slot->setObjectName(QStringLiteral("homeLaterSlot"));
    slot->setFixedHeight(0);
    m_sections->addWidget(slot);
    m_later.push_back({slot, std::move(make)});
}

void HomePageFrame::buildNextLaterSection()
{
    m_laterScheduled = false;
    if (m_later.empty())
        return;
    LaterSection next = std::move(m_later.front());
    m_later.erase(m_later.begin());
    QWidget *section = next.make();
    if (section) {
        // Shown with the page unless it hid itself (a section without content).
        delete m_sections->replaceWidget(next.slot, section);
    } else {
        m_sections->removeWidget(next.slot);
    }
    delete next.slot;
    if (!m_later.empty()) {
        m_laterScheduled = true;
        QTimer::singleShot(0, this, &HomePageFrame::buildNextLaterSection);
    }
}

void HomePageFrame::buildLaterSections()
{
    while (!m_later.empty())
        buildNextLaterSection();
    m_laterScheduled = false;
}

QToolButton *HomePageFrame::refreshButton() const { return m_pull->button(); }

QWidget *HomePageFrame::refreshIndicator() const { return m_pull->indicator(); }

bool HomePageFrame::isRefreshing() const { return m_pull->isRefreshing(); }

void HomePageFrame::refresh() { m_pull->start(); }

QCoro::Task<> HomePageFrame::reload()
{
    // A copy: the page may close while its load runs.
    const Loader loader = m_loader;
    if (!loader)
        co_return;
    const HomeLoadResult result = co_await loader(true);
    Q_UNUSED(result);
}

void HomePageFrame::watchContent()
{
    // The home's content counts as shown once the banner carousel and a product
    // section have items.
    if (m_contentReported)
        return;
    const HomeSources &sources = HomeSources::ofRun();
    const HomeSources::Products &products = sources.products;
    if (!HomeSources::notifierOf(sources.banners.notifier) || !HomeSources::notifierOf(products.notifier)
        || !sources.banners.mainListHasItems())
        return;
    if (!hasItems(products.lProducts()) && !hasItems(products.latest()) && !hasItems(products.featured()))
        return;
    m_contentReported = true;
    // The viewport is what paints the sections (the page itself lies under them).
    // Any part of the page counts: the sections lie over the viewport, which itself may
    // never be painted.
    StartupMilestones::instance().reachOnFirstPaintWithin(m_area->viewport(), StartupMilestones::homeContentShown);
    m_area->viewport()->update();
    if (QWidget *content = m_area->widget())
        content->update();
}

void HomePageFrame::scrolled(int value)
{
    // The app bar floats: it leaves as the page moves down and comes back as soon as it
    // moves up, and shows whole whenever the page is at its top.
    const int delta = value - m_lastScroll;
    m_lastScroll = value;
    m_appBarHidden = qBound(0, m_appBarHidden + delta, appBarHeight);
    m_appBarHidden = qMin(m_appBarHidden, qMax(0, value));
    placeHeaders();
}

void HomePageFrame::placeHeaders()
{
    if (!m_pull)
        return; // still being built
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
    // The indicator stands under the pinned search box, wherever that is now.
    m_pull->setIndicatorPlace(m_area->viewport(), searchTop + searchHeaderHeight + 8 - viewport->mapTo(this, QPoint(0, 0)).y());
}

void HomePageFrame::fitWidthClass()
{
    const bool desktop = ResponsiveHelper::isDesktop(this);
    m_pull->button()->setVisible(desktop);
    const int closing = desktop ? 0 : bottomBarSpace;
    if (m_closingSpace->minimumHeight() != closing || m_closingSpace->maximumHeight() != closing)
        m_closingSpace->setFixedHeight(closing);
}

void HomePageFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitWidthClass();
    placeHeaders();
}

bool HomePageFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport changes size after the page does (its layout, a scroll bar coming or
    // going): the frame follows it.
    if (watched == m_area->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeHeaders();
    // The first screen is up: the sections below it follow, one per turn of the loop.
    if ((watched == m_area->viewport() || watched == m_area->widget()) && event->type() == QEvent::Paint
        && !m_later.empty() && !m_laterScheduled) {
        m_laterScheduled = true;
        QTimer::singleShot(0, this, &HomePageFrame::buildNextLaterSection);
    }
    if (watched == m_area->widget())
        return QWidget::eventFilter(watched, event); // watched for its paint only
    // The frame lies over the page: a wheel turned over it scrolls the page (and, pushed
    // on past the top, refreshes it).
    if (event->type() == QEvent::Wheel && watched != m_area->viewport()) {
        QCoreApplication::sendEvent(m_area->viewport(), event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HomePageFrame::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeHeaders();
}

#include "moc_home_page_frame.cpp"
