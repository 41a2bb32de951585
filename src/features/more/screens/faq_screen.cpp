/*
 * Shows the shop's questions and answers as a scrolling column of cards, or an empty-state widget
 * when there are none. The constructor sets the app bar and subscribes to the shop configuration;
 * redraw() then replaces everything below the bar, at first and on each change. Each tile gets its
 * index, the configuration and the shared m_storage, and sits in a FaqCard that paints the
 * background.
 */
#include "features/more/screens/faq_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/more/widgets/faq_expansion_tile_widget.h"
#include "features/more/widgets/more_page_parts.h"
#include "core/config/shop_configuration.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kColumnMaxWidth = 820;

// A rounded card with a light shadow.
class FaqCard final : public QWidget
{
public:
    explicit FaqCard(QWidget *content)
    {
        setObjectName(QStringLiteral("faqCard"));
        auto *layout = new QVBoxLayout(this);
        // These margins match the inset of the painted box, so the content stays on the card. The
        // 4 at the bottom leave room for the shadow, which is shifted down by 2.
        layout->setContentsMargins(2, 1, 2, 4);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -4);
        QPainterPath shadow;
        shadow.addRoundedRect(box.translated(0, 2), 10, 10);
        p.fillPath(shadow, QColor(0, 0, 0, WidgetStyle::isDark(this) ? 40 : 16));
        QPainterPath card;
        card.addRoundedRect(box, 10, 10);
        p.fillPath(card, WidgetStyle::cardColor(this));
    }
};

} // namespace

FaqScreen::FaqScreen(const FaqArgs &args, QWidget *parent)
    : QWidget(parent), m_appBar(new CustomAppBar(CustomAppBar::Params{.title = args.title}))
{
    setObjectName(QStringLiteral("FaqScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    if (ShopConfiguration *splash = runController<ShopConfiguration>())
        connect(splash, &ChangeNotifier::changed, this, &FaqScreen::redraw);
    redraw();
}

void FaqScreen::redraw()
{
    ShopConfiguration *splash = runController<ShopConfiguration>();
    const bool any = splash && splash->configModel && splash->configModel->faq && !splash->configModel->faq->empty();
    // Deleting a widget also takes it out of the layout, so at most one of list and empty state
    // remains. The tiles go with the list, hence m_tiles is cleared before it could be read with
    // dangling pointers.
    delete m_list;
    m_list = nullptr;
    delete m_empty;
    m_empty = nullptr;
    m_tiles.clear();
    if (!any) {
        m_empty = new NoInternetOrDataScreenWidget;
        layout()->addWidget(m_empty);
        return;
    }
    m_list = MorePageParts::verticalScrollArea();
    m_list->setObjectName(QStringLiteral("faqList"));
    auto *content = new QWidget;
    QVBoxLayout *column = MorePageParts::centredColumn(content, kColumnMaxWidth);
    column->setContentsMargins(12, 10, 12, 16);
    column->setSpacing(8);
    const int count = int(splash->configModel->faq->size());
    for (int i = 0; i < count; ++i) {
        auto *tile = new FaqExpansionTileWidget(i, splash, m_storage);
        m_tiles << tile;
        column->addWidget(new FaqCard(tile));
    }
    column->addStretch(1);
    m_list->setWidget(content);
    // The cast is needed because QLayout::addWidget() takes no stretch; with 1 the list fills the
    // height under the app bar.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_list, 1);
}

#include "moc_faq_screen.cpp"
