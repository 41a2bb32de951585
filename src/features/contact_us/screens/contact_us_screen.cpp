/*
 * Builds the contact form and carries a message from the tap to the answer. send() checks the
 * fields, takes the trimmed texts and a handle to this page, and leaves the rest to a detached
 * coroutine that goes through ContactUsController and does not touch the screen again. The button
 * and the phone field show state held elsewhere: redrawButton() follows the controller's changes,
 * and redrawDialCode() follows the dial code shared through AuthFeature. Wording is set apart from
 * construction, in retranslate(), so that a language change can run it again.
 */
#include "features/contact_us/screens/contact_us_screen.h"

#include "app_context.h"
#include "common/basewidget/country_code.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/start_routes.h"
#include "core/config/shop_configuration.h"
#include "features/auth/auth_routes.h"
#include "features/contact_us/controllers/contact_us_controller.h"
#include "features/more/more_routes.h"
#include "helper/fire_and_forget.h"
#include "helper/velidate_check.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The form's greatest width, its margins included: the fields inside get at most 600 - 2 * 16 =
// 568, and the send button is held to the same.
constexpr int kFormMaxWidth = 600;
constexpr int kPicture = 200;

ContactUsController *contact() { return runController<ContactUsController>(); }

// The dial code of the configuration's "country_code".
QString configuredDialCode()
{
    // A run without a configuration, or a configuration without a country, looks up an empty
    // country code instead of failing.
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    const ConfigModel *config = shop ? shop->config() : nullptr;
    return CountryCodes::dialCodeOf(config ? config->country_code.value_or(QString()) : QString());
}

// The returned validator keeps only the pointer to the key, so pass a literal or other text that
// outlives the field. A text that passes gives an empty string, not a missing value.
std::function<QString(const QString &)> requiredText(const char *messageKey)
{
    return [messageKey](const QString &text) {
        return ValidateCheck::validateEmptyText(text, QString::fromLatin1(messageKey)).value_or(QString());
    };
}

// The settings shared by the five fields, written over whatever the caller put in params. With
// validateOnEdit off, checking is left to send().
CustomTextFieldWidget *field(const QString &name, CustomTextFieldWidget::Params params)
{
    params.isRequired = true;
    params.validateOnEdit = false;
    params.inputAction = TextInputAction::next;
    auto *widget = new CustomTextFieldWidget(params);
    widget->setObjectName(name);
    return widget;
}

// The send, awaited apart from the form: the form may close meanwhile. A message the
// shop took replaces exactly that form with the ticket list, if it is still open.
QCoro::Task<void> sendFrom(QPointer<Navigator> navigator, PageHandle form, ContactUsBody body)
{
    // Looked up here and not handed in; without a controller the send ends quietly.
    QPointer<ContactUsController> controller(contact());
    if (!controller)
        co_return;
    const bool sent = co_await controller->contactUs(std::move(body));
    // The navigator is held weakly, since it may be gone when the answer comes. False covers a
    // refused message, a busy controller and an ended session alike, and leaves the form where it
    // is.
    if (sent && navigator)
        navigator->replacePageNamed(form, MoreRoutes::supportTicket);
}

} // namespace

