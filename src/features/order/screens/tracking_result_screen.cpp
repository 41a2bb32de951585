/*
 * Shows how far one order has come, from a record in the order controller that another order's
 * timeline can replace. load() has the controller bring the record; redraw() derives the state
 * from it and the two load flags, picks the page and rebuilds the steps when needed. The
 * controller's changed signal runs redraw() too, so the timeline gives way once the shared record
 * is no longer this order's.
 */
#include "features/order/screens/tracking_result_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/order/controllers/order_controller.h"
#include "common/order/order_retry_view.h"
#include "features/order/widgets/status_stepper_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Indexes into m_states, so they must follow the order in which the constructor adds the pages.
enum Page { loadingPage, timelinePage, failedPage };

constexpr int kTimelineWidth = 560;

struct Step
{
    const char *titleKey;
    const char *icon;
};

// Row i lights up with entry i of statusOrder, except the first, which is lit whatever the status.
// redraw() reads rows 0 to 4, so a change in their number must be made there and in activeSteps()
// too.
const Step kSteps[] = {
    {"order_placed", "assets/images/order_id_icon.png"},
    {"order_confirmed", "assets/images/order_confirmed.png"},
    {"preparing_for_shipment", "assets/images/shipment.png"},
    {"order_is_on_the_way", "assets/images/out_for_delivery_icon.png"},
    {"order_delivered", "assets/images/deliverd_icon.png"},
};

} // namespace

const QStringList TrackingResultScreen::statusOrder{QStringLiteral("pending"), QStringLiteral("confirmed"),
                                                    QStringLiteral("processing"), QStringLiteral("out_for_delivery"),
                                                    QStringLiteral("delivered")};

QList<bool> TrackingResultScreen::activeSteps(const QString &status)
{
    // A status not found gives -1, which fails each comparison below. "processing" gives 2: steps
    // 2 and 3 pass (2 >= 1, 2 >= 2), 4 and 5 do not, so three steps are lit.
    const int position = int(statusOrder.indexOf(status));
    QList<bool> active{true};
    for (int step = 2; step <= 5; ++step)
        active << (position >= step - 1);
    return active;
}

// m_stepBox must stay declared before m_stepLayout in the class: members are initialised in
// declaration order, and the layout is built on the box.
TrackingResultScreen::TrackingResultScreen(const TrackingArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_orders(runController<OrderController>()), m_states(new QStackedWidget),
      m_header(new QLabel), m_number(new QLabel), m_stepBox(new QWidget), m_stepLayout(new QVBoxLayout(m_stepBox)),
      m_retry(new OrderRetryView([this] { startLoad(); }))
{
    setObjectName(QStringLiteral("TrackingResultScreen"));
    m_appBar = new CustomAppBar(CustomAppBar::Params{.isBackButtonExist = true});

    auto *spinnerPage = new QWidget;
    auto *spinnerColumn = new QVBoxLayout(spinnerPage);
    auto *spinner = new SpinnerWidget(spinnerPage, 32);
    spinner->setObjectName(QStringLiteral("trackingSpinner"));
    spinner->setColor(WidgetStyle::primary(this));
    spinnerColumn->addStretch(1);
    spinnerColumn->addWidget(spinner, 0, Qt::AlignCenter);
    spinnerColumn->addStretch(1);

    auto *timeline = new QWidget;
    auto *column = new QVBoxLayout(timeline);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(20);
    m_header->setObjectName(QStringLiteral("trackingHeader"));
    m_header->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_number->setObjectName(QStringLiteral("trackingOrderNumber"));
    m_number->setFont(m_header->font());
    // "#" and the digits read left to right on an Arabic page too.
    m_number->setLayoutDirection(Qt::LeftToRight);
    m_number->setText(QLatin1Char('#') + m_args.orderId.trimmed());
    auto *headerRow = new QHBoxLayout;
    headerRow->setSpacing(8);
    headerRow->addStretch(1);
    headerRow->addWidget(m_header);
    headerRow->addWidget(m_number);
    headerRow->addStretch(1);
    column->addLayout(headerRow);
    m_stepLayout->setContentsMargins(0, 0, 0, 0);
    m_stepLayout->setSpacing(0);
    // On a wide window the ticks stay near their steps.
    m_stepBox->setMaximumWidth(kTimelineWidth);
    // The stretch of 100 gives the box nearly all the width until it reaches its maximum; the two
    // sides then share the rest evenly.
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(m_stepBox, 100);
    centred->addStretch(1);
    column->addLayout(centred);
    column->addStretch(1);

    m_states->addWidget(spinnerPage);
    m_states->addWidget(plainScrollArea(timeline, true));
    m_states->addWidget(m_retry);
    ReadablePage::layOut(this, m_appBar, m_states);

    if (m_orders)
        connect(m_orders, &ChangeNotifier::changed, this, &TrackingResultScreen::redraw);
    retranslate();
    applyStyle();
    // Comes last because load() runs up to its first wait within this call, and its redraw() needs
    // the pages in place.
    startLoad();
}

bool TrackingResultScreen::holdsOwnOrder() const
{
    // Compared as text: id 1042 matches " 1042 " but not "01042". A missing controller, record or
    // id counts as no match.
    return m_orders && m_orders->trackingModel && m_orders->trackingModel->id
           && QString::number(*m_orders->trackingModel->id) == m_args.orderId.trimmed();
}

TrackingResultScreen::State TrackingResultScreen::state() const
{
    if (holdsOwnOrder())
        return State::timeline;
    return m_failed && !m_loading ? State::failed : State::loading;
}

void TrackingResultScreen::startLoad() { fireAndForget(load(), "Order tracking"); }

QCoro::Task<void> TrackingResultScreen::load()
{
    // The screen can be destroyed during the wait, so this guard is checked before any member is
    // touched again.
    QPointer<TrackingResultScreen> self(this);
    QPointer<OrderController> orders = m_orders;
    if (!orders)
        co_return;
    m_loading = true;
    m_failed = false;
    redraw();
    co_await orders->initTrackingInfo(m_args.orderId);
    if (!self)
        co_return;
    m_loading = false;
    // Judged by the record now held, so an answer for another order counts as a failure too.
    m_failed = !holdsOwnOrder();
    redraw();
    Q_EMIT loaded();
}

void TrackingResultScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // Back on top after another order's timeline took the record: this one's again.
    if (m_shownOnce && !m_loading && !holdsOwnOrder())
        startLoad();
    // The first show does not reload, since the constructor has already started a load. Later ones
    // also ask again after a failed load.
    m_shownOnce = true;
}

