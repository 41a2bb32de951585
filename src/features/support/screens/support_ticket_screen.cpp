/*
 * Shows the user's support tickets above a bar that opens the choice of category. What is on view
 * follows from state(), worked out afresh from the session and the controller whenever either
 * signals a change; redraw() then picks the page and rebuilds the rows. load() hands nothing back,
 * as the list is read from the controller. A tapped row opens its conversation, and a close
 * request goes to the controller.
 */
#include "features/support/screens/support_ticket_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "features/support/controllers/support_ticket_controller.h"
#include "features/support/support_routes.h"
#include "features/support/widgets/support_ticket_shimmer.h"
#include "features/support/widgets/support_ticket_type_widget.h"
#include "features/support/widgets/support_ticket_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// May be null, so callers check it or rely on state() having done so.
SupportTicketController *support() { return runController<SupportTicketController>(); }

bool signedIn()
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

} // namespace

AddTicketBar::AddTicketBar(QWidget *parent)
    : QAbstractButton(parent), m_button(new CustomButton(CustomButton::Params{.radius = 5.0}, this))
{
    setObjectName(QStringLiteral("addTicketBar"));
    setFixedHeight(70);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The inner button only lends its looks: clicks pass through it to the bar, which is the real
    // button and the one that takes the focus.
    m_button->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_button->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_button->setMaximumWidth(820);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // On a bar 1000 wide, 984 remain inside the margins; the button stops at 820 and the two
    // stretches share the rest, which keeps it centred.
    row->addWidget(m_button, 100);
    row->addStretch(1);
    layout->addLayout(row);
    m_button->setButtonLabel(getTranslated("add_new_ticket"));
    setAccessibleName(getTranslated("add_new_ticket"));
}

void AddTicketBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), WidgetStyle::cardColor(this));
    if (hasFocus()) {
        painter.setPen(QPen(WidgetStyle::primary(this), 1.5));
        // The ring is drawn by the bar, since the inner button never has the focus. It lies 2
        // outside the button, so its radius is 5 + 2 = 7.
        painter.drawRoundedRect(QRectF(m_button->geometry()).adjusted(-2, -2, 2, 2), 7, 7);
    }
}

void AddTicketBar::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_button->setButtonLabel(getTranslated("add_new_ticket"));
        setAccessibleName(getTranslated("add_new_ticket"));
    }
}

SupportTicketScreen::SupportTicketScreen(QWidget *parent)
    : ListPageFrame({}, signedIn(), parent), m_shimmer(new SupportTicketShimmer),
      m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_ticket_created"),
                                               QStringLiteral("assets/images/no_ticket.png"))),
      m_notLoggedIn(new NotLoggedInWidget), m_rowBox(new QWidget), m_rowLayout(new QVBoxLayout(m_rowBox)),
      m_addBar(new AddTicketBar)
{
    setObjectName(QStringLiteral("SupportTicketScreen"));
    m_rowLayout->setContentsMargins(0, 0, 0, 10);
    m_rowLayout->setSpacing(0);
    // Rows are inserted ahead of this stretch, which keeps a short list at the top.
    m_rowLayout->addStretch(1);
    m_scroll = plainScrollArea(m_rowBox, true);
    m_scroll->setObjectName(QStringLiteral("supportTicketScroll"));

    QScrollArea *loading = plainScrollArea(m_shimmer, true);
    // The pages must be added in the order of State, because redraw() uses the state's number as
    // the page index.
    stack()->addWidget(loading);
    refreshesFrom(loading);
    stack()->addWidget(m_empty);
    stack()->addWidget(m_scroll);
    refreshesFrom(m_scroll);
    stack()->addWidget(m_notLoggedIn);

    // The cast is unchecked and relies on the frame's layout being a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_addBar);
    connect(m_addBar, &QAbstractButton::clicked, this, &SupportTicketScreen::openCategories);

    if (SupportTicketController *tickets = support())
        connect(tickets, &ChangeNotifier::changed, this, &SupportTicketScreen::redraw);
    if (Session *auth = runController<Session>())
        connect(auth, &ChangeNotifier::changed, this, &SupportTicketScreen::redraw);
    retranslate();
    redraw();
    // Comes last, when the signals are connected and the first page is drawn, so changes during
    // loading reach redraw().
    startLoading();
}

QCoro::Task<void> SupportTicketScreen::load()
{
    QPointer<SupportTicketController> tickets(support());
    // A guest has no tickets to ask for.
    if (!tickets || !signedIn())
        co_return;
    co_await tickets->getSupportTicketList();
}

SupportTicketScreen::State SupportTicketScreen::state() const
{
    // Asked first, so tickets the controller may still hold are not shown once the user is signed
    // out.
    if (!signedIn())
        return State::guest;
    const SupportTicketController *tickets = support();
    // An absent list means not loaded yet, unlike an empty one, which is an answer. A missing
    // controller counts as loading too.
    if (!tickets || !tickets->supportTicketList)
        return State::loading;
    return tickets->supportTicketList->empty() ? State::empty : State::list;
}

QList<SupportTicketWidget *> SupportTicketScreen::rows() const
{
    // Rows on their way out are hidden until they go.
    QList<SupportTicketWidget *> shown;
    for (SupportTicketWidget *row : m_rowBox->findChildren<SupportTicketWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!row->property("leaving").toBool())
            shown << row;
    return shown;
}

void SupportTicketScreen::redraw()
{
    const State now = state();
    stack()->setCurrentIndex(int(now));
    m_addBar->setVisible(now != State::guest);
    // The empty state is not pulled to refresh; a guest has nothing to refresh.
    setRefreshable(now == State::loading || now == State::list);
    // The old rows go in every state, so none stay behind the other pages.
    for (SupportTicketWidget *row : rows()) {
        // Later: the row whose signal led here may still be on the stack.
        row->hide();
        // Two redraws may come before the event loop deletes the row; the mark keeps rows() from
        // returning it the second time.
        row->setProperty("leaving", true);
        row->deleteLater();
    }
    if (now != State::list)
        return;
    int at = 0;
    // Needs no null check: State::list is returned only when both the controller and its list
    // exist.
    for (const SupportTicketModel &ticket : *support()->supportTicketList) {
        auto *row = new SupportTicketWidget(ticket, m_rowBox);
        // The ticket is captured by value, so the row still opens the right one after the
        // controller replaces its list.
        connect(row, &SupportTicketWidget::openRequested, this, [this, ticket] {
            if (!ticket.id)
                return;
            if (Navigator *navigator = StartRoutes::navigatorFor(this))
                navigator->pushNamed(SupportRoutes::conversation, SupportConversationArgs{ticket});
        });
        // The row is left as it is here; it changes when the controller signals and redraw() runs.
        connect(row, &SupportTicketWidget::closeRequested, this, [ticket] {
            SupportTicketController *tickets = support();
            if (tickets && ticket.id)
                fireAndForget(tickets->closeSupportTicket(*ticket.id), "Close a support ticket");
        });
        // Counting from 0 puts tickets A and B at 0 and 1, ahead of any hidden old rows and the
        // stretch.
        m_rowLayout->insertWidget(at++, row);
    }
}

void SupportTicketScreen::openCategories()
{
    // Outside a navigator the click does nothing, and no sheet is created.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new SupportTicketTypeWidget);
}

// The add bar is left out because it renews its own label in changeEvent().
void SupportTicketScreen::retranslate() { appBar()->setTitle(getTranslated("support_ticket")); }

#include "moc_support_ticket_screen.cpp"
