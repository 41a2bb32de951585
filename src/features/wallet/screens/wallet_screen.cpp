/*
 * Builds the wallet page and keeps it in step with the shared WalletController. The constructor
 * lays out either the guest's or the customer's version, starts the loads and draws once; from
 * then on each change of the controller leads to redraw, which derives the whole page from the
 * controller's fields. User actions go the other way: filter, paging and refresh lead to requests,
 * and their answers come back through that same redraw. The history's header is not part of the
 * scrolled column: placeHeader moves it over an empty slot whenever the page scrolls or its layout
 * changes.
 */
#include "features/wallet/screens/wallet_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/overlay_route.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "common/shimmer/transaction_shimmer.h"
#include "features/profile/profile_routes.h"
#include "core/config/shop_configuration.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "features/wallet/widgets/add_fund_dialogue_widget.h"
#include "features/wallet/widgets/transaction_widget.h"
#include "features/wallet/widgets/wallet_bonus_widget.h"
#include "features/wallet/widgets/wallet_card_widget.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// Must equal the first label in the controller's table, since open() chooses the filter by label;
// with any other text the value sent would stay unchanged.
const QString kAllLabel = QStringLiteral("All Transaction");
constexpr qreal kBubbleShare = 0.57;

// The history's filter selector: the chosen filter on one line in a grey-bordered box
// with a drop-down arrow at its end.
class FilterSelector final : public QAbstractButton
{
public:
    FilterSelector()
    {
        setObjectName(QStringLiteral("walletFilterSelector"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(35);
        setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    }
    QSize sizeHint() const override { return {180, 35}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is 1 wide and centred on its path, so the half-pixel inset keeps the outer half
        // of the border inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The button is painted entirely by hand, so the border's colour is what shows the
        // keyboard focus.
        p.setPen(QPen(hasFocus() ? WidgetStyle::primary(this) : QColor(0x9E, 0x9E, 0x9E), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 6, 6);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int arrow = 22;
        // At a width of 180 the text takes x 10 to 150 and the arrow 152 to 174. Right to left is
        // mirrored: the arrow takes 6 to 28 and the text 30 to 170.
        QRect textBox = rect().adjusted(10, 0, -(arrow + 8), 0);
        QRect arrowBox(width() - arrow - 6, (height() - arrow) / 2, arrow, arrow);
        if (rtl) {
            textBox = rect().adjusted(arrow + 8, 0, -10, 0);
            arrowBox.moveLeft(6);
        }
        p.setPen(WidgetStyle::textColor(this));
        p.setFont(font());
        p.drawText(textBox, int(Qt::AlignVCenter | Qt::AlignLeading),
                   fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
        p.drawPixmap(arrowBox.topLeft(),
                     MaterialIcons::pixmap(QStringLiteral("arrow_drop_down"), arrow, WidgetStyle::textColor(this),
                                           devicePixelRatioF()));
    }
};

// The header floats over the scrolled content: it has the page's background.
class HistoryHeader final : public QWidget
{
public:
    HistoryHeader() { setObjectName(QStringLiteral("walletHistoryHeader")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
    }
};

// The card's information, in a dark rounded bubble under its button.
class InfoBubble final : public QLabel
{
public:
    InfoBubble()
    {
        setObjectName(QStringLiteral("walletInfoBubble"));
        setWordWrap(true);
        setContentsMargins(12, 10, 12, 10);
        setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // This painter has its own block because it must end before QLabel::paintEvent opens
            // another: a widget can have only one active painter at a time.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath box;
            box.addRoundedRect(QRectF(rect()), 8, 8);
            p.fillPath(box, QColor(0x10, 0x2D, 0x40, 235));
        }
        QLabel::paintEvent(event);
    }
};

// What a row shows of its entry: a row whose entry changed is drawn anew. Its amounts
// count as they came, not as written: a row writes them again itself when the currency
// changes, where a list drawn anew would lose its place.
QString rowSignature(const WalletTransactioList &entry)
{
    // The separator keeps neighbouring fields apart: without it, credit "1" with debit "12" would
    // read the same as "11" with "2". An entry without an id counts as -1.
    return QStringList{QString::number(entry.id.value_or(-1)), entry.credit.exactText(), entry.debit.exactText(),
                       entry.admin_bonus.exactText(), entry.transaction_type.value_or(QString()),
                       entry.payment_method.value_or(QString()), entry.created_at.value_or(QString())}
        .join(QLatin1Char('\x1f'));
}

QCoro::Task<void> loadPage(QPointer<WalletController> wallet, std::optional<int> page)
{
    // With `reload` false the rows already shown stay while a later page loads. A missing page
    // number means page 1, which replaces the history in any case.
    if (wallet)
        co_await wallet->getTransactionList(page.value_or(1), wallet->selectedFilterValue, false);
}

QCoro::Task<void> reloadHistory(QPointer<WalletController> wallet)
{
    if (wallet)
        co_await wallet->reloadTransactions();
}

// Null until the shop's configuration is there. The pointer leads into the shared object, so
// redraw asks for it anew each time and does not keep it.
const ConfigModel *configOf()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    return splash && splash->configModel ? &*splash->configModel : nullptr;
}

} // namespace

// Whether this is a guest's page is decided here, and the widgets are built to suit: a guest gets
// neither card nor offers, which is why later code checks m_card and m_bonus before using them.
WalletScreen::WalletScreen(const WalletArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_wallet(runController<WalletController>()),
      m_auth(runController<Session>()), m_guest(!m_auth || !m_auth->isLoggedIn()),
      m_pull(new PullToRefresh(this, [this] { return refresh(); })), m_body(new QWidget),
      m_headerSlot(new QWidget), m_header(new HistoryHeader), m_historyTitle(new QLabel),
      m_filter(new FilterSelector), m_shimmer(new TransactionShimmer),
      m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_transaction_history"),
                                               QStringLiteral("assets/images/no_transaction.png"))),
      m_rowBox(new QWidget), m_rowLayout(new QVBoxLayout(m_rowBox)), m_bubble(new InfoBubble)
{
    setObjectName(QStringLiteral("WalletScreen"));
    m_appBar = new CustomAppBar({.isBackButtonExist = args.isBackButtonExist,
                                 .onBackPressed = [this] { leave(); },
                                 .showResetIcon = !m_guest,
                                 .reset = m_pull->button()});
    m_appBar->setObjectName(QStringLiteral("walletAppBar"));
    m_pull->setEnabled(!m_guest);
    m_pull->button()->setVisible(!m_guest);

    // The body at most kBodyWidth wide, centred; the scroll area spans the page so the
    // wheel turns it anywhere.
    m_body->setMaximumWidth(kBodyWidth);
    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(1);
    // With a stretch of 100 against 1 on each side, the body takes nearly the whole width until it
    // reaches its maximum; beyond that the sides share the rest equally.
    centre->addWidget(m_body, 100);
    centre->addStretch(1);
    m_scroll = plainScrollArea(content, true);
    m_scroll->setObjectName(QStringLiteral("walletScroll"));

    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    if (m_guest) {
        m_guestTop = new NotLoggedInWidget(getTranslated("to_view_the_wishlist"));
        m_guestTop->setObjectName(QStringLiteral("walletGuestTop"));
        column->addWidget(m_guestTop);
    } else {
        m_card = new WalletCardWidget;
        m_bonus = new WalletBonusWidget(m_wallet);
        column->addWidget(m_card);
        column->addWidget(m_bonus);
        connect(m_card, &WalletCardWidget::infoClicked, this, &WalletScreen::toggleInfo);
        connect(m_card, &WalletCardWidget::addFundClicked, this, &WalletScreen::openAddFund);
    }
    m_headerSlot->setObjectName(QStringLiteral("walletHeaderSlot"));
    // The slot only keeps the place free in the column. It has the height placeHeader gives the
    // real header, so the rows begin right below it.
    m_headerSlot->setFixedHeight(kHeaderHeight);
    column->addWidget(m_headerSlot);

    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    // The pager starts without a total or an offset; redrawRows hands it both once a page has
    // arrived.
    m_pager = new PaginatedListView({.scrollController = m_scroll,
                                     .onPaginate = [wallet = m_wallet](std::optional<int> page) {
                                         return loadPage(wallet, page);
                                     },
                                     .totalItems = std::nullopt,
                                     .offset = std::nullopt,
                                     .limit = PaginatedListView::kPageSize,
                                     .itemView = m_rowBox,
                                     .enabledPagination = !m_guest});
    m_shimmer->setObjectName(QStringLiteral("walletHistoryShimmer"));
    m_empty->setObjectName(QStringLiteral("walletHistoryEmpty"));
    column->addWidget(m_shimmer);
    column->addWidget(m_empty);
    column->addWidget(m_pager);
    if (m_guest) {
        m_guestHistory = new NotLoggedInWidget;
        m_guestHistory->setObjectName(QStringLiteral("walletGuestHistory"));
        column->addWidget(m_guestHistory);
    }
    column->addStretch(1);

    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(12);
    m_historyTitle->setObjectName(QStringLiteral("walletHistoryTitle"));
    headerRow->addWidget(m_historyTitle, 1, Qt::AlignVCenter);
    headerRow->addWidget(m_filter, 0, Qt::AlignVCenter);
    // Over the scrolled content, in the viewport: it stays at the top once scrolled to.
    m_header->setParent(m_scroll->viewport());
    m_header->raise();
    connect(m_filter, &QAbstractButton::clicked, this, &WalletScreen::openFilter);
    // The header has to follow its slot on every step of the scroll. The bubble belongs to the
    // page and would stay behind while its button moves away, so it is hidden.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        placeHeader();
        m_bubble->hide();
    });
    m_scroll->viewport()->installEventFilter(this);
    m_headerSlot->installEventFilter(this);

    m_bubble->setParent(this);
    m_bubble->hide();

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_appBar);
    page->addWidget(m_scroll, 1);
    m_pull->attach(m_scroll);

    if (m_wallet)
        connect(m_wallet, &ChangeNotifier::changed, this, &WalletScreen::redraw);
    retranslate();
    // open() comes before the first redraw: it drops the history an earlier visit left in the
    // shared controller, so the page starts as loading and not with old rows.
    open();
    redraw();
}

