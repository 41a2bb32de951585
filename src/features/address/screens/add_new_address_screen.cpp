/*
 * Builds the form on which a shopper enters a new address or edits a saved one, prefills it and
 * sends it through the address controller. The constructor creates the widgets, subscribes to the
 * controller and the location notifier, and only then fills the fields; from there on a change
 * notification runs redraw(), which brings chips, drop-downs, address line and save button back in
 * step. Dial code and coordinates live in shared feature state, not in the form, and formRecord()
 * reads them back from there. Saving goes through submit(), which validates, builds the record and
 * awaits the request.
 */
#include "features/address/screens/add_new_address_screen.h"

#include "app_context.h"
#include "common/basewidget/code_picker_widget.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/widgets/address_views.h"
#include "features/auth/auth_routes.h"
#include "features/location/location_routes.h"
#include "core/config/shop_configuration.h"
#include "core/profile/customer_profile.h"
#include "core/session/session.h"
#include "helper/country_code_helper.h"
#include "helper/fire_and_forget.h"
#include "helper/velidate_check.h"
#include "localization/language_constrants.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The loaded configuration; null when none is loaded yet.
const ConfigModel *shopConfig()
{
    // Looked up at each call and not cached, so a configuration loaded later is seen by the next
    // caller.
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    return shop ? shop->config() : nullptr;
}

// Without a configuration the answer is no, and the form gets the free country picker. The
// constructor asks once; later code goes by which of the two country widgets exists.
bool countryRestricted()
{
    const ConfigModel *config = shopConfig();
    return config && config->delivery_country_restriction == 1;
}

// A value other than 0 restricts here, where the country check asks for exactly 1: a 2 would
// restrict zips but not countries.
bool zipRestricted()
{
    const ConfigModel *config = shopConfig();
    return config && config->delivery_zip_code_area_restriction != 0;
}

// A stored coordinate: absent, empty or "0" means "not set".
bool unsetCoordinate(const std::optional<QString> &value)
{
    // A comparison of text, not of numbers: " 0 " is trimmed and counts as unset, while "0.0"
    // differs from "0" and is kept as a coordinate.
    return !value || value->trimmed().isEmpty() || value->trimmed() == QStringLiteral("0");
}

// The combo is made without a parent; the form's layout gives it one when it is added there.
QComboBox *dropDown(const QString &objectName)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->setMinimumHeight(45);
    combo->setIconSize(QSize(20, 20));
    return combo;
}

} // namespace

