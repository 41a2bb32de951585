/*
 * Draws the product search page from the state of the search controller. The constructor first
 * resets that state, then builds four stacked pages and connects to the controller; from then on
 * each change signal runs redraw, which picks the page to show. The start page, with its history
 * and tag chips, is rebuilt as a whole by drawStartView whenever the history differs from the copy
 * last drawn, or the language or palette changes. Chip clicks go to the controller and come back
 * to the page only through its change signal.
 */
#include "features/search_product/screens/search_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/flow_layout.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/widget_style.h"
#include "common/product/product_shimmer.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "common/product/catalogue_ticks.h"
#include "features/search_product/widgets/search_product_widget.h"
#include "features/search_product/widgets/search_suggestion.h"
#include "core/config/shop_configuration.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {


// A chip's text button, cut with an ellipsis at `maxWidth`.
QPushButton *chipText(const QString &text, int maxWidth, const QWidget *style)
{
    // Made without a parent: the caller adds it to a chip's layout, which takes it over. `style`
    // only supplies the text colour.
    auto *button = new QPushButton;
    // Measured at the size the style sheet below sets, so that the cut fits the text as drawn.
    const QFontMetrics metrics(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    button->setText(metrics.elidedText(text, Qt::ElideRight, maxWidth));
    // The cut may hide the end of the text, so the tooltip carries all of it.
    button->setToolTip(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: %1; font-size: %2px;"
                                         " padding: 0 2px; }")
                              .arg(WidgetStyle::textColor(style).name())
                              .arg(WidgetStyle::fontSizeDefault()));
    return button;
}

} // namespace

// The controller comes from the navigator's context, so the navigator must exist before this page
// is built. The resets run before the change signal is connected: redraw uses widgets that do not
// exist until the end of the constructor.
SearchScreen::SearchScreen(QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<SearchProductController>())
{
    setObjectName(QStringLiteral("SearchScreen"));
    // Opening: no result, the history read again, the first sort option, the category
    // and brand lists read anew (so without ticks), no filter badge, no ticked ids.
    m_controller->cleanSearchProduct();
    m_controller->initHistoryList();
    m_controller->setInitialFilerData();
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    // A piece of the ticks may be empty, and calling an empty std::function throws, so each is
    // tested first. The task is not awaited; the page is built while the lists are still being
    // read. Seller 0 with `false` asks for the scope of all shops.
    if (ticks.readCategoriesAnew)
        fireAndForget(ticks.readCategoriesAnew(0, false), "Search: category ticks");
    m_controller->setFilterApply(false, std::nullopt);
    if (ticks.forgetTickedPositions)
        ticks.forgetTickedPositions();
    // Both scopes are cleared, the one-shop choices as well as those for all shops, so neither can
    // leak into the next search.
    m_controller->sellerSelectedAuthorIds.clear();
    m_controller->sellerSelectedPublishingHouseIds.clear();
    m_controller->selectedPublishingHouseIds.clear();
    m_controller->selectedAuthorIds.clear();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = getTranslated("search_product")}, this);
    layout->addWidget(m_appBar);
    m_body = new QWidget(this);
    // The column is not in a layout of the body, so the body's resizes are watched to place it by
    // hand.
    m_body->installEventFilter(this);
    layout->addWidget(m_body, 1);
    m_column = new QWidget(m_body);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *band = new QFrame(m_column);
    // applyStyle finds the band by this name, and its style sheet selects it by the same name.
    band->setObjectName(QStringLiteral("searchBand"));
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(12, 8, 12, 8);
    m_field = new SearchSuggestion(band);
    bandLayout->addWidget(m_field);
    column->addWidget(band);

    // The shimmer and the start page sit inside scroll areas; it is the areas that go into the
    // stack, so those are what redraw must select.
    m_shimmer = new ProductShimmer;
    m_shimmer->setContentsMargins(12, 0, 12, 12);
    m_shimmerArea = plainScrollArea(m_shimmer);
    m_result = new SearchProductWidget;
    m_empty = new NoInternetOrDataScreenWidget();

    auto *start = new QWidget;
    auto *startLayout = new QVBoxLayout(start);
    startLayout->setContentsMargins(16, 0, 16, 16);
    startLayout->setSpacing(12);
    // The titles and the clear button get no text here; applyStyle sets it, so that a change of
    // language can set it again.
    m_historyTitleRow = new QWidget(start);
    auto *titleRow = new QHBoxLayout(m_historyTitleRow);
    titleRow->setContentsMargins(0, 0, 0, 0);
    m_historyTitle = new QLabel(m_historyTitleRow);
    m_clearAll = new QPushButton(m_historyTitleRow);
    m_clearAll->setObjectName(QStringLiteral("clearAll"));
    m_clearAll->setFlat(true);
    m_clearAll->setCursor(Qt::PointingHandCursor);
    titleRow->addWidget(m_historyTitle, 1);
    titleRow->addWidget(m_clearAll);
    startLayout->addWidget(m_historyTitleRow);
    m_historyChips = new QWidget(start);
    new FlowLayout(m_historyChips, 8);
    startLayout->addWidget(m_historyChips);
    m_tagTitle = new QLabel(start);
    startLayout->addWidget(m_tagTitle);
    m_tagChips = new QWidget(start);
    new FlowLayout(m_tagChips, 8);
    startLayout->addWidget(m_tagChips);
    startLayout->addStretch();
    m_startArea = plainScrollArea(start);

    m_stack = new QStackedWidget(m_column);
    m_stack->addWidget(m_startArea);
    m_stack->addWidget(m_shimmerArea);
    m_stack->addWidget(m_result);
    m_stack->addWidget(m_empty);
    column->addWidget(m_stack, 1);

    connect(m_clearAll, &QPushButton::clicked, this, [this] { m_controller->clearSearchAddress(); });
    // Connected last, once each widget redraw touches has been made.
    connect(m_controller, &SearchProductController::changed, this, &SearchScreen::redraw);
    applyStyle();
    // Drawn explicitly, because redraw skips it when the history is unchanged: with no saved
    // history both lists are empty and the popular tags would never appear.
    drawStartView();
    redraw();
}

