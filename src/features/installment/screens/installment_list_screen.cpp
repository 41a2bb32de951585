/*
 * Shows one of four pages in a stack: spinner, cards, empty text or a guest's sign-in page. The
 * state is worked out afresh from the session and the plans controller on each redraw, and nothing
 * here stores it. A change signalled by either of them leads to redraw(), which switches the page
 * and rebuilds the cards when the list of plan ids differs from the one last drawn. load() starts
 * the request but reads no result itself. A click on a card pushes the details page with that
 * plan's id.
 */
#include "features/installment/screens/installment_list_screen.h"

#include "app_context.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/installment/installment_routes.h"
#include "features/installment/widgets/installment_parts.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

InstallmentController *installments() { return runController<InstallmentController>(); }

// A missing session counts as signed out, so callers need no null check of their own.
bool signedIn()
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

} // namespace

InstallmentListScreen::InstallmentListScreen(QWidget *parent)
    : ListPageFrame(CustomAppBar::Params{}, true, parent), m_spinnerPage(new QWidget), m_cardBox(new QWidget),
      m_cardColumn(new QVBoxLayout(m_cardBox)), m_emptyView(new QWidget), m_emptyColumn(new QVBoxLayout(m_emptyView)),
      m_emptyIcon(new QLabel), m_emptyText(new QLabel), m_notLoggedIn(new NotLoggedInWidget)
{
    setObjectName(QStringLiteral("InstallmentListScreen"));

    auto *spinnerColumn = new QVBoxLayout(m_spinnerPage);
    auto *spinner = new SpinnerWidget(m_spinnerPage, 32);
    spinner->setObjectName(QStringLiteral("listSpinner"));
    spinner->setColor(WidgetStyle::primary(this));
    spinnerColumn->addWidget(spinner, 0, Qt::AlignCenter);

    m_cardColumn->setContentsMargins(16, 12, 16, 16);
    m_cardColumn->setSpacing(10);
    m_listArea = plainScrollArea(m_cardBox, true);
    m_listArea->setObjectName(QStringLiteral("planList"));

    // The empty view: the icon and the text some way down the page.
    m_emptyColumn->setContentsMargins(24, 0, 24, 24);
    m_emptyColumn->setSpacing(12);
    m_emptyIcon->setObjectName(QStringLiteral("emptyIcon"));
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    m_emptyIcon->setPixmap(MaterialIcons::pixmap(QStringLiteral("event_note"), 72, WidgetStyle::hintColor(this),
                                                 devicePixelRatioF()));
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    m_emptyText->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Medium));
    // This spacer must stay the first item of the column: placeEmptyView() looks it up at index 0
    // and gives it its height once the page has a size.
    m_emptyColumn->addSpacing(0);
    m_emptyColumn->addWidget(m_emptyIcon);
    m_emptyColumn->addWidget(m_emptyText);
    m_emptyColumn->addStretch(1);
    m_emptyArea = plainScrollArea(m_emptyView, false);
    m_emptyArea->setObjectName(QStringLiteral("emptyArea"));

    // The pages go in by the order of State (loading 0, list 1, empty 2, guest 3), because
    // redraw() uses the state's number as the stack index. A new state needs its page at the same
    // position.
    stack()->addWidget(m_spinnerPage);
    stack()->addWidget(m_listArea);
    stack()->addWidget(m_emptyArea);
    stack()->addWidget(m_notLoggedIn);
    refreshesFrom(m_listArea);
    refreshesFrom(m_emptyArea);

    if (InstallmentController *plans = installments())
        connect(plans, &ChangeNotifier::changed, this, &InstallmentListScreen::redraw);
    // A change of sign-in also decides whether the page may be refreshed, so this does more than
    // the plans' connection above.
    if (Session *auth = runController<Session>())
        connect(auth, &ChangeNotifier::changed, this, [this] {
            setRefreshable(signedIn());
            redraw();
        });
    setRefreshable(signedIn());
    // This sets the texts and does the first redraw, so the page has a state to show before
    // loading starts.
    retranslate();
    startLoading();
}