// Editing needs both the flag and an address: the flag alone opens the form for a new one. The
// member widgets start without a parent and join this widget's tree when the layouts below take
// them in.
AddNewAddressScreen::AddNewAddressScreen(const AddNewAddressArgs &args, QWidget *parent)
    : QWidget(parent)
    , m_editing(args.isEditing && args.address.has_value())
    , m_edited(args.address)
    , m_appBar(new CustomAppBar)
    , m_labelCaption(new QLabel)
    , m_chipRow(new QHBoxLayout)
    , m_shippingRadio(new QRadioButton)
    , m_billingRadio(new QRadioButton)
    , m_countryCaption(new QLabel)
    , m_save(new CustomButton)
{
    setObjectName(QStringLiteral("AddNewAddressScreen"));
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_shippingRadio->setObjectName(QStringLiteral("shippingRadio"));
    m_billingRadio->setObjectName(QStringLiteral("billingRadio"));
    // A button group is exclusive by default, so one of the two stays checked and radioValue()
    // need only ask the billing button.
    auto *radios = new QButtonGroup(this);
    radios->addButton(m_shippingRadio);
    radios->addButton(m_billingRadio);
    (args.forBilling ? m_billingRadio : m_shippingRadio)->setChecked(true);

    const Session *auth = runController<Session>();
    // A missing session counts as a guest. The e-mail field is made for guests only, so every
    // later use of m_email tests it for null.
    const bool guest = !auth || !auth->isLoggedIn();
    using Params = CustomTextFieldWidget::Params;
    // Each field checks itself only while the button's check runs.
    auto required = [this](const char *key) {
        // The key is captured as a bare pointer. That holds because string literals are passed,
        // and they live as long as the program; a temporary's data would dangle by the time the
        // validator runs.
        return [this, key](const QString &value) {
            return m_validating ? ValidateCheck::validateEmptyText(value, QString::fromLatin1(key)).value_or(QString())
                                : QString();
        };
    };
    m_name = new CustomTextFieldWidget(Params{.inputType = TextInputType::name,
                                              .validator = required("contact_person_name_is_required"),
                                              .capitalizationMode = TextCapitalization::words,
                                              .prefixIcon = QStringLiteral("assets/images/user.png"),
                                              .isRequired = true});
    // The dial code picked here is the one the account's forms share.
    m_phone = new CustomTextFieldWidget(Params{
        .inputType = TextInputType::phone,
        .showCodePicker = true,
        .validator = required("phone_must_be_required"),
        .countryDialCode = AuthFeature::dialCode().value_or(QString()),
        .onCountryChanged = [](const CountryCode &country) { AuthFeature::setDialCode(country.dialCode); },
        .isRequired = true});
    if (guest) {
        m_email = new CustomTextFieldWidget(
            Params{.inputType = TextInputType::emailAddress,
                   .validator = [this](const QString &value) {
                       return m_validating ? ValidateCheck::validateEmail(value).value_or(QString()) : QString();
                   },
                   .capitalizationMode = TextCapitalization::words,
                   .prefixIcon = QStringLiteral("assets/images/email.png"),
                   .isRequired = true});
        m_email->setObjectName(QStringLiteral("emailField"));
    }
    m_address = new CustomTextFieldWidget(Params{.inputType = TextInputType::streetAddress,
                                                 .onChanged =
                                                     [](const QString &text) {
                                                         // The typed line is reported to the location feature
                                                         // because redraw() takes that feature's text over
                                                         // the field's own once the field has lost the focus.
                                                         if (AddressViews::location())
                                                             LocationFeature::setAddressTextByUser(text);
                                                     },
                                                 .validator = required("address_is_required"),
                                                 .prefixIcon = QStringLiteral("assets/images/address.png"),
                                                 .isRequired = true});
    m_city = new CustomTextFieldWidget(Params{.inputType = TextInputType::streetAddress,
                                              .validator = required("city_is_required"),
                                              .prefixIcon = QStringLiteral("assets/images/city.png"),
                                              .isRequired = true});
    // Either the drop-down or the text field is made, not both. zipText(), the layout and
    // retranslate() decide by whether m_zip is set.
    if (zipRestricted()) {
        m_zipDrop = dropDown(QStringLiteral("zipDropDown"));
        m_zipDrop->setInsertPolicy(QComboBox::NoInsert);
        // The activated signal comes from a user's choice, not from setCurrentIndex(), so
        // rebuilding the rows in redrawZip() cannot change m_zipText through this handler.
        connect(m_zipDrop, &QComboBox::activated, this, [this](int index) { m_zipText = m_zipDrop->itemText(index); });
    } else {
        m_zip = new CustomTextFieldWidget(Params{.inputAction = TextInputAction::done,
                                                 .validator = required("zip_code_is_required"),
                                                 .prefixIcon = QStringLiteral("assets/images/city.png"),
                                                 .isRequired = true});
        m_zip->setObjectName(QStringLiteral("zipField"));
    }
    m_name->setObjectName(QStringLiteral("nameField"));
    m_phone->setObjectName(QStringLiteral("phoneField"));
    m_address->setObjectName(QStringLiteral("addressField"));
    m_city->setObjectName(QStringLiteral("cityField"));

    // The keyboard's next action: name, phone, e-mail, delivery address, city, zip.
    QList<CustomTextFieldWidget *> chain{m_name, m_phone};
    if (m_email)
        chain << m_email;
    chain << m_address << m_city;
    if (m_zip)
        chain << m_zip;
    // Links each field to its successor, leaving out those that were not made: a logged-in user
    // with a zip drop-down has name, phone, address and city, which gives three links. The next
    // field is also the connection's context, so the link ends when that field is destroyed.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        CustomTextFieldWidget *next = chain[i + 1];
        connect(chain[i], &CustomTextFieldWidget::submitted, next, [next] { next->editor()->setFocus(); });
    }

    if (countryRestricted()) {
        m_countryDrop = dropDown(QStringLiteral("countryDropDown"));
        connect(m_countryDrop, &QComboBox::activated, this, [this](int index) {
            m_country = m_countryDrop->itemText(index);
            // Marks the country as the user's own, which keeps redrawCountry() from replacing it
            // with the first deliverable one.
            m_countryChosen = true;
        });
    } else {
        m_countryPicker = new CodePickerWidget(CodePickerWidget::Params{.onChanged =
                                                                            [this](const CountryCode &country) {
                                                                                // The name is kept, not the code, because
                                                                                // formRecord() sends m_country as it stands.
                                                                                m_country = country.name;
                                                                                m_countryChosen = true;
                                                                            },
                                                                        .showCountryIcon = true,
                                                                        .showOnlyCountryWhenClosed = true});
        m_countryPicker->setObjectName(QStringLiteral("countryPicker"));
    }
    // submit() is a coroutine, so the tap starts it and does not wait. redraw() takes this handler
    // away and puts an equal one back, so a change here belongs there too.
    m_save->setOnTap([this] { fireAndForget(submit(), "Save the address"); });

    // The form, top to bottom.
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    column->addWidget(m_name);
    column->addWidget(m_phone);
    if (m_email)
        column->addWidget(m_email);
    m_labelCaption->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    column->addWidget(m_labelCaption);
    m_chipRow->setSpacing(10);
    column->addLayout(m_chipRow);
    auto *radioRow = new QHBoxLayout;
    radioRow->addWidget(m_shippingRadio);
    radioRow->addWidget(m_billingRadio);
    radioRow->addStretch(1);
    column->addLayout(radioRow);
    column->addWidget(m_address);
    m_countryCaption->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    column->addWidget(m_countryCaption);
    if (m_countryDrop)
        column->addWidget(m_countryDrop);
    else
        column->addWidget(m_countryPicker, 0, Qt::AlignLeading);
    column->addWidget(m_city);
    if (m_zip)
        column->addWidget(m_zip);
    else
        column->addWidget(m_zipDrop);
    column->addStretch(1);
    auto *formBox = new QWidget;
    formBox->setMaximumWidth(720);
    auto *boxLayout = new QVBoxLayout(formBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(form);
    auto *centred = new QWidget;
    auto *centreRow = new QHBoxLayout(centred);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addStretch(1);
    // With 100 parts against 1 on each side, the form gets nearly all the width, about 588 of 600
    // pixels, until it reaches its maximum of 720. Beyond that the two side stretches share the
    // rest and keep it centred.
    centreRow->addWidget(formBox, 100);
    centreRow->addStretch(1);
    QScrollArea *scroll = plainScrollArea(centred);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    layout->addWidget(scroll, 1);
    // The button's row lies outside the scroll area, so it stays in view while the form scrolls.
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 12);
    m_save->setMaximumWidth(720);
    bottom->addStretch(1);
    bottom->addWidget(m_save, 100);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    // Either one may be null; the form then goes without its notifications. From here on a change
    // can call redraw() even while the prefill is running, so all the widgets redraw() uses have
    // to exist by now.
    AddressController *addresses = AddressViews::addresses();
    ChangeNotifier *location = AddressViews::location();
    if (addresses)
        connect(addresses, &ChangeNotifier::changed, this, &AddNewAddressScreen::redraw);
    if (location) {
        connect(location, &ChangeNotifier::changed, this, &AddNewAddressScreen::redraw);
        // This callback has no focus check: a line replaced from the location side gets in even
        // while the shopper stands in the field, where redraw() would hold back.
        LocationFeature::onAddressTextReplaced(this,
                [this](const QString &text) {
                    m_address->setText(text);
                    // The line's start is what tells a shopper where it is.
                    m_address->lineEdit()->setCursorPosition(0);
                });
    }
    // A dial code changed elsewhere is shown here too. When there is none, the phone field keeps
    // the one it has.
    AuthFeature::onDialCodeChange(this, [this] {
        if (const std::optional<QString> dialCode = AuthFeature::dialCode())
            m_phone->setCountryDialCode(*dialCode);
    });

    // The prefill comes first because redraw() builds the drop-downs from m_country and m_zipText
    // and selects their rows by them.
    openWithConfiguration();
    retranslate();
    redraw();
}

