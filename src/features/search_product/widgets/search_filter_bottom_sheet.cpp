/*
 * Lets the shopper choose a price range and a sort order, then starts a search with them. The
 * sheet copies the range from the controller when it is built; each move of the slider updates
 * that copy, the controller and the written amounts. The sort choice has no copy here: a click
 * goes to the controller, whose change signal runs redraw() to mark the chosen row. apply() adds
 * the ticked categories, brands, authors and publishing houses to the range and sort, so that one
 * search carries all the filters.
 */
#include "features/search_product/widgets/search_filter_bottom_sheet.h"
#include "features/search_product/widgets/price_range_slider.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "common/product/catalogue_ticks.h"
#include "common/models/filter_id_lists.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "helper/number_text.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// The index is the option's place in the controller's list, and redraw() compares it with the
// chosen one. Only the round mark on the right takes clicks.
FilterItemWidget::FilterItemWidget(const QString &title, int index, QWidget *parent)
    : QWidget(parent), m_index(index)
{
    setObjectName(QStringLiteral("FilterItemWidget"));
    // A subclass of QWidget doesn't draw the border from its style sheet without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(44);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 6, 0);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("title"));
    m_mark = new QToolButton(this);
    m_mark->setObjectName(QStringLiteral("mark"));
    m_mark->setAutoRaise(true);
    m_mark->setCursor(Qt::PointingHandCursor);
    m_mark->setIconSize(QSize(22, 22));
    row->addWidget(m_title, 1);
    row->addWidget(m_mark);
    applyStyle();
}

// redraw() calls this for every row at each change of the controller, so an unchanged row returns
// before its style sheet and icon are made anew.
void FilterItemWidget::setChosen(bool chosen)
{
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    applyStyle();
}

void FilterItemWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

// Writes the frame and text style and draws the mark from the current palette and m_chosen. It has
// to run again whenever either changes, because the icon is a finished picture that holds its
// colours.
void FilterItemWidget::applyStyle()
{
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.3);
    setStyleSheet(QStringLiteral("QWidget#FilterItemWidget { border: 1px solid %1; border-radius: 8px; }"
                                 "QLabel#title { color: %2; font-size: %3px; }")
                      .arg(border.name(QColor::HexArgb), WidgetStyle::textColor(this).name())
                      .arg(WidgetStyle::fontSizeDefault()));
    QColor faint = WidgetStyle::hintColor(this);
    faint.setAlphaF(0.5);
    // The mark is drawn here: a ring, filled at its heart when chosen.
    const qreal dpr = devicePixelRatioF();
    // The picture is made in device pixels but drawn in a 22 by 22 space. At a ratio of 2 it has
    // 44 by 44 pixels and its centre is still at 11, 11. The ring's pen of 2 on a radius of 8
    // covers 7 to 9, so the inner disc of 4.5 leaves a gap of 2.5.
    QPixmap pixmap(QSize(22, 22) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = m_chosen ? WidgetStyle::primary(this) : faint;
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(11, 11), 8, 8);
    if (m_chosen) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(11, 11), 4.5, 4.5);
    }
    // Drawing ends before the pixmap is handed to the icon, so no painter is still at work on it.
    p.end();
    m_mark->setIcon(QIcon(pixmap));
}

// Widens the slider when a stored price lies above its usual top, rounding up to a whole step so
// that the end is reachable. With a top of 1000000 and steps of 1000, an end of 1000500 gives 1001
// steps and so 1001000, while 800000 leaves the top as it is.
double SearchFilterBottomSheet::sliderTopFor(double end)
{
    return end > kSliderTop ? std::ceil(end / kStep) * kStep : kSliderTop;
}