WalletScreen::History WalletScreen::historyState() const
{
    if (m_guest)
        return History::guest;
    // An answer without a list counts as loading and only a list that is there can be empty. The
    // order of the tests matters, as each one makes the next access valid; redrawRows relies on
    // History::list meaning that the list exists.
    if (!m_wallet || !m_wallet->transactionModel || !m_wallet->transactionModel->wallet_transactio_list)
        return History::loading;
    return m_wallet->transactionModel->wallet_transactio_list->empty() ? History::empty : History::list;
}

void WalletScreen::open()
{
    if (m_guest || !m_wallet)
        return;
    fireAndForget(ProfileFeature::loadCustomer(), "Profile for the wallet");
    fireAndForget(m_wallet->getWalletBonusBannerList(), "Wallet offers");
    // Each visit starts with all types, whatever filter was chosen before. The listeners are not
    // told, because the constructor redraws right afterwards.
    m_wallet->setSelectedFilterType(kAllLabel, 0, false);
}

QCoro::Task<void> WalletScreen::refresh()
{
    if (m_guest)
        co_return;
    // Ends when the reload has ended. Nothing after the wait touches the page, which may have been
    // closed by then.
    co_await reloadHistory(m_wallet);
}

void WalletScreen::redraw()
{
    const History now = historyState();
    // The four states exclude one another, so at most one of these widgets is visible.
    m_shimmer->setVisible(now == History::loading);
    m_empty->setVisible(now == History::empty);
    m_pager->setVisible(now == History::list);
    if (m_guestHistory)
        m_guestHistory->setVisible(now == History::guest);
    if (m_card) {
        const Money balance = m_wallet && m_wallet->transactionModel ? m_wallet->transactionModel->total_wallet_balance
                                                                     : Money();
        m_card->setBalance(balance);
        const ConfigModel *config = configOf();
        // The button stays hidden until a configuration has arrived that sets this to 1.
        m_card->setAddFundShown(config && config->add_funds_to_wallet == 1);
    }
    if (m_bonus) {
        m_bonus->redraw();
        // No offers: nothing at all, no gap either.
        m_bonus->setVisible(m_bonus->state() != WalletBonusWidget::State::none);
    }
    // The filter's value doubles as the translation key, so the selector follows both a new choice
    // and a new language.
    m_filter->setText(m_wallet ? getTranslated(m_wallet->selectedFilterValue) : QString());
    m_filter->setAccessibleName(getTranslated("wallet_history") + QStringLiteral(": ") + m_filter->text());
    m_filter->update();
    redrawRows();
    placeHeader();
}

