/*
 * Supplies the home layouts with their shared sections and wraps them in widgets that decide for
 * themselves whether to show. HomeSectionHolder asks a look function for content, placeholder or
 * nothing, and asks again whenever a source it follows reports a change. The banner and the
 * product-type controls work the same way, redrawing from HomeSources when its notifiers fire. The
 * functions in HomeSections assemble a title, a body and such a look function, then call follow to
 * connect them. Many lambdas keep references into HomeSources::ofRun(), so that object must
 * outlive the widgets.
 */
#include "features/home/screens/home_layout_sections.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/flow_layout.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "features/banner/banner_routes.h"
#include "features/brand/brand_routes.h"
#include "common/shimmer/find_what_you_need_shimmer.h"
#include "features/home/widgets/aster_theme/find_what_you_need_widget.h"
#include "features/home/widgets/aster_theme/order_again_list_view_widget.h"
#include "features/home/shimmers/order_again_shimmer.h"
#include "features/home/widgets/fashion_theme/most_demanded_product_widget.h"
#include "features/home/widgets/fashion_theme/shop_again_from_your_recent_store_list_widget.h"
#include "features/home/widgets/just_for_you/just_for_you_widget.h"
#include "features/home/domain/services/home_sources.h"
#include "features/home/home_routes.h"
#include "features/product/product_routes.h"
#include "features/product_details/product_details_routes.h"
#include "core/config/shop_configuration.h"
#include "helper/home_screen_width.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// Looks the navigator up from the widget at the time of the tap, and does nothing when none is
// found.
void open(const QWidget *from, const QString &route, RouteArgs args = {})
{
    if (Navigator *navigator = StartRoutes::navigatorFor(from))
        navigator->pushNamed(route, std::move(args));
}

// A column of a title row, `gap` of space, then `body`, and `below` of space under it.
QWidget *titled(TitleRowWidget *title, QWidget *body, int gap, int below)
{
    // The layout makes the new column the parent of title and body, so the caller passes ownership
    // of both. With a gap of 10 and 15 below, the body starts 10 under the title and the column
    // ends 15 under the body.
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, below);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(gap);
    layout->addWidget(body);
    return column;
}

TitleRowWidget *titleRow(const char *key, std::function<void()> onTap)
{
    TitleRowWidgetParams params;
    params.titleKey = QString::fromLatin1(key);
    params.onTap = std::move(onTap);
    auto *row = new TitleRowWidget(params);
    // Keeps the untranslated key on the row, so it can be identified whatever the language shown.
    row->setProperty("titleKey", QString::fromLatin1(key));
    return row;
}

// A label with the text of a translation key, in the language of the moment.
class KeyLabel final : public QLabel
{
public:
    // Only the pointer is kept, not a copy of the text, so the key must live as long as the label;
    // a string literal does.
    KeyLabel(const char *key, QWidget *parent) : QLabel(getTranslated(key), parent), m_key(key) {}

protected:
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            setText(getTranslated(m_key));
    }

private:
    const char *m_key;
};

// A block that opens something on a tap anywhere on it.
class TapBlock final : public QWidget
{
public:
    explicit TapBlock(std::function<void()> onTap) : m_onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    // The base handler is not called, because it would ignore the event and pass it to the parent.
    // Accepting the press makes this block receive the matching release.
    void mousePressEvent(QMouseEvent *event) override { m_pressed = event->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap counts only when the left button went down here and comes up inside the block, so
        // dragging off before letting go cancels it.
        if (m_pressed && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
        // Written after the callback has run, so the callback must not delete this block directly.
        m_pressed = false;
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

// The Fashion home's all-products block, on a light tint of the primary colour.
class TintedBlock final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Read at each paint, so a changed primary colour shows at the next repaint with nothing
        // stored to update.
        QColor tint = WidgetStyle::primary(this);
        tint.setAlphaF(0.125);
        painter.fillRect(rect(), tint);
    }
};

const QList<QPair<ProductType, const char *>> &typeEntries()
{
    // Built once, on first use. The order here is the order of the menu's entries, and the keys
    // are translated only when a menu is built.
    static const QList<QPair<ProductType, const char *>> entries{
        {ProductType::newArrival, "new_arrival"},
        {ProductType::topProduct, "top_product"},
        {ProductType::bestSelling, "best_selling"},
        {ProductType::discountedProduct, "discounted_product"},
    };
    return entries;
}

} // namespace