// Runs once, from the constructor. Both kinds of form take the default coordinates, the configured
// country, the labels and the restriction lists; then they part. An edit is filled from its record
// and returns early, while a new address starts locating the device and takes name and phone from
// the profile.
void AddNewAddressScreen::openWithConfiguration()
{
    const ConfigModel *config = shopConfig();
    AddressController *addresses = AddressViews::addresses();
    ChangeNotifier *location = AddressViews::location();

    // 1. The default coordinates.
    const std::optional<DefaultLocation> defaults = config ? config->default_location : std::nullopt;
    // Has to be set before prefillFromAddress() runs, which falls back to it for a stored
    // coordinate that is unset. Missing defaults go in as empty text.
    m_default = CoordinatePair::fromText(defaults ? defaults->lat.value_or(QString()) : QString(),
                                         defaults ? defaults->lng.value_or(QString()) : QString());

    // 3. Country and dial code of the configured country, without telling anyone.
    const QString isoCode = config ? config->country_code.value_or(QString()) : QString();
    // The first country with exactly the configured code wins. When none matches, dial code and
    // m_country stay as they were; a match without a name gets a fixed one, so that a match does
    // not leave m_country empty.
    for (const CountryCode &country : CountryCodes::all()) {
        if (country.code != isoCode)
            continue;
        AuthFeature::setDialCode(country.dialCode, false);
        m_country = country.name.isEmpty() ? QStringLiteral("Bangladesh") : country.name;
        break;
    }

    // 4. Labels and the shop's delivery restrictions.
    if (addresses) {
        addresses->getAddressType();
        // Both requests are started and not awaited, so the form opens with whatever lists the
        // controller holds. redraw() picks up the new ones when the controller reports a change.
        fireAndForget(addresses->getRestrictedDeliveryCountryList(), "Load the delivery countries");
        fireAndForget(addresses->getRestrictedDeliveryZipList(), "Load the delivery zip codes");
    }

    if (m_editing) {
        // The stored address is the truth: no device position over it. An update of it
        // still on its way (or answered, the book not read again yet) is newer than the
        // book's: the form starts from it, so that saving again keeps that update.
        if (addresses && m_edited->id) {
            // Without a newer version the record passed to the constructor stays in use.
            if (std::optional<AddressModel> saved = addresses->addressAsSaved(*m_edited->id))
                m_edited = std::move(saved);
        }
        prefillFromAddress(*m_edited);
        return;
    }
    // 5. A new address starts from an empty line at 0,0, whatever the last form left.
    if (location)
        LocationFeature::startNewAddress();
    fireAndForget(locateDevice(), "Locate the device");
    prefillFromProfile();
}

