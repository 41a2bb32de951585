/*
 * Draws one product's page from a controller that holds one product at a time and is shared with
 * other pages. loadData sends the requests; the controller's changes are gathered by
 * scheduleRedraw into one queued redraw, which compares what is on show with what the controller
 * now holds. If the state is the same, just the counts and the tab are brought up to date,
 * otherwise the sections and the purchase bar are rebuilt. Because the record may be another
 * product's, holdsOwnRecord is asked before it is drawn. Reviews and product lists come through
 * two static hooks whose functions may be unset.
 */
#include "features/product_details/screens/product_details_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/installment/installment_routes.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/product_details/widgets/product_details_shimmer.h"
#include "features/product_details/widgets/product_image_widget.h"
#include "features/product_details/widgets/product_shop_info_widget.h"
#include "features/product_details/widgets/product_specification_widget.h"
#include "features/product_details/widgets/youtube_video_widget.h"
#include "features/product_details/widgets/product_title_widget.h"
#include "features/product_details/widgets/promise_widget.h"
#include "features/shop/shop_routes.h"
#include "core/config/shop_configuration.h"
#include "helper/fire_and_forget.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QBuffer>
#include <QFrame>
#include <QImage>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>

namespace {

// Each name of the authors line in semi-bold, followed by one blank, laid out in its own
// direction.
QString namesSpans(const QStringList &names)
{
    // The names go into rich text, so they are escaped: a name such as "A<b>" shows as written
    // instead of being read as markup. An empty list gives an empty string.
    QString spans;
    for (const QString &name : names)
        spans += QStringLiteral("<span style=\"font-weight:600\">%1 </span>")
                     .arg(TextDirection::isolate(name).toHtmlEscaped());
    return spans;
}

// The thin bar after the publishing houses: 1 wide and 15 high in the primary colour at
// half opacity, with 8 clear on either side (drawn into the picture, so the line's text
// cannot crowd it).
QString namesBar(const QColor &primary)
{
    // With 8 clear the picture is 8 * 2 + 1 = 17 wide: column 8 takes the ink, columns 0 to 7 and
    // 9 to 16 stay transparent.
    constexpr int clear = 8;
    constexpr int height = 15;
    QImage bar(clear * 2 + 1, height, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels, so it is cleared before the one column is drawn.
    bar.fill(Qt::transparent);
    QColor ink = primary;
    ink.setAlpha(128);
    for (int y = 0; y < height; ++y)
        bar.setPixelColor(clear, y, ink);
    // The PNG is written to memory and put into the text as a data URI, so the label has no file
    // or resource to look up.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    bar.save(&buffer, "PNG");
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\" "
                          "style=\"vertical-align: middle\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(bar.width())
        .arg(height);
}

} // namespace

// One hook for all pages, made on first use and returned by reference so that it can be filled
// from outside. The constructor reads its notifier once, so a notifier set later does not reach a
// page already open.
ProductDetailsScreen::ReviewsHook &ProductDetailsScreen::reviewsHook()
{
    static ReviewsHook hook;
    return hook;
}

ProductDetailsScreen::ProductListsHook &ProductDetailsScreen::productListsHook()
{
    static ProductListsHook hook;
    return hook;
}

// Lays out the fixed frame first, then connects and loads. If there is no context or controller,
// it returns with m_details null, which loadData, redraw and updateCounts take as nothing to do;
// the app bar and an empty body remain.
ProductDetailsScreen::ProductDetailsScreen(const ProductDetailsArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_scroll(new QScrollArea), m_content(new QWidget), m_column(new QVBoxLayout),
      m_barSlot(new QVBoxLayout)
{
    setObjectName(QStringLiteral("productDetailsScreen"));
    // The refresh (the button, F5, the wheel past the top) lasts until the product's
    // answer is in: clicks meanwhile start nothing.
    auto *pull = new PullToRefresh(this, [this] { return refreshPage(); });
    pull->attach(m_scroll);
    pull->button()->show();
    m_appBar = new CustomAppBar({.title = getTranslated("product_details"),
                                 .onBackPressed = [this] { goBack(); },
                                 .showResetIcon = true,
                                 .reset = pull->button()});

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_appBar);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body stands centred, at most 960 wide.
    auto *outer = new QWidget;
    auto *centring = new QHBoxLayout(outer);
    centring->setContentsMargins(0, 0, 0, 0);
    m_content->setObjectName(QStringLiteral("productDetailsBody"));
    // The layout centres a widget that has reached its maximum width: in a viewport 1200 wide the
    // body takes 960 and leaves 120 on either side.
    m_content->setMaximumWidth(kMaxBodyWidth);
    m_content->setLayout(m_column);
    m_column->setContentsMargins(0, 0, 0, 16);
    m_column->setSpacing(0);
    centring->addWidget(m_content, 1);
    m_scroll->setWidget(outer);
    page->addWidget(m_scroll, 1);
    m_barSlot->setContentsMargins(0, 0, 0, 0);
    // The bar's slot lies outside the scroll area, so the bar stays in view while the body
    // scrolls.
    page->addLayout(m_barSlot);

    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<ProductDetailsController>())
        return;
    m_details = context->read<ProductDetailsController>();
    const ProductListsHook &lists = productListsHook();
    if (lists.relatedNotifier)
        m_products = lists.relatedNotifier();
    if (lists.shopNotifier)
        m_sellerProducts = lists.shopNotifier();
    // The controller's changes go through the queued redraw because they may replace whole
    // sections. The list notifiers below call buildLists directly, which drops out early when its
    // two lists are unchanged.
    connect(m_details, &ChangeNotifier::changed, this, &ProductDetailsScreen::scheduleRedraw);
    if (m_products)
        connect(m_products, &ChangeNotifier::changed, this, &ProductDetailsScreen::buildLists);
    if (m_sellerProducts)
        connect(m_sellerProducts, &ChangeNotifier::changed, this, &ProductDetailsScreen::buildLists);
    if (ChangeNotifier *reviews = reviewsHook().notifier ? reviewsHook().notifier() : nullptr)
        connect(reviews, &ChangeNotifier::changed, this, &ProductDetailsScreen::updateCounts);
    // The specification tab comes first; the first drawing must not see the old tab.
    m_details->selectReviewSection(false, false);
    // loadData comes first, so the drawing sees the state the requests have set. Calling redraw
    // here fills the page at once instead of leaving it blank until the queued drawing runs.
    loadData();
    redraw();
}

