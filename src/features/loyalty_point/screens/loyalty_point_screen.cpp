/*
 * Shows the customer's points, their history and the button that opens the converter. The
 * controller holds the history; each of its change signals leads to redraw, which picks one of
 * four bodies from bodyState, rebuilds the rows if needed and places the floating parts. The
 * heading, the collapsed bar and the convert button lie outside the layouts, so placeOverlays must
 * run after anything that scrolls, resizes or moves the content.
 */
#include "features/loyalty_point/screens/loyalty_point_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/overlay_route.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "common/shimmer/transaction_shimmer.h"
#include "features/loyalty_point/controllers/loyalty_point_controller.h"
#include "features/loyalty_point/loyalty_point_routes.h"
#include "features/loyalty_point/widgets/loyalty_point_converter_dialogue_widget.h"
#include "features/loyalty_point/widgets/loyalty_point_info_widget.h"
#include "features/loyalty_point/widgets/loyalty_point_widget.h"
#include "core/profile/customer_profile.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// Used by placeOverlays, as the button is in no layout that would size it.
constexpr int kButtonHeight = 48;
constexpr int kButtonMaxWidth = 420;

// The heading floats over the scrolled content: it has the page's background.
class SectionHeader final : public QWidget
{
public:
    SectionHeader() { setObjectName(QStringLiteral("pointHistoryHeader")); }

protected:
    // A plain child widget paints no background, so without this fill the rows passing under the
    // heading would show through it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
    }
};

// The history shows its first page only: there is never a next one to ask for.
QCoro::Task<void> noNextPage(std::optional<int>) { co_return; }

// Takes the guarded pointer by value, so the coroutine keeps its own copy. With the controller
// gone the task ends without loading.
QCoro::Task<void> loadHistory(QPointer<LoyaltyPointController> loyalty)
{
    if (loyalty)
        co_await loyalty->getLoyaltyPointList();
}

} // namespace

// Builds every body once and leaves it to redraw to show the right one. The order at the end
// matters: signals are connected before the first load starts, so none of its changes is missed.
LoyaltyPointScreen::LoyaltyPointScreen(QWidget *parent)
    : QWidget(parent), m_loyalty(runController<LoyaltyPointController>()), m_auth(runController<Session>()),
      m_guest(!m_auth || !m_auth->isLoggedIn()), m_pull(new PullToRefresh(this, [this] { return refresh(); })),
      m_header(new LoyaltyPointInfoWidget), m_body(new QWidget), m_sectionSlot(new QWidget), m_section(new SectionHeader),
      m_sectionTitle(new QLabel), m_shimmer(new TransactionShimmer), m_emptyBox(new QWidget), m_emptyGap(new QWidget),
      m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_transaction_history"),
                                               QStringLiteral("assets/images/no_transaction.png"))),
      m_notLoggedIn(new NotLoggedInWidget), m_rowBox(new QWidget), m_rowLayout(new QVBoxLayout(m_rowBox)),
      m_convert(new CustomButton({.buttonLabel = getTranslated("convert_to_currency"),
                                  .textColor = QColor(Qt::white),
                                  .leftIcon = QStringLiteral("assets/images/dollar_icon.png")}))
{
    setObjectName(QStringLiteral("LoyaltyPointScreen"));

    // The header across the page; under it the body, at most kBodyWidth wide.
    auto *content = new QWidget;
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    contentColumn->addWidget(m_header);
    auto *centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(1);
    // The stretches of 1, 100 and 1 give the body nearly the whole width: of 510 pixels, about
    // 500, as long as its maximum allows. Beyond that maximum, the two sides share what is left
    // and keep it centred.
    centre->addWidget(m_body, 100);
    centre->addStretch(1);
    contentColumn->addLayout(centre, 1);
    m_body->setMaximumWidth(kBodyWidth);
    m_scroll = plainScrollArea(content, true);
    m_scroll->setObjectName(QStringLiteral("loyaltyScroll"));

    m_sectionSlot->setObjectName(QStringLiteral("pointHistorySlot"));
    // An empty place in the scrolled content that reserves the heading's room. The heading itself
    // floats, and takes its position and width from this slot.
    m_sectionSlot->setFixedHeight(kSectionHeight);
    auto *emptyColumn = new QVBoxLayout(m_emptyBox);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(0);
    emptyColumn->addWidget(m_emptyGap);
    emptyColumn->addWidget(m_empty);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    // Paging is off, but the pager still gets the limit of 20 that the repository asks for.
    m_pager = new PaginatedListView({.scrollController = m_scroll,
                                     .onPaginate = &noNextPage,
                                     .totalItems = std::nullopt,
                                     .offset = std::nullopt,
                                     .limit = 20,
                                     .itemView = m_rowBox,
                                     .enabledPagination = false});
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    column->addWidget(m_sectionSlot);
    column->addWidget(m_notLoggedIn);
    column->addWidget(m_shimmer);
    column->addWidget(m_emptyBox);
    column->addWidget(m_pager);
    column->addStretch(1);

    m_sectionTitle->setObjectName(QStringLiteral("pointHistoryTitle"));
    auto *sectionRow = new QHBoxLayout(m_section);
    sectionRow->setContentsMargins(0, 0, 0, 0);
    sectionRow->addWidget(m_sectionTitle, 1, Qt::AlignVCenter);

    // The collapsed header: the page's title and its way back, with the refresh.
    m_bar = new CustomAppBar({.onBackPressed = [this] { leave(); }, .showResetIcon = true, .reset = m_pull->button()});
    m_bar->setObjectName(QStringLiteral("loyaltyCollapsedBar"));
    m_pull->button()->show();
    // Children of the viewport, not of the content: the scroll area moves only the content, so
    // these two stay where placeOverlays puts them.
    for (QWidget *floating : {m_section, static_cast<QWidget *>(m_bar)}) {
        floating->setParent(m_scroll->viewport());
        floating->raise();
    }
    // Scrolling changes the slot's place in the viewport, so the heading and the bar are worked
    // out again at each step.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &LoyaltyPointScreen::placeOverlays);
    m_scroll->viewport()->installEventFilter(this);
    // The slot can move without any scrolling, for instance when the header above it changes
    // height. The scroll bar's signal would miss that.
    m_sectionSlot->installEventFilter(this);

    m_convert->setObjectName(QStringLiteral("floatingConvertButton"));
    m_convert->setOnTap([this] { openConverter(); });
    // A child of the page and in no layout, so it stays in place while the list scrolls behind it.
    m_convert->setParent(this);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_scroll);
    m_pull->attach(m_scroll);

    connect(m_header, &LoyaltyPointInfoWidget::backClicked, this, &LoyaltyPointScreen::leave);
    connect(m_header, &LoyaltyPointInfoWidget::infoClicked, this, &LoyaltyPointScreen::openHowToUse);
    if (m_loyalty)
        connect(m_loyalty, &ChangeNotifier::changed, this, &LoyaltyPointScreen::redraw);
    retranslate();
    // A guest has no history to ask for.
    if (!m_guest && m_loyalty)
        fireAndForget(m_loyalty->getLoyaltyPointList(), "Point history");
    // Drawn once whatever the load does: a guest's page starts no load whose signal could bring
    // the first drawing.
    redraw();
}