// The placeholder may be null, the content may not. The look function is called before the
// constructor returns, so it must not depend on anything the caller sets up afterwards.
HomeSectionHolder::HomeSectionHolder(const QString &name, std::function<Look()> look, QWidget *content,
                                     QWidget *placeholder, QWidget *parent)
    : QWidget(parent), m_look(std::move(look)), m_content(content), m_placeholder(placeholder)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_placeholder)
        layout->addWidget(m_placeholder);
    layout->addWidget(m_content);
    redraw();
}

// May be called for several sources, as shopAgain does for the shops and the session. A null
// source adds no connection but still redraws. Having the holder as the receiver ends the
// connection when the holder is destroyed.
void HomeSectionHolder::follow(ChangeNotifier *source)
{
    if (source)
        connect(source, &ChangeNotifier::changed, this, &HomeSectionHolder::redraw);
    redraw();
}

void HomeSectionHolder::redraw()
{
    // Without a look function the content is simply shown.
    Look look = m_look ? m_look() : Look::content;
    // Asking for a placeholder that was not supplied hides the section, so the page does not show
    // content that is still waiting.
    if (look == Look::placeholder && !m_placeholder)
        look = Look::nothing;
    m_shown = look;
    if (m_placeholder)
        m_placeholder->setVisible(look == Look::placeholder);
    m_content->setVisible(look == Look::content);
    // Hides the holder itself as well as its children, so a section with nothing to show takes no
    // room in the page's layout.
    setVisible(look != Look::nothing);
}

// The notifier can be null; then there is nothing to connect to, and redraw finds no banner and
// keeps the widget hidden.
HomeSingleBanner::HomeSingleBanner(const QString &name, Slot slot, Params params, QWidget *parent)
    : QWidget(parent), m_slot(slot), m_params(params),
      m_banners(HomeSources::notifierOf(HomeSources::ofRun().banners.notifier))
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(params.sideInset, params.spaceAbove, params.sideInset, params.spaceBelow);
    m_banner = BannerViews::singleBanner(params.squareCorners, this);
    layout->addWidget(m_banner);
    if (m_banners)
        connect(m_banners, &ChangeNotifier::changed, this, &HomeSingleBanner::redraw);
    redraw();
}

void HomeSingleBanner::redraw()
{
    const HomeSources::Banners &banners = HomeSources::ofRun().banners;
    // The slot is looked up afresh on each change instead of being kept, so a banner that appears,
    // changes or vanishes in the source is followed here.
    const std::optional<BannerModel> banner = m_banners && banners.slot ? banners.slot(m_slot) : std::nullopt;
    BannerViews::setSingleBanner(m_banner, banner);
    // Height is set before the widget is shown, so it does not appear first at an old size.
    fit();
    setVisible(banner.has_value());
}

void HomeSingleBanner::fit()
{
    // A factor of 0 means the banner's height is left alone, which is how firstFooterBanner passes
    // on a missing factor.
    if (m_params.heightFactor > 0)
        BannerViews::setSingleBannerHeight(m_banner, heightFor(HomeScreenWidth::of(this)));
}

void HomeSingleBanner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The height is worked out from the home's width, so it has to be set again when the size
    // changes.
    fit();
}

HomeProductTypeHeader::HomeProductTypeHeader(bool translateNewArrival, QWidget *parent)
    : QWidget(parent), m_translateNewArrival(translateNewArrival), m_products(HomeSources::ofRun().products)
{
    setObjectName(QStringLiteral("HomeProductTypeHeader"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 8, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("productTypeTitle"));
    m_title->setFont(WidgetStyle::font(16, QFont::DemiBold));
    layout->addWidget(m_title, 1);
    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("productTypeMenuButton"));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setCursor(Qt::PointingHandCursor);
    m_menuButton->setIcon(QIcon(AssetPicture::render(QStringLiteral("assets/images/dropdown.png"), QSize(24, 24))));
    m_menuButton->setIconSize(QSize(24, 24));
    connect(m_menuButton, &QToolButton::clicked, this, &HomeProductTypeHeader::openMenu);
    layout->addWidget(m_menuButton);
    // Connected only when a notifier exists; the redraw below still gives the header its first
    // state without one.
    if (ChangeNotifier *products = HomeSources::notifierOf(m_products.notifier))
        connect(products, &ChangeNotifier::changed, this, &HomeProductTypeHeader::redraw);
    redraw();
}

