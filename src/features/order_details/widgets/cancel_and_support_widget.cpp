/*
 * Shows a link to the support tickets and, below it, at most one button for the order. rebuild()
 * works out the action from the order, the sign-in and the customer's id, and replaces the button
 * when that action changes; it runs once in the constructor and again whenever the session or the
 * profile reports a change. Cancelling and ordering again go through the shared hooks in
 * actions(), while tracking pushes its route directly. retranslate() writes the texts and
 * showBusy() the loading state, so both have to follow the making of a new button.
 */
#include "features/order_details/widgets/cancel_and_support_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/profile/customer_profile.h"
#include "core/session/session.h"
#include "features/more/more_routes.h"
#include "features/order/order_routes.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

// One set of hooks shared by all these widgets, made at the first call. It is returned by
// reference so that other code can fill it in.
CancelAndSupportWidget::Actions &CancelAndSupportWidget::actions()
{
    static Actions hooks;
    return hooks;
}

CancelAndSupportWidget::CancelAndSupportWidget(const std::optional<Orders> &order, QWidget *parent)
    : QWidget(parent), m_order(order), m_support(new QLabel)
{
    setObjectName(QStringLiteral("CancelAndSupportWidget"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(14);
    m_support->setObjectName(QStringLiteral("supportLink"));
    m_support->setWordWrap(true);
    m_support->setTextFormat(Qt::RichText);
    m_support->setAlignment(Qt::AlignCenter);
    m_support->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() watches the label for the release of the
    // mouse.
    m_support->installEventFilter(this);
    m_column->addWidget(m_support);
    if (Session *auth = runController<Session>())
        connect(auth, &ChangeNotifier::changed, this, &CancelAndSupportWidget::rebuild);
    if (CustomerProfile *profile = runController<CustomerProfile>())
        connect(profile, &ChangeNotifier::changed, this, &CancelAndSupportWidget::rebuild);
    // Asked once, here: a widget made before this hook is filled does not hear later changes, and
    // its button gets its loading state only when rebuild() makes it.
    if (ChangeNotifier *reorders = actions().reorders ? actions().reorders() : nullptr)
        connect(reorders, &ChangeNotifier::changed, this, &CancelAndSupportWidget::showBusy);
    // The link's text must be set here, because rebuild() returns early when no button applies and
    // then never reaches its own call of retranslate().
    retranslate();
    rebuild();
}

// Runs on each change the reorders hook's notifier reports and at the end of rebuild(), so a
// button made while its order is already being ordered again starts out loading. Without the
// isReordering hook it counts as idle.
void CancelAndSupportWidget::showBusy()
{
    // Ordering this order again runs: its button says so and takes no tap.
    if (m_button && m_action == OrderAction::reorder && m_order && m_order->id)
        m_button->setLoading(actions().isReordering && actions().isReordering(*m_order->id));
}

void CancelAndSupportWidget::rebuild()
{
    const Session *auth = runController<Session>();
    const CustomerProfile *profile = runController<CustomerProfile>();
    const OrderAction action = OrderActions::of(m_order, auth && auth->isLoggedIn(),
                                                profile ? profile->userID : CustomerProfile::noCustomerId);
    // Keeps the present button when the action is unchanged and the button's presence agrees with
    // it. On the first run with no action both sides are already "none", so nothing is built. An
    // order with an action but no id never gets a button, so it passes this test each time and
    // ends at the id check below.
    if (action == m_action && (m_button != nullptr) == (action != OrderAction::none))
        return;
    m_action = action;
    if (m_button) {
        // Hidden at once so that it leaves the layout's space to its successor, but deleted only
        // from the event loop, in case this runs inside the button's own tap.
        m_button->hide();
        m_button->deleteLater();
        m_button = nullptr;
    }
    if (action == OrderAction::none || !m_order || !m_order->id)
        return;
    const qint64 id = *m_order->id;
    // The tap handlers hold a guarded pointer, which turns null when the widget is destroyed, and
    // test it before use.
    QPointer<CancelAndSupportWidget> self(this);
    CustomButton::Params params;
    switch (action) {
    case OrderAction::cancel: {
        QColor error = WidgetStyle::errorColor(this);
        params.textColor = error;
        // The text colour was copied above at full strength; only the background drops to a tenth.
        // Swapping these steps would fade the label too.
        error.setAlphaF(0.1f);
        params.backgroundColor = error;
        // Without the hook the button gets no tap handler. The handler tests the hook again
        // because the shared set may change between building and tapping.
        if (actions().cancel)
            params.onTap = [self, id] {
                if (self && actions().cancel)
                    actions().cancel(id, self);
            };
        break;
    }
    case OrderAction::reorder:
        if (actions().reorder)
            params.onTap = [self, id] {
                if (self && actions().reorder)
                    actions().reorder(id, self);
            };
        break;
    case OrderAction::track:
        params.onTap = [self, id] {
            if (Navigator *navigator = self ? StartRoutes::navigatorFor(self) : nullptr)
                navigator->pushNamed(OrderRoutes::trackingResult, TrackingArgs{QString::number(id)});
        };
        break;
    case OrderAction::none:
        break;
    }
    m_button = new CustomButton(params);
    m_button->setObjectName(QStringLiteral("orderActionButton"));
    m_column->addWidget(m_button);
    // A new button has no label yet; this gives it the one for m_action, which was set above.
    retranslate();
    showBusy();
}

void CancelAndSupportWidget::openSupport()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(MoreRoutes::supportTicket);
}

void CancelAndSupportWidget::retranslate()
{
    QColor grey = WidgetStyle::hintColor(this);
    // The label is rich text, so the translations are escaped: a "<" or "&" in them would
    // otherwise be read as markup. The four values go in with one arg() call, so a "%1" inside a
    // translation is not replaced in turn.
    m_support->setText(QStringLiteral("<span style=\"color:%1\">%2</span> <b style=\"color:%3\">%4</b>")
                           .arg(grey.name(),
                                getTranslated("if_you_cannot_contact_with_seller_or_facing_any_trouble_then_contact")
                                    .toHtmlEscaped(),
                                WidgetStyle::primary(this).name(), getTranslated("SUPPORT_CENTER").toHtmlEscaped()));
    m_support->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    if (!m_button)
        return;
    switch (m_action) {
    case OrderAction::cancel:
        m_button->setButtonLabel(getTranslated("cancel_order"));
        break;
    case OrderAction::reorder:
        m_button->setButtonLabel(getTranslated("re_order"));
        break;
    case OrderAction::track:
        m_button->setButtonLabel(getTranslated("TRACK_ORDER"));
        break;
    case OrderAction::none:
        break;
    }
}

bool CancelAndSupportWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_support && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The label gets the release even when the pointer has been dragged off it, so a release
        // outside its rectangle does not count as a tap.
        if (mouse->button() == Qt::LeftButton && m_support->rect().contains(mouse->position().toPoint()))
            openSupport();
    }
    return QWidget::eventFilter(watched, event);
}

void CancelAndSupportWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The link's colours are written into its text as values, so a new palette needs the text
    // built again just as a new language does.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        retranslate();
}

#include "moc_cancel_and_support_widget.cpp"