// The guest test comes first, so a history the controller still holds is not shown to a guest. A
// missing page and a page without a list both count as loading; only a list that is present and
// has no rows is empty.
LoyaltyPointScreen::Body LoyaltyPointScreen::bodyState() const
{
    if (m_guest)
        return Body::guest;
    if (!m_loyalty || !m_loyalty->loyaltyPointModel || !m_loyalty->loyaltyPointModel->loyalty_point_list)
        return Body::loading;
    return m_loyalty->loyaltyPointModel->loyalty_point_list->empty() ? Body::empty : Body::list;
}

// True once the header's lower edge has reached the bar's. With a header 200 high and a bar of 56,
// that is from a scroll value of 144 on.
bool LoyaltyPointScreen::isCollapsed() const
{
    return m_scroll->verticalScrollBar()->value() >= m_header->height() - CustomAppBar::kHeight;
}

// Touches nothing of the page after the wait, so there is no member access left to go wrong once
// the answer is in.
QCoro::Task<void> LoyaltyPointScreen::refresh() { co_await loadHistory(m_loyalty); }

// Exactly one of the four parts is visible after this, since each is compared with the same state.
// The state is read once for all four.
void LoyaltyPointScreen::redraw()
{
    const Body now = bodyState();
    m_notLoggedIn->setVisible(now == Body::guest);
    m_shimmer->setVisible(now == Body::loading);
    m_emptyBox->setVisible(now == Body::empty);
    m_pager->setVisible(now == Body::list);
    redrawRows();
    placeOverlays();
}

// Rebuilds the row widgets only when the ids differ from those last drawn, then brings the pager
// up to date. A change signal that leaves the ids as they were keeps the widgets.
void LoyaltyPointScreen::redrawRows()
{
    // Points into the controller's page, which the next load drops, so it must not be kept beyond
    // this call.
    const std::vector<LoyaltyPointList> *list =
        bodyState() == Body::list ? &*m_loyalty->loyaltyPointModel->loyalty_point_list : nullptr;
    // A row without an id counts as -1. Without a list this stays empty, which clears any rows
    // drawn before.
    QList<qint64> shown;
    if (list)
        for (const LoyaltyPointList &row : *list)
            shown << row.id.value_or(-1);
    // Every load drops the page held first: a list that comes is always drawn anew.
    if (shown != m_shownRows) {
        // Hidden before the layout is cleared, so old rows are not seen among the new ones.
        for (LoyaltyPointWidget *row : std::as_const(m_rows))
            row->hide();
        LayoutItems::clear(m_rowLayout);
        // Emptied together with the layout, or it would go on naming rows that were taken out.
        m_rows.clear();
        if (list) {
            for (size_t i = 0; i < list->size(); ++i) {
                // The second argument marks the last row: of three rows, only the one at index 2
                // gets true.
                auto *row = new LoyaltyPointWidget((*list)[i], i + 1 == list->size(), m_rowBox);
                m_rowLayout->addWidget(row);
                row->show();
                m_rows << row;
            }
        }
        // Recorded only after the rebuild, so it always describes the rows that are in the layout.
        m_shownRows = shown;
    }
    if (!list) {
        // Clears the total and offset of an earlier page, and returns before the page is read, as
        // there may be none.
        m_pager->setPaging(std::nullopt, std::nullopt);
        return;
    }
    const LoyaltyPointModel &page = *m_loyalty->loyaltyPointModel;
    const qint64 total = page.total_loyalty_point.value_or(0);
    // Both values are clamped before they are narrowed to int, so a huge answer cannot wrap round
    // to a negative number: a total of 3000000000 becomes 2147483647. An absent offset stays
    // absent, while an absent total counts as 0.
    const std::optional<int> offset =
        page.offset ? std::optional<int>(int(std::clamp<qint64>(*page.offset, 0, 1 << 20))) : std::nullopt;
    m_pager->setPaging(int(std::clamp<qint64>(total, 0, std::numeric_limits<int>::max())), offset);
}