void HomeProductTypeHeader::redraw()
{
    const QString title = m_products.title ? m_products.title() : QString();
    // The title can be the raw key new_arrival or, after a choice in the menu, text that is
    // already translated. Only that one key is translated here; other titles are shown as they
    // come.
    m_title->setText(m_translateNewArrival && title == QLatin1String("new_arrival") ? getTranslated("new_arrival")
                                                                                     : title);
    // Hidden while a newly chosen type loads.
    m_menuButton->setVisible(m_products.latest && m_products.latest());
}

void HomeProductTypeHeader::openMenu()
{
    // The menu is rebuilt for every opening, so language, colours and the current type are up to
    // date. The old one goes through deleteLater because it may still be handling the click that
    // closed it.
    if (m_menu)
        m_menu->deleteLater();
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("productTypeMenu"));
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    m_menu->setWindowFlag(Qt::FramelessWindowHint);
    const QColor primary = WidgetStyle::primary(this);
    const QColor text = WidgetStyle::textColor(this);
    m_menu->setStyleSheet(QStringLiteral("QMenu { background: %1; border-radius: 10px; padding: 4px 0; }")
                              .arg(WidgetStyle::cardColor(this).name()));
    for (const auto &[type, key] : typeEntries()) {
        // The text as the page shows it now is the title the controller keeps.
        const QString label = getTranslated(key);
        auto *action = new QWidgetAction(m_menu);
        // A plain menu entry would not take this styling per row, so each action carries a button.
        // setDefaultWidget hands the button to the action, which belongs to the menu.
        auto *entry = new QPushButton(label);
        entry->setFlat(true);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setMinimumHeight(kEntryHeight);
        entry->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 0 16px; border: none; color: %1; }")
                                 .arg((m_products.type && type == m_products.type() ? primary : text).name()));
        action->setDefaultWidget(entry);
        // The button's label is not the action's text, so the action is given it separately.
        action->setText(label);
        action->setData(int(type));
        // A click on an embedded button does not trigger its action by itself; without this link
        // the choice would be lost, as would the closing of the menu.
        connect(entry, &QPushButton::clicked, action, &QAction::trigger);
        // The lambda guards against a menu that is already gone and takes the rest by value, since
        // the loop's variables do not last until the click.
        QPointer<QMenu> menu(m_menu);
        const ProductType chosen = type;
        const auto changeType = m_products.changeType;
        connect(action, &QAction::triggered, this, [changeType, menu, chosen, label] {
            if (menu)
                menu->close();
            // Passes the translated label as the new title and always 0 as the index, whereas the
            // chips pass their untranslated title and their own position.
            if (changeType)
                changeType(chosen, label, 0);
        });
        m_menu->addAction(action);
    }
    // popup returns at once and does not wait for a choice, so the menu has to be a member. It
    // opens with its top left corner at the button's bottom left.
    m_menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}

void HomeProductTypeHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        redraw();
}

HomeProductTypeChips::HomeProductTypeChips(QWidget *parent)
    : QWidget(parent), m_products(HomeSources::ofRun().products)
{
    setObjectName(QStringLiteral("HomeProductTypeChips"));
    // The chips wrap onto a further line where the column is too narrow for them all.
    auto *layout = new FlowLayout(this, kSpacing);
    layout->setContentsMargins(16, 0, 16, 0);
    // Comes before the connection, so the chips exist by the time the first change restyles them.
    rebuild();
    if (ChangeNotifier *products = HomeSources::notifierOf(m_products.notifier))
        connect(products, &ChangeNotifier::changed, this, &HomeProductTypeChips::restyle);
}

