// The address book, its pickers, the removal sheet and the address form, offscreen,
// against the fake backend.
#include "app_context.h"
#include "common/basewidget/code_picker_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/root_navigation.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/address/address_routes.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/domain/repositories/address_repository.h"
#include "features/address/domain/services/address_service.h"
#include "features/address/screens/add_new_address_screen.h"
#include "features/address/screens/address_list_screen.h"
#include "features/address/screens/saved_address_list_screen.h"
#include "features/address/widgets/address_card.h"
#include "common/shimmer/address_shimmer_widget.h"
#include "features/address/widgets/address_type_widget.h"
#include "features/address/widgets/remove_from_address_bottom_sheet.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/services/auth_service.h"
#include "features/location/controllers/location_controller.h"
#include "features/location/domain/repositories/location_repository.h"
#include "features/location/domain/services/location_service.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/domain/services/profile_service.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/json_full.h"
#include "helper/text_direction.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "fake_position_source.h"
#include "recording_navigation.h"
#include "test_env.h"
#include "test_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

using Json = nlohmann::ordered_json;

namespace {

const QString kList = QStringLiteral("/api/v1/customer/address/list");
const QString kAdd = QStringLiteral("/api/v1/customer/address/add");
const QString kUpdate = QStringLiteral("/api/v1/customer/address/update");
// This path is a prefix of the list, add and update paths, so counting its requests relies on the
// backend matching whole paths. When the sheet is cancelled the list has already been read, yet
// the count here must be 0.
const QString kDelete = QStringLiteral("/api/v1/customer/address");
const QString kCountries = QStringLiteral("/api/v1/customer/get-restricted-country-list");
const QString kZips = QStringLiteral("/api/v1/customer/get-restricted-zip-list");
const QString kGeocode = QStringLiteral("/api/v1/mapapi/geocode-api");

// Builds a record in the shape the shop answers with. Coordinates are strings, so a test can pass
// "0" or an empty one, and the phone carries its dialling code, which the form has to split off:
// "+9647500000001" becomes "+964" and "7500000001".
Json stored(int id, const char *type, const char *line, const char *latitude = "36.19", bool billing = false)
{
    return Json{{"id", id},
                {"contact_person_name", "Salma Haddad"},
                {"address_type", type},
                {"address", line},
                {"city", "Erbil"},
                {"zip", "44001"},
                {"phone", "+9647500000001"},
                {"created_at", nullptr},
                {"updated_at", nullptr},
                {"state", nullptr},
                {"country", "Iraq"},
                {"latitude", latitude},
                {"longitude", "44.01"},
                {"is_billing", billing},
                {"email", "salma@example.com"}};
}

// The result is dereferenced at once, so the JSON must be a record that readRecord accepts, such
// as one built by stored().
AddressModel model(const Json &json)
{
    return *readRecord<AddressModel>(JsonValue(json));
}

// Sends key events so that the text counts as the user's own. That matters for the address line,
// where a typed text must survive a position that arrives later. The clearing keeps prefilled text
// from staying in front.
void typeInto(CustomTextFieldWidget *field, const QString &text)
{
    field->lineEdit()->clear();
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), text);
}

} // namespace