QWidget *SearchScreen::shownView() const { return m_stack->currentWidget(); }

// This is the scroll area held by the stack, so it can be compared with shownView().
QWidget *SearchScreen::startView() const { return m_startArea; }

QList<QPushButton *> SearchScreen::historyChips() const
{
    // The search is recursive because the buttons sit inside the chip frames. Tag chips use the
    // same object name, so the container searched is what tells the two kinds apart. redraw also
    // relies on this to see whether chips are drawn.
    return m_historyChips->findChildren<QPushButton *>(QStringLiteral("chipText"));
}

QList<QPushButton *> SearchScreen::historyRemoveMarks() const
{
    return m_historyChips->findChildren<QPushButton *>(QStringLiteral("chipRemove"));
}

QList<QPushButton *> SearchScreen::tagChips() const
{
    return m_tagChips->findChildren<QPushButton *>(QStringLiteral("chipText"));
}

void SearchScreen::redraw()
{
    // The order of the tests matters. The shimmer shows only while no result is held, so loading
    // more keeps the present result on screen. A result whose products are absent or empty gives
    // the empty page; no result and no loading gives the start page.
    const std::optional<ProductModel> &result = m_controller->searchedProduct;
    if (m_controller->isLoading && !result) {
        m_stack->setCurrentWidget(m_shimmerArea);
    } else if (result && result->products && !result->products->empty()) {
        m_stack->setCurrentWidget(m_result);
    } else if (result) {
        m_stack->setCurrentWidget(m_empty);
    } else {
        // Redrawn if the list differs from the one drawn, or if chips exist for an empty list or
        // are lacking for a filled one.
        if (m_shownHistory != m_controller->historyList || historyChips().isEmpty() != m_shownHistory.isEmpty())
            drawStartView();
        m_stack->setCurrentWidget(m_startArea);
    }
}