void HomeProductTypeChips::rebuild()
{
    // Chips are deleted first, then the layout items that remain, because takeAt gives ownership
    // of an item to the caller. The list is cleared so that restyle never meets a deleted chip.
    for (QPushButton *chip : std::as_const(m_chips))
        delete chip;
    m_chips.clear();
    QLayout *row = layout();
    while (row->count())
        delete row->takeAt(0);
    // The tabs are read only here, at construction and on a language change. A change from the
    // notifier goes to restyle, which keeps the chips as they are.
    const QList<HomeSources::ProductTab> tabs = m_products.tabs ? m_products.tabs() : QList<HomeSources::ProductTab>();
    for (int index = 0; index < tabs.size(); ++index) {
        const HomeSources::ProductTab tab = tabs.at(index);
        auto *chip = new QPushButton(getTranslated(tab.title.toUtf8().constData()), this);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(kHeight);
        chip->setProperty("titleKey", tab.title);
        const auto changeType = m_products.changeType;
        // The index handed over is the chip's place in the list, the same number restyle compares
        // with tabIndex(). Tabs and chips must therefore keep one order.
        connect(chip, &QPushButton::clicked, this, [changeType, tab, index] {
            if (changeType)
                changeType(tab.type, tab.title, index);
        });
        row->addWidget(chip);
        m_chips << chip;
    }
    // New chips have no style sheet yet, so the chosen one is marked here and not left to the next
    // change.
    restyle();
}

void HomeProductTypeChips::restyle()
{
    QColor chosenBorder = WidgetStyle::primary(this);
    chosenBorder.setAlphaF(0.5);
    for (int index = 0; index < m_chips.size(); ++index) {
        // Without a tabIndex function no chip counts as chosen. With tabIndex() at 2, the third
        // chip gets the half-transparent primary border and primary text, and the others the card
        // and hint colours.
        const bool chosen = m_products.tabIndex && index == m_products.tabIndex();
        const QColor border = chosen ? chosenBorder : WidgetStyle::cardColor(this);
        const QColor text = chosen ? WidgetStyle::primary(this) : WidgetStyle::hintColor(this);
        m_chips[index]->setChecked(chosen);
        m_chips[index]->setProperty("chosen", chosen);
        m_chips[index]->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid rgba(%1, %2, %3, %4); border-radius: 5px; color: %5;"
                           " padding: 0 12px; background: transparent; }")
                .arg(border.red())
                .arg(border.green())
                .arg(border.blue())
                .arg(border.alphaF())
                .arg(text.name()));
    }
}

void HomeProductTypeChips::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Texts are fixed when a chip is made, so a new language needs new chips. Colours are written
    // into the style sheets, so a new palette needs only those rewritten.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    else if (event->type() == QEvent::PaletteChange)
        restyle();
}

