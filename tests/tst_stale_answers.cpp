// Answers that come after the person who asked has gone: a sign-out, a new sign-in and
// a newer load make an answer stale, and a stale answer (a 401 included) changes
// nothing. So do the answers of actions whose page has been left: they close no other
// page. The whole program is wired, as it runs, over the fake backend, which holds the
// answers back until the test lets them go.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "core/profile/customer_profile.h"
#include "core/session/session.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "features/address/controllers/address_controller.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/auth/screens/login_screen.h"
#include "features/cart/cart_routes.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/contact_us/contact_us_routes.h"
#include "features/contact_us/screens/contact_us_screen.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/loyalty_point/controllers/loyalty_point_controller.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/widgets/cancel_order_dialog_widget.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_routes.h"
#include "features/profile/screens/profile_screen.h"
#include "features/profile/widgets/delete_account_bottom_sheet.h"
#include "features/reorder/controllers/reorder_controller.h"
#include "features/restock/controllers/restock_controller.h"
#include "features/review/controllers/review_controller.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "helper/desktop_download_helper.h"
#include "helper/fire_and_forget.h"
#include "helper/json_full.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <functional>
#include <memory>

using Json = nlohmann::ordered_json;

namespace {

// These paths are used twice: to register the backend's handlers, and in countTo() to count how
// often a list was asked for. Both uses must name the same constant, or a count would stay at zero
// and a "nothing was read again" check would pass without proving anything.
const QString kInfo = QStringLiteral("/api/v1/customer/info");
const QString kGuestId = QStringLiteral("/api/v1/get-guest-id");
const QString kCart = QStringLiteral("/api/v1/cart");
const QString kAddresses = QStringLiteral("/api/v1/customer/address/list");
const QString kNotifications = QStringLiteral("/api/v1/notifications");
const QString kAddressUpdate = QStringLiteral("/api/v1/customer/address/update");
const QString kAddressAdd = QStringLiteral("/api/v1/customer/address/add");
const QString kAddressDelete = QStringLiteral("/api/v1/customer/address");
const QString kOrderAgain = QStringLiteral("/api/v1/customer/order/again");
// The path ends in the customer's id, so it works only together with customer(42, ...): the
// deletion test loads that record first and passes the resulting userID to the sheet. Change one
// 42 and the other must follow, or no handler answers the deletion.
const QString kAccountDelete = QStringLiteral("/api/v1/customer/account-delete/42");
const QString kCartAdd = QStringLiteral("/api/v1/cart/add");
const QString kRestock = QStringLiteral("/api/v1/cart/product-restock-request");
const QString kCancelOrder = QStringLiteral("/api/v1/order/cancel-order");
const QString kProfileUpdate = QStringLiteral("/api/v1/customer/update-profile");
const QString kCartUpdate = QStringLiteral("/api/v1/cart/update");
const QString kCartRemove = QStringLiteral("/api/v1/cart/remove");
const QString kCartSelect = QStringLiteral("/api/v1/cart/select-cart-items");
const QString kChosenShipping = QStringLiteral("/api/v1/shipping-method/chosen");
const QString kInvoice = QStringLiteral("/api/v1/customer/order/generate-invoice");
const QString kContact = QStringLiteral("/api/v1/contact-us");
const QString kLogin = QStringLiteral("/api/v1/auth/login");
const QString kCompareStore = QStringLiteral("/api/v1/customer/compare/product-store");
const QString kCompareClear = QStringLiteral("/api/v1/customer/compare/clear-all");
const QString kCompareList = QStringLiteral("/api/v1/customer/compare/list");
const QString kChooseShipping = QStringLiteral("/api/v1/shipping-method/choose-for-order");
const QString kRestockDelete = QStringLiteral("/api/v1/customer/restock-requests/delete");
const QString kPointsConvert = QStringLiteral("/api/v1/customer/loyalty/loyalty-exchange-currency");
const QString kInstallmentCheckout = QStringLiteral("/api/v1/customer/installments/checkout");
const QString kReviewSubmit = QStringLiteral("/api/v1/products/reviews/submit");

// Id, first name and balance are the parts the tests tell records apart by; the rest is fixed. The
// id goes out as a number and comes back from getUserInfo() as text, so 42 is compared with "42".
Json customer(int id, const char *firstName, int balance)
{
    return Json{{"id", id},          {"f_name", firstName},       {"l_name", "Haddad"},
                {"phone", "+9647500000001"}, {"email", "s@example.com"}, {"wallet_balance", balance},
                {"loyalty_point", 40}, {"is_phone_verified", 1}};
}

// Builds an ordinary JSON answer and marks it held: the request reaches the backend and counts in
// heldCount(), but its caller goes on waiting until releaseHeld(). The body is settled when the
// handler runs, so whatever the test does in between cannot alter it.
FakeResponse heldAnswer(const Json &body, int status = 200)
{
    FakeResponse response = FakeResponse::json(body, status);
    response.held = true;
    return response;
}

// The extra level of braces makes "errors" a list holding one object with a code and a message.
// This is the body alone; the 401 itself has to be given to heldAnswer() as its status.
Json unauthenticated() { return Json{{"errors", Json::array({{{"code", "auth-001"}, {"message", "Unauthenticated."}}})}}; }

// The holders a guest fills too: what was asked for the guest must not become the
// customer's who signed in meanwhile.
enum class GuestHolder { cart, addresses, notifications };

// What happened between an action's start and its answer.
enum class Meanwhile { leftThePage, signedOut, signedOutAndInAgain };

// The cart's line actions.
enum class CartAction { quantity, removal, selection };

// Actions whose answers say something, read something again or open something.
enum class LateAction { compareAdd, compareClear, shippingChoice };

Json cartLine()
{
    return Json{{"id", 7},  {"product_id", 107}, {"seller_id", 4}, {"seller_is", "seller"}, {"price", 10},
                {"quantity", 1}, {"discount", 0}, {"tax", 0},      {"cart_group_id", "g-1"}};
}

// Id 3 is the address that the update and removal tests name. As a list of one entry it also lets
// the guest test tell "dropped" (0 shown) from "stored" (1 shown).
Json address()
{
    return Json{{"id", 3},
                {"contact_person_name", "Salma Haddad"},
                {"address_type", "home"},
                {"address", "Karrada"},
                {"city", "Erbil"},
                {"zip", "44001"},
                {"phone", "+9647500000001"},
                {"created_at", "2026-01-02T10:00:00.000000Z"},
                {"updated_at", "2026-01-02T10:00:00.000000Z"},
                {"state", nullptr},
                {"country", "Iraq"},
                {"latitude", "36.19"},
                {"longitude", "44.01"},
                {"is_billing", false}};
}

// One page of a paged list: the entry sits under "notification" beside the totals, unlike the cart
// and the addresses, which are answered as bare arrays. That is why the guest test counts its
// entries through one more level.
Json notifications()
{
    // A braced list whose elements are all pairs beginning with a string becomes a JSON object, so
    // the item and the nested image_full_url are objects, not arrays.
    const Json item = {{"id", 1},
                       {"sent_by", "admin"},
                       {"sent_to", "customer"},
                       {"title", "Title 1"},
                       {"description", "Body"},
                       {"notification_count", 1},
                       {"image", "null"},
                       {"image_full_url", {{"key", "null"}, {"path", nullptr}, {"status", 404}}},
                       {"status", 1},
                       {"created_at", "2026-12-01T10:00:00.000000Z"},
                       {"updated_at", "2026-12-01T10:00:00.000000Z"}};
    // Json::array says outright that the list holds one entry. With braces alone, a single element
    // could be taken as a plain copy of the item instead of a list around it.
    return Json{{"total_size", 1}, {"limit", 10}, {"offset", 1}, {"new_notification", 1},
                {"notification", Json::array({item})}};
}

} // namespace