void SearchScreen::drawStartView()
{
    // Remember what is drawn, as redraw compares against this copy.
    m_shownHistory = m_controller->historyList;
    // A chip is at most 85 % of the window wide (its remove mark included).
    const QWidget *frame = navigatorKey.navigator() ? static_cast<const QWidget *>(navigatorKey.navigator()) : this;
    // 60 pixels are kept back from the text, and 120 is the least it gets. A 400 wide window gives
    // 340 - 60 = 280, a 1920 wide one counts as 1120 and gives 952 - 60 = 892, and a 200 wide one
    // would give 110 and is raised to 120.
    const int maxChip = std::max(120, int(std::min(frame->width(), kMaxWidth) * 0.85) - 60);
    m_historyTitleRow->setVisible(!m_shownHistory.isEmpty());
    m_historyChips->setVisible(!m_shownHistory.isEmpty());
    // The chips are always built anew, so the old ones must go first or they would appear twice.
    LayoutItems::clear(m_historyChips->layout());
    QColor border = WidgetStyle::hintColor(this);
    // The border is see-through, so it is written below with HexArgb; the plain colour name would
    // drop the alpha.
    border.setAlphaF(0.35);
    const QString chipStyle = QStringLiteral("QFrame#chip { background: %1; border: 1px solid %2; border-radius: 16px; }");
    for (int i = 0; i < m_shownHistory.size(); ++i) {
        // Copied so that the click handler keeps the whole text: the button itself may show a
        // shortened one, and m_shownHistory is replaced on the next drawing.
        const QString entry = m_shownHistory[i];
        auto *chip = new QFrame;
        chip->setObjectName(QStringLiteral("chip"));
        chip->setStyleSheet(chipStyle.arg(WidgetStyle::cardColor(this).name(), border.name(QColor::HexArgb)));
        chip->setFixedHeight(34);
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(12, 0, 6, 0);
        row->setSpacing(4);
        QPushButton *text = chipText(entry, maxChip, this);
        text->setObjectName(QStringLiteral("chipText"));
        connect(text, &QPushButton::clicked, this,
                [this, entry] { fireAndForget(m_controller->searchProduct(1, entry), "Search"); });
        auto *remove = new QPushButton;
        remove->setObjectName(QStringLiteral("chipRemove"));
        remove->setFlat(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setFixedSize(20, 20);
        // The colour is painted into the pixmap, so a palette change needs new chips and not just
        // a new style sheet.
        remove->setIcon(MaterialIcons::pixmap(QStringLiteral("cancel"), 20, WidgetStyle::hintColor(this),
                                              devicePixelRatioF()));
        remove->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
        // The mark removes by position, which is right only while the chips mirror the
        // controller's list. After the first of three entries goes, the second moves from 1 to 0
        // and needs a chip with the new index.
        connect(remove, &QPushButton::clicked, this, [this, i] { m_controller->removeSearchAddress(i); });
        row->addWidget(text);
        row->addWidget(remove);
        m_historyChips->layout()->addWidget(chip);
    }

    LayoutItems::clear(m_tagChips->layout());
    // Without a configuration controller or a loaded configuration the tags count as absent, just
    // like a shop that has none.
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    const std::optional<std::vector<PopularTags>> tags =
        splash && splash->configModel ? splash->configModel->popular_tags : std::nullopt;
    // A shop without popular tags shows no tag title either.
    const bool hasTags = tags && !tags->empty();
    m_tagTitle->setVisible(hasTags);
    m_tagChips->setVisible(hasTags);
    // The old tag chips are already cleared at this point, so leaving here keeps the hidden area
    // empty.
    if (!hasTags)
        return;
    for (const PopularTags &tag : *tags) {
        const QString text = tag.tag.value_or(QString());
        auto *chip = new QFrame;
        chip->setObjectName(QStringLiteral("chip"));
        chip->setStyleSheet(QStringLiteral("QFrame#chip { border: 1px solid %1; border-radius: 16px; }")
                                .arg(WidgetStyle::primary(this).name()));
        chip->setFixedHeight(34);
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(12, 0, 12, 0);
        QPushButton *button = chipText(text, maxChip, this);
        button->setObjectName(QStringLiteral("chipText"));
        // A tag searches like a history entry, but has no remove mark because it comes from the
        // shop's configuration.
        connect(button, &QPushButton::clicked, this,
                [this, text] { fireAndForget(m_controller->searchProduct(1, text), "Search"); });
        row->addWidget(button);
        m_tagChips->layout()->addWidget(chip);
    }
}

bool SearchScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it goes on to the base class, so the body still handles its own
    // resize.
    if (watched == m_body && event->type() == QEvent::Resize)
        placeColumn();
    return QWidget::eventFilter(watched, event);
}

void SearchScreen::placeColumn()
{
    // Centres the column and caps its width: a body 1400 wide gives a column of 1120 starting at
    // 140, one 800 wide gives 800 starting at 0.
    const int columnWidth = std::min(m_body->width(), kMaxWidth);
    m_column->setGeometry((m_body->width() - columnWidth) / 2, 0, columnWidth, m_body->height());
}

void SearchScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Both steps are needed: applyStyle covers the fixed widgets, while the chips carry their
    // colours from when they were built and must be made again. Each step replaces its earlier
    // outcome, so it can be repeated.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] {
            applyStyle();
            drawStartView();
        });
}

void SearchScreen::applyStyle()
{
    // Sets each translated text and palette colour of the fixed widgets; the constructor uses it
    // for the first fill and changeEvent for later ones.
    m_appBar->setTitle(getTranslated("search_product"));
    const QString title = QStringLiteral("color: %1; font-size: %2px; font-weight: 600;")
                              .arg(WidgetStyle::textColor(this).name())
                              .arg(WidgetStyle::fontSizeLarge());
    m_historyTitle->setText(getTranslated("search_history"));
    m_historyTitle->setStyleSheet(title);
    m_tagTitle->setText(getTranslated("popular_tag"));
    m_tagTitle->setStyleSheet(title);
    m_clearAll->setText(getTranslated("clear_all"));
    // The error colour is used only in the light theme; on a dark one the button is white.
    const QColor clearColour = WidgetStyle::isDark(this) ? QColor(Qt::white) : WidgetStyle::errorColor(this);
    m_clearAll->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: %1; font-size: %2px; }")
                                  .arg(clearColour.name())
                                  .arg(WidgetStyle::fontSizeDefault()));
    // The result is used unchecked, so the band must exist under this name before the first call.
    findChild<QFrame *>(QStringLiteral("searchBand"))
        ->setStyleSheet(QStringLiteral("QFrame#searchBand { background: %1; border-bottom: 1px solid %2; }")
                            .arg(WidgetStyle::cardColor(this).name(), WidgetStyle::dividerColor(this).name()));
}

#include "moc_search_screen.cpp"