namespace HomeSections {

using Look = HomeSectionHolder::Look;

HomeSectionHolder *findWhatYouNeed(QWidget *parent)
{
    const HomeSources::Products &products = HomeSources::ofRun().products;
    ChangeNotifier *source = HomeSources::notifierOf(products.notifier);
    // The parent is used for the tablet test right away, not only for ownership: 165 on a tablet,
    // 150 otherwise. The size is then fixed, so a later change of width does not alter it.
    const int height = ResponsiveHelper::isTab(parent) ? 165 : 150;
    auto *view = new FindWhatYouNeedView(height);
    view->setFixedHeight(height);
    auto *holder = new HomeSectionHolder(
        QStringLiteral("homeFindWhatYouNeed"),
        [&products, source] {
            // No model yet, or no notifier, shows the shimmer. A model without tiles is an answer
            // too, and hides the section instead of leaving the shimmer up.
            const FindWhatYouNeedModel *model = source ? products.findWhatYouNeed() : nullptr;
            if (!model)
                return Look::placeholder;
            const auto &tiles = model->findWhatYouNeed;
            return tiles && !tiles->empty() ? Look::content : Look::nothing;
        },
        titled(titleRow("find_what_you_need", {}), view, 10, 15), new FindWhatYouNeedShimmer, parent);
    holder->follow(source);
    return holder;
}

namespace {

// Where a title's link opens from: the row it ends up in.
using Anchor = std::shared_ptr<QPointer<QWidget>>;

bool sameProducts(const std::vector<Product> &a, const std::vector<Product> &b)
{
    // The cheap size test runs first; the identities are built only for lists of equal length.
    return a.size() == b.size() && Product::listIdentity(a) == Product::listIdentity(b);
}

// A carousel row of products: `list` gives them (none or empty: no row).
HomeSectionHolder *productCarousel(const QString &name, const char *titleKey, std::function<void(QWidget *)> openAll,
                                   std::function<const std::vector<Product> *()> list, int below, QWidget *parent)
{
    ChangeNotifier *products = HomeSources::notifierOf(HomeSources::ofRun().products.notifier);
    auto *view = new JustForYouView;
    // The title row needs its tap callback before the holder exists. The callback shares this
    // pointer, which is filled in once the holder is made and turns null if the holder is
    // destroyed.
    Anchor anchor = std::make_shared<QPointer<QWidget>>();
    QWidget *column = titled(titleRow(titleKey, [anchor, openAll] { openAll(*anchor); }), view, 10, below);
    auto *holder = new HomeSectionHolder(
        name,
        [products, view, list] {
            // A missing notifier or list function is treated like an empty list, so the row is
            // hidden.
            const std::vector<Product> *items = products && list ? list() : nullptr;
            if (!items || items->empty())
                return Look::nothing;
            // The look function also fills the view. The notifier can report changes that do not
            // concern this list, and setting equal products again would rebuild the row for
            // nothing.
            if (!sameProducts(view->products(), *items))
                view->setProducts(*items);
            return Look::content;
        },
        column, nullptr, parent);
    *anchor = holder;
    holder->follow(products);
    return holder;
}

} // namespace

HomeSectionHolder *justForYou(QWidget *parent)
{
    return productCarousel(
        QStringLiteral("homeJustForYou"), "just_for_you",
        [](QWidget *from) { open(from, ProductRoutes::allProduct, AllProductArgs{ProductType::justForYou}); },
        HomeSources::ofRun().products.justForYou, 0, parent);
}

HomeSectionHolder *mostSearched(QWidget *parent)
{
    return productCarousel(
        QStringLiteral("homeMostSearched"), "your_most_searching",
        [](QWidget *from) { open(from, ProductRoutes::mostSearchingProductList); },
        HomeSources::ofRun().products.mostSearching, 15, parent);
}

HomeSectionHolder *mostDemanded(QWidget *parent)
{
    const HomeSources::Products &sources = HomeSources::ofRun().products;
    ChangeNotifier *products = HomeSources::notifierOf(sources.notifier);
    QPointer<ChangeNotifier> source(products);
    Anchor anchor = std::make_shared<QPointer<QWidget>>();
    // The tap reads the record at that moment, so it opens the product held now, not the one shown
    // when the block was built. The guarded pointer stops it from reading a source whose notifier
    // is gone.
    auto *block = new TapBlock([&sources, source, anchor] {
        // Without a product to open, the block leads nowhere.
        const MostDemandedProductModel *held = source ? sources.mostDemanded() : nullptr;
        if (!held || !held->productId)
            return;
        const MostDemandedProductModel &record = *held;
        open(*anchor, ProductDetailsRoutes::productDetails,
             ProductDetailsArgs{*record.productId, record.slug.value_or(QString()), false});
    });
    block->setObjectName(QStringLiteral("mostDemandedBlock"));
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 15);
    layout->setSpacing(0);
    auto *title = new KeyLabel("most_demanded_product", block);
    title->setObjectName(QStringLiteral("mostDemandedTitle"));
    title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    // The title and the view let mouse events through, so a tap on either reaches the block under
    // them.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(title);
    layout->addSpacing(10);
    auto *view = new MostDemandedProductView(block);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(view);
    auto *holder = new HomeSectionHolder(
        QStringLiteral("homeMostDemanded"),
        [&sources, products] { return products && sources.mostDemanded() ? Look::content : Look::nothing; }, block,
        nullptr, parent);
    *anchor = holder;
    holder->follow(products);
    return holder;
}

HomeSectionHolder *shopAgain(QWidget *parent)
{
    const HomeSources::ShopAgain &shops = HomeSources::ofRun().shopAgain;
    ChangeNotifier *sellers = HomeSources::notifierOf(shops.notifier);
    // The session is followed beside the shops, so signing out hides the strip even when the list
    // itself has not changed.
    Session *auth = runController<Session>();
    Anchor anchor = std::make_shared<QPointer<QWidget>>();
    auto *strip = new ShopAgainFromYourRecentStore;
    strip->setFixedHeight(160);
    QWidget *column = titled(titleRow("shop_again_from_recent_store",
                                      [anchor] { open(*anchor, HomeRoutes::shopAgainFromRecentStoreList); }),
                             strip, 10, 15);
    auto *holder = new HomeSectionHolder(
        QStringLiteral("homeShopAgain"),
        [&shops, sellers, auth] {
            const bool signedIn = auth && auth->isLoggedIn();
            const std::vector<ShopAgainFromRecentStoreModel> *list = sellers ? shops.list() : nullptr;
            return signedIn && list && !list->empty() ? Look::content : Look::nothing;
        },
        column, nullptr, parent);
    *anchor = holder;
    holder->follow(sellers);
    holder->follow(auth);
    return holder;
}