// The enums travel through QTest's data tables as column types, which needs them known to Qt's
// meta-type system. The macro specializes a Qt template, so it has to stand at global scope, after
// the unnamed namespace has closed.
Q_DECLARE_METATYPE(GuestHolder)
Q_DECLARE_METATYPE(Meanwhile)
Q_DECLARE_METATYPE(CartAction)
Q_DECLARE_METATYPE(LateAction)

class StaleAnswersTest : public QObject
{
    Q_OBJECT

private:
    // One backend serves the whole run, so its address stays the same; what a test registers or
    // records on it is cleared in init() before the next one.
    FakeBackend m_backend;
    // Made in init() before start() wires it into the context, and deleted in cleanup(). It is a
    // raw owning pointer, so it is valid only between those two.
    Navigator *m_navigator = nullptr;
    // Paths that the download helper wanted opened or shown. The handler set in initTestCase()
    // fills it, init() empties it, and the invoice test expects it to stay empty.
    QStringList m_handedFiles;

    // Wires the program afresh: the old context and container go first, then the container is
    // built, and only then is a context attached and given the test's navigator. Needs the
    // settings file and m_navigator to be ready. Returns false, with the reason logged, when the
    // wiring fails.
    bool start()
    {
        navigatorKey.reset();
        sl.reset();
        QString error;
        // The leading :: is needed: inside this class a bare init would mean the test's own
        // per-test slot, which hides the program's function of the same name. waitFor() runs an
        // event loop until the coroutine has finished.
        if (!QCoro::waitFor(::init(&error))) {
            qWarning() << "init failed:" << error;
            return false;
        }
        // From here on, pages, dialogs and toasts opened by the controllers land on the test's
        // navigator, which is what lets the tests look for them there.
        RootContext &context = navigatorKey.attach();
        context.setNavigator(m_navigator);
        return true;
    }