// Without a loaded profile the fields stay as they are. Only name and phone come from it; the
// address itself is left for the shopper and the location feature.
void AddNewAddressScreen::prefillFromProfile()
{
    const CustomerProfile *profile = runController<CustomerProfile>();
    if (!profile || !profile->userInfoModel)
        return;
    const ProfileModel &info = *profile->userInfoModel;
    m_name->setText(info.f_name.value_or(QString()) + QLatin1Char(' ') + info.l_name.value_or(QString()));
    const QString phone = info.phone.value_or(QString());
    // The stored phone is one text with the dial code in front. It is split here, the code going
    // to the shared state and the picker and the rest to the field, and formRecord() joins the two
    // again.
    const QString dialCode = CountryCodeHelper::getCountryCode(phone);
    AuthFeature::setDialCode(dialCode);
    m_phone->setCountryDialCode(dialCode);
    m_phone->setText(CountryCodeHelper::extractPhoneNumber(dialCode, phone));
}

// Copies a saved record into the widgets and also into the shared state that formRecord() reads
// back: position to the location feature, label index to the controller, dial code to the
// account's forms. A value missing from the record becomes empty text, which also replaces the
// configured country set before.
void AddNewAddressScreen::prefillFromAddress(const AddressModel &address)
{
    AddressController *addresses = AddressViews::addresses();
    ChangeNotifier *location = AddressViews::location();
    // Each coordinate falls back on its own: a stored latitude of "23.8" with a longitude of "0"
    // keeps 23.8 and takes only the default longitude. fromText() reads a pair, so the other half
    // is passed empty and its result is not used.
    const double latitude =
        unsetCoordinate(address.latitude) ? m_default.latitude : CoordinatePair::fromText(*address.latitude, {}).latitude;
    const double longitude = unsetCoordinate(address.longitude)
                                 ? m_default.longitude
                                 : CoordinatePair::fromText({}, *address.longitude).longitude;
    const QString line = address.address.value_or(QString());
    m_address->setText(line);
    if (location)
        fireAndForget(LocationFeature::updateMapPosition(CoordinatePair::make(latitude, longitude), line),
                      "Show the stored position");
    m_name->setText(address.contact_person_name.value_or(QString()));
    const QString stored = address.country.value_or(QString());
    m_country = stored;
    // A stored country is the address's own: no restricted default replaces it.
    m_countryChosen = !stored.trimmed().isEmpty();
    if (m_email)
        m_email->setText(address.email.value_or(QString()));
    m_city->setText(address.city.value_or(QString()));
    // Set for both kinds of zip widget: a text field gets a copy, while redrawZip() builds and
    // selects the drop-down's rows from it.
    m_zipText = address.zip.value_or(QString());
    if (m_zip)
        m_zip->setText(m_zipText);
    if (addresses) {
        const QString type = address.address_type.value_or(QString());
        // "home" gives 0, "office" 1, and another or missing type 2. redrawChips() and
        // formRecord() use the same number as a position in the controller's label list, so that
        // list has to keep this order.
        addresses->updateAddressIndex(type == QStringLiteral("home") ? 0 : type == QStringLiteral("office") ? 1 : 2,
                                      false);
    }
    const QString phone = address.phone.value_or(QString());
    const QString dialCode = CountryCodeHelper::getCountryCode(phone);
    AuthFeature::setDialCode(dialCode, false);
    // The shared code was set without notice, so the phone field has to be told directly.
    m_phone->setCountryDialCode(dialCode);
    m_phone->setText(CountryCodeHelper::extractPhoneNumber(dialCode, phone));
}