// Reloads the product and finishes once the controller is no longer loading. The flag is tested
// again after each change, since a change need not mean that the product's answer is in. After a
// wait just the coroutine's own locals are used, so the loop does not touch a page closed
// meanwhile.
QCoro::Task<> ProductDetailsScreen::refreshPage()
{
    QPointer<ProductDetailsController> details(m_details);
    // The controller's changes, passed on from the event loop: the wait goes on outside
    // the controller's own notification.
    ChangeNotifier changes;
    if (details)
        connect(details, &ChangeNotifier::changed, &changes, &ChangeNotifier::notifyListeners, Qt::QueuedConnection);
    // The connection already stands, and its queued delivery cannot arrive before control is back
    // in the event loop. A change sent while loadData runs is therefore still seen by the wait
    // below.
    loadData();
    while (details && details->isLoading)
        co_await qCoro(&changes, &ChangeNotifier::changed);
}

// Starts the page's requests without waiting for them; the answers come back through the change
// signals. The constructor, refreshPage and onTopChanged all call it, and it tells a refresh from
// an opening by what is on show, not by who called.
void ProductDetailsScreen::loadData()
{
    if (!m_details)
        return;
    // A refresh of the product on show keeps everything it shows until newer answers
    // replace it: a failed reload leaves the page as it was. An opening (or a return
    // after another product's page) forgets the other product's lists first.
    const bool refresh = m_shown == Shown::record && holdsOwnRecord();
    const QString id = QString::number(m_args.productId);
    fireAndForget(m_details->getProductDetails(id, m_args.slug), "Product details");
    // The previous product's reviews are forgotten first: the counters never show them.
    if (reviewsHook().load)
        reviewsHook().load(m_args.productId, !refresh);
    // In a refresh the link held still belongs to this product, so it stays until the new one
    // comes.
    if (!refresh)
        m_details->removePrevLink();
    if (m_products && productListsHook().loadRelated) {
        productListsHook().loadRelated(id, !refresh);
    }
    fireAndForget(m_details->getCount(id), "Product counts");
    fireAndForget(m_details->getSharableLink(m_args.slug), "Product link");
    // m_refreshing makes redraw keep the sections up while the controller loads. Shown::nothing
    // equals none of the states redraw works out, so after an opening the next drawing rebuilds
    // even if it ends in the same state as before.
    m_refreshing = refresh;
    if (!refresh)
        m_shown = Shown::nothing;
    scheduleRedraw();
}