ContactUsScreen::ContactUsScreen(QWidget *parent)
    : QWidget(parent),
      m_appBar(new CustomAppBar(CustomAppBar::Params{.onBackPressed =
                                                         [this] {
                                                             // Asked first: once it has opened a dashboard there
                                                             // is nothing left to pop.
                                                             if (handleBack())
                                                                 return;
                                                             if (Navigator *navigator = StartRoutes::navigatorFor(this))
                                                                 navigator->pop();
                                                         }})),
      m_picture(new CustomAssetImageWidget(QStringLiteral("assets/images/contact_us_bg.png"),
                                           {.height = kPicture, .width = kPicture, .fit = ImageFit::contain}))
{
    setObjectName(QStringLiteral("ContactUsScreen"));
    // Each opening starts at the shop's own country, before anything is drawn.
    AuthFeature::setDialCode(configuredDialCode(), false);

    // The fields are made from the bottom of the form to the top, because each nextFocus needs the
    // editor of the field below it. Making one earlier would read a pointer not yet set.
    m_message = field(QStringLiteral("contactMessage"), {.validator = requiredText("message_is_required"), .maxLines = 5});
    m_subject = field(QStringLiteral("contactSubject"),
                      {.nextFocus = m_message->editor(), .validator = requiredText("subject_is_required")});
    CustomTextFieldWidget::Params phone{.nextFocus = m_subject->editor(),
                                        .inputType = TextInputType::phone,
                                        .showCodePicker = true,
                                        .validator = requiredText("phone_is_required")};
    // The configured code counts only when the shared one holds no value.
    phone.countryDialCode = AuthFeature::dialCode().value_or(configuredDialCode());
    // The pick goes to the shared dial code, whose change redraws the code shown; what
    // was typed stays as it is.
    phone.onCountryChanged = [](const CountryCode &country) { AuthFeature::setDialCode(country.dialCode); };
    m_phone = field(QStringLiteral("contactPhone"), phone);
    m_email = field(QStringLiteral("contactEmail"),
                    {.nextFocus = m_phone->editor(),
                     .validator = [](const QString &text) { return ValidateCheck::validateEmail(text).value_or(QString()); },
                     .prefixIcon = QStringLiteral("assets/images/email.png")});
    m_name = field(QStringLiteral("contactName"), {.nextFocus = m_email->editor(),
                                                   .validator = requiredText("name_is_required"),
                                                   .prefixIcon = QStringLiteral("assets/images/user.png")});

    m_picture->setObjectName(QStringLiteral("contactPicture"));
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("contactForm"));
    form->setMaximumWidth(kFormMaxWidth);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(15);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    // fields() gives reading order, the reverse of the order of creation, and needs all five
    // pointers set. Adding a widget to the layout also gives it its parent.
    for (CustomTextFieldWidget *widget : fields())
        column->addWidget(widget);
    column->addStretch(1);
    auto *centre = new QWidget;
    centre->setAutoFillBackground(false);
    auto *across = new QHBoxLayout(centre);
    across->setContentsMargins(0, 0, 0, 0);
    across->addStretch(1);
    // Stretch 100 against 1 on either side gives the form nearly all the width until its maximum
    // stops it. From there the side stretches share the rest and keep it centred: an area 1000
    // wide leaves 200 on each side.
    across->addWidget(form, 100);
    across->addStretch(1);
    QScrollArea *scroll = plainScrollArea(centre, true);
    scroll->setObjectName(QStringLiteral("contactScroll"));

    m_send = new CustomButton({.onTap = [this] { send(); }, .textColor = QColor(Qt::white)});
    m_send->setObjectName(QStringLiteral("sendRequestButton"));
    // As wide as the fields above it on a wide window.
    m_send->setMaximumWidth(kFormMaxWidth - 2 * 16);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(15, 15, 15, 15);
    bar->addWidget(m_send);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_appBar);
    // Only the scroll area stretches, so the app bar and the send button stay in place while the
    // fields scroll.
    page->addWidget(scroll, 1);
    page->addLayout(bar);

    // Registered once m_phone exists, because the handler reads it.
    AuthFeature::onDialCodeChange(this, [this] { redrawDialCode(); });
    if (ContactUsController *controller = contact())
        connect(controller, &ChangeNotifier::changed, this, &ContactUsScreen::redrawButton);
    retranslate();
    // A message from an earlier opening may still be on its way, so the button takes the
    // controller's present state and does not wait for its next change.
    redrawButton();
}

void ContactUsScreen::send()
{
    // Every field is checked, so that each shows its own message.
    bool valid = true;
    // validate() stands to the left of &&, so it runs even after an earlier field has failed. The
    // other way round, the first failure would keep the later fields from being checked.
    for (CustomTextFieldWidget *widget : fields())
        valid = widget->validate() && valid;
    if (!valid)
        return;
    // The controller refuses a second message too; stopping here spares starting a coroutine for
    // it.
    const ContactUsController *controller = contact();
    if (!controller || controller->isLoading)
        return;
    // The handle is taken before the send, because this screen may be gone when the answer comes.
    // Without a navigator the message still goes out, and no page is replaced afterwards.
    Navigator *navigator = StartRoutes::navigatorFor(this);
    const PageHandle form = navigator ? navigator->pageHandleOf(this) : PageHandle{};
    fireAndForget(sendFrom(navigator, form,
                           ContactUsBody::trimmed(m_name->text(), m_email->text(), m_phone->text(), m_subject->text(),
                                                  m_message->text())),
                  "Contact us");
}

// True when this page stood alone and a dashboard was opened; false leaves the pop to the caller.
bool ContactUsScreen::handleBack()
{
    return StartRoutes::openDashBoardIfAlone(this);
}

void ContactUsScreen::redrawDialCode()
{
    const std::optional<QString> dialCode = AuthFeature::dialCode();
    // Without a shared code the field keeps the one it shows, and a code it already shows is not
    // set again.
    if (dialCode && m_phone->params().countryDialCode != *dialCode)
        m_phone->setCountryDialCode(*dialCode);
}

void ContactUsScreen::redrawButton()
{
    const ContactUsController *controller = contact();
    // Without a controller the button is shown as idle.
    m_send->setLoading(controller && controller->isLoading);
}

// Uses the app bar, the fields and the button, so the constructor calls it only after making them
// all. A new text on this page belongs here, or it would keep its old language after a change.
void ContactUsScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("contact_us"));
    m_name->setLabelText(getTranslated("full_name"));
    m_name->setHintText(getTranslated("enter_full_name"));
    m_email->setLabelText(getTranslated("email"));
    m_email->setHintText(getTranslated("email"));
    m_phone->setLabelText(getTranslated("enter_mobile_number"));
    m_phone->setHintText(getTranslated("enter_mobile_number"));
    m_subject->setLabelText(getTranslated("subject"));
    m_subject->setHintText(getTranslated("subject"));
    m_message->setLabelText(getTranslated("message"));
    m_message->setHintText(getTranslated("message"));
    m_send->setButtonLabel(getTranslated("send_request"));
}

void ContactUsScreen::changeEvent(QEvent *event)
{
    // The base class sees every event first; only a language change needs more.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_contact_us_screen.cpp"