    // Looks the object up in the current context on every call instead of keeping a pointer, since
    // each test has its own wiring. Usable only after start() and before cleanup() resets the
    // context.
    template <typename T>
    T *read()
    {
        return navigatorKey.currentContext()->read<T>();
    }
    AuthController *auth() { return read<AuthController>(); }
    ProfileController *profile() { return read<ProfileController>(); }
    // Stores a token through the auth service directly, without the login form or a login answer.
    // The session can therefore change while another request is still held, and the number of held
    // answers is not disturbed.
    void signIn(const QString &token) { QCoro::waitFor(sl.get<AuthServiceInterface>()->saveUserToken(token)); }
    // The tests rely on the session being over as soon as this returns: they sign in the next
    // customer or release the old answer straight afterwards.
    void signOut() { auth()->clearSharedData(); }
    // Waits for the answer, so the test must have registered a guest id handler that replies at
    // once. With a held answer this would not return; the late guest id test therefore starts
    // getGuestIdUrl() itself and awaits it later.
    void fetchGuestId() { QCoro::waitFor(auth()->getGuestIdUrl()); }
    // A plain page on the window under a route name, as the screens stand there.
    QWidget *pushPage(const QString &route)
    {
        // The page is created without a parent and no test deletes it; it is left to the navigator
        // it is pushed on.
        auto *page = new QWidget;
        m_navigator->push(page, route);
        return page;
    }
    // Route names in the order of the navigator's pages, the bottom page first. Comparing the
    // whole list catches both a page wrongly closed and a page wrongly opened, which a look at the
    // top page alone could miss.
    QStringList pageRoutes() const
    {
        QStringList routes;
        for (const QWidget *page : m_navigator->pages())
            routes << Navigator::routeNameOf(page);
        return routes;
    }
    // The session that asked ends: signed out, and another customer signed in when asked.
    void endTheSession(Meanwhile meanwhile)
    {
        // The sign-out comes first in either case, so the new token begins a new session instead
        // of replacing the token of a running one. Any value other than signedOutAndInAgain ends
        // in a plain sign-out.
        signOut();
        if (meanwhile == Meanwhile::signedOutAndInAgain)
            signIn(QStringLiteral("tok-omar"));
    }
    // The folder Qt names for downloads. The invoice test expects no file in it at all, so a file
    // left there by anything else would fail that test too.
    static QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }
    // Lets the held answers go, and waits until every request under way has been answered
    // and its caller has run on.
    void releaseAndSettle(const std::shared_ptr<SentRequests> &sent)
    {
        // Exactly one answer must be held: 0 would mean the action sent nothing, and 2 that it
        // sent something extra. A failed check leaves only this helper, not the calling test, but
        // the test is still marked as failed.
        QCOMPARE(m_backend.releaseHeld(), 1);
        // A follow-up request sent by the answer's caller would be in flight as well, so the wait
        // covers it. Without this, the checks that nothing was read again could run before such a
        // request was even seen.
        QTRY_COMPARE(sent->inFlight(), 0);
        // One more turn of the event loop lets work already queued run before the test looks for
        // toasts and pages. Checks that something did not happen mean little if made too early.
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be up before the first init(), which writes its address into the
        // settings.
        QVERIFY(m_backend.start());
        // A saved file is noted, never handed to the system's programs.
        DesktopDownloadHelper::setFileHandler(
            [this](DesktopDownloadHelper::FileAction, const QString &path) { m_handedFiles << path; });
    }

    // The handler captures this test object, so it is taken away before the object goes; otherwise
    // the helper would keep a function pointing at it.
    void cleanupTestCase() { DesktopDownloadHelper::setFileHandler({}); }

    void init()
    {
        // The wipe has to come before the settings are written, or it would take the backend's
        // address away again. Together they give each test a guest with no token and no stored
        // guest id.
        TestEnv::wipeUserData();
        const QString path = SettingsStore::defaultPath();
        // QSettings writes into the folder of this path, which may be missing after the wipe, so
        // it is created first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSettings stored(path, QSettings::IniFormat);
        stored.setValue(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        // Written out to the file now, because the program opens the settings for itself while
        // start() wires it and must find the fake backend's address there.
        stored.sync();
        // Handlers of the previous test would otherwise go on answering, and its recorded requests
        // would be included in countTo().
        m_backend.removeHandlers();
        m_backend.clearRequests();
        m_handedFiles.clear();
        // Must exist before start(), which hands it to the context. It gets a fixed size here
        // because nothing in this setup shows it or lays it out in a window.
        m_navigator = new Navigator;
        m_navigator->resize(800, 600);
        QVERIFY(start());
    }

    void cleanup()
    {
        // A test that failed halfway may still have an answer held; letting it go first keeps it
        // out of the next test's counts. Then the context and the container go, and the navigator
        // last, so it outlives both of the things that were wired to it.
        m_backend.releaseHeld();
        navigatorKey.reset();
        sl.reset();
        delete m_navigator;
        m_navigator = nullptr;
    }

    // The profile read before a sign-out is not the next person's: the guest's forms
    // open empty, and a customer who signed in meanwhile never gets the other's record.
    void aProfileAskedBeforeASignOutIsNotStored_data()
    {
        // The column's name and type must match the QFETCH in the test function exactly; a
        // mismatch shows only when the test runs, not when it is built.
        QTest::addColumn<bool>("signInAgain");
        QTest::newRow("across a sign-out") << false;
        QTest::newRow("across a sign-out and a new sign-in") << true;
    }

    void aProfileAskedBeforeASignOutIsNotStored()
    {
        QFETCH(bool, signInAgain);
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("GET", kInfo, [](const RecordedRequest &) { return heldAnswer(customer(42, "Salma", 125)); });
        // A QCoro task starts running at once and stops at its first wait, so the request goes out
        // here. The task is kept because its result is checked after the session has changed.
        QCoro::Task<QString> reading = profile()->getUserInfo();
        // Waiting until the backend holds the answer proves that the request left under the first
        // customer's token. Signing out sooner could mean it was never sent for that session.
        QTRY_COMPARE(m_backend.heldCount(), 1);

        signOut();
        if (signInAgain)
            signIn(QStringLiteral("tok-omar"));
        // The order matters: awaiting the task before releasing its answer would wait for
        // something that cannot arrive.
        QCOMPARE(m_backend.releaseHeld(), 1);
        const QString id = QCoro::waitFor(std::move(reading));

        // The dropped read does not hand out the "42" it was answered with; its caller gets the
        // value that stands for no customer.
        QCOMPARE(id, CustomerProfile::noCustomerId);
        QVERIFY(!profile()->userInfoModel);
        QCOMPARE(profile()->userID, CustomerProfile::noCustomerId);
        // The record is held twice, by the profile controller and by the shared CustomerProfile,
        // so both are checked. The balance may be absent or zero; the 125 from the late answer
        // must not appear.
        const CustomerProfile *held = runController<CustomerProfile>();
        QVERIFY(held);
        QVERIFY(!held->isLoaded());
        QVERIFY(!held->balance || held->balance->isZero());
    }

    // Of two reads under way, the one started last is the one kept, whichever answers
    // last: the More tile and the wallet page show the same balance.
    void ofTwoProfileReadsTheLatestStartedWins()
    {
        signIn(QStringLiteral("tok-salma"));
        // Counts the requests to pick the answer: the first is held with balance 10, the second is
        // answered at once with 20. It is shared because the backend keeps the handler, and the
        // handler has to see the same counter on each call.
        auto asked = std::make_shared<int>(0);
        m_backend.on("GET", kInfo, [asked](const RecordedRequest &) {
            return ++*asked == 1 ? heldAnswer(customer(42, "Before", 10)) : FakeResponse::json(customer(42, "After", 20));
        });
        QCoro::Task<QString> first = profile()->getUserInfo();
        // The first request must have arrived before the second is sent. Otherwise the second
        // could be counted as number one, and the answers would be swapped.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(QCoro::waitFor(profile()->getUserInfo()), QStringLiteral("42"));
        QCOMPARE(profile()->userInfoModel->f_name, std::optional<QString>(QStringLiteral("After")));

        QCOMPARE(m_backend.releaseHeld(), 1);
        // The older read still returns "42", as the customer is the same and the session is not
        // over. Only its contents are dropped: the name stays "After" and the balance 20 in both
        // holders, not "Before" and 10.
        QCOMPARE(QCoro::waitFor(std::move(first)), QStringLiteral("42"));
        QCOMPARE(profile()->userInfoModel->f_name, std::optional<QString>(QStringLiteral("After")));
        QCOMPARE(profile()->balance, std::optional<Money>(20_money));
        QCOMPARE(runController<CustomerProfile>()->balance, std::optional<Money>(20_money));
    }

    // A 401 for the token of a session already over ends nothing of the present one:
    // the guest id fetched since stays (the next sign-in and the guest's lists carry
    // it), and a customer who signed in since stays signed in.
    void aLate401ForAnEndedSessionChangesNothing_data()
    {
        QTest::addColumn<bool>("signInAgain");
        QTest::newRow("across a sign-out") << false;
        QTest::newRow("across a sign-out and a new sign-in") << true;
    }

    void aLate401ForAnEndedSessionChangesNothing()
    {
        QFETCH(bool, signInAgain);
        // Attached to the transport of this test's own wiring, before any request is sent, so that
        // inFlight() misses none. The object is what releaseAndSettle() waits on.
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("GET", kInfo, [](const RecordedRequest &) { return heldAnswer(unauthenticated(), 401); });
        m_backend.onJson("GET", kGuestId, Json{{"guest_id", 4711}});
        // The task's result does not matter here, so it is not kept. The end of the read is
        // noticed through the count of requests in flight instead.
        fireAndForget(profile()->getUserInfo(), "A read whose answer comes late");
        QTRY_COMPARE(m_backend.heldCount(), 1);

        signOut();
        // This request is answered at once while the 401 is still held, so the guest id is stored
        // before the late answer arrives. The backend sends the number 4711 and the token reads
        // "4711".
        fetchGuestId();
        QCOMPARE(auth()->getGuestToken(), QStringLiteral("4711"));
        if (signInAgain)
            signIn(QStringLiteral("tok-omar"));
        releaseAndSettle(sent);

        QCOMPARE(auth()->getGuestToken(), QStringLiteral("4711"));
        // One line covers both rows: nobody is signed in after a plain sign-out, and the second
        // customer still is after a new sign-in.
        QCOMPARE(auth()->isLoggedIn(), signInAgain);
        if (signInAgain)
            QCOMPARE(auth()->getUserToken(), QStringLiteral("tok-omar"));
        QVERIFY(!m_navigator->toastHost()->isShowing());
    }

    // The present session's own 401 still ends it.
    void aCurrent401StillEndsTheSession()
    {
        // The counterpart of the test before it: the same held 401, but no sign-out before it is
        // released. Code that simply ignored every 401 would pass the other test and fail this
        // one.
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("GET", kInfo, [](const RecordedRequest &) { return heldAnswer(unauthenticated(), 401); });
        fireAndForget(profile()->getUserInfo(), "A read refused");
        QTRY_COMPARE(m_backend.heldCount(), 1);
        releaseAndSettle(sent);
        QVERIFY(!auth()->isLoggedIn());
    }

    // What was asked for the guest is not the customer's who signed in meanwhile.
    void aGuestsAnswerAfterASignInIsDropped_data()
    {
        QTest::addColumn<GuestHolder>("holder");
        QTest::newRow("cart") << GuestHolder::cart;
        QTest::newRow("addresses") << GuestHolder::addresses;
        QTest::newRow("notifications") << GuestHolder::notifications;
    }

    void aGuestsAnswerAfterASignInIsDropped()
    {
        QFETCH(GuestHolder, holder);
        // No sign-in comes before the load, so it is sent as a guest: init() has wiped any stored
        // token.
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        // Read by the handler at each request, not when the handler is registered. Changing it
        // later therefore switches the same handler from held to immediate answers.
        auto held = std::make_shared<bool>(true);
        // Starts the holder's load (answered with one entry, held back while `held`);
        // then how many entries the holder shows.
        std::function<void()> load;
        std::function<int()> shown;
        // Returns a handler for the given body. The body is copied into it, because the handler is
        // kept by the backend after this expression is done, while the flag stays shared with the
        // test.
        const auto answer = [held](Json body) {
            return [held, body](const RecordedRequest &) { return *held ? heldAnswer(body) : FakeResponse::json(body); };
        };
        switch (holder) {
        case GuestHolder::cart:
            m_backend.on("GET", kCart, answer(Json::array({cartLine()})));
            load = [this] { fireAndForget(read<CartController>()->getCartData(), "The cart"); };
            shown = [this] { return int(read<CartController>()->cartList.size()); };
            break;
        case GuestHolder::addresses:
            m_backend.on("GET", kAddresses, answer(Json::array({address()})));
            load = [this] { fireAndForget(read<AddressController>()->getAddressList(), "The addresses"); };
            // Before any load has been stored there may be no list at all; that counts as 0, the
            // same as an empty one. The notifications below are treated likewise, with the list
            // inside the page also allowed to be missing.
            shown = [this] {
                const auto &list = read<AddressController>()->addressList;
                return list ? int(list->size()) : 0;
            };
            break;
        case GuestHolder::notifications:
            m_backend.on("GET", kNotifications, answer(notifications()));
            load = [this] { fireAndForget(read<NotificationController>()->getNotificationList(), "The notifications"); };
            shown = [this] {
                const auto &page = read<NotificationController>()->notificationItemModel;
                return page && page->notification ? int(page->notification->size()) : 0;
            };
            break;
        }
        load();
        QTRY_COMPARE(m_backend.heldCount(), 1);

        signIn(QStringLiteral("tok-omar"));
        releaseAndSettle(sent);
        // The answer carried one entry, so 1 here would mean that the guest's list had been taken
        // over by the customer.
        QCOMPARE(shown(), 0);

        // The customer's own load of the same answer is shown.
        *held = false;
        // The same body, now answered at once, must give 1. This shows that the 0 above came from
        // dropping the answer and not from a body the holder could not read.
        load();
        QTRY_COMPARE(sent->inFlight(), 0);
        QTRY_COMPARE(shown(), 1);
    }

    // An address update answered after the shopper left its form closes no other page;
    // one answered after the session that sent it ended also says and reloads nothing.
    void aLateAddressUpdateClosesOnlyItsOwnForm_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::newRow("the form was left") << Meanwhile::leftThePage;
        QTest::newRow("across a sign-out") << Meanwhile::signedOut;
        QTest::newRow("across a sign-out and a new sign-in") << Meanwhile::signedOutAndInAgain;
    }

    void aLateAddressUpdateClosesOnlyItsOwnForm()
    {
        QFETCH(Meanwhile, meanwhile);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.onJson("GET", kAddresses, Json::array({address()}));
        m_backend.on("POST", kAddressUpdate,
                     [](const RecordedRequest &) { return heldAnswer(Json{{"message", "Address updated"}}); });
        // The stack is three pages deep so that closing the wrong page shows in the list of
        // routes, whichever one it is.
        pushPage(QStringLiteral("DashBoardScreen"));
        pushPage(QStringLiteral("AddressListScreen"));
        QWidget *form = pushPage(QStringLiteral("AddNewAddressScreen"));
        // The handle stands for this one page, not for whichever page is on top when the answer
        // comes. It is taken while the form is open and checked, since a null handle would make
        // the test pass for the wrong reason.
        const PageHandle asking = m_navigator->pageHandleOf(form);
        QVERIFY(!asking.isNull());
        fireAndForget(read<AddressController>()->updateAddress(3, AddressModel(), asking), "An address update");
        QTRY_COMPARE(m_backend.heldCount(), 1);

        QStringList expected;
        switch (meanwhile) {
        // Once the form is popped and ProductDetails pushed, there are again three pages. An
        // update that simply closed the top page would take ProductDetails away and leave two.
        case Meanwhile::leftThePage:
            // Back to the list, then on to another page.
            QVERIFY(m_navigator->pop());
            pushPage(QStringLiteral("ProductDetails"));
            expected = {QStringLiteral("DashBoardScreen"), QStringLiteral("AddressListScreen"),
                        QStringLiteral("ProductDetails")};
            break;
        // Here the form stays open and its handle still names an existing page. That it is not
        // closed must therefore come from the ended session, not from the page being gone.
        case Meanwhile::signedOut:
        case Meanwhile::signedOutAndInAgain:
            signOut();
            if (meanwhile == Meanwhile::signedOutAndInAgain)
                signIn(QStringLiteral("tok-omar"));
            expected = {QStringLiteral("DashBoardScreen"), QStringLiteral("AddressListScreen"),
                        QStringLiteral("AddNewAddressScreen")};
            break;
        }
        // Counted after the session has changed and right before the release, so any increase
        // afterwards can come only from the late answer.
        const int listsAsked = m_backend.countTo(kAddresses);
        releaseAndSettle(sent);

        QCOMPARE(pageRoutes(), expected);
        // Dropping the answer must still end the loading state, or the address pages would go on
        // looking busy for whoever comes next.
        QVERIFY(!read<AddressController>()->isLoading);
        // With only the page left, the session is still the one that sent the update, so a message
        // and a fresh list are allowed and not checked.
        if (meanwhile != Meanwhile::leftThePage) {
            QVERIFY(!m_navigator->toastHost()->isShowing());
            QCOMPARE(m_backend.countTo(kAddresses), listsAsked);
        }
    }

    // An address added or removed for a customer who signed out since says nothing and
    // reads no book again; the add's caller gets a failure, so it closes no form.
    void aLateAddressAddOrRemovalSaysNothing_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::newRow("add") << false;
        QTest::newRow("removal") << true;
    }

    void aLateAddressAddOrRemovalSaysNothing()
    {
        QFETCH(bool, removal);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.onJson("GET", kAddresses, Json::array({address()}));
        // Both actions arrive as POST and differ only in their path, so one handler serves either
        // row.
        m_backend.on("POST", removal ? kAddressDelete : kAddressAdd,
                     [](const RecordedRequest &) { return heldAnswer(Json{{"message", "Done"}}); });
        AddressController *addresses = read<AddressController>();
        // Only the add gives its caller an answer worth checking. It is kept as an optional task,
        // which stays empty in the removal row.
        std::optional<QCoro::Task<ApiResponse>> adding;
        if (removal)
            fireAndForget(addresses->deleteAddress(3), "An address removed");
        else
            adding.emplace(addresses->addAddress(AddressModel()));
        QTRY_COMPARE(m_backend.heldCount(), 1);

        signOut();
        signIn(QStringLiteral("tok-omar"));
        const int listsAsked = m_backend.countTo(kAddresses);
        releaseAndSettle(sent);
        // The backend answered with status 200 and a message, yet the caller must see a failure:
        // isOk() tells whether the answer counts for the present session, not just whether the
        // server accepted it.
        if (adding)
            QVERIFY(!QCoro::waitFor(std::move(*adding)).isOk());

        QVERIFY(!m_navigator->toastHost()->isShowing());
        QCOMPARE(m_backend.countTo(kAddresses), listsAsked);
        QVERIFY(!addresses->isLoading);
    }

    // The form's own update, answered while it is open, still closes it (and only it).
    void anAddressUpdateClosesItsFormWhereverItStands()
    {
        // The positive case for the late update tests, here run as a guest, without any change of
        // session.
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        m_backend.onJson("GET", kAddresses, Json::array({address()}));
        m_backend.on("POST", kAddressUpdate,
                     [](const RecordedRequest &) { return heldAnswer(Json{{"message", "Address updated"}}); });
        pushPage(QStringLiteral("DashBoardScreen"));
        QWidget *form = pushPage(QStringLiteral("AddNewAddressScreen"));
        fireAndForget(read<AddressController>()->updateAddress(3, AddressModel(), m_navigator->pageHandleOf(form)),
                      "An address update");
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // A page opened over the form meanwhile stays.
        pushPage(QStringLiteral("ProductDetails"));
        releaseAndSettle(sent);
        // The form was the middle page of three: dashboard, form, product. Only the middle one
        // goes, which closing from the top down could not do without also taking the product page.
        QCOMPARE(pageRoutes(), (QStringList{QStringLiteral("DashBoardScreen"), QStringLiteral("ProductDetails")}));
    }

    // Ordering again, answered after the customer who asked signed out, opens no cart
    // and says nothing: the cart it filled is not the present person's.
    void aLateReorderOpensNoCart_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::newRow("across a sign-out") << Meanwhile::signedOut;
        QTest::newRow("across a sign-out and a new sign-in") << Meanwhile::signedOutAndInAgain;
    }

    void aLateReorderOpensNoCart()
    {
        QFETCH(Meanwhile, meanwhile);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("POST", kOrderAgain, [](const RecordedRequest &) {
            return heldAnswer(Json{{"message", "The order's products are in your cart."}});
        });
        pushPage(QStringLiteral("DashBoardScreen"));
        ReOrderController *reorders = runController<ReOrderController>();
        // The lookup gives a pointer that may be null, so it is checked before use; a null would
        // otherwise end the whole run, not just this test.
        QVERIFY(reorders);
        fireAndForget(reorders->reorder(QStringLiteral("100045")), "Order again");
        QTRY_COMPARE(m_backend.heldCount(), 1);

        signOut();
        if (meanwhile == Meanwhile::signedOutAndInAgain)
            signIn(QStringLiteral("tok-omar"));
        releaseAndSettle(sent);

        QCOMPARE(pageRoutes(), QStringList{QStringLiteral("DashBoardScreen")});
        QVERIFY(m_navigator->topRouteName() != CartRoutes::cart);
        QVERIFY(!m_navigator->toastHost()->isShowing());
        // The order's busy mark has to go even though its answer is dropped, or that order would
        // go on counting as being reordered.
        QVERIFY(!reorders->isReordering(QStringLiteral("100045")));
    }

    // The account's deletion, answered after its customer signed out, ends no other
    // session: the guest id fetched since stays, and a customer who signed in since
    // stays signed in, on the page they were on.
    void aLateAccountDeletionEndsNoOtherSession_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::newRow("across a sign-out") << Meanwhile::signedOut;
        QTest::newRow("across a sign-out and a new sign-in") << Meanwhile::signedOutAndInAgain;
    }

    void aLateAccountDeletionEndsNoOtherSession()
    {
        QFETCH(Meanwhile, meanwhile);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.onJson("GET", kInfo, customer(42, "Salma", 125));
        m_backend.onJson("GET", kGuestId, Json{{"guest_id", 4711}});
        m_backend.on("GET", kAccountDelete,
                     [](const RecordedRequest &) { return heldAnswer(Json{{"message", "Your account is deleted"}}); });
        // The record is loaded first because the sheet is given the profile's userID, and the
        // deletion's path is built for customer 42. Without it the click would not reach the held
        // handler.
        QCOMPARE(QCoro::waitFor(profile()->getUserInfo()), QStringLiteral("42"));
        pushPage(QStringLiteral("DashBoardScreen"));
        auto *sheet = new DeleteAccountBottomSheet(DeleteAccountArgs{profile()->userID});
        m_navigator->showBottomSheet(sheet);
        // A button without an action would ignore the click, and the test would then fail only at
        // the wait for a held answer. This check names the cause sooner.
        QVERIFY(sheet->deleteButton()->hasOnTap());
        sheet->deleteButton()->click();
        QTRY_COMPARE(m_backend.heldCount(), 1);

        signOut();
        fetchGuestId();
        QCOMPARE(auth()->getGuestToken(), QStringLiteral("4711"));
        if (meanwhile == Meanwhile::signedOutAndInAgain)
            signIn(QStringLiteral("tok-omar"));
        releaseAndSettle(sent);

        QCOMPARE(auth()->isLoggedIn(), meanwhile == Meanwhile::signedOutAndInAgain);
        if (meanwhile == Meanwhile::signedOutAndInAgain)
            QCOMPARE(auth()->getUserToken(), QStringLiteral("tok-omar"));
        QCOMPARE(auth()->getGuestToken(), QStringLiteral("4711"));
        QCOMPARE(pageRoutes(), QStringList{QStringLiteral("DashBoardScreen")});
        QVERIFY(!m_navigator->toastHost()->isShowing());
        // The flag was raised by the deletion that is now stale; it has to be lowered although
        // nothing else of the answer is used.
        QVERIFY(!profile()->isDeleting);
    }

    // A guest id asked for a guest who has gone since (signed in, or signed out and a
    // new guest id fetched) is not stored.
    void aLateGuestIdIsNotStored_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        // The enum is borrowed for this test: this value means a sign-in straight from the guest,
        // with no sign-out first, and signedOut means that a second guest session has fetched its
        // own id.
        QTest::newRow("after a sign-in") << Meanwhile::signedOutAndInAgain;
        QTest::newRow("after another guest session began") << Meanwhile::signedOut;
    }

    void aLateGuestIdIsNotStored()
    {
        QFETCH(Meanwhile, meanwhile);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        auto asked = std::make_shared<int>(0);
        // The first guest id, 999, is held and the second, 4711, is answered at once. Neither row
        // may end with 999.
        m_backend.on("GET", kGuestId, [asked](const RecordedRequest &) {
            return ++*asked == 1 ? heldAnswer(Json{{"guest_id", 999}}) : FakeResponse::json(Json{{"guest_id", 4711}});
        });
        QCoro::Task<void> asking = auth()->getGuestIdUrl();
        QTRY_COMPARE(m_backend.heldCount(), 1);

        QString expected;
        if (meanwhile == Meanwhile::signedOutAndInAgain) {
            signIn(QStringLiteral("tok-omar"));
            // No guest id has been stored at this point, as the only one asked for is still held.
            // "1" is what getGuestToken() is expected to give in that state.
            expected = QStringLiteral("1");
        } else {
            signOut();
            fetchGuestId();
            expected = QStringLiteral("4711");
        }
        // Checked once before the release and again after it with the same value, so that a
        // difference can be blamed on the late answer alone.
        QCOMPARE(auth()->getGuestToken(), expected);
        QCOMPARE(m_backend.releaseHeld(), 1);
        QCoro::waitFor(std::move(asking));
        QTRY_COMPARE(sent->inFlight(), 0);

        QCOMPARE(auth()->getGuestToken(), expected);
        QCOMPARE(auth()->isLoggedIn(), meanwhile == Meanwhile::signedOutAndInAgain);
        QVERIFY(!m_navigator->toastHost()->isShowing());
    }

    // A product put in the cart (a buy-now too) or a restock request, answered after
    // the session that sent it ended, says nothing, reloads nothing, and comes back as a
    // failure: no checkout opens for whoever is here now.
    void aLateCartRequestLeadsNowhere_data()
    {
        QTest::addColumn<bool>("restock");
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::newRow("buy now, across a sign-out") << false << Meanwhile::signedOut;
        QTest::newRow("buy now, across a new sign-in") << false << Meanwhile::signedOutAndInAgain;
        QTest::newRow("restock, across a sign-out") << true << Meanwhile::signedOut;
        QTest::newRow("restock, across a new sign-in") << true << Meanwhile::signedOutAndInAgain;
    }

    void aLateCartRequestLeadsNowhere()
    {
        QFETCH(bool, restock);
        QFETCH(Meanwhile, meanwhile);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.onJson("GET", kCart, Json::array({cartLine()}));
        m_backend.on("POST", restock ? kRestock : kCartAdd, [](const RecordedRequest &) {
            return heldAnswer(Json{{"status", 1}, {"message", "Done"}});
        });
        pushPage(QStringLiteral("DashBoardScreen"));
        CartController *cart = read<CartController>();
        CartModelBody body;
        // The product of cartLine(). Nothing else in the body is set, since the backend's answer
        // does not depend on it.
        body.id = 107;
        AddToCartOptions buyNow;
        buyNow.buyNow = 1;
        // Only the chosen branch is evaluated, so one request is sent. The empty OverlayHandle
        // names no dialog, so the restock request has none to close.
        QCoro::Task<ApiResponse> asking = restock ? cart->restockRequest(body, OverlayHandle(), {}, {}, QString())
                                                  : cart->addToCartAPI(body, {}, {}, buyNow);
        QTRY_COMPARE(m_backend.heldCount(), 1);

        signOut();
        if (meanwhile == Meanwhile::signedOutAndInAgain)
            signIn(QStringLiteral("tok-omar"));
        const int cartsAsked = m_backend.countTo(kCart);
        QCOMPARE(m_backend.releaseHeld(), 1);
        const ApiResponse answer = QCoro::waitFor(std::move(asking));
        QTRY_COMPARE(sent->inFlight(), 0);

        // The answer itself says status 1 and came with code 200. It is the ended session that
        // turns it into a failure, which is what keeps a caller from going on to the checkout.
        QVERIFY(!answer.isOk());
        QVERIFY(!m_navigator->toastHost()->isShowing());
        QCOMPARE(m_backend.countTo(kCart), cartsAsked);
        QCOMPARE(pageRoutes(), QStringList{QStringLiteral("DashBoardScreen")});
    }

    // An order's cancellation, answered after its customer signed out, closes nothing
    // and says nothing.
    void aLateOrderCancellationClosesNothing()
    {
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("GET", kCancelOrder, [](const RecordedRequest &) { return heldAnswer(Json{{"message", "ok"}}); });
        pushPage(QStringLiteral("DashBoardScreen"));
        QWidget *order = pushPage(QStringLiteral("OrderDetailsScreen"));
        // The cancellation is given the order's page to close, and no dialog. That page is still
        // open when the answer comes, so its staying is a real check and not the effect of a page
        // already gone.
        QCoro::Task<bool> cancelling = CancelOrderDialogWidget::cancel(100045, OverlayHandle(),
                                                                       m_navigator->pageHandleOf(order));
        QTRY_COMPARE(m_backend.heldCount(), 1);

        signOut();
        signIn(QStringLiteral("tok-omar"));
        QCOMPARE(m_backend.releaseHeld(), 1);
        // False tells the caller that nothing was cancelled for the present session, although the
        // backend's answer was a success.
        QVERIFY(!QCoro::waitFor(std::move(cancelling)));
        QTRY_COMPARE(sent->inFlight(), 0);

        QCOMPARE(pageRoutes(), (QStringList{QStringLiteral("DashBoardScreen"), QStringLiteral("OrderDetailsScreen")}));
        QVERIFY(!m_navigator->toastHost()->isShowing());
    }

    // A profile update answered after the session that sent it ended says nothing and
    // reads no record again; its page stays where it was.
    void aLateProfileUpdateSaysAndReadsNothing_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::newRow("across a sign-out") << Meanwhile::signedOut;
        QTest::newRow("across a sign-out and a new sign-in") << Meanwhile::signedOutAndInAgain;
    }

    void aLateProfileUpdateSaysAndReadsNothing()
    {
        QFETCH(Meanwhile, meanwhile);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.onJson("GET", kInfo, customer(42, "Salma", 125));
        m_backend.on("POST", kProfileUpdate,
                     [](const RecordedRequest &) { return heldAnswer(Json{{"message", "Profile updated"}}); });
        QCOMPARE(QCoro::waitFor(profile()->getUserInfo()), QStringLiteral("42"));
        pushPage(QStringLiteral("DashBoardScreen"));
        // Opened by its route instead of as a plain widget, because the update is sent by the real
        // screen. The cast then confirms that the route led to that screen.
        m_navigator->pushNamed(ProfileRoutes::profile, ProfileScreen1Args{});
        auto *page = qobject_cast<ProfileScreen1 *>(m_navigator->topPage());
        QVERIFY(page);
        // The page shows the record loaded above, so the update is sent from a filled form and not
        // from an empty one.
        QCOMPARE(page->firstNameField()->text(), QStringLiteral("Salma"));
        QCoro::Task<void> updating = page->update();
        QTRY_COMPARE(m_backend.heldCount(), 1);

        endTheSession(meanwhile);
        // The record was already read once before the page opened, so the count is compared with
        // this value and not with zero.
        const int readsAsked = m_backend.countTo(kInfo);
        releaseAndSettle(sent);
        QCoro::waitFor(std::move(updating));

        QVERIFY(!m_navigator->toastHost()->isShowing());
        QCOMPARE(m_backend.countTo(kInfo), readsAsked);
        QCOMPARE(pageRoutes(), (QStringList{QStringLiteral("DashBoardScreen"), Navigator::routeNameOf(page)}));
        QVERIFY(!profile()->isLoading);
    }

    // A quantity changed, a line removed or lines ticked in the cart of someone who has
    // left since: neither the answer's message nor its failure shows, and neither the
    // cart nor its shipping is read again.
    void aLateCartLineChangeSaysNothing_data()
    {
        QTest::addColumn<CartAction>("action");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<Meanwhile>("meanwhile");
        // Each action gives three rows, nine in all: accepted across a sign-out, accepted across a
        // new sign-in, and refused across a sign-out. The name is put into the row's title, as in
        // "removal refused, across a sign-out".
        const std::pair<const char *, CartAction> actions[] = {
            {"quantity", CartAction::quantity}, {"removal", CartAction::removal}, {"selection", CartAction::selection}};
        for (const auto &[name, action] : actions) {
            QTest::addRow("%s taken, across a sign-out", name) << action << false << Meanwhile::signedOut;
            QTest::addRow("%s taken, across a new sign-in", name) << action << false << Meanwhile::signedOutAndInAgain;
            QTest::addRow("%s refused, across a sign-out", name) << action << true << Meanwhile::signedOut;
        }
    }

    void aLateCartLineChangeSaysNothing()
    {
        QFETCH(CartAction, action);
        QFETCH(bool, refused);
        QFETCH(Meanwhile, meanwhile);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.onJson("GET", kCart, Json::array({cartLine()}));
        m_backend.onJson("GET", kChosenShipping, Json::array());
        // The path follows the action, so a change sent to the wrong address finds no handler and
        // the wait for a held answer fails.
        const QString path = action == CartAction::quantity ? kCartUpdate
                             : action == CartAction::removal ? kCartRemove
                                                              : kCartSelect;
        // The refusal uses 403 and not 401, so what is tested is the handling of an ordinary error
        // and not the ending of a session. Both kinds of answer are held.
        m_backend.on("POST", path, [refused](const RecordedRequest &) {
            return refused ? heldAnswer(Json{{"errors", Json::array({{{"code", "cart"}, {"message", "Refused"}}})}}, 403)
                           : heldAnswer(Json{{"status", 1}, {"message", "Cart updated"}});
        });
        pushPage(QStringLiteral("DashBoardScreen"));
        CartController *cart = read<CartController>();
        QCOMPARE(QCoro::waitFor(cart->getCartData()).statusCode(), 200);
        std::optional<QCoro::Task<ApiResponse>> changing;
        switch (action) {
        // Only the quantity change keeps its task, since its caller's answer is checked below. The
        // other two are followed through the requests in flight.
        case CartAction::quantity: changing.emplace(cart->updateCartProductQuantity(7, 2, true, 0)); break;
        case CartAction::removal: fireAndForget(cart->removeFromCartAPI(7, 0), "A line removed"); break;
        case CartAction::selection: fireAndForget(cart->addRemoveCartSelectedItem({7}, false), "A line ticked"); break;
        }
        QTRY_COMPARE(m_backend.heldCount(), 1);

        endTheSession(meanwhile);
        const int cartsAsked = m_backend.countTo(kCart);
        const int shippingAsked = m_backend.countTo(kChosenShipping);
        releaseAndSettle(sent);
        // Holds for the accepted rows as well as the refused one: once the session is over, even a
        // successful answer is handed back as a failure.
        if (changing)
            QVERIFY(!QCoro::waitFor(std::move(*changing)).isOk());

        QVERIFY(!m_navigator->toastHost()->isShowing());
        QCOMPARE(m_backend.countTo(kCart), cartsAsked);
        QCOMPARE(m_backend.countTo(kChosenShipping), shippingAsked);
        QCOMPARE(pageRoutes(), QStringList{QStringLiteral("DashBoardScreen")});
    }

    // An invoice answered after its customer signed out goes into nobody's Downloads
    // folder, and nothing is said of it.
    void aLateInvoiceSavesNothing_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::newRow("across a sign-out") << Meanwhile::signedOut;
        QTest::newRow("across a sign-out and a new sign-in") << Meanwhile::signedOutAndInAgain;
    }

    void aLateInvoiceSavesNothing()
    {
        QFETCH(Meanwhile, meanwhile);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("GET", kInvoice, [](const RecordedRequest &) {
            return heldAnswer(Json::array({37, 80, 68, 70, 45, 49, 46, 52, 10}));
        });
        pushPage(QStringLiteral("DashBoardScreen"));
        pushPage(QStringLiteral("OrderDetailsScreen"));
        OrderDetailsController *details = read<OrderDetailsController>();
        // Started here and awaited after the release. The result has to be a failure, while the
        // backend did send the file's bytes as a JSON list of numbers.
        QCoro::Task<ApiResponse> asking = details->getOrderInvoice(QStringLiteral("100045"));
        QTRY_COMPARE(m_backend.heldCount(), 1);

        endTheSession(meanwhile);
        releaseAndSettle(sent);
        QVERIFY(!QCoro::waitFor(std::move(asking)).isOk());

        QVERIFY(!details->isInvoiceLoading);
        // Two separate checks: no file was written into the folder, and no path was passed on to
        // be opened. Either could go wrong without the other.
        QVERIFY(QDir(downloads()).entryList(QDir::Files).isEmpty());
        QVERIFY(m_handedFiles.isEmpty());
        QVERIFY(!m_navigator->toastHost()->isShowing());
        QCOMPARE(pageRoutes(), (QStringList{QStringLiteral("DashBoardScreen"), QStringLiteral("OrderDetailsScreen")}));
    }

    // A message of the contact form answered after the session that sent it ended says
    // nothing, and its form is not replaced by the ticket list.
    void aLateContactMessageSaysNothing()
    {
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("POST", kContact, [](const RecordedRequest &) { return heldAnswer(Json{{"message", "ok"}}); });
        pushPage(QStringLiteral("DashBoardScreen"));
        m_navigator->pushNamed(ContactUsRoutes::contactUs);
        auto *form = qobject_cast<ContactUsScreen *>(m_navigator->topPage());
        QVERIFY(form);
        // All five fields are filled so that the form has a complete message to send. If it
        // refused to send, the wait below would fail because nothing is held.
        form->nameField()->lineEdit()->setText(QStringLiteral("Salma Haddad"));
        form->emailField()->lineEdit()->setText(QStringLiteral("s@example.com"));
        form->phoneField()->lineEdit()->setText(QStringLiteral("7500000001"));
        form->subjectField()->lineEdit()->setText(QStringLiteral("Parcel"));
        form->messageField()->textEdit()->setPlainText(QStringLiteral("Where is my parcel?"));
        form->send();
        QTRY_COMPARE(m_backend.heldCount(), 1);

        // The form is still open at this point, so its staying in the list of routes shows that
        // the answer did not replace it.
        endTheSession(Meanwhile::signedOutAndInAgain);
        releaseAndSettle(sent);

        QVERIFY(!m_navigator->toastHost()->isShowing());
        QCOMPARE(pageRoutes(), (QStringList{QStringLiteral("DashBoardScreen"), Navigator::routeNameOf(form)}));
    }

    // A sign-in whose page the shopper left before its answer came (back to the page
    // below) begins no session: no token is stored, the guest id stays, and no
    // dashboard opens over where they went. One answered after another sign-in is
    // not the present session's either.
    void aLateSignInBeginsNoSession_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::newRow("the sign-in page was left") << Meanwhile::leftThePage;
        QTest::newRow("someone signed in meanwhile") << Meanwhile::signedOutAndInAgain;
    }

    void aLateSignInBeginsNoSession()
    {
        QFETCH(Meanwhile, meanwhile);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        m_backend.onJson("GET", kGuestId, Json{{"guest_id", 4711}});
        m_backend.on("POST", kLogin, [](const RecordedRequest &) { return heldAnswer(Json{{"token", "tok-late"}}); });
        // Stored before the sign-in starts, so the test can see whether the late answer replaces
        // or clears it.
        fetchGuestId();
        pushPage(QStringLiteral("CartScreen"));
        m_navigator->pushNamed(AuthRoutes::login, LoginArgs{});
        auto *login = qobject_cast<LoginScreen *>(m_navigator->topPage());
        QVERIFY(login);
        login->phoneField()->lineEdit()->setText(QStringLiteral("7801234567"));
        login->passwordField()->lineEdit()->setText(QStringLiteral("secret-123"));
        login->signInButton()->click();
        QTRY_COMPARE(m_backend.heldCount(), 1);

        QStringList expected;
        if (meanwhile == Meanwhile::leftThePage) {
            // Leaves the sign-in page without changing the session: the person is still the same
            // guest, and only the page that asked is gone.
            QVERIFY(m_navigator->pop());
            expected = {QStringLiteral("CartScreen")};
        } else {
            // Here the sign-in page stays open and the session changes instead. The late
            // "tok-late" must then not replace "tok-omar", and the page stays in the list because
            // no dashboard is opened.
            signIn(QStringLiteral("tok-omar"));
            expected = {QStringLiteral("CartScreen"), Navigator::routeNameOf(login)};
        }
        releaseAndSettle(sent);

        QCOMPARE(pageRoutes(), expected);
        QVERIFY(!m_navigator->toastHost()->isShowing());
        if (meanwhile == Meanwhile::leftThePage) {
            QVERIFY(!auth()->isLoggedIn());
            QCOMPARE(auth()->getGuestToken(), QStringLiteral("4711"));
        } else {
            QCOMPARE(auth()->getUserToken(), QStringLiteral("tok-omar"));
        }
    }

    // Other actions whose answers come after the session that asked ended: the compare
    // list's changes and a shipping method chosen say nothing and read nothing again.
    void aLateActionSaysNothing_data()
    {
        QTest::addColumn<LateAction>("action");
        QTest::addColumn<Meanwhile>("meanwhile");
        // Three actions with two rows each, six in all, named for example "compare add, across a
        // sign-out".
        const std::pair<const char *, LateAction> actions[] = {{"compare add", LateAction::compareAdd},
                                                               {"compare cleared", LateAction::compareClear},
                                                               {"shipping chosen", LateAction::shippingChoice}};
        for (const auto &[name, action] : actions) {
            QTest::addRow("%s, across a sign-out", name) << action << Meanwhile::signedOut;
            QTest::addRow("%s, across a new sign-in", name) << action << Meanwhile::signedOutAndInAgain;
        }
    }

    void aLateActionSaysNothing()
    {
        QFETCH(LateAction, action);
        QFETCH(Meanwhile, meanwhile);
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.onJson("GET", kCart, Json::array({cartLine()}));
        m_backend.onJson("GET", kChosenShipping, Json::array());
        // The lists are answered at once, so if an action did read them again the request would
        // finish and be counted, not left hanging.
        m_backend.onJson("GET", kCompareList, Json{{"compare_lists", Json::array()}});
        const auto held = [](const RecordedRequest &) { return heldAnswer(Json{{"message", "Done"}}); };
        pushPage(QStringLiteral("DashBoardScreen"));
        // The paths the chosen action might read again afterwards. They are filled per action, so
        // that only the lists that belong to it are counted.
        QStringList reads;
        switch (action) {
        case LateAction::compareAdd:
            m_backend.on("POST", kCompareStore, held);
            fireAndForget(read<CompareController>()->addCompareList(107), "A product to compare");
            reads = {kCompareList};
            break;
        case LateAction::compareClear:
            m_backend.on("POST", kCompareClear, held);
            fireAndForget(read<CompareController>()->removeAllCompareList(), "The compare list cleared");
            reads = {kCompareList};
            break;
        case LateAction::shippingChoice:
            m_backend.on("POST", kChooseShipping, held);
            fireAndForget(read<ShippingController>()->addShippingMethod(3, QStringLiteral("g-1")), "A shipping method");
            // Choosing a shipping method concerns two lists, the cart and the shipping chosen for
            // it, so neither may be asked for again.
            reads = {kCart, kChosenShipping};
            break;
        }
        QTRY_COMPARE(m_backend.heldCount(), 1);

        endTheSession(meanwhile);
        QList<int> asked;
        // Filled in the same order as reads, so the two lists can be compared by index after the
        // release.
        for (const QString &path : reads)
            asked << m_backend.countTo(path);
        releaseAndSettle(sent);

        QVERIFY(!m_navigator->toastHost()->isShowing());
        for (int i = 0; i < reads.size(); ++i)
            QCOMPARE(m_backend.countTo(reads[i]), asked[i]);
        QCOMPARE(pageRoutes(), QStringList{QStringLiteral("DashBoardScreen")});
    }

    // Restock requests deleted for a customer who has left since take nothing from the
    // list held for the one here now.
    void aLateRestockDeletionTakesNothingFromTheNextList()
    {
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("POST", kRestockDelete, [](const RecordedRequest &) { return heldAnswer(Json{{"message", "Deleted"}}); });
        RestockController *restock = read<RestockController>();
        fireAndForget(restock->deleteRestockProduct(std::nullopt, QStringLiteral("all"), std::nullopt),
                      "Every restock request deleted");
        QTRY_COMPARE(m_backend.heldCount(), 1);

        endTheSession(Meanwhile::signedOutAndInAgain);
        // The list is put in place by hand after the session has changed, so it stands for the new
        // customer's requests. Set any earlier, it would belong to the one who left.
        Data request;
        request.id = 81;
        request.product_id = 107;
        RestockProductModel present;
        present.data = std::vector<Data>{request};
        present.total_size = 1;
        restock->restockProductModel = present;
        releaseAndSettle(sent);

        QVERIFY(restock->restockProductModel && restock->restockProductModel->data);
        // The late answer was to a deletion of "all", so applied here it would empty the list.
        // Both the entry and the total of 1 have to survive, since they are stored separately.
        QCOMPARE(restock->restockProductModel->data->size(), size_t(1));
        QCOMPARE(restock->restockProductModel->total_size, qint64(1));
    }

    // Points converted for a customer who signed out meanwhile: the converter stays as
    // it is, nothing closes.
    void aLatePointConversionClosesNothing()
    {
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("POST", kPointsConvert,
                     [](const RecordedRequest &) { return heldAnswer(Json{{"message", "Converted"}}); });
        pushPage(QStringLiteral("LoyaltyPointScreen"));
        auto *converter = new QWidget;
        m_navigator->showDialog(converter);
        // The handle stands for this dialog and is passed to the conversion as the one to close.
        // It must not be null, or the dialog would stay open whatever the answer did.
        const OverlayHandle dialog = m_navigator->overlayHandleOf(converter);
        QVERIFY(!dialog.isNull());
        fireAndForget(read<LoyaltyPointController>()->convertAndReload(100, dialog), "Points converted");
        QTRY_COMPARE(m_backend.heldCount(), 1);

        endTheSession(Meanwhile::signedOut);
        releaseAndSettle(sent);

        // The count and the identity are both checked: one overlay left could otherwise be a
        // different one opened in the converter's place.
        QCOMPARE(m_navigator->overlayCount(), 1);
        QCOMPARE(m_navigator->topOverlay(), converter);
        QVERIFY(!m_navigator->toastHost()->isShowing());
    }

    // An instalment plan placed by a customer who signed out meanwhile is never called
    // back: no order-placed page opens for whoever is here now.
    void aLateInstallmentPlanIsNeverCalledBack()
    {
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("POST", kInstallmentCheckout,
                     [](const RecordedRequest &) { return heldAnswer(Json{{"message", "Placed"}}); });
        // Shared with the callback, which the controller holds while the request is under way. The
        // counter therefore stays valid however late the callback might run.
        auto calledBack = std::make_shared<int>(0);
        InstallmentController *installments = read<InstallmentController>();
        fireAndForget(installments->placeOrder(QStringLiteral("3"), QStringLiteral("3"),
                                               [calledBack](bool, const QString &) { ++*calledBack; }),
                      "An instalment plan");
        QTRY_COMPARE(m_backend.heldCount(), 1);

        endTheSession(Meanwhile::signedOut);
        releaseAndSettle(sent);

        // The callback would have been told of success or failure through its arguments; here
        // neither may reach it. The controller's own busy flag still has to be cleared.
        QCOMPARE(*calledBack, 0);
        QVERIFY(!installments->isPlacingOrder);
        QVERIFY(!m_navigator->toastHost()->isShowing());
    }

    // A review sent by a customer who signed out meanwhile comes back as a failure
    // without a message: its dialog neither closes nor says anything.
    void aLateReviewSaysNothing()
    {
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("POST", kReviewSubmit, [](const RecordedRequest &) { return heldAnswer(Json{{"message", "ok"}}); });
        ReviewBody body;
        body.order_id = QStringLiteral("100045");
        body.product_id = QStringLiteral("107");
        body.comment = QStringLiteral("Good");
        body.rating = QStringLiteral("5");
        ReviewController *reviews = read<ReviewController>();
        QCoro::Task<ResponseModel> submitting = reviews->submitReview(body, {}, false);
        QTRY_COMPARE(m_backend.heldCount(), 1);

        endTheSession(Meanwhile::signedOut);
        releaseAndSettle(sent);
        const ResponseModel result = QCoro::waitFor(std::move(submitting));

        QVERIFY(!result.isSuccess);
        // A failure with no message at all, not just an empty result: the dialog shows what it
        // finds here, so an absent message keeps it silent.
        QVERIFY(!result.message);
        QVERIFY(!reviews->isLoading);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc code has
// to be included here, after the complete class.
QORVEL_TEST_MAIN(StaleAnswersTest)
#include "tst_stale_answers.moc"
