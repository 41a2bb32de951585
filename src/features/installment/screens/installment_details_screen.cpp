/*
 * Shows one instalment plan with its payment schedule, chosen by the id in m_args. The constructor
 * stacks a spinner, a not-found text and the plan's scroll area, then starts the load. Each change
 * the controller tells of leads to redraw, which works out the state from what the controller
 * holds and rebuilds the plan only when that state differs from the last one drawn. The navigator
 * is found when the page is first shown, and serves both leaving and noticing that the page is on
 * top again.
 */
#include "features/installment/screens/installment_details_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/installment/widgets/installment_parts.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

InstallmentDetailsScreen::InstallmentDetailsScreen(const InstallmentDetailsArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_plans(runController<InstallmentController>()),
      m_appBar(new CustomAppBar({.onBackPressed = [this] { leave(); }})), m_stack(new QStackedWidget),
      m_notFound(new QLabel), m_content(new QWidget), m_column(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("InstallmentDetailsScreen"));
    ReadablePage::layOut(this, m_appBar, m_stack);

    auto *spinnerPage = new QWidget;
    auto *spinnerColumn = new QVBoxLayout(spinnerPage);
    auto *spinner = new SpinnerWidget(spinnerPage, 32);
    spinner->setObjectName(QStringLiteral("planSpinner"));
    spinner->setColor(WidgetStyle::primary(this));
    spinnerColumn->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(spinnerPage);

    m_notFound->setObjectName(QStringLiteral("notFound"));
    m_notFound->setAlignment(Qt::AlignCenter);
    m_notFound->setWordWrap(true);
    m_notFound->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Medium));
    m_stack->addWidget(m_notFound);

    m_column->setContentsMargins(16, 12, 16, 16);
    m_column->setSpacing(10);
    m_scroll = plainScrollArea(m_content, true);
    m_scroll->setObjectName(QStringLiteral("planScroll"));
    m_stack->addWidget(m_scroll);

    retranslate();
    if (m_plans) {
        // Connected before the load starts, so that a change told while loadAgreement begins is
        // not missed.
        connect(m_plans, &ChangeNotifier::changed, this, &InstallmentDetailsScreen::redraw);
        // Drops whatever plan was held at once: the spinner shows until this one is in.
        fireAndForget(m_plans->loadAgreement(m_args.id), "Load an instalment plan");
    }
    // Needed above all without a controller: retranslate then skips its redraw, and the stack
    // would stay on its first page, the spinner, instead of the not-found text.
    redraw();
}

// Derived anew on each call from the controller, which holds one plan for all pages. For a page of
// plan 7 while plan 9 is held, the answer is loading if a load is running and notFound if not.
InstallmentDetailsScreen::State InstallmentDetailsScreen::state() const
{
    if (!m_plans)
        return State::notFound;
    // Only this page's plan is drawn: another's, shown while this one loads or held from
    // a page above, never is.
    if (m_plans->currentAgreement && m_plans->currentAgreement->id == m_args.id)
        return State::plan;
    return m_plans->isAgreementLoading ? State::loading : State::notFound;
}

void InstallmentDetailsScreen::redraw()
{
    const State now = state();
    // The state's value serves as the page index, so the order of State must match the order in
    // which the constructor adds the pages: spinner, not found, plan.
    m_stack->setCurrentIndex(int(now));
    // The same state keeps the widgets as they are. Changed plan data is therefore drawn only
    // after another state has come between or m_drawn has been reset.
    if (m_drawn == now)
        return;
    m_drawn = now;
    LayoutItems::clear(m_column);
    // Reset together with the column, so that no member goes on pointing at a widget of the
    // previous drawing; outside State::plan they stay null and empty.
    m_summary = nullptr;
    m_heading = nullptr;
    m_rows.clear();
    if (now != State::plan)
        return;
    // State::plan is returned only when the controller exists and holds a plan, so neither needs
    // checking here.
    const InstallmentAgreement &plan = *m_plans->currentAgreement;
    m_summary = new InstallmentSummary(plan, m_content);
    m_column->addWidget(m_summary);
    m_heading = new QLabel(getTranslated("payment_schedule"), m_content);
    m_heading->setObjectName(QStringLiteral("scheduleHeading"));
    m_heading->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_heading->setContentsMargins(0, 8, 0, 2);
    m_column->addWidget(m_heading);
    for (const InstallmentScheduleItem &payment : plan.schedule) {
        auto *row = new InstallmentScheduleRow(payment, m_content);
        m_column->addWidget(row);
        m_rows << row;
    }
    // Takes up the spare height, so that a short schedule stays at the top.
    m_column->addStretch(1);
}

void InstallmentDetailsScreen::leave()
{
    // m_navigator is empty until the first showEvent finds one, hence the second lookup.
    QPointer<Navigator> navigator = m_navigator ? m_navigator.data() : StartRoutes::navigatorFor(this);
    if (!navigator)
        return;
    if (navigator->canPop())
        navigator->pop(); // deletes this page later
    else
        StartRoutes::openDashBoardAsOnlyPage(navigator);
}

// Returns true when the page has dealt with back itself, and false when it leaves back to the
// caller.
bool InstallmentDetailsScreen::handleBack()
{
    QPointer<Navigator> navigator = m_navigator ? m_navigator.data() : StartRoutes::navigatorFor(this);
    if (navigator && navigator->canPop()) {
        navigator->pop(); // deletes this page later
        return true;
    }
    // Alone on the window: from a message, back is held and leads to the dashboard;
    // otherwise back has nowhere to go (the app bar's button still leads home).
    if (m_args.fromNotification && navigator) {
        StartRoutes::openDashBoardAsOnlyPage(navigator);
        return true;
    }
    return false;
}

void InstallmentDetailsScreen::onTopChanged()
{
    // Back on top after another plan's page: that plan is held now, so this one loads again.
    if (!m_navigator || m_navigator->topPage() != this || !m_plans || m_plans->isAgreementLoading)
        return;
    // Asks again only when some other plan is held: with plan 9's page closed above plan 7's, 7 is
    // loaded anew. With no plan held the page keeps its not-found text and sends no further
    // request.
    if (state() != State::plan && m_plans->currentAgreement)
        fireAndForget(m_plans->loadAgreement(m_args.id), "Load an instalment plan again");
}

void InstallmentDetailsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page can be shown many times; the test keeps topChanged from being connected again on each
    // showing, which would run onTopChanged more than once per change.
    if (!m_navigator) {
        m_navigator = StartRoutes::navigatorFor(this);
        if (m_navigator)
            connect(m_navigator, &Navigator::topChanged, this, &InstallmentDetailsScreen::onTopChanged);
    }
}

void InstallmentDetailsScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("installment_details"));
    m_notFound->setText(getTranslated("installment_not_found"));
    // The heading, summary and rows get their texts when they are built, so forgetting the drawn
    // state makes redraw build them again although the state is the same.
    m_drawn.reset();
    if (m_plans)
        redraw();
}

void InstallmentDetailsScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_installment_details_screen.cpp"