HomeSingleBanner *sidebarBanner(QWidget *parent)
{
    return new HomeSingleBanner(QStringLiteral("homeSidebarBanner"),
                                HomeBannerSlot::sidebar, {.heightFactor = 1.2}, parent);
}

HomeSectionHolder *orderAgain(QWidget *parent)
{
    const HomeSources::Orders &sources = HomeSources::ofRun().orders;
    ChangeNotifier *orders = HomeSources::notifierOf(sources.notifier);
    Session *auth = runController<Session>();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *panel = new QWidget;
    auto *panelRow = new QVBoxLayout(panel);
    panelRow->setContentsMargins(16, 0, 16, 0);
    auto *view = new OrderAgainView;
    panelRow->addWidget(view);
    column->addWidget(panel);
    // The banner shows or hides itself by its slot; this box says whether its place is
    // the banner's at all.
    auto *bannerBox = new QWidget;
    auto *bannerRow = new QVBoxLayout(bannerBox);
    bannerRow->setContentsMargins(0, 0, 0, 0);
    bannerRow->addWidget(sidebarBanner());
    column->addWidget(bannerBox);
    auto *holder = new HomeSectionHolder(
        QStringLiteral("homeOrderAgain"),
        [&sources, orders, auth, panel, bannerBox] {
            // A signed-in customer whose page has not arrived gets the shimmer. Once it is there,
            // orders show the panel and a page without orders shows the banner box; a guest gets
            // the banner box without waiting.
            const bool signedIn = auth && auth->isLoggedIn();
            const OrderModel *page = orders ? sources.reorderPage() : nullptr;
            if (signedIn && orders && !page)
                return Look::placeholder;
            // The page is safe to dereference only because of the order here: with signedIn and
            // orders true, a null page has already returned above.
            const bool hasOrders = signedIn && orders && page->hasOrders();
            panel->setVisible(hasOrders);
            bannerBox->setVisible(!hasOrders);
            return Look::content;
        },
        content, new OrderAgainShimmerShimmer, parent);
    holder->follow(orders);
    holder->follow(auth);
    return holder;
}

QWidget *firstFooterBanner(std::optional<double> heightFactor, int spaceBelow, QWidget *parent)
{
    // An absent factor becomes 0, so no height is set. The Aster home passes 0.5 and 15: a height
    // from half as the factor, and 15 of space below.
    return new HomeSingleBanner(
        QStringLiteral("homeFirstFooterBanner"), HomeBannerSlot::firstFooter,
        {.heightFactor = heightFactor.value_or(0), .spaceBelow = spaceBelow}, parent);
}

HomeSectionHolder *brands(QWidget *parent)
{
    ShopConfiguration *splash = runController<ShopConfiguration>();
    Anchor anchor = std::make_shared<QPointer<QWidget>>();
    QWidget *column = titled(titleRow("brand", [anchor] { open(*anchor, BrandRoutes::brands); }),
                             BrandViews::homeBrandList(), 10, 15);
    auto *holder = new HomeSectionHolder(
        QStringLiteral("homeBrands"),
        [splash] {
            // The section needs a loaded configuration whose setting is exactly the text 1; until
            // then it is hidden with no placeholder, and following the configuration brings it up
            // later.
            const bool on = splash && splash->configModel && splash->configModel->brand_setting == QLatin1String("1");
            return on ? Look::content : Look::nothing;
        },
        column, nullptr, parent);
    *anchor = holder;
    holder->follow(splash);
    return holder;
}

QWidget *allProducts(QAbstractScrollArea *scrollArea, QWidget *parent)
{
    auto *block = new TintedBlock;
    block->setParent(parent);
    block->setObjectName(QStringLiteral("homeAllProducts"));
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(0);
    layout->addWidget(titleRow("all_products", {}));
    layout->addSpacing(10);
    layout->addWidget(new HomeProductTypeChips(block));
    layout->addSpacing(10);
    // The list is handed the page's scroll area because it sits inside the page and does not own
    // one; the caller keeps ownership of it.
    layout->addWidget(ProductViews::productList(false, ProductType::newArrival, scrollArea, block));
    return block;
}

} // namespace HomeSections

#include "moc_home_layout_sections.cpp"