void WalletScreen::redrawRows()
{
    const std::vector<WalletTransactioList> *entries =
        historyState() == History::list ? &*m_wallet->transactionModel->wallet_transactio_list : nullptr;
    QStringList shown;
    if (entries)
        for (const WalletTransactioList &entry : *entries)
            shown << rowSignature(entry);
    // Many redraws concern something else, such as the offers. With equal signatures the row
    // widgets are left alone, and only the paging below is set again.
    if (shown != m_shownRows) {
        // A later page: the rows shown stay (the last one gains its divider), the new
        // ones follow.
        const bool appended = !m_shownRows.isEmpty() && shown.size() > m_shownRows.size()
                              && shown.mid(0, m_shownRows.size()) == m_shownRows;
        qsizetype from = 0;
        if (appended) {
            // With 10 rows shown and 17 entries now, building starts at index 9: the tenth row is
            // made anew because it is no longer the last, and seven more follow. The first nine
            // keep their widgets.
            from = m_shownRows.size() - 1;
            TransactionWidget *last = m_rows.takeLast();
            // deleteLater acts only when control is back in the event loop, so the row is hidden
            // and taken out of the layout first; otherwise it could still be seen beside its
            // replacement.
            last->hide();
            m_rowLayout->removeWidget(last);
            last->deleteLater();
        } else {
            for (TransactionWidget *row : std::as_const(m_rows))
                row->hide();
            LayoutItems::clear(m_rowLayout);
            m_rows.clear();
        }
        for (qsizetype i = from; i < shown.size(); ++i) {
            auto *row = new TransactionWidget((*entries)[size_t(i)], i == shown.size() - 1, m_rowBox);
            m_rowLayout->addWidget(row);
            // Shown now rather than on the layout's later turn: the list's fill check
            // measures the rows before asking for another page.
            row->show();
            m_rows << row;
        }
        m_shownRows = shown;
    }
    if (!entries) {
        m_pager->setPaging(std::nullopt, std::nullopt);
        return;
    }
    const TransactionModel &page = *m_wallet->transactionModel;
    const qint64 total = page.total_wallet_transactio.value_or(0);
    // The backend's 64-bit number is limited to 0 to 1048576 before it is narrowed to int. A
    // missing offset stays none and does not become 0.
    const std::optional<int> offset = page.offset ? std::optional<int>(int(std::clamp<qint64>(*page.offset, 0, 1 << 20)))
                                                  : std::nullopt;
    // A total too large for int is held at the largest int: 3000000000 becomes 2147483647. A
    // missing total counts as 0.
    m_pager->setPaging(int(std::min<qint64>(total, std::numeric_limits<int>::max())), offset);
}