// The screen may be closed, or the location object destroyed, while the permission is awaited.
// Both are therefore held by QPointer and tested after resuming, before any member is used.
// Nothing is touched after the last wait, so no test follows it.
QCoro::Task<void> AddNewAddressScreen::locateDevice()
{
    QPointer<AddNewAddressScreen> self(this);
    QPointer<ChangeNotifier> location(AddressViews::location());
    if (!location)
        co_return;
    using Permission = LocationFeature::Permission;
    const Permission permission = co_await LocationFeature::requestPermission();
    if (!self || !location)
        co_return;
    // Three answers end the attempt without asking for a position. The two denials show a message;
    // whileInUse ends it silently.
    if (permission == Permission::denied || permission == Permission::deniedForever
        || permission == Permission::whileInUse) {
        if (permission != Permission::whileInUse)
            if (Navigator *navigator = StartRoutes::navigatorFor(this))
                navigator->showError(getTranslated("you_denied"));
        co_return;
    }
    co_await LocationFeature::getCurrentLocation();
}

AddNewAddressScreen::Address AddNewAddressScreen::radioValue() const
{
    return m_billingRadio->isChecked() ? Address::billing : Address::shipping;
}

QString AddNewAddressScreen::zipText() const
{
    // The drop-down's choice is read from m_zipText and not from the combo, whose rows redrawZip()
    // clears and refills.
    return m_zip ? m_zip->text() : m_zipText;
}