// The test that makes reading productDetailsModel valid: it is false without a controller or a
// record, and for another product's record. A record without an id counts as 0.
bool ProductDetailsScreen::holdsOwnRecord() const
{
    return m_details && m_details->productDetailsModel
           && m_details->productDetailsModel->id.value_or(0) == m_args.productId;
}

void ProductDetailsScreen::scheduleRedraw()
{
    // One drawing for a burst of notifications.
    if (m_redrawPending)
        return;
    m_redrawPending = true;
    // Queued, not called directly: redraw can delete the very widgets whose click set off the
    // change, such as the tabs. Qt also drops the queued call if the page is destroyed first.
    QMetaObject::invokeMethod(this, &ProductDetailsScreen::redraw, Qt::QueuedConnection);
}

void ProductDetailsScreen::redraw()
{
    // Cleared before drawing, so a change that arrives during the drawing queues another one.
    m_redrawPending = false;
    if (!m_details)
        return;
    // The answer of a refresh has come: the record it left is drawn anew.
    const bool refreshed = m_refreshing && !m_details->isLoading;
    if (refreshed)
        m_refreshing = false;
    const bool keepShown = m_refreshing && holdsOwnRecord();
    // On opening, isLoading without a refresh gives loading. During a refresh keepShown is true
    // while the own record is still held, which gives record, so the page stays as it is. If
    // loading has ended and no matching record is there, the result is noRecord.
    const Shown now = m_details->isLoading && !keepShown ? Shown::loading
                      : holdsOwnRecord()                 ? Shown::record
                                                         : Shown::noRecord;
    // The sections stay while the record does; their amounts (the title's prices, the
    // picture's amount off, the offer, the cards of the lists) follow the currency by
    // themselves.
    if (now == m_shown && !refreshed) {
        updateCounts();
        // m_tabIsReviews is the tab last drawn; buildTabContent sets it to the controller's
        // choice, so one switch causes one rebuild.
        if (m_details->reviewSectionSelected != m_tabIsReviews)
            buildTabContent();
        return;
    }
    m_shown = now;
    delete m_shimmer;
    m_shimmer = nullptr;
    // Deleting m_sections also deletes the widgets and layouts inside it, so the pointers below
    // are reset. updateCounts, buildTabContent and buildLists test their own pointer and return
    // when it is null.
    delete m_sections;
    m_sections = nullptr;
    m_image = nullptr;
    m_title = nullptr;
    m_installment = nullptr;
    m_specTab = m_reviewTab = nullptr;
    m_reviewBadge = nullptr;
    m_badgeBox = nullptr;
    m_tabColumn = nullptr;
    m_tabContent = nullptr;
    m_reviewSlot = nullptr;
    m_specification = nullptr;
    m_shop = nullptr;
    m_listColumn = nullptr;
    // The new list column starts empty while the old signature may still match; without this reset
    // buildLists would leave it empty.
    m_listsBuilt = false;
    m_viewAll = nullptr;
    m_moreFromShop = m_related = nullptr;
    if (now == Shown::loading) {
        m_shimmer = new ProductDetailsShimmer;
        m_column->addWidget(m_shimmer);
    } else {
        // Also taken for noRecord: the tabs and their content then stand without picture, title,
        // shop card or product lists.
        buildSections();
    }
    placeBar();
}