void WalletScreen::placeHeader()
{
    if (!m_header || !m_headerSlot)
        return;
    QWidget *viewport = m_scroll->viewport();
    const QPoint slot = m_headerSlot->mapTo(viewport, QPoint(0, 0));
    // The header follows its slot until that passes the top: a slot at y 300 puts it at 300, and
    // after scrolling 350 further the slot is at -50 while the header stays at 0.
    m_header->setGeometry(slot.x(), std::max(0, slot.y()), m_headerSlot->width(), kHeaderHeight);
    // Half the body's width, as a phone's page has it.
    m_filter->setFixedWidth(std::max(120, m_body->width() / 2));
    m_header->raise();
}

void WalletScreen::toggleInfo()
{
    if (m_bubble->isVisible()) {
        m_bubble->hide();
        return;
    }
    m_bubble->setText(getTranslated("if_you_want_to_add_fund_to_your_wallet_then_click_add_fund_button"));
    // Placed after the text is set, because the bubble's height depends on how the text wraps.
    placeBubble();
    m_bubble->show();
    m_bubble->raise();
}

void WalletScreen::placeBubble()
{
    if (!m_card)
        return;
    QWidget *anchor = m_card->infoButton();
    // A page 350 wide gives a bubble of 199, one of 250 the minimum of 160.
    const int width = std::max(160, int(this->width() * kBubbleShare));
    m_bubble->setFixedWidth(width);
    m_bubble->adjustSize();
    const QPoint under = anchor->mapTo(this, QPoint(anchor->width() / 2, anchor->height() + 4));
    // Centred under the button but kept 8 from the edges. For a bubble of 199 on a page of 350, a
    // button centred at 40 gives 8 instead of -59, and one at 300 gives 143 instead of 201. The
    // inner max keeps the upper bound from falling below 8 on a very narrow page, which std::clamp
    // does not allow.
    const int x = std::clamp(under.x() - width / 2, 8, std::max(8, this->width() - width - 8));
    m_bubble->move(x, under.y());
}