QCoro::Task<void> InstallmentListScreen::load()
{
    QPointer<InstallmentController> plans(installments());
    // A guest has no plans to ask for.
    if (plans && signedIn())
        co_await plans->loadAgreements();
}

// The order of the checks matters. A guest comes first, so plans still held by the controller are
// not shown after the sign-in ends. Plans come before the loading flag, so a refresh does not
// replace them with the spinner.
InstallmentListScreen::State InstallmentListScreen::state() const
{
    if (!signedIn())
        return State::guest;
    const InstallmentController *plans = installments();
    if (!plans)
        return State::empty;
    if (!plans->agreementList.empty())
        return State::list;
    return plans->isAgreementListLoading ? State::loading : State::empty;
}

QList<InstallmentAgreementCard *> InstallmentListScreen::cards() const
{
    // What the layout holds: cards taken out are deleted later.
    QList<InstallmentAgreementCard *> shown;
    for (int i = 0; i < m_cardColumn->count(); ++i) {
        // The stretch at the end of the column has no widget, so the cast gives null and it is
        // skipped.
        if (auto *card = qobject_cast<InstallmentAgreementCard *>(m_cardColumn->itemAt(i)->widget()))
            shown << card;
    }
    return shown;
}

// Ids are compared in their order: [7, 4] after [4, 7] counts as a different list and is built
// again.
void InstallmentListScreen::redraw()
{
    const State now = state();
    stack()->setCurrentIndex(int(now));
    const InstallmentController *plans = installments();
    QList<qint64> drawn;
    if (now == State::list) {
        for (const InstallmentAgreement &plan : plans->agreementList)
            drawn << plan.id;
    }
    // A change of the loading flag alone redraws nothing: the same plans keep their cards.
    if (now == State::list && drawn == m_drawn && !cards().isEmpty())
        return;
    LayoutItems::clear(m_cardColumn);
    // Forgetting the ids when leaving the list makes the next return to it build its cards anew.
    m_drawn.clear();
    if (now != State::list)
        return;
    for (const InstallmentAgreement &plan : plans->agreementList) {
        auto *card = new InstallmentAgreementCard(plan, m_cardBox);
        connect(card, &InstallmentAgreementCard::clicked, this, &InstallmentListScreen::openPlan);
        m_cardColumn->addWidget(card);
    }
    // The stretch takes the height left over, so a few cards stay together at the top.
    m_cardColumn->addStretch(1);
    m_drawn = drawn;
}

void InstallmentListScreen::openPlan(qint64 id)
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(InstallmentRoutes::details, InstallmentDetailsArgs{id, false});
}

// A page 640 high gives 179.2, cut to a gap of 179.
int InstallmentListScreen::emptyGap() const { return int(height() * kEmptyGapShare); }

void InstallmentListScreen::placeEmptyView()
{
    // The first item of the column is the gap above the icon.
    if (QSpacerItem *gap = m_emptyColumn->itemAt(0)->spacerItem()) {
        gap->changeSize(0, emptyGap(), QSizePolicy::Minimum, QSizePolicy::Fixed);
        // A spacer changed in place does not tell its layout, so without this the old gap would
        // stay until something else laid the column out.
        m_emptyColumn->invalidate();
    }
}

void InstallmentListScreen::resizeEvent(QResizeEvent *event)
{
    ListPageFrame::resizeEvent(event);
    placeEmptyView();
}

void InstallmentListScreen::retranslate()
{
    appBar()->setTitle(getTranslated("my_installments"));
    m_emptyText->setText(getTranslated("no_installments_found"));
    ListPageFrame::retranslate();
    // The cards take their texts when they are built. With the ids forgotten, redraw() cannot keep
    // the old cards and builds them in the new language.
    m_drawn.clear();
    redraw();
}

#include "moc_installment_list_screen.cpp"