// Works out every floating part from the present scroll position and sizes, keeping nothing
// between calls. It can therefore be called at any time and as often as needed.
void LoyaltyPointScreen::placeOverlays()
{
    QWidget *viewport = m_scroll->viewport();
    const bool collapsed = isCollapsed();
    m_bar->setGeometry(0, 0, viewport->width(), CustomAppBar::kHeight);
    m_bar->setVisible(collapsed);
    // In viewport coordinates, so y shrinks while scrolling and turns negative once the slot has
    // left at the top.
    const QPoint slot = m_sectionSlot->mapTo(viewport, QPoint(0, 0));
    const int top = collapsed ? CustomAppBar::kHeight : 0;
    // The heading follows its slot until it would pass the top, then sticks there. With a header
    // of 200 and a bar of 56, scrolling by 100 leaves it at 100; scrolling by 150 puts the slot at
    // 50, and the heading stops at 56, just under the bar.
    m_section->setGeometry(slot.x(), std::max(top, slot.y()), m_sectionSlot->width(), kSectionHeight);
    m_section->raise();
    // Raised after the heading, so the bar is on top wherever the two meet.
    m_bar->raise();
    // The empty view a sixth of the page down.
    m_emptyGap->setFixedHeight(height() / 6);
    // The button floats over the bottom of the page.
    const int width = std::min(this->width() - 32, kButtonMaxWidth);
    // Centred, with at least 16 pixels on each side until the maximum width applies: a page 360
    // wide gives a width of 328 at x 16, one 1000 wide gives 420 at x 290.
    m_convert->setGeometry((this->width() - width) / 2, height() - kButtonHeight - 16, width, kButtonHeight);
    m_convert->raise();
}

void LoyaltyPointScreen::openConverter()
{
    // The session is asked again at the tap, because m_guest was set when the page was built and a
    // sign-in may have ended since.
    if (m_guest || !m_auth || !m_auth->isLoggedIn()) {
        NotLoggedInBottomSheetWidget::open(this);
        return;
    }
    const CustomerProfile *profile = runController<CustomerProfile>();
    // The points are taken at the tap and handed over by value. Until the profile is loaded, a
    // default Money stands in for them.
    const Money points = profile && profile->userInfoModel ? profile->loyaltyPoint : Money();
    // The argument type must be the one the converter's route was registered with.
    showOverlayRoute<LoyaltyPointConverterDialogueWidget>(LoyaltyPointRoutes::converter,
                                                          LoyaltyPointConverterArgs{points},
                                                          {OverlayOptions::Kind::dialog, false, true});
}

void LoyaltyPointScreen::openHowToUse()
{
    // Opens nothing when no navigator is found for this page.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showOverlayNamed(LoyaltyPointRoutes::howToUse, {}, {OverlayOptions::Kind::bottomSheet});
}

void LoyaltyPointScreen::leave()
{
    StartRoutes::leavePage(this);
}

// Going back takes the same way out as the header's and the bar's back buttons.
bool LoyaltyPointScreen::handleBack()
{
    leave();
    return true;
}

// The button and the gap above the empty view depend on the page's own size, which the event
// filter does not watch.
void LoyaltyPointScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

// The placement made in the constructor ran before the page had its final size, so it is done
// again on showing.
void LoyaltyPointScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeOverlays();
}

// Only watches: the event goes on to the base class, so the slot and the viewport still handle
// their own moves and resizes.
bool LoyaltyPointScreen::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_sectionSlot || watched == m_scroll->viewport())
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeOverlays();
    return QWidget::eventFilter(watched, event);
}

// Texts set through code do not follow a language change by themselves, so they are fetched again
// here.
void LoyaltyPointScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Also called by the constructor, which leaves the bar's title and the heading's text and font to
// this method.
void LoyaltyPointScreen::retranslate()
{
    m_bar->setTitle(getTranslated("loyalty_point"));
    m_sectionTitle->setText(getTranslated("point_history"));
    m_sectionTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_convert->setButtonLabel(getTranslated("convert_to_currency"));
}

#include "moc_loyalty_point_screen.cpp"