void WalletScreen::openAddFund()
{
    m_bubble->hide();
    showOverlayRoute<AddFundDialogueWidget>(WalletRoutes::addFundDialog, AddFundDialogArgs{m_amount},
                                            {OverlayOptions::Kind::dialog, false, true});
}

void WalletScreen::openFilter()
{
    m_bubble->hide();
    // No result is taken from the sheet: a new filter reaches this page through the controller's
    // change signal.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showOverlayNamed(WalletRoutes::transactionFilter, {}, {OverlayOptions::Kind::bottomSheet});
}

void WalletScreen::leave()
{
    StartRoutes::leavePage(this);
}

bool WalletScreen::handleBack()
{
    // Alone on the window (opened from a message): back leads to the dashboard.
    leave();
    return true;
}

void WalletScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeHeader();
    // A hidden bubble needs no care here, since toggleInfo places it each time before showing it.
    if (m_bubble->isVisible())
        placeBubble();
}

void WalletScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Sizes set before the first showing may not be final, so the header is placed again now.
    placeHeader();
}

bool WalletScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The slot also moves without any scrolling or resizing of the page, for instance when the
    // offers above it appear, and the header must follow.
    if (watched == m_headerSlot && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeHeader();
    else if (watched == m_scroll->viewport() && event->type() == QEvent::MouseButtonPress)
        m_bubble->hide();
    else if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        placeHeader();
    // Events are only watched here and still reach their widgets, so a press that hides the bubble
    // also does its usual work.
    return QWidget::eventFilter(watched, event);
}

void WalletScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // A new language needs both steps: retranslate sets the fixed titles, while redraw renews
        // texts that depend on state, such as the filter's name.
        retranslate();
        redraw();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The title's font comes from WidgetStyle and was set explicitly, so it is fetched again;
        // the rows and the state have not changed.
        retranslate();
    }
}

void WalletScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("wallet"));
    m_historyTitle->setText(getTranslated("wallet_history"));
    m_historyTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
}

#include "moc_wallet_screen.cpp"
