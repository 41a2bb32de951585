/*
 * Puts the two deal lists on the home under their title rows and shows or hides each section by
 * what its controller holds. Each constructor builds title and list once, connects the
 * controller's change signal to redraw() and calls it for the present state; later changes only
 * alter visibility, gaps and the band. Both sections stay visible while nothing is loaded, so that
 * the list can show its placeholder, and hide themselves once an empty result is in. Taps on a
 * title row go through openRoute to the deal's own screen.
 */
#include "features/deal/widgets/home_deal_sections.h"

#include "app_context.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/deal/deal_routes.h"
#include "features/deal/widgets/featured_deals_list_widget.h"
#include "features/deal/widgets/flash_deals_list_widget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// The band behind the featured deals' title and the top of their carousel.
constexpr int kFeaturedBandHeight = 150;

void openRoute(QWidget *from, const QString &route)
{
    // Without a navigator for this widget the tap does nothing.
    if (Navigator *navigator = StartRoutes::navigatorFor(from))
        navigator->pushNamed(route);
}
} // namespace

HomeFlashDealSection::HomeFlashDealSection(Look look, QWidget *parent)
    : QWidget(parent), m_look(look), m_controller(navigatorKey.currentContext()->read<FlashDealController>())
{
    setObjectName(QStringLiteral("HomeFlashDealSection"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TitleRowWidgetParams params;
    params.title = titleText();
    params.isFlash = true;
    params.onTap = [this] { openRoute(this, DealRoutes::flashDeal); };
    m_title = new TitleRowWidget(params, this);
    // The title row keeps this callback and may call it at a later time, so it holds a QPointer,
    // which turns null when the controller is destroyed; the countdown then gets no value instead
    // of reading a dead object.
    QPointer<FlashDealController> controller(m_controller);
    m_title->setCountdownSource([controller]() -> std::optional<std::chrono::milliseconds> {
        if (!controller)
            return std::nullopt;
        return std::chrono::milliseconds(controller->shownRemaining());
    });
    layout->addWidget(m_title);
    layout->addSpacing(10);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("flashDealCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setWordWrap(true);
    layout->addWidget(m_caption);
    layout->addSpacing(m_look == Look::aster ? 15 : 10);
    m_list = new FlashDealsListWidget(true, this);
    layout->addWidget(m_list);
    if (m_look == Look::aster)
        layout->addSpacing(15);

    applyTexts();
    // The signal tells only of later changes, so the direct call below covers a deal that is
    // already held.
    connect(m_controller, &ChangeNotifier::changed, this, &HomeFlashDealSection::redraw);
    redraw();
}

void HomeFlashDealSection::redraw()
{
    // Before the deal the list shows its placeholder alone; a deal without products
    // shows nothing at all.
    const bool full = m_controller->flashDeal && !m_controller->flashDealList.empty();
    m_title->setVisible(full);
    m_caption->setVisible(full);
    // The gaps stand in the order in which the constructor added the spacers: below the title,
    // below the caption and, for Aster alone, below the list. A full Aster section gets 10, 15,
    // 15; the other looks have two spacers and get 10, 10. When the section is not full every
    // spacer shrinks to 0. A spacer added to the constructor needs its place here too.
    const int gaps[] = {10, m_look == Look::aster ? 15 : 10, 15};
    int gap = 0;
    for (int i = 0; i < layout()->count(); ++i)
        if (QLayoutItem *item = layout()->itemAt(i); item->spacerItem() && gap < 3)
            item->spacerItem()->changeSize(0, full ? gaps[gap++] : 0);
    // A layout does not notice a spacer's changeSize by itself; it has to be invalidated to
    // measure again.
    layout()->invalidate();
    setVisible(!m_controller->flashDeal || full);
}

QString HomeFlashDealSection::titleText() const
{
    const QString title = getTranslated("flash_deal");
    // Capitals are applied after translation, so one key serves all three looks.
    return m_look == Look::defaultHome ? title.toUpper() : title;
}

void HomeFlashDealSection::applyTexts()
{
    m_title->titleLabel()->setText(titleText());
    const bool fashion = m_look == Look::fashion;
    m_caption->setText(getTranslated(fashion ? "flash_sale_fore_any_item" : "hurry_up_the_offer_is_limited_grab_while_it_lasts"));
    m_caption->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                                 .arg((fashion ? WidgetStyle::primary(this) : WidgetStyle::hintColor(this)).name())
                                 .arg(WidgetStyle::fontSizeDefault()));
}

void HomeFlashDealSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The caption's colour is written into its style sheet as a fixed value, so a palette change
    // needs the texts applied again just as a language change does.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        applyTexts();
}

HomeFeaturedDealSection::HomeFeaturedDealSection(QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<FeaturedDealController>())
{
    setObjectName(QStringLiteral("HomeFeaturedDealSection"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TitleRowWidgetParams params;
    params.title = getTranslated("featured_deals");
    params.onTap = [this] { openRoute(this, DealRoutes::featuredDeal); };
    m_title = new TitleRowWidget(params, this);
    m_title->setContentsMargins(0, 15, 0, 15);
    layout->addWidget(m_title);
    m_list = new FeaturedDealsListWidget(true, this);
    layout->addWidget(m_list);
    connect(m_controller, &ChangeNotifier::changed, this, &HomeFeaturedDealSection::redraw);
    redraw();
}

void HomeFeaturedDealSection::redraw()
{
    const std::optional<std::vector<Product>> &deals = m_controller->featuredDealProductList;
    // Set before anything else because the title, the bottom margin, the section's visibility and
    // paintEvent all depend on it.
    m_showBand = deals && !deals->empty();
    m_title->setVisible(m_showBand);
    // These are the section's own margins, on top of the layout's zero ones: 15 below the carousel
    // with deals, none around the placeholder.
    setContentsMargins(0, 0, 0, m_showBand ? 15 : 0);
    setVisible(!deals || m_showBand);
    // The band is painted by hand, so a change of m_showBand asks for a repaint.
    update();
}

void HomeFeaturedDealSection::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_showBand)
        return;
    QPainter painter(this);
    QColor band = WidgetStyle::primary(this);
    band.setAlphaF(WidgetStyle::isDark(this) ? 0.25 : 0.1);
    // Child widgets are painted after their parent, so the band lies behind the title and the
    // carousel. It ends at the section's height when that is less than 150.
    painter.fillRect(QRect(0, 0, width(), qMin(kFeaturedBandHeight, height())), band);
}

void HomeFeaturedDealSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The title's text was translated once in the constructor, so a language change has to set it
    // again; the band reads its colour at each paint and needs only a repaint.
    if (event->type() == QEvent::LanguageChange)
        m_title->titleLabel()->setText(getTranslated("featured_deals"));
    if (event->type() == QEvent::PaletteChange)
        update();
}

#include "moc_home_deal_sections.cpp"