// Needs a current context in navigatorKey, because the controller is read from it and supplies the
// starting range.
SearchFilterBottomSheet::SearchFilterBottomSheet(QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<SearchProductController>()),
      m_start(m_controller->minFilterValue), m_end(m_controller->maxFilterValue)
{
    setObjectName(QStringLiteral("SearchFilterBottomSheet"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 20);
    layout->setSpacing(10);
    auto *handle = new QWidget(this);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.5); border-radius: 2px;"));
    layout->addWidget(handle, 0, Qt::AlignHCenter);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("priceRangeTitle"));
    layout->addWidget(m_title);
    m_range = new QLabel(this);
    m_range->setObjectName(QStringLiteral("priceRange"));
    m_range->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_range);
    m_slider = new PriceRangeSlider(this);
    m_slider->setStep(kStep);
    // The maximum goes in before the range: setRange() clamps to it, so the other way round a high
    // stored price would be cut down. The larger of both ends is used, so the top covers the start
    // too.
    m_slider->setMaximum(sliderTopFor(std::max(m_start, m_end)));
    m_slider->setRange(m_start, m_end);
    layout->addWidget(m_slider);
    m_sortTitle = new QLabel(this);
    m_sortTitle->setObjectName(QStringLiteral("sortTitle"));
    layout->addWidget(m_sortTitle);
    const std::vector<SearchProductController::SortOption> &options = SearchProductController::sortOptions();
    // The loop's index becomes the row's own and is also what the click sends, so rows and options
    // must keep the same order.
    for (int i = 0; i < int(options.size()); ++i) {
        auto *item = new FilterItemWidget(getTranslated(options[size_t(i)].labelKey.toUtf8().constData()), i, this);
        // The row isn't marked here; that waits until the controller reports its change.
        connect(item->mark(), &QToolButton::clicked, this, [this, i] { m_controller->setFilterIndex(i); });
        m_items << item;
        layout->addWidget(item);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // The secondary action: the sheet's own colour, framed and written in the primary one.
    m_clear = new CustomButton({.onTap = [this] { clear(); },
                                .isBorder = true,
                                .backgroundColor = WidgetStyle::homeBackground(this),
                                .textColor = WidgetStyle::primary(this),
                                .radius = 10},
                               this);
    m_clear->setObjectName(QStringLiteral("clear"));
    m_clear->setFixedWidth(120);
    m_apply = new CustomButton({.onTap = [this] { apply(); }}, this);
    m_apply->setObjectName(QStringLiteral("apply"));
    buttons->addWidget(m_clear);
    buttons->addWidget(m_apply, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // The own copy is set first, because a change signal from the controller leads to redraw(),
    // which writes the range from that copy. The controller learns of a new range while the thumb
    // moves, before "apply" is pressed.
    connect(m_slider, &PriceRangeSlider::rangeChanged, this, [this](double start, double end) {
        m_start = start;
        m_end = end;
        m_controller->setFilterValue(start, end);
        showRange();
    });
    connect(m_controller, &SearchProductController::changed, this, &SearchFilterBottomSheet::redraw);
    ShownAmounts::follow(this, [this] { showRange(); });
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    if (ChangeNotifier *categories = CatalogueTicks::notifierOf(ticks.categoriesNotifier))
        connect(categories, &ChangeNotifier::changed, this, &SearchFilterBottomSheet::redraw);
    if (ChangeNotifier *brands = CatalogueTicks::notifierOf(ticks.brandsNotifier))
        connect(brands, &ChangeNotifier::changed, this, &SearchFilterBottomSheet::redraw);
    // Texts and styles first, then the state: redraw() marks the chosen row and writes the
    // amounts.
    retranslate();
    redraw();
}

// Takes the sort choice from the controller but the amounts from the sheet's own copy. The
// slider's thumbs aren't moved here.
void SearchFilterBottomSheet::redraw()
{
    for (FilterItemWidget *item : std::as_const(m_items))
        item->setChosen(item->index() == m_controller->filterIndex);
    showRange();
}

// The two special characters are Unicode's left-to-right isolate and its end. Between them the
// lower amount stays on the left, even inside right-to-left text.
void SearchFilterBottomSheet::showRange()
{
    // Money reads left to right in both languages.
    // The slider's ends are doubles; their shortest texts are the shop's own prices.
    m_range->setText(QChar(0x2066) + PriceConverter::convertPrice(Money::fromDouble(m_start)) + QStringLiteral(" - ")
                     + PriceConverter::convertPrice(Money::fromDouble(m_end)) + QChar(0x2069));
}

// Raises the second flag of setFilterApply(), the first being the filter sheet's, and then
// collects the filters from three places: the catalogue's ticks, the controller and the slider's
// range.
void SearchFilterBottomSheet::apply()
{
    m_controller->setFilterApply(std::nullopt, true);
    SearchFilters filters;
    const CatalogueTicks &ticks = CatalogueTicks::ofRun();
    // Both the function and the list it returns may be absent. In either case the ids stay without
    // a value, which differs from a list that is there with nothing ticked. The brands below
    // follow the same rule.
    if (const std::vector<CategoryModel> *categories = ticks.categories ? ticks.categories() : nullptr)
        filters.categoryIds = FilterIdLists::categoryIds(*categories);
    if (const std::vector<std::shared_ptr<BrandModel>> *brands = ticks.brands ? ticks.brands() : nullptr)
        filters.brandIds = FilterIdLists::brandIds(*brands);
    filters.authorIds = m_controller->selectedAuthorIds;
    filters.publishingIds = m_controller->selectedPublishingHouseIds;
    filters.sort = m_controller->sortBy;
    filters.priceMin = NumberText::plain(m_start);
    filters.priceMax = NumberText::plain(m_end);
    // The search starts at page 1 and isn't waited for; the sheet closes straight after.
    fireAndForget(m_controller->searchProduct(1, m_controller->searchText(), filters), "Search");
    closeSheet();
}

// Goes back to the first sort option and lowers the flag that apply() raises, then closes. It
// starts no search itself.
void SearchFilterBottomSheet::clear()
{
    m_controller->setFilterIndex(0);
    m_controller->setFilterApply(std::nullopt, false);
    closeSheet();
}

// Names this sheet as the overlay to close, so another one above it isn't taken instead. Without a
// navigator nothing happens.
void SearchFilterBottomSheet::closeSheet()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

// Only the top corners are rounded; the area outside the path is left unpainted.
void SearchFilterBottomSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(WidgetStyle::topRoundedPath(QRectF(rect()), 20), WidgetStyle::homeBackground(this));
}

void SearchFilterBottomSheet::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Also sets the styles, which is why the constructor calls it before the first redraw(). Both
// headings share one style sheet, so they can't drift apart.
void SearchFilterBottomSheet::retranslate()
{
    const QString title = QStringLiteral("color: %1; font-size: %2px; font-weight: 600;")
                              .arg(WidgetStyle::textColor(this).name())
                              .arg(WidgetStyle::fontSizeLarge());
    m_title->setText(getTranslated("price_range"));
    m_title->setStyleSheet(title);
    m_sortTitle->setText(getTranslated("sort"));
    m_sortTitle->setStyleSheet(title);
    m_range->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 500;")
                               .arg(WidgetStyle::primary(this).name())
                               .arg(WidgetStyle::fontSizeDefault()));
    m_clear->setButtonLabel(getTranslated("clear"));
    m_apply->setButtonLabel(getTranslated("apply"));
}

#include "moc_search_filter_bottom_sheet.cpp"