void TrackingResultScreen::redraw()
{
    const State now = state();
    m_states->setCurrentIndex(now == State::timeline ? timelinePage : now == State::failed ? failedPage : loadingPage);
    if (now != State::timeline)
        return;
    // The timeline state implies holdsOwnOrder(), so both the controller and the record exist
    // here.
    const Orders &order = *m_orders->trackingModel;
    const QString status = order.order_status.value_or(QString());
    // A key of what the steps depend on, the translated title standing for the language. The
    // controller's signal can come with none of it changed, and the steps are then kept.
    const QString drawnFor = status + QLatin1Char('\n') + order.created_at.value_or(QString()) + QLatin1Char('\n')
                             + (WidgetStyle::isDark(this) ? QStringLiteral("dark") : QStringLiteral("light"))
                             + getTranslated("order_placed");
    if (drawnFor == m_drawnFor && !m_steps.isEmpty())
        return;
    m_drawnFor = drawnFor;
    // Hidden first, so that no old step is on show while the new ones are added.
    for (StatusStepperWidget *old : std::as_const(m_steps))
        old->hide();
    LayoutItems::clear(m_stepLayout);
    m_steps.clear();
    const QList<bool> active = activeSteps(status);
    for (int i = 0; i < 5; ++i) {
        StatusStepperWidget::Params step{getTranslated(kSteps[i].titleKey), i == 4, QString::fromLatin1(kSteps[i].icon),
                                         active[i], i == 0 ? order.created_at : std::nullopt};
        auto *widget = new StatusStepperWidget(std::move(step), m_stepBox);
        m_stepLayout->addWidget(widget);
        // A child made under a parent already on show starts hidden.
        widget->show();
        m_steps << widget;
    }
}

void TrackingResultScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("TRACK_ORDER"));
    m_header->setText(getTranslated("your_order"));
}

void TrackingResultScreen::applyStyle()
{
    QPalette text = m_header->palette();
    text.setColor(QPalette::WindowText, WidgetStyle::textColor(this));
    m_header->setPalette(text);
    QPalette number = m_number->palette();
    number.setColor(QPalette::WindowText, ColorResources::getPrimary());
    m_number->setPalette(number);
}

void TrackingResultScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        // An emptied key never equals a new one, which holds line breaks at least, so the steps
        // are rebuilt even when a new palette stays within dark or light.
        m_drawnFor.clear();
        redraw();
        retranslate();
        applyStyle();
    }
}

#include "moc_tracking_result_screen.cpp"