// Works from the current state alone and keeps no record of what changed, so it can be called at
// any time after the widgets exist and as often as needed.
void AddNewAddressScreen::redraw()
{
    AddressController *addresses = AddressViews::addresses();
    ChangeNotifier *location = AddressViews::location();
    redrawChips();
    redrawCountry();
    redrawZip();
    // The shared line is taken over only when it differs and the field has no focus. Without the
    // focus test a notification arriving while the shopper types could replace the text under the
    // cursor.
    if (location && m_address->text() != LocationFeature::addressText() && !m_address->editor()->hasFocus())
        m_address->setText(LocationFeature::addressText());
    m_save->setLoading(addresses && addresses->isLoading);
    // Dead while the device is being located: the coordinates are not known yet.
    const bool locating = location && LocationFeature::isLoading();
    // The handler is changed only when locating begins or ends, not at each redraw. submit() tests
    // the same loading state itself, so it does not depend on this having run.
    if (locating && m_save->hasOnTap())
        m_save->setOnTap({});
    else if (!locating && !m_save->hasOnTap())
        m_save->setOnTap([this] { fireAndForget(submit(), "Save the address"); });
}

// The buttons are rebuilt only when the number of labels changes; otherwise they are restyled in
// place. A click can lead back here through the controller's change signal, and rebuilding each
// time would delete the very button whose click is still being handled. After this block m_chips
// and labels have equal length, which the loop below relies on when it indexes both.
void AddNewAddressScreen::redrawChips()
{
    AddressController *addresses = AddressViews::addresses();
    const QList<LabelAsModel> labels = addresses ? addresses->addressTypeList : QList<LabelAsModel>();
    if (m_chips.size() != labels.size()) {
        qDeleteAll(m_chips);
        m_chips.clear();
        for (int i = 0; i < labels.size(); ++i) {
            auto *chip = new QToolButton;
            chip->setObjectName(QStringLiteral("labelChip"));
            chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            chip->setCursor(Qt::PointingHandCursor);
            chip->setIconSize(QSize(18, 18));
            chip->setMinimumHeight(36);
            // The position is captured by value and the controller looked up at the click, so a
            // chip holds no pointer to it.
            connect(chip, &QToolButton::clicked, this, [i] {
                if (AddressController *controller = AddressViews::addresses())
                    controller->updateAddressIndex(i, true);
            });
            m_chipRow->addWidget(chip);
            m_chips << chip;
        }
        m_chipRow->addStretch(1);
    }
    const QColor primary = WidgetStyle::primary(this);
    for (int i = 0; i < m_chips.size(); ++i) {
        // With no controller, or an index outside the list, no chip is chosen.
        const bool chosen = addresses && addresses->selectedAddressTypeIndex == i;
        QColor face = primary;
        if (!chosen)
            face.setAlphaF(0.12);
        QToolButton *chip = m_chips[i];
        chip->setProperty("selected", chosen);
        chip->setText(getTranslated(labels[i].title));
        QPixmap icon(WidgetStyle::assetPath(labels[i].icon));
        if (chosen && !icon.isNull()) {
            // White on the primary face, like the chip's text.
            QPainter tint(&icon);
            // SourceIn keeps the icon's own transparency and replaces only its colour, so the fill
            // turns the shape white and not the whole square. A null pixmap is left out above
            // because a painter cannot draw on one.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(icon.rect(), Qt::white);
        }
        chip->setIcon(QIcon(icon));
        // HexArgb writes the alpha into the style sheet. The default name() would drop it, and the
        // faint face of an unchosen chip, at 12 per cent, would come out as solid as the chosen
        // one.
        chip->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                           " padding: 6px 12px; }")
                                .arg(face.name(QColor::HexArgb), chosen ? QStringLiteral("white")
                                                                        : WidgetStyle::textColor(this).name()));
    }
}