QPushButton *ProductDetailsScreen::makeTab(const char *key, const QString &name)
{
    auto *tab = new QPushButton(getTranslated(key));
    tab->setObjectName(name);
    tab->setCheckable(true);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Light));
    const bool dark = WidgetStyle::isDark(this);
    const QColor text = dark ? WidgetStyle::hintColor(this) : WidgetStyle::primary(this);
    QColor tint = dark ? WidgetStyle::hintColor(this) : WidgetStyle::primary(this);
    // The tint is written with its alpha (HexArgb), because a plain colour name drops it and the
    // chosen tab would be filled solid.
    tint.setAlphaF(dark ? 0.25 : 0.05);
    tab->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 5px; padding: 10px 15px; color: %1; background: transparent; }"
                                      "QPushButton:checked { background: %2; }")
                           .arg(text.name(), tint.name(QColor::HexArgb)));
    return tab;
}

QWidget *ProductDetailsScreen::tabColumn(QPushButton *tab, QLabel *badge)
{
    // The tab, the bar under the chosen one, and the badge over its top end corner.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 10, badge ? 12 : 0, 0);
    column->setSpacing(2);
    column->addWidget(tab);
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("tabBar"));
    bar->setFixedSize(60, 3);
    bar->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(WidgetStyle::primary(this).name()));
    column->addWidget(bar, 0, Qt::AlignHCenter);
    // The hidden bar keeps its 3 pixels of height, so the row does not jump when the choice moves
    // from one tab to the other.
    QSizePolicy keep = bar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(keep);
    connect(tab, &QPushButton::toggled, bar, &QWidget::setVisible);
    // toggled fires on a change, not for the state a tab starts in, so the first visibility is set
    // by hand.
    bar->setVisible(tab->isChecked());
    if (badge) {
        // The badge is a child of the box but not in its layout, as it must overlap the tab. Its
        // place is therefore worked out in eventFilter whenever the box is resized or laid out
        // anew.
        badge->setParent(box);
        box->installEventFilter(this);
        m_badgeBox = box;
    }
    return box;
}

bool ProductDetailsScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_badgeBox && m_reviewBadge && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        m_reviewBadge->adjustSize();
        const QRect tab = m_reviewTab->geometry();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Left to right, with a box 112 wide, a tab at 0 to 99 and a badge 24 wide: x is 99 - 10 =
        // 89, held to 112 - 24 = 88. With the tab 10 below the box's top, y is 0. Right to left
        // the badge covers the tab's left corner instead.
        const int x = rtl ? tab.left() - m_reviewBadge->width() + 10 : tab.right() - 10;
        m_reviewBadge->move(qBound(0, x, m_badgeBox->width() - m_reviewBadge->width()), qMax(0, tab.top() - 10));
        m_reviewBadge->raise();
    }
    // The event is passed on, so the box still handles its own resize and layout.
    return QWidget::eventFilter(watched, event);
}