// init() builds settings, controllers and window anew for each test, and only the fake backend
// lives through the whole run. The members point at the same objects the screens get from the
// service locator, so a test can prepare a controller before opening a page and inspect it
// afterwards.
class AddressScreensTest : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Replaced by the next init(), which deletes the old folder with its settings file, so a token
    // written by signIn() does not reach the next test.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<SettingsStore> m_settings;
    std::shared_ptr<RecordingMessageSink> m_messages;
    std::shared_ptr<SplashController> m_splash;
    std::shared_ptr<AuthController> m_auth;
    std::shared_ptr<RegistrationController> m_registration;
    std::shared_ptr<ProfileController> m_profile;
    std::shared_ptr<AddressController> m_addresses;
    std::shared_ptr<LocationController> m_location;
    std::shared_ptr<FakePositionSource> m_positions;
    std::unique_ptr<TestWindow> m_window;
    // Belongs to m_window and is valid only between init() and cleanup().
    Navigator *m_nav = nullptr;

    // Reads the fixture again at each call and returns a copy, so a test can change single keys
    // before passing it to setConfig().
    Json config() const { return FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json")); }
    // Puts the configuration straight into the splash controller, without a request. Call it
    // before opening a form, which takes its country and its restrictions from there. A failing
    // QVERIFY leaves only this helper, and the calling test runs on.
    void setConfig(const Json &json)
    {
        m_splash->configModel = readRecord<ConfigModel>(JsonValue(json));
        QVERIFY(m_splash->configModel);
    }
    // The stored token alone makes the shopper a customer: the form then has no email field and
    // takes name and phone from the profile.
    void signIn() { m_settings->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("token")); }
    // Must run before the form is opened, because the form fills itself from the profile that the
    // controller already holds.
    void loadProfile(const Json &record)
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/customer/info"), record);
        QCoro::waitFor(m_profile->getUserInfo());
        QVERIFY(m_profile->userInfoModel);
    }
    // The page is read straight after the push, with no waiting in between. A route that leads to
    // another type of page gives null.
    template<typename Page>
    Page *open(const QString &route, const RouteArgs &args = {})
    {
        m_nav->pushNamed(route, args);
        return qobject_cast<Page *>(m_nav->topPage());
    }
    // Opens the form and waits until the zip list has been asked for and no position lookup is
    // running, as the save button is dead until then. Requests are counted from init() on, so for
    // a second form in the same test the zip condition is already met and only the lookup is
    // waited for.
    AddNewAddressScreen *openForm(const AddNewAddressArgs &args = {})
    {
        auto *form = open<AddNewAddressScreen>(AddressRoutes::addNewAddress, args);
        // The restricted lists and the device step settle.
        const bool settled = QTest::qWaitFor([this] { return m_backend.countTo(kZips) >= 1 && !m_location->loading; });
        // A timeout only warns, and the form is returned all the same, so the checks of the
        // calling test show what is missing.
        if (!settled)
            qWarning("the address form did not settle");
        return form;
    }
    // Needs a guest's form without zip restriction: a customer's form has no email field and a
    // restricted one has no zip field, and both are dereferenced here. The country is left alone,
    // so it stays what the configuration gave.
    void fillForGuest(AddNewAddressScreen *form)
    {
        typeInto(form->nameField(), QStringLiteral("Guest Person"));
        // The spaces around the number are deliberate. The record test expects "+9647701234567",
        // so they have to be trimmed before the dialling code is put in front.
        typeInto(form->phoneField(), QStringLiteral(" 7701234567 "));
        typeInto(form->emailField(), QStringLiteral("guest@example.com"));
        typeInto(form->addressField(), QStringLiteral("Street 9, Mansour"));
        typeInto(form->cityField(), QStringLiteral("Baghdad"));
        typeInto(form->zipField(), QStringLiteral("10013"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        // The tests compare literal English texts such as "Address : " and "Country is required",
        // so the language is fixed once for all of them.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    }

    void init()
    {
        sl.reset();
        navigatorKey.reset();
        // Handlers and recorded requests both go, because the tests compare absolute counts and
        // read the first request to a path.
        m_backend.removeHandlers();
        m_backend.clearRequests();
        // Default answers for what the form asks when it opens. A test that registers the same
        // method and path again replaces the answer, so it only has to name what it varies.
        m_backend.onJson("GET", kCountries, Json::array());
        m_backend.onJson("GET", kZips, Json::array());
        // The geocoder gives this one address for every position. The form shows it with two
        // spaces after it when it fills the line from the device.
        m_backend.onJson("GET", kGeocode,
                         Json{{"results", Json::array({Json{{"formatted_address", "Karrada, Baghdad"}}})}, {"status", "OK"}});
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = std::make_shared<SettingsStore>(m_dir->filePath(QStringLiteral("settings.ini")));
        auto dio = std::make_shared<DioClient>(m_backend.baseUrl(), std::make_shared<HttpTransport>(),
                                               std::make_shared<LoggingInterceptor>(), m_settings);
        m_messages = std::make_shared<RecordingMessageSink>();
        auto routes = std::make_shared<RootNavigation>();
        sl.registerSingleton<RouteNavigator>(routes);
        // Made without a service, so its configuration comes from setConfig() and not from the
        // backend.
        m_splash = std::make_shared<SplashController>(nullptr, m_messages, routes);
        // The factories capture a local copy of the shared pointer and hand out that same object
        // at every lookup, so screens and tests share one controller. The copies also keep the
        // controllers alive after the members are reset, until sl.reset() drops the factories.
        auto splash = m_splash;
        sl.registerFactory<SplashController>([splash] { return splash; });
        sl.registerFactory<ShopConfiguration>([splash] { return splash->sharedConfiguration(); });
        AuthEnvironment env;
        env.routes = routes;
        m_auth = std::make_shared<AuthController>(
            std::make_shared<AuthService>(std::make_shared<AuthRepository>(dio, m_settings)), m_messages);
        auto auth = m_auth;
        sl.registerFactory<AuthController>([auth] { return auth; });
        sl.registerFactory<Session>([auth] { return auth->sharedSession(); });
        // Receives the auth controller by reference, so m_auth has to outlive it. cleanup() resets
        // the two in that order.
        m_registration = std::make_shared<RegistrationController>(*m_auth, env);
        auto registration = m_registration;
        sl.registerFactory<RegistrationController>([registration] { return registration; });
        m_profile = std::make_shared<ProfileController>(
            std::make_shared<ProfileService>(std::make_shared<ProfileRepository>(dio)), m_messages, routes);
        auto profile = m_profile;
        sl.registerFactory<ProfileController>([profile] { return profile; });
        sl.registerFactory<CustomerProfile>([profile] { return profile->sharedProfile(); });
        // The closure below holds a bare pointer and does not own the controller, so the auth
        // controller must still exist whenever the address repository asks for the guest token.
        AuthController *authRaw = m_auth.get();
        auto addressRepo = std::make_shared<AddressRepository>(dio, [authRaw] { return authRaw->getGuestToken(); });
        m_addresses = std::make_shared<AddressController>(std::make_shared<AddressService>(addressRepo), m_messages, routes);
        auto addresses = m_addresses;
        sl.registerFactory<AddressController>([addresses] { return addresses; });
        // A new source for each test, so a denied permission or a held answer set by one test does
        // not carry over.
        m_positions = std::make_shared<FakePositionSource>();
        m_location = std::make_shared<LocationController>(
            std::make_shared<LocationService>(std::make_shared<LocationRepository>(dio)), m_positions);
        auto location = m_location;
        sl.registerFactory<LocationController>([location] { return location; });
        setConfig(config());

        // The window comes after the registrations and the configuration, since the pages opened
        // in it look their controllers up in the locator.
        m_window = std::make_unique<TestWindow>(QSize(800, 700));
        m_nav = m_window->navigator;
        registerAddressRoutes(routeTable());
        // A plain page at the bottom of the stack gives the form something to close onto. Tests
        // recognise it by its route name.
        m_nav->push(new QWidget, QStringLiteral("MoreStub"));
        // isVisible() is false for children of a hidden window, so the checks on shimmer, empty
        // view and refresh button need it shown.
        m_window->widget.show();
    }

    // The window goes first, so its pages are destroyed while the controllers they use still
    // exist. The locator goes last, because its factories hold the remaining references.
    void cleanup()
    {
        m_window.reset();
        routeTable().clear();
        navigatorKey.reset();
        m_location.reset();
        m_addresses.reset();
        m_profile.reset();
        m_registration.reset();
        m_auth.reset();
        m_splash.reset();
        sl.reset();
    }

    // ---- The address book ----------------------------------------------------

    void bookLoadsOnOpenForAGuest()
    {
        // The 50 ms delay leaves time to see the loading state before the empty list arrives.
        m_backend.on("GET", kList, [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json::array());
            response.delayMs = 50;
            return response;
        });
        auto *book = open<AddressListScreen>(AddressRoutes::addressList);
        QVERIFY(book);
        QCOMPARE(book->state(), AddressListScreen::State::loading);
        QVERIFY(book->shimmer()->isVisible());
        QCOMPARE(book->shimmer()->findChildren<QFrame *>(QStringLiteral("addressShimmerRow")).size(),
                 AddressShimmerWidget::kRows);
        QVERIFY(!book->refreshButton()->isVisible());
        QTRY_COMPARE(book->state(), AddressListScreen::State::empty);
        // No token is stored, so the request has to name the guest. The fresh settings lead to
        // guest id 1.
        QCOMPARE(m_backend.requestsTo(kList).at(0).queryValue(QStringLiteral("guest_id")), QStringLiteral("1"));
        QVERIFY(book->emptyView()->isVisible());
        QCOMPARE(book->emptyView()->messageKey(), QStringLiteral("no_address_found"));
        QCOMPARE(book->emptyView()->iconPath(), QStringLiteral("assets/images/no_address.png"));
        // An empty book is not a connection failure, so the empty view carries no button.
        QVERIFY(!book->emptyView()->button());
        QVERIFY(!book->refreshButton()->isVisible());

        // Another screen loads two addresses: the book shows their cards.
        m_backend.onJson("GET", kList, Json::array({stored(1, "home", "Karrada"), stored(2, "office", "Ankawa")}));
        QCoro::waitFor(m_addresses->getAddressList());
        // Compared without waiting: the controller must have told the open book by the time
        // getAddressList() completes.
        QCOMPARE(book->state(), AddressListScreen::State::list);
        const QList<AddressCard *> cards = book->cards();
        QCOMPARE(cards.size(), 2);
        // The customer's words each keep their own order inside ours.
        QCOMPARE(cards[0]->addressLine()->text(), QStringLiteral("Address : ") + TextDirection::isolate(QStringLiteral("Karrada")));
        // City and zip share one label, four spaces apart. Each value has its own isolate, so a
        // right-to-left city cannot pull the zip code out of place.
        QCOMPARE(cards[1]->cityLine()->text(), QStringLiteral("City : ") + TextDirection::isolate(QStringLiteral("Erbil"))
                                                   + QStringLiteral("    Zip code : ")
                                                   + TextDirection::isolate(QStringLiteral("44001")));
        QVERIFY(book->refreshButton()->isVisible());
        // The spy has to exist before the click, or a quick signal would be missed.
        QSignalSpy refreshed(book, &AddressListScreen::refreshed);
        book->refreshButton()->click();
        QVERIFY(refreshed.wait());
        // Three reads in all: the book's own on opening, the one made through the controller, and
        // the refresh.
        QCOMPARE(m_backend.countTo(kList), 3);
    }

    void bookDoesNotReloadAKnownList()
    {
        // The list is in the controller before the book opens. The book must then show it at once,
        // so the count stays at this single request.
        m_backend.onJson("GET", kList, Json::array({stored(1, "home", "Karrada")}));
        QCoro::waitFor(m_addresses->getAddressList());
        auto *book = open<AddressListScreen>(AddressRoutes::addressList);
        QCOMPARE(book->state(), AddressListScreen::State::list);
        QCOMPARE(m_backend.countTo(kList), 1);
    }

    void cardButtonsOpenTheFormAndTheSheet()
    {
        // The last argument marks the address as billing, which the form must later show in its
        // radio choice.
        m_backend.onJson("GET", kList, Json::array({stored(7, "office", "Ankawa", "36.19", true)}));
        QCoro::waitFor(m_addresses->getAddressList());
        auto *book = open<AddressListScreen>(AddressRoutes::addressList);
        book->cards().at(0)->deleteButton()->click();
        // The sheet is an overlay and not a page, so it is found through topOverlay(), and the
        // book stays the top page beneath it.
        auto *sheet = qobject_cast<RemoveFromAddressBottomSheet *>(m_nav->topOverlay());
        QVERIFY(sheet);
        sheet->cancelButton()->click();
        QTRY_VERIFY(!m_nav->hasOverlay());
        // Cancelling must send nothing. Only the remove button may reach this path.
        QCOMPARE(m_backend.countTo(kDelete), 0);

        book->cards().at(0)->editButton()->click();
        auto *form = qobject_cast<AddNewAddressScreen *>(m_nav->topPage());
        QVERIFY(form);
        QVERIFY(form->isEditing());
        QCOMPARE(form->radioValue(), AddNewAddressScreen::Address::billing);
        QCOMPARE(form->addressField()->text(), QStringLiteral("Ankawa"));
    }

    void removalSheetClosesFirst()
    {
        m_backend.onJson("GET", kList, Json::array({stored(7, "home", "Karrada")}));
        QCoro::waitFor(m_addresses->getAddressList());
        auto *book = open<AddressListScreen>(AddressRoutes::addressList);
        // The delay keeps the answer away long enough to prove that the sheet closes, and that no
        // toast shows, before the shop has replied.
        m_backend.on("POST", kDelete, [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json{{"message", "Removed"}});
            response.delayMs = 50;
            return response;
        });
        // The book has already loaded its card, so this empty answer can only reach it through the
        // reload that follows the removal.
        m_backend.onJson("GET", kList, Json::array());
        m_nav->showOverlayNamed(AddressRoutes::removeAddress, RemoveFromAddressArgs{7});
        auto *sheet = qobject_cast<RemoveFromAddressBottomSheet *>(m_nav->topOverlay());
        QVERIFY(sheet);
        sheet->removeButton()->click();
        // Closed before the backend has answered.
        QVERIFY(!m_nav->hasOverlay());
        QVERIFY(m_messages->toasts.isEmpty());
        QTRY_COMPARE(m_messages->toastTexts(), QStringList{QStringLiteral("Removed")});
        // Compares the raw query, so the order of the two parameters counts as well as their
        // values.
        QCOMPARE(m_backend.requestsTo(kDelete).at(0).rawQuery, QStringLiteral("address_id=7&guest_id=1"));
        QTRY_COMPARE(book->state(), AddressListScreen::State::empty);
    }

    // ---- Pickers ---------------------------------------------------------------

    void pickersHighlightTheOpenersIndex_data()
    {
        QTest::addColumn<bool>("billing");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("highlighted");
        QTest::newRow("shipping, second") << false << 1 << 1;
        QTest::newRow("billing, first") << true << 0 << 0;
        // The book has three addresses, so index 5 points past its end. The picker must then
        // highlight nothing, reported as -1, and not fall back to the first or last row.
        QTest::newRow("beyond the list") << false << 5 << -1;
    }

    void pickersHighlightTheOpenersIndex()
    {
        QFETCH(bool, billing);
        QFETCH(int, current);
        QFETCH(int, highlighted);
        // Only the first record is a billing address, yet the billing picker is expected to list
        // all three: it shows what the shop answers and does not filter.
        m_backend.onJson("GET", kList, Json::array({stored(1, "home", "Karrada", "33.3", true), stored(2, "office", "Ankawa"),
                                                    stored(3, "others", "Mosul")}));
        QCoro::waitFor(m_addresses->getAddressList());
        int chosen = current;
        // The picker does not own the selection. It reads the opener's index through the first
        // function and reports a choice through the second. Both refer to a local variable, so
        // they may only be called while this test runs.
        SavedAddressListArgs args{[&chosen] { return chosen; }, [&chosen](int index) { chosen = index; }};
        auto *picker = open<SavedAddressPicker>(
            billing ? AddressRoutes::savedBillingAddressList : AddressRoutes::savedAddressList, args);
        QVERIFY(picker);
        // The billing picker reads the list again on opening, which makes two requests. The
        // shipping picker uses the list already loaded and adds none.
        if (billing)
            QTRY_COMPARE(m_backend.countTo(kList), 2);
        else
            QCOMPARE(m_backend.countTo(kList), 1);
        QTRY_COMPARE(picker->rows().size(), 3);
        QCOMPARE(picker->highlightedRow(), highlighted);
        const QList<AddressTypeWidget *> types = picker->findChildren<AddressTypeWidget *>();
        QCOMPARE(types.size(), 3);
        // The picture follows the stored type: home gets the house, office the bag, and others the
        // dots file. The order is that of the records above.
        QCOMPARE(types[0]->picture()->path(), QStringLiteral("assets/images/home.png"));
        QCOMPARE(types[1]->picture()->path(), QStringLiteral("assets/images/bag.png"));
        QCOMPARE(types[2]->picture()->path(), QStringLiteral("assets/images/more.png"));

        // Choosing closes the page, which may delete it at any moment after that. The guarded
        // pointer turns null then, so the wait accepts a deleted page as well as one that is
        // merely no longer on top.
        QPointer<SavedAddressPicker> page(picker);
        picker->choose(2);
        QCOMPARE(chosen, 2);
        QTRY_VERIFY(!page || m_nav->topPage() != page);
    }

    // ---- The form ---------------------------------------------------------------

    void guestFormStartsEmptyWithTheConfiguredCountry()
    {
        // What the last opening left must not show in a new address.
        m_location->position = CoordinatePair::make(36.19, 44.01);
        // Without permission the position source must not be asked, so nothing can fill the
        // address line or the position cleared on opening.
        m_positions->permission = DevicePositionSource::Permission::denied;
        auto *form = openForm();
        // Only a guest's form has this field, as the shop has no account to take the address from.
        QVERIFY(form->emailField());
        QCOMPARE(form->nameField()->text(), QString());
        QCOMPARE(form->phoneField()->text(), QString());
        // The dialling code comes from the configured country, as there is no phone number yet to
        // read it from.
        QCOMPARE(m_registration->countryDialCode(), QStringLiteral("+964"));
        QCOMPARE(form->countryText(), QStringLiteral("Iraq"));
        QCOMPARE(form->addressField()->text(), QString());
        QCOMPARE(m_location->position, CoordinatePair{});
        QCOMPARE(m_positions->positionRequests, 0);
        // A refused permission is the shopper's choice and must not be reported as an error.
        QCOMPARE(m_messages->errorTexts(), QStringList{});
        // The configured point is offered as a default only. The controller's position itself
        // stays at zero, as checked above.
        QCOMPARE(form->defaultLocation(), CoordinatePair::make(33.3152, 44.3661));
        // Without a country restriction the form offers the full picker. The drop-down exists only
        // for a restricted list.
        QVERIFY(form->countryPicker());
        QVERIFY(!form->countryDropDown());
        QCOMPARE(form->labelChips().size(), 3);
        QVERIFY(form->labelChips().at(0)->property("selected").toBool());
    }

    void customerFormTakesTheProfile()
    {
        signIn();
        // The profile number has to come apart: "+9647701112233" gives the code "+964" and
        // "7701112233" for the field. First and last name are joined with a space.
        loadProfile(Json{{"id", 9}, {"f_name", "Salma"}, {"l_name", "Haddad"}, {"phone", "+9647701112233"}});
        auto *form = openForm();
        QVERIFY(!form->emailField());
        QCOMPARE(form->nameField()->text(), QStringLiteral("Salma Haddad"));
        QCOMPARE(m_registration->countryDialCode(), QStringLiteral("+964"));
        QCOMPARE(form->phoneField()->text(), QStringLiteral("7701112233"));
        // The device's position fills the line.
        QCOMPARE(m_positions->positionRequests, 1);
        QCOMPARE(form->addressField()->text(), QStringLiteral("Karrada, Baghdad  "));
    }

    void editingFillsFromTheAddress_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<double>("expectedLatitude");
        // A latitude of "0" and an empty one both mean that no place was stored, so the configured
        // latitude 33.3152 takes over.
        QTest::newRow("stored") << QStringLiteral("36.19") << 36.19;
        QTest::newRow("zero") << QStringLiteral("0") << 33.3152;
        QTest::newRow("empty") << QString() << 33.3152;
    }

    void editingFillsFromTheAddress()
    {
        QFETCH(QString, latitude);
        QFETCH(double, expectedLatitude);
        // Starts from another label, so the index 1 found after opening must come from the
        // address's type "office".
        m_addresses->updateAddressIndex(0, false);
        // Held in a variable because stored() takes a bare character pointer, which must stay
        // valid until the record has been built. An empty string gives "" here and not null.
        const QByteArray lat = latitude.toUtf8();
        AddressModel office = model(stored(12, "office", "Office 4, 60 Metre Street", lat.constData()));
        // The geocoder knows another address: the stored text stays.
        auto *form = openForm(AddNewAddressArgs{true, office, false});
        // Editing uses the stored place, so the device is not asked even though permission and a
        // fix are available.
        QCOMPARE(m_positions->positionRequests, 0);
        QCOMPARE(m_addresses->selectedAddressTypeIndex, 1);
        QVERIFY(form->labelChips().at(1)->property("selected").toBool());
        QCOMPARE(form->nameField()->text(), QStringLiteral("Salma Haddad"));
        QCOMPARE(form->countryText(), QStringLiteral("Iraq"));
        QCOMPARE(form->emailField()->text(), QStringLiteral("salma@example.com"));
        QCOMPARE(form->cityField()->text(), QStringLiteral("Erbil"));
        QCOMPARE(form->zipField()->text(), QStringLiteral("44001"));
        QCOMPARE(m_registration->countryDialCode(), QStringLiteral("+964"));
        QCOMPARE(form->phoneField()->text(), QStringLiteral("7500000001"));
        QCOMPARE(form->addressField()->text(), QStringLiteral("Office 4, 60 Metre Street"));
        QCOMPARE(m_location->position.latitude, expectedLatitude);
        // Shows that the geocoder did answer for this place. The unchanged address line above is
        // therefore a decision of the form and not the effect of a missing answer.
        QCOMPARE(m_location->placemark, QStringLiteral("Karrada, Baghdad"));
    }

    void guestMustGiveAValidEmail()
    {
        // With no position found, nothing but the email can stand in the way of the save.
        m_positions->answer = FakePositionSource::Answer::failure;
        auto *form = openForm();
        fillForGuest(form);
        typeInto(form->emailField(), QStringLiteral("not an address"));
        // Nothing is checked while typing.
        QCOMPARE(form->emailField()->errorText(), QString());
        QSignalSpy done(form, &AddNewAddressScreen::submitFinished);
        form->saveButton()->click();
        // The signal may come during the click itself, and wait() only sees later ones. The count
        // is therefore looked at first, or the test would time out on a form that answers at once.
        QVERIFY(done.count() == 1 || done.wait());
        QVERIFY(!form->emailField()->errorText().isEmpty());
        QCOMPARE(m_backend.countTo(kAdd), 0);
    }

    void blankCountryIsRefusedOnlyWhenAdding()
    {
        Json json = config();
        // No country has this code, so the form starts with a blank country, which fillForGuest()
        // does not fill.
        json["country_code"] = "ZZ";
        setConfig(json);
        m_positions->answer = FakePositionSource::Answer::failure;
        auto *form = openForm();
        QCOMPARE(form->countryText(), QString());
        fillForGuest(form);
        QSignalSpy done(form, &AddNewAddressScreen::submitFinished);
        form->saveButton()->click();
        QVERIFY(done.count() == 1 || done.wait());
        // This message is read from the navigator's own toast host and not from m_messages, which
        // records what the controllers report.
        QCOMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("Country is required"));
        QVERIFY(m_nav->toastHost()->currentIsError());
        QCOMPARE(m_backend.countTo(kAdd), 0);
        m_nav->pop();

        m_backend.onJson("POST", kUpdate, Json{{"message", "Updated"}});
        m_backend.onJson("GET", kList, Json::array());
        AddressModel noCountry = model(stored(12, "home", "Karrada"));
        // The configuration still names no real country, so the edit form has nothing to fall back
        // on and stays blank here too.
        noCountry.country.reset();
        auto *edit = openForm(AddNewAddressArgs{true, noCountry, false});
        QSignalSpy edited(edit, &AddNewAddressScreen::submitFinished);
        edit->saveButton()->click();
        QTRY_COMPARE(m_backend.countTo(kUpdate), 1);
        // An edit goes out even without a country, which is sent as an empty string and not as
        // null.
        QCOMPARE(m_backend.requestsTo(kUpdate).at(0).json()["country"], Json(""));
    }

    void zipAndCountryDropDownsUnderRestriction()
    {
        Json json = config();
        // Each flag replaces one input: the country picker and the zip field give way to
        // drop-downs filled from the two lists.
        json["delivery_country_restriction"] = 1;
        json["delivery_zip_code_area_restriction"] = 1;
        setConfig(json);
        m_backend.onJson("GET", kCountries, Json::array({"Jordan", "Iraq"}));
        m_backend.onJson("GET", kZips, Json::array({Json{{"id", 1}, {"zipcode", "10001"}}, Json{{"id", 2}, {"zipcode", "10013"}}}));
        auto *form = openForm();
        QVERIFY(form->zipDropDown());
        QVERIFY(!form->zipField());
        // The list arrives after the form is built, so its entries are waited for. Nothing may be
        // chosen for the shopper: with two entries the index stays -1 and the zip text empty.
        QTRY_COMPARE(form->zipDropDown()->count(), 2);
        QCOMPARE(form->zipText(), QString());
        QCOMPARE(form->zipDropDown()->currentIndex(), -1);
        // The configured country is deliverable: it stays.
        QTRY_COMPARE(form->countryDropDown()->count(), 2);
        QCOMPARE(form->countryText(), QStringLiteral("Iraq"));
        // QComboBox emits activated only when a user picks an entry, not for setCurrentIndex().
        // The test therefore moves the index and then emits the signal itself.
        form->countryDropDown()->setCurrentIndex(0);
        Q_EMIT form->countryDropDown()->activated(0);
        QCOMPARE(form->countryText(), QStringLiteral("Jordan"));
        // A label tap redraws the form; the pick stands.
        form->labelChips().at(2)->click();
        QCOMPARE(form->countryText(), QStringLiteral("Jordan"));
        form->zipDropDown()->setCurrentIndex(1);
        Q_EMIT form->zipDropDown()->activated(1);
        QCOMPARE(form->zipText(), QStringLiteral("10013"));
    }

    void buttonIsDeadWhileLocating()
    {
        // The lookup stays open until release() is called. The form is opened with open() below
        // because openForm() would wait for a lookup that cannot end.
        m_positions->answer = FakePositionSource::Answer::held;
        auto *form = open<AddNewAddressScreen>(AddressRoutes::addNewAddress);
        QTRY_VERIFY(m_location->loading);
        QVERIFY(!form->saveButton()->hasOnTap());
        fillForGuest(form);
        // The form is complete by now, so only the running lookup can be what keeps this click
        // from sending.
        form->saveButton()->click();
        QCOMPARE(m_backend.countTo(kAdd), 0);
        m_positions->release(CoordinatePair::make(33.3, 44.4));
        QTRY_VERIFY(!m_location->loading);
        QVERIFY(form->saveButton()->hasOnTap());
        // The user had typed into the line: the fix did not replace it.
        QCOMPARE(form->addressField()->text(), QStringLiteral("Street 9, Mansour"));
    }

    void recordSentAsTheFormHoldsIt()
    {
        m_positions->fix = CoordinatePair::make(33.3, 44.4);
        m_backend.onJson("POST", kAdd, Json{{"message", "Address added"}});
        m_backend.onJson("GET", kList, Json::array({stored(30, "home", "Street 9, Mansour")}));
        // Chosen before the form opens: a new address takes over the controller's current label,
        // and index 2 is sent as "others".
        m_addresses->updateAddressIndex(2, false);
        // The last argument opens the form for a billing address, which ends up as
        // "is_billing":true in the record.
        auto *form = openForm(AddNewAddressArgs{false, std::nullopt, true});
        QPointer<AddNewAddressScreen> page(form);
        fillForGuest(form);
        form->saveButton()->click();
        QTRY_COMPARE(m_backend.countTo(kAdd), 1);
        // The body is compared byte for byte, so key order counts too. A new address has a null
        // id, the coordinates 33.3 and 44.4 travel as strings, the phone is dialling code plus
        // trimmed digits, and the guest id stands just before the email.
        const QByteArray expected = R"({"id":null,"contact_person_name":"Guest Person","address_type":"others",)"
                                    R"("address":"Street 9, Mansour","city":"Baghdad","zip":"10013",)"
                                    R"("phone":"+9647701234567","created_at":null,"updated_at":null,"state":null,)"
                                    R"("country":"Iraq","latitude":"33.3","longitude":"44.4","is_billing":true,)"
                                    R"("guest_id":"1","email":"guest@example.com"})";
        QCOMPARE(m_backend.requestsTo(kAdd).at(0).body, expected);
        // The pointer turns null once the form has been destroyed, so this waits for the page to
        // be gone and not just covered.
        QTRY_VERIFY(!page);
        QCOMPARE(m_nav->routeNameOf(m_nav->topPage()), QStringLiteral("MoreStub"));
        QCOMPARE(m_messages->toastTexts(), QStringList{QStringLiteral("Address added")});
    }

    // A page opened over the form while the address was on its way stays: the form
    // that sent it closes where it stands, and nothing else does.
    void anAddClosesItsOwnFormWhereverItStands()
    {
        m_positions->answer = FakePositionSource::Answer::failure;
        m_backend.on("POST", kAdd, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "Address added"}});
            // A held answer is kept back until releaseHeld(), which lets the test act while the
            // save is under way.
            answer.held = true;
            return answer;
        });
        m_backend.onJson("GET", kList, Json::array({stored(30, "home", "Street 9, Mansour")}));
        auto *form = openForm();
        QPointer<AddNewAddressScreen> page(form);
        fillForGuest(form);
        form->saveButton()->click();
        // The request has reached the backend and waits there. Only now is the other page pushed,
        // so the answer is sure to find the form covered.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_nav->push(new QWidget, QStringLiteral("ProductDetails"));

        m_backend.releaseHeld();
        QTRY_VERIFY(!page);
        // Three pages became two: the form was taken out from between the bottom page and the one
        // on top.
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(m_nav->routeNameOf(m_nav->topPage()), QStringLiteral("ProductDetails"));
        QCOMPARE(m_nav->routeNameOf(m_nav->pages().first()), QStringLiteral("MoreStub"));
    }

    // The address's edit page opened again while its save is on its way starts from
    // what is being saved, and from what was saved until the book has been read again:
    // saved in its turn, it cannot put the values from before back.
    void anEditOpenedDuringASaveStartsFromIt()
    {
        // Makes a handler that keeps its answer back. The body is captured by value, because the
        // handler runs long after this call has returned.
        const auto heldAnswer = [](const Json &body) {
            return [body](const RecordedRequest &) {
                FakeResponse answer = FakeResponse::json(body);
                answer.held = true;
                return answer;
            };
        };
        m_backend.on("POST", kUpdate, heldAnswer(Json{{"message", "Address updated"}}));
        // What the shop would list once the save is done: the same record with the new city. Its
        // read is held as well, so the time between the save's answer and the reloaded book can be
        // examined.
        Json saved = stored(12, "office", "Office 4, 60 Metre Street");
        saved["city"] = "Duhok";
        m_backend.on("GET", kList, heldAnswer(Json::array({saved})));
        // The book's address, as its card hands it to every edit page until it is read again.
        const AddressModel office = model(stored(12, "office", "Office 4, 60 Metre Street"));

        auto *form = openForm(AddNewAddressArgs{true, office, false});
        typeInto(form->cityField(), QStringLiteral("Duhok"));
        form->saveButton()->click();
        QTRY_COMPARE(m_backend.requestsTo(kUpdate).size(), 1);
        // The form is closed while its save is still unanswered, so the new values can only live
        // on in the controller.
        QVERIFY(m_nav->pop());

        auto *again = openForm(AddNewAddressArgs{true, office, false});
        // The form was handed the old record with Erbil, so Duhok shows that the values being
        // saved win over the argument.
        QCOMPARE(again->cityField()->text(), QStringLiteral("Duhok"));
        QCOMPARE(again->addressField()->text(), QStringLiteral("Office 4, 60 Metre Street"));
        // A second save waits for the first.
        again->saveButton()->click();
        QCOMPARE(m_backend.requestsTo(kUpdate).size(), 1);
        QVERIFY(m_nav->pop());

        // Saved; the book's reload still on its way. (A list read of the case before may
        // still come in and be held too: the book's own reload is the one that follows.)
        const qsizetype listsAsked = m_backend.requestsTo(kList).size();
        QVERIFY(m_backend.releaseHeld() >= 1);
        // Both conditions are needed: a new list request must have come in, and it must be among
        // the held answers, or the release further down could miss it.
        QTRY_VERIFY(m_backend.requestsTo(kList).size() > listsAsked && m_backend.heldCount() >= 1);
        auto *third = openForm(AddNewAddressArgs{true, office, false});
        // The save has been answered but the book has not been read, so the argument is still out
        // of date and the saved values must still win.
        QCOMPARE(third->cityField()->text(), QStringLiteral("Duhok"));
        QVERIFY(m_nav->pop());

        // The book read again holds it: its own record is the one to start from.
        QVERIFY(m_backend.releaseHeld() >= 1);
        QTRY_VERIFY(m_addresses->addressList && m_addresses->addressList->size() == 1);
        // Once the fresh list is in, the remembered values are dropped, and later changes made by
        // the shop are not hidden behind them.
        QVERIFY(!m_addresses->addressAsSaved(12));
        QCOMPARE(m_addresses->addressList->front().city, std::optional<QString>(QStringLiteral("Duhok")));
    }

    // A save that failed leaves the book's address the one an edit page starts from.
    void anEditOpenedAfterAFailedSaveStartsFromTheBook()
    {
        m_backend.onJson("POST", kUpdate, Json{{"message", "no"}}, 500);
        const AddressModel office = model(stored(12, "office", "Office 4, 60 Metre Street"));
        auto *form = openForm(AddNewAddressArgs{true, office, false});
        typeInto(form->cityField(), QStringLiteral("Duhok"));
        QSignalSpy done(form, &AddNewAddressScreen::submitFinished);
        form->saveButton()->click();
        // Once the form reports its end, the failure has been handled, so the controller can be
        // asked what it kept.
        QVERIFY(done.wait());
        QVERIFY(!m_addresses->addressAsSaved(12));
        QVERIFY(m_nav->pop());
        auto *again = openForm(AddNewAddressArgs{true, office, false});
        // Back to the city of the record passed in: the failed Duhok must not be taken for a saved
        // value.
        QCOMPARE(again->cityField()->text(), QStringLiteral("Erbil"));
    }

    // A save the shop refuses says why, as a refused deletion does; the form stays open
    // with what was typed and its button comes back.
    void aRefusedSaveSaysWhy_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        // The same sentence is expected for both status codes and both kinds of save. Qt Test
        // stores a plain literal streamed into a row as a QString, which is why it fits the
        // column.
        QTest::newRow("add, 422") << false << 422 << "We do not deliver to 10013";
        QTest::newRow("update, 422") << true << 422 << "We do not deliver to 10013";
        QTest::newRow("update, 403") << true << 403 << "We do not deliver to 10013";
    }

    void aRefusedSaveSaysWhy()
    {
        QFETCH(bool, editing);
        QFETCH(int, status);
        QFETCH(QString, said);
        m_positions->answer = FakePositionSource::Answer::failure;
        // The shop's form for a refusal: a list of errors, each with a code and a message. The
        // message is what the shopper has to see, word for word.
        const Json refusal{{"errors", Json::array({Json{{"code", "zip"}, {"message", said.toStdString()}}})}};
        m_backend.onJson("POST", editing ? kUpdate : kAdd, refusal, status);
        AddNewAddressScreen *form = nullptr;
        if (editing) {
            // An edit starts from the stored zip 44001, so city and zip are typed over to tell
            // kept input from the original record.
            form = openForm(AddNewAddressArgs{true, model(stored(12, "office", "Office 4, 60 Metre Street")), false});
            typeInto(form->cityField(), QStringLiteral("Duhok"));
            typeInto(form->zipField(), QStringLiteral("10013"));
        } else {
            form = openForm();
            fillForGuest(form);
        }
        QSignalSpy done(form, &AddNewAddressScreen::submitFinished);
        form->saveButton()->click();
        QVERIFY(done.wait());
        // Exactly one error with the shop's own words, so neither a second message nor a general
        // one may be added.
        QCOMPARE(m_messages->errorTexts(), QStringList{said});
        QCOMPARE(m_nav->topPage(), form);
        QVERIFY(!form->saveButton()->isLoading());
        QCOMPARE(form->cityField()->text(), editing ? QStringLiteral("Duhok") : QStringLiteral("Baghdad"));
        QCOMPARE(form->zipField()->text(), QStringLiteral("10013"));
        // A refused save has changed nothing in the shop, so the book is not read again.
        QCOMPARE(m_backend.countTo(kList), 0);
    }

    void failedAddKeepsTheFormOpen()
    {
        m_positions->answer = FakePositionSource::Answer::failure;
        m_backend.onJson("POST", kAdd, Json{{"message", "no"}}, 500);
        auto *form = openForm();
        fillForGuest(form);
        QSignalSpy done(form, &AddNewAddressScreen::submitFinished);
        form->saveButton()->click();
        QVERIFY(done.wait());
        // The form stays on top after a server error, so the typed values are still there for
        // another attempt, and the button must have left its loading state to allow it.
        QCOMPARE(m_nav->topPage(), form);
        QVERIFY(!form->saveButton()->isLoading());
        // No fix: the coordinates stay 0,0 and are sent as such.
        QCOMPARE(m_backend.requestsTo(kAdd).at(0).json()["latitude"], Json("0.0"));
    }
};

QORVEL_TEST_MAIN(AddressScreensTest)
#include "tst_address_screens.moc"