void AddNewAddressScreen::redrawCountry()
{
    // The list may still be empty when the form opens; the current country is then the only row
    // until the controller reports a change.
    AddressController *addresses = AddressViews::addresses();
    if (m_countryDrop) {
        const QStringList countries = addresses ? addresses->restrictedCountryList : QStringList();
        // The first deliverable country stands in for an empty or undeliverable one,
        // never for one the user chose or the address has.
        if (!countries.isEmpty() && !m_countryChosen
            && (m_country.trimmed().isEmpty() || !countries.contains(m_country)))
            m_country = countries.first();
        QStringList items = countries;
        // A country outside the list gets a row of its own in front, so that what is shown matches
        // what will be sent. With A and B deliverable and C stored, the rows are C, A, B and C is
        // selected; with nothing chosen and m_country empty, they are A, B with A selected.
        if (!m_country.isEmpty() && !items.contains(m_country))
            items.prepend(m_country);
        const QIcon icon(WidgetStyle::assetPath(QStringLiteral("assets/images/country.png")));
        // Clearing and refilling passes through selections that mean nothing. Signals stay blocked
        // until the real index is set, so no listener sees them.
        m_countryDrop->blockSignals(true);
        m_countryDrop->clear();
        for (const QString &item : items)
            m_countryDrop->addItem(icon, item);
        m_countryDrop->setCurrentIndex(int(items.indexOf(m_country)));
        m_countryDrop->blockSignals(false);
    } else if (m_countryPicker) {
        m_countryPicker->setInitialSelection(m_country);
    }
}

// An empty zip is not replaced by the first listed one, unlike an empty country. When it matches
// no row, indexOf() gives -1, which a combo takes as no selection, and the placeholder from
// retranslate() shows.
void AddNewAddressScreen::redrawZip()
{
    if (!m_zipDrop)
        return;
    AddressController *addresses = AddressViews::addresses();
    QStringList zips;
    if (addresses)
        for (const RestrictedZipModel &zip : addresses->restrictedZipList)
            zips << zip.zipcode.value_or(QString());
    // A zip the shop does not list is kept and shown first: 1000 and 1207 with a stored 9999 give
    // 9999, 1000, 1207. It would otherwise be sent without being visible.
    if (!m_zipText.isEmpty() && !zips.contains(m_zipText))
        zips.prepend(m_zipText);
    const QIcon icon(WidgetStyle::assetPath(QStringLiteral("assets/images/city.png")));
    m_zipDrop->blockSignals(true);
    m_zipDrop->clear();
    for (const QString &zip : zips)
        m_zipDrop->addItem(icon, zip);
    m_zipDrop->setCurrentIndex(int(zips.indexOf(m_zipText)));
    m_zipDrop->blockSignals(false);
}

// Sets the form's own texts anew, at construction and after each language change. A new caption
// has to be added here, or it stays in the old language. The chips are included through
// redrawChips(), which translates their titles.
void AddNewAddressScreen::retranslate()
{
    m_appBar->setTitle(getTranslated(m_editing ? "update_address" : "add_new_address"));
    m_name->setHintText(getTranslated("enter_contact_person_name"));
    m_name->setLabelText(getTranslated("enter_contact_person_name"));
    m_phone->setHintText(getTranslated("enter_mobile_number"));
    m_phone->setLabelText(getTranslated("phone"));
    if (m_email) {
        m_email->setHintText(getTranslated("enter_contact_person_email"));
        m_email->setLabelText(getTranslated("email"));
    }
    m_labelCaption->setText(getTranslated("label_us"));
    m_shippingRadio->setText(getTranslated("shipping_address"));
    m_billingRadio->setText(getTranslated("billing_address"));
    m_address->setHintText(getTranslated("usa"));
    m_address->setLabelText(getTranslated("delivery_address"));
    m_countryCaption->setText(getTranslated("country"));
    m_city->setHintText(getTranslated("city"));
    m_city->setLabelText(getTranslated("city"));
    if (m_zip) {
        m_zip->setHintText(getTranslated("zip"));
        m_zip->setLabelText(getTranslated("zip"));
    } else {
        m_zipDrop->setPlaceholderText(getTranslated("zip"));
    }
    m_save->setButtonLabel(getTranslated(m_editing ? "update_address" : "save_location"));
    redrawChips();
}

void AddNewAddressScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// The validators answer only while m_validating is set, so it has to be cleared again before
// returning. The loop goes on after a failure so that every present field is checked in one pass;
// m_email and m_zip may be null and are skipped.
bool AddNewAddressScreen::validateForm()
{
    m_validating = true;
    bool valid = true;
    QList<CustomTextFieldWidget *> fields{m_name, m_phone, m_email, m_address, m_city, m_zip};
    for (CustomTextFieldWidget *field : fields)
        if (field && !field->validate())
            valid = false;
    m_validating = false;
    return valid;
}

