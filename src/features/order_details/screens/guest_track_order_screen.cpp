/*
 * Shows a form for an order number and a phone, and looks the order up through
 * OrderDetailsController. The search button and a submit in the phone field both end in search(),
 * which checks the fields and starts the lookUp() coroutine; that one awaits the controller's
 * answer and, on success, pushes the order details route. The busy state is not kept here: it is
 * the controller's isTracking, which refresh() carries to the button whenever the controller
 * signals a change.
 */
#include "features/order_details/screens/guest_track_order_screen.h"

#include "app_context.h"
#include "common/basewidget/allowed_characters_validator.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/start_routes.h"
#include "features/order/order_routes.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "helper/fire_and_forget.h"
#include "helper/velidate_check.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

std::function<QString(const QString &)> required(const char *messageKey)
{
    // The key is copied into a QString that the returned function owns, so the function does not
    // depend on the caller's pointer. A missing error from validateEmptyText becomes an empty
    // string.
    const QString key = QString::fromLatin1(messageKey);
    return [key](const QString &value) { return ValidateCheck::validateEmptyText(value, key).value_or(QString()); };
}

} // namespace

GuestTrackOrderScreen::GuestTrackOrderScreen(QWidget *parent)
    : QWidget(parent), m_details(runController<OrderDetailsController>())
{
    setObjectName(QStringLiteral("GuestTrackOrderScreen"));
    m_appBar = new CustomAppBar(CustomAppBar::Params{.isBackButtonExist = true});

    CustomButton::Params searchParams;
    searchParams.onTap = [this] { search(); };
    m_search = new CustomButton(searchParams);
    m_search->setObjectName(QStringLiteral("searchOrderButton"));

    CustomTextFieldWidget::Params phoneParams;
    phoneParams.hintText = QStringLiteral("123 1235 123");
    phoneParams.prefixIcon = QStringLiteral("assets/images/call_icon.png");
    phoneParams.inputType = TextInputType::phone;
    phoneParams.inputAction = TextInputAction::done;
    phoneParams.isRequired = true;
    phoneParams.validateOnEdit = false;
    phoneParams.validator = required("phone_number_is_required");
    m_phone = new CustomTextFieldWidget(phoneParams);
    m_phone->setObjectName(QStringLiteral("trackPhoneField"));
    connect(m_phone, &CustomTextFieldWidget::submitted, this, &GuestTrackOrderScreen::search);

    CustomTextFieldWidget::Params idParams;
    idParams.prefixIcon = QStringLiteral("assets/images/order_id_icon.png");
    idParams.inputType = TextInputType::phone;
    idParams.inputAction = TextInputAction::next;
    // The phone field is built before this one, though it stands below it in the column, because
    // its line edit is needed here as the next focus.
    idParams.nextFocus = m_phone->lineEdit();
    idParams.isRequired = true;
    idParams.validateOnEdit = false;
    idParams.validator = required("order_id_is_required");
    m_orderId = new CustomTextFieldWidget(idParams);
    m_orderId->setObjectName(QStringLiteral("trackOrderIdField"));
    // An order's number is digits only.
    m_orderId->lineEdit()->setValidator(new AllowedCharactersValidator(QStringLiteral("[0-9]"), m_orderId));
    // With 18 digits the largest entry is 999999999999999999, below the qint64 limit of
    // 9223372036854775807, so toLongLong in lookUp() cannot overflow.
    m_orderId->lineEdit()->setMaxLength(kMaxDigits);

    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(18);
    column->addWidget(m_orderId);
    column->addWidget(m_phone);
    column->addSpacing(8);
    column->addWidget(m_search);
    column->addStretch(1);
    ReadablePage::layOut(this, m_appBar, plainScrollArea(form, true));

    if (m_details)
        connect(m_details, &ChangeNotifier::changed, this, &GuestTrackOrderScreen::refresh);
    // Labels and the button text were left out above and come from here; refresh() then gives the
    // button its state without waiting for the controller's first signal.
    retranslate();
    refresh();
}

void GuestTrackOrderScreen::search()
{
    // A submit from the keyboard does not pass through the button, so the guard against a second
    // lookup has to stand here.
    if (m_search->isLoading() || (m_details && m_details->isTracking))
        return;
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    const QString orderId = m_orderId->text().trimmed();
    const QString phone = m_phone->text().trimmed();
    // The checks read the fields as typed.
    const bool idGiven = m_orderId->validate();
    // Both results are taken before either is tested: joined in one condition, a failed number
    // check would skip the phone check.
    const bool phoneGiven = m_phone->validate();
    if (!idGiven || !phoneGiven || !m_details)
        return;
    fireAndForget(lookUp(orderId, phone), "Guest order lookup");
}

// The strings are taken by value so that the coroutine holds its own copies while it is suspended.
QCoro::Task<void> GuestTrackOrderScreen::lookUp(QString orderId, QString phone)
{
    QPointer<GuestTrackOrderScreen> self(this);
    QPointer<OrderDetailsController> details = m_details;
    const ApiResponse response = co_await details->trackOrder(true, orderId, phone);
    // The page can be deleted during the wait; no member may be touched before this test.
    if (!self)
        co_return;
    bool opened = false;
    if (response.isOk()) {
        bool isNumber = false;
        const qint64 id = m_orderId->text().trimmed().toLongLong(&isNumber);
        Navigator *navigator = StartRoutes::navigatorFor(this);
        if (isNumber && navigator) {
            // The phone travels with the order because the order page gives up its tracking call
            // when the phone is empty.
            navigator->pushNamed(OrderRoutes::orderDetails, OrderDetailsArgs{id, false, phone, true});
            opened = true;
        }
    }
    // Sent for a failed lookup too, and with false when the answer was good but no navigator was
    // found.
    Q_EMIT searched(opened);
}

void GuestTrackOrderScreen::refresh() { m_search->setLoading(m_details && m_details->isTracking); }

void GuestTrackOrderScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("TRACK_ORDER"));
    m_orderId->setLabelText(getTranslated("order_id"));
    m_orderId->setHintText(getTranslated("order_id"));
    m_phone->setLabelText(getTranslated("phone_number"));
    m_search->setButtonLabel(getTranslated("search_order"));
}

void GuestTrackOrderScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_guest_track_order_screen.cpp"