void ProductDetailsScreen::buildSections()
{
    m_sections = new QWidget;
    m_sections->setObjectName(QStringLiteral("productSections"));
    auto *column = new QVBoxLayout(m_sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_column->addWidget(m_sections);
    // This pointer reaches into the controller's record and is meant for this call alone: a later
    // answer may replace the record, so it must not be kept.
    const ProductDetailsModel *record = holdsOwnRecord() ? &*m_details->productDetailsModel : nullptr;
    if (record) {
        m_image = new ProductImageWidget(*record, m_details);
        column->addWidget(m_image);
        column->addSpacing(16);
        m_title = new ProductTitleWidget(*record, {});
        column->addWidget(m_title);
        column->addSpacing(10);
        // The offer as the backend made it for the product's price.
        if (record->installment.available) {
            // The section column has no side margins, so the card gets a holder that brings its
            // own.
            auto *offer = new QWidget;
            auto *offerRow = new QVBoxLayout(offer);
            offerRow->setContentsMargins(16, 0, 16, 12);
            m_installment = InstallmentViews::productCard(record->installment, std::nullopt, false);
            offerRow->addWidget(m_installment);
            column->addWidget(offer);
        }
        if (record->product_type.value_or(QString()) == QStringLiteral("digital")) {
            const QStringList houses = record->digital_product_publishing_house_names.value_or(QStringList());
            const QStringList authors = record->digital_product_authors_names.value_or(QStringList());
            if (!houses.isEmpty() || !authors.isEmpty()) {
                // With house H and author A the line reads: publishing label, H, bar, author
                // label, A. With authors alone, both the first label and the bar are left out.
                QString line;
                const QString hint = WidgetStyle::hintColor(this).name();
                if (!houses.isEmpty())
                    line += QStringLiteral("<span style=\"color:%1\">%2</span>")
                                .arg(hint, getTranslated("publishing_housec").toHtmlEscaped())
                            + namesSpans(houses);
                // The bar closes the publishing houses, whether authors follow or not.
                if (!houses.isEmpty())
                    line += namesBar(WidgetStyle::primary(this));
                if (!authors.isEmpty())
                    line += QStringLiteral("<span style=\"color:%1\">%2</span>")
                                .arg(hint, getTranslated("author").toHtmlEscaped())
                            + namesSpans(authors);
                auto *names = new QLabel(line);
                names->setObjectName(QStringLiteral("authorsLine"));
                names->setTextFormat(Qt::RichText);
                names->setWordWrap(true);
                names->setContentsMargins(16, 0, 16, 10);
                column->addWidget(names);
            }
        }
    }
    // The two tabs, centred, the reviews tab with the number of reviews loaded.
    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(16, 15, 16, 15);
    tabs->setSpacing(15);
    tabs->addStretch(1);
    m_specTab = makeTab("specification", QStringLiteral("specificationTab"));
    m_reviewTab = makeTab("reviews", QStringLiteral("reviewsTab"));
    m_reviewBadge = new QLabel(QStringLiteral("0"));
    m_reviewBadge->setObjectName(QStringLiteral("reviewsBadge"));
    m_reviewBadge->setAlignment(Qt::AlignCenter);
    m_reviewBadge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 10px; padding: 1px 7px; font-size: %2px; }")
                                     .arg(WidgetStyle::primary(this).name())
                                     .arg(WidgetStyle::fontSizeSmall()));
    tabs->addWidget(tabColumn(m_specTab, nullptr));
    tabs->addWidget(tabColumn(m_reviewTab, m_reviewBadge));
    tabs->addStretch(1);
    // A click changes nothing here but the controller's choice. The controller's change comes back
    // through redraw, which then swaps the content, so a choice made from elsewhere takes the same
    // road.
    connect(m_specTab, &QPushButton::clicked, this, [this] { m_details->selectReviewSection(false); });
    connect(m_reviewTab, &QPushButton::clicked, this, [this] { m_details->selectReviewSection(true); });
    column->addLayout(tabs);
    m_tabColumn = new QVBoxLayout;
    m_tabColumn->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_tabColumn);
    m_listColumn = new QVBoxLayout;
    m_listColumn->setContentsMargins(16, 10, 16, 0);
    m_listColumn->setSpacing(10);
    column->addLayout(m_listColumn);
    // Room the column is given beyond what its rows ask for goes below them, never
    // between the title's lines.
    column->addStretch(1);
    // These three fill what was made above: the tab content needs both tabs and its column, the
    // lists need theirs, and the counts need the title and the badge.
    buildTabContent();
    buildLists();
    updateCounts();
}