// Gathers the record from the widgets and the shared state. It carries no id: submit() passes that
// separately for an update.
AddressModel AddNewAddressScreen::formRecord() const
{
    const Session *session = runController<Session>();
    AddressController *addresses = AddressViews::addresses();
    ChangeNotifier *location = AddressViews::location();
    AddressModel address;
    address.contact_person_name = m_name->text();
    // The range test covers an index with no label behind it, as when the label list is empty; the
    // type then stays unset. The label's own title is sent, not the translation on the chip, and
    // prefillFromAddress() compares against such titles.
    if (addresses && addresses->selectedAddressTypeIndex >= 0
        && addresses->selectedAddressTypeIndex < addresses->addressTypeList.size())
        address.address_type = addresses->addressTypeList[addresses->selectedAddressTypeIndex].title;
    address.address = m_address->text();
    address.city = m_city->text();
    address.zip = zipText();
    address.country = m_country;
    // The dial code comes from the shared state, not from the phone field: "+1" with " 5550100 "
    // typed gives "+15550100".
    address.phone = AuthFeature::dialCode().value_or(QString()) + m_phone->text().trimmed();
    address.email = m_email ? m_email->text().trimmed() : QString();
    const CoordinatePair position = location ? LocationFeature::position() : CoordinatePair{};
    address.latitude = position.latitudeText();
    address.longitude = position.longitudeText();
    address.is_billing = radioValue() == Address::billing;
    address.guest_id = session ? session->guestId() : QStringLiteral("1");
    return address;
}

// Each path that ends with the screen still alive emits submitFinished(), also when nothing was
// sent, so a listener can count on one signal for each run.
QCoro::Task<void> AddNewAddressScreen::submit()
{
    QPointer<AddNewAddressScreen> self(this);
    AddressController *addresses = AddressViews::addresses();
    ChangeNotifier *location = AddressViews::location();
    // The tests stop at the first that applies, so the fields are validated only when a request
    // could start. The loading test keeps a second tap from sending again while the controller is
    // busy.
    if (!addresses || (location && LocationFeature::isLoading()) || addresses->isLoading || !validateForm()) {
        Q_EMIT submitFinished();
        co_return;
    }
    // Taken before any wait, so typing during the request does not alter what is sent.
    AddressModel address = formRecord();
    // An edited address without an id cannot be updated and goes on to be added as a new one.
    if (m_editing && m_edited->id) {
        Navigator *navigator = StartRoutes::navigatorFor(this);
        // Fetched before the wait, while this widget is certainly alive, and handed to
        // updateAddress(). This branch closes no page and does not read the answer.
        const PageHandle form = navigator ? navigator->pageHandleOf(this) : PageHandle{};
        co_await addresses->updateAddress(*m_edited->id, address, form);
        if (self)
            Q_EMIT submitFinished();
        co_return;
    }
    // The country is no text field and so has no part in validateForm(). An edit with an id has
    // already returned above, so this applies to an address about to be added.
    if (m_country.trimmed().isEmpty()) {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->showError(getTranslated("country_is_required"));
        Q_EMIT submitFinished();
        co_return;
    }
    // The navigator may be destroyed during the request, hence the QPointer. The page handle has
    // to be taken now, since this widget may be gone when the answer comes.
    QPointer<Navigator> navigator(StartRoutes::navigatorFor(this));
    const PageHandle form = navigator ? navigator->pageHandleOf(this) : PageHandle{};
    const ApiResponse response = co_await addresses->addAddress(address);
    if (!self)
        co_return;
    // This form, wherever it stands now: a page opened over it meanwhile stays, and a
    // form already left takes no other page with it.
    if (response.isOk() && navigator && !form.isNull())
        navigator->closePage(form);
    // Closing the page may have destroyed this form, so it is tested once more before the signal.
    if (self)
        Q_EMIT submitFinished();
}

#include "moc_add_new_address_screen.cpp"