// Replaces what stands under the tabs with the content of the controller's chosen tab. It runs
// from buildSections and, when just the tab has changed, from redraw, so the rest of the page is
// left alone.
void ProductDetailsScreen::buildTabContent()
{
    if (!m_tabColumn || !m_details)
        return;
    m_tabIsReviews = m_details->reviewSectionSelected;
    m_specTab->setChecked(!m_tabIsReviews);
    m_reviewTab->setChecked(m_tabIsReviews);
    // Qt takes a deleted widget out of its layout by itself. The pointers reset below belonged to
    // widgets inside the old content.
    delete m_tabContent;
    m_specification = nullptr;
    m_video = nullptr;
    m_shop = nullptr;
    m_reviewSlot = nullptr;
    m_tabContent = new QWidget;
    auto *column = new QVBoxLayout(m_tabContent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabColumn->addWidget(m_tabContent);
    const ProductDetailsModel *record = holdsOwnRecord() ? &*m_details->productDetailsModel : nullptr;
    if (m_tabIsReviews) {
        // With no section function in the hook, the no-data screen takes its place, so
        // m_reviewSlot is set either way.
        if (reviewsHook().section)
            m_reviewSlot = reviewsHook().section(m_details);
        else
            m_reviewSlot = new NoInternetOrDataScreenWidget;
        m_reviewSlot->setObjectName(QStringLiteral("reviewSlot"));
        column->addWidget(m_reviewSlot);
        return;
    }
    // A missing text counts as empty and is turned away here, which is what makes reading
    // *record->details valid inside the block.
    if (record && !record->details.value_or(QString()).isEmpty()) {
        column->addSpacing(10);
        m_specification = new ProductSpecificationWidget(*record->details);
        column->addWidget(m_specification);
    }
    if (record && record->video_url && ProductDetailsController::isValidYouTubeUrl(*record->video_url)) {
        m_video = new YoutubeVideoWidget(*record->video_url);
        column->addSpacing(10);
        column->addWidget(m_video);
        column->addSpacing(10);
    }
    if (record) {
        const bool seller = record->added_by.value_or(QString()) == QStringLiteral("seller");
        // A seller's product with user_id 7 asks for shop "7". Any other product gives "0", and so
        // does a seller's product without a user_id.
        m_shop = new ProductShopInfoWidget(seller ? QString::number(record->user_id.value_or(0)) : QStringLiteral("0"));
        column->addWidget(m_shop);
    }
    column->addSpacing(20);
    auto *promise = new PromiseWidget;
    column->addWidget(promise);
    column->addSpacing(15);
}

// Fills the column with the shop's other products and the related ones. Both list notifiers call
// it on each change, so it compares a signature first and rebuilds when that differs.
void ProductDetailsScreen::buildLists()
{
    if (!m_listColumn)
        return;
    const ProductDetailsModel *record = holdsOwnRecord() ? &*m_details->productDetailsModel : nullptr;
    // A record without a seller id has no shop list to ask for: it shows empty.
    const bool hasSeller = record && (record->user_id.has_value() || record->added_by.value_or(QString()) != QStringLiteral("seller"));
    // Two kinds of nothing are kept apart: no value means that no answer is in yet, an empty
    // vector means that the answer holds no products.
    std::optional<std::vector<Product>> more;
    if (record && !hasSeller)
        more = std::vector<Product>();
    else if (m_sellerProducts && productListsHook().moreFromShop)
        more = productListsHook().moreFromShop();
    const std::optional<std::vector<Product>> related =
        m_products && productListsHook().related ? productListsHook().related() : std::nullopt;
    // Other lists of the same controllers notify too: redraw only when these two changed.
    const auto shape = [](const std::optional<std::vector<Product>> &list) {
        // The size goes before the ids: products 5 and 9 give {2, 5, 9}, an empty list {0}, a list
        // not yet answered {-1}.
        QList<qint64> ids{list ? qint64(list->size()) : -1};
        if (list) {
            for (const Product &product : *list)
                ids << product.id.value_or(0);
        }
        return ids;
    };
    // For product 112 with shop products 5 and 9 and the related list still awaited this is {112,
    // 2, 5, 9, -2, -1}. The -2 parts the two lists; neither a size nor the mark for no answer
    // takes that value.
    const QList<qint64> signature = QList<qint64>{record ? record->id.value_or(0) : -1} + shape(more) + QList<qint64>{-2} + shape(related);
    if (m_listsBuilt && signature == m_listSignature)
        return;
    m_listsBuilt = true;
    m_listSignature = signature;
    LayoutItems::clear(m_listColumn);
    m_moreFromShop = m_related = nullptr;
    m_viewAll = nullptr;
    // The signature is stored before this return, so repeated changes without a record do not
    // clear the column again.
    if (!record)
        return;
    if (more && !more->empty()) {
        m_viewAll = new TitleRowWidget({.title = getTranslated("more_from_the_shop"), .onTap = [this] { openShop(); }});
        m_viewAll->setObjectName(QStringLiteral("moreFromShopTitle"));
        m_listColumn->addSpacing(5);
        m_listColumn->addWidget(m_viewAll);
    }
    // The grid is given the optional itself, so it can tell waiting from empty; the title above it
    // appears for a list with products in it.
    m_moreFromShop = ShopViews::productGrid(more);
    m_moreFromShop->setObjectName(QStringLiteral("moreFromShop"));
    m_listColumn->addWidget(m_moreFromShop);
    if (related && !related->empty()) {
        auto *title = new TitleRowWidget({.title = getTranslated("related_products")});
        title->setObjectName(QStringLiteral("relatedTitle"));
        m_listColumn->addWidget(title);
    }
    // Loading: the placeholder grid; an empty answer: nothing at all.
    if (!related || !related->empty()) {
        m_related = ShopViews::productGrid(related);
        m_related->setObjectName(QStringLiteral("relatedProducts"));
        m_listColumn->addWidget(m_related);
    }
}

// Works from its parameters alone. A product not added by a seller gets the in-house shop's
// arguments. For a seller's product the details are filled as far as the record has them: without
// a seller just fromMore is set, without a shop the seller's id is added.
TopSellerProductArgs ProductDetailsScreen::shopArgs(const ProductDetailsModel &record, const ConfigModel *config)
{
    if (record.added_by.value_or(QString()) != QStringLiteral("seller"))
        return TopSellerProductArgs::inHouse(config, true);
    TopSellerProductArgs args;
    args.fromMore = true;
    if (!record.seller)
        return args;
    args.sellerId = record.seller->id.value_or(0);
    if (const std::optional<Shop> &shop = record.seller->shop) {
        args.temporaryClose = shop->temporaryClose.value_or(false);
        args.vacationStatus = shop->vacationStatus.value_or(false);
        args.vacationEndDate = shop->vacationEndDate;
        args.vacationStartDate = shop->vacationStartDate;
        args.name = shop->name;
        if (shop->bannerFullUrl)
            args.banner = shop->bannerFullUrl->path;
        if (shop->imageFullUrl)
            args.image = shop->imageFullUrl->path;
    }
    return args;
}

void ProductDetailsScreen::openShop()
{
    // The controller may have moved on to another product by the time of the tap; opening nothing
    // is better than opening the wrong shop.
    if (!holdsOwnRecord() || !m_navigator)
        return;
    // Stays null when no ShopConfiguration is registered, so shopArgs has to accept a null config.
    const ConfigModel *config = nullptr;
    RootContext *context = navigatorKey.currentContext();
    if (context && sl.isRegistered<ShopConfiguration>())
        config = context->read<ShopConfiguration>()->config();
    m_navigator->pushNamed(ShopRoutes::topSellerProduct, shopArgs(*m_details->productDetailsModel, config));
}

// Writes the numbers into the title and the reviews badge without rebuilding either. Without a
// record there is no title, so it returns and the badge keeps its "0".
void ProductDetailsScreen::updateCounts()
{
    if (!m_title || !m_details)
        return;
    ProductTitleWidget::Counts counts;
    // Counts the reviews loaded so far as the hook tells them; without the hook's function it is
    // 0. Missing order and wishlist counts are 0 too.
    counts.reviews = reviewsHook().loadedCount ? reviewsHook().loadedCount() : 0;
    counts.orders = m_details->productOrderCount.value_or(0);
    counts.wishlisted = m_details->productWishlistCount.value_or(0);
    m_title->setCounts(counts);
    if (m_reviewBadge) {
        m_reviewBadge->setText(QString::number(counts.reviews));
        // No layout sizes the badge, so it has to grow by itself when "9" becomes "10".
        m_reviewBadge->adjustSize();
    }
}

void ProductDetailsScreen::placeBar()
{
    // The bar stands outside m_sections and does not go with it, so it is deleted here.
    delete m_bar;
    m_bar = nullptr;
    // No bar while loading, and never one that would buy another product.
    if (m_shown != Shown::record)
        return;
    // redraw has just set m_shown from holdsOwnRecord, so the record is there to read and is this
    // page's own.
    m_bar = new BottomCartWidget(*m_details->productDetailsModel);
    m_barSlot->addWidget(m_bar);
}

void ProductDetailsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The route's factory builds the page without a parent, so the navigator is looked up on
    // showing. Once found it is kept, and showing the page again does not connect a second time.
    if (!m_navigator) {
        m_navigator = StartRoutes::navigatorFor(this);
        if (m_navigator)
            connect(m_navigator, &Navigator::topChanged, this, &ProductDetailsScreen::onTopChanged);
    }
}

void ProductDetailsScreen::onTopChanged()
{
    // The controller serves one page at a time: back on top after another product's
    // page, this one loads its own product again.
    if (!m_navigator || m_navigator->topPage() != this || !m_details || m_details->isLoading)
        return;
    // Example: 114 is opened on top of 112, then closed. The controller still holds 114, so page
    // 112 loads again; had it kept 112, nothing would be sent.
    if (!holdsOwnRecord())
        loadData();
}

void ProductDetailsScreen::leaveToDashboardIfFromNotification()
{
    if (m_args.isFromNotification && m_navigator)
        StartRoutes::openDashBoardAsOnlyPage(m_navigator);
}

// Takes the back step itself and returns true in every case. It pops when there is a page to go
// back to; a page opened from a notification then makes the dashboard the only page.
bool ProductDetailsScreen::handleBack()
{
    QPointer<Navigator> navigator = m_navigator ? m_navigator.data() : StartRoutes::navigatorFor(this);
    m_navigator = navigator;
    // Copied before the pop, so that nothing has to be read from the page afterwards.
    const bool fromNotification = m_args.isFromNotification;
    if (navigator && navigator->canPop())
        navigator->pop(); // deletes this page later; only locals below
    if (fromNotification && navigator)
        StartRoutes::openDashBoardAsOnlyPage(navigator);
    return true;
}

// The app bar's arrow. Unlike handleBack, it opens the dashboard when there is nothing to pop,
// wherever the page was opened from, so the arrow leads somewhere even on an only page.
void ProductDetailsScreen::goBack()
{
    QPointer<Navigator> navigator = m_navigator ? m_navigator.data() : StartRoutes::navigatorFor(this);
    const bool fromNotification = m_args.isFromNotification;
    if (navigator && navigator->canPop()) {
        navigator->pop();
        if (fromNotification && navigator)
            StartRoutes::openDashBoardAsOnlyPage(navigator);
        return;
    }
    if (navigator)
        StartRoutes::openDashBoardAsOnlyPage(navigator);
}

#include "moc_product_details_screen.cpp"
