// Answers that come after the person who asked has gone: a sign-out, a new sign-in and
// a newer load make an answer stale, and a stale answer (a 401 included) changes
// nothing. The whole program is wired, as it runs, over the fake backend, which holds
// the answers back until the test lets them go.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "core/profile/customer_profile.h"
#include "core/session/session.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/address/controllers/address_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/fire_and_forget.h"
#include "helper/json_full.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <functional>
#include <memory>

using Json = nlohmann::ordered_json;

namespace {

const QString kInfo = QStringLiteral("/api/v1/customer/info");
const QString kGuestId = QStringLiteral("/api/v1/get-guest-id");
const QString kCart = QStringLiteral("/api/v1/cart");
const QString kAddresses = QStringLiteral("/api/v1/customer/address/list");
const QString kNotifications = QStringLiteral("/api/v1/notifications");

Json customer(int id, const char *firstName, int balance)
{
    return Json{{"id", id},          {"f_name", firstName},       {"l_name", "Haddad"},
                {"phone", "+9647500000001"}, {"email", "s@example.com"}, {"wallet_balance", balance},
                {"loyalty_point", 40}, {"is_phone_verified", 1}};
}

FakeResponse heldAnswer(const Json &body, int status = 200)
{
    FakeResponse response = FakeResponse::json(body, status);
    response.held = true;
    return response;
}

Json unauthenticated() { return Json{{"errors", Json::array({{{"code", "auth-001"}, {"message", "Unauthenticated."}}})}}; }

// The holders a guest fills too: what was asked for the guest must not become the
// customer's who signed in meanwhile.
enum class GuestHolder { cart, addresses, notifications };

Json cartLine()
{
    return Json{{"id", 7},  {"product_id", 107}, {"seller_id", 4}, {"seller_is", "seller"}, {"price", 10},
                {"quantity", 1}, {"discount", 0}, {"tax", 0},      {"cart_group_id", "g-1"}};
}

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

Json notifications()
{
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
    return Json{{"total_size", 1}, {"limit", 10}, {"offset", 1}, {"new_notification", 1},
                {"notification", Json::array({item})}};
}

} // namespace

Q_DECLARE_METATYPE(GuestHolder)

class StaleAnswersTest : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    Navigator *m_navigator = nullptr;

    bool start()
    {
        navigatorKey.reset();
        sl.reset();
        QString error;
        if (!QCoro::waitFor(::init(&error))) {
            qWarning() << "init failed:" << error;
            return false;
        }
        RootContext &context = navigatorKey.attach();
        context.setNavigator(m_navigator);
        return true;
    }

    template <typename T>
    T *read()
    {
        return navigatorKey.currentContext()->read<T>();
    }
    AuthController *auth() { return read<AuthController>(); }
    ProfileController *profile() { return read<ProfileController>(); }
    void signIn(const QString &token) { QCoro::waitFor(sl.get<AuthServiceInterface>()->saveUserToken(token)); }
    void signOut() { auth()->clearSharedData(); }
    void fetchGuestId() { QCoro::waitFor(auth()->getGuestIdUrl()); }
    // Lets the held answers go, and waits until every request under way has been answered
    // and its caller has run on.
    void releaseAndSettle(const std::shared_ptr<SentRequests> &sent)
    {
        QCOMPARE(m_backend.releaseHeld(), 1);
        QTRY_COMPARE(sent->inFlight(), 0);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_backend.start()); }

    void init()
    {
        TestEnv::wipeUserData();
        const QString path = SettingsStore::defaultPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSettings stored(path, QSettings::IniFormat);
        stored.setValue(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        stored.sync();
        m_backend.removeHandlers();
        m_backend.clearRequests();
        m_navigator = new Navigator;
        m_navigator->resize(800, 600);
        QVERIFY(start());
    }

    void cleanup()
    {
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
        QTest::addColumn<bool>("signInAgain");
        QTest::newRow("across a sign-out") << false;
        QTest::newRow("across a sign-out and a new sign-in") << true;
    }

    void aProfileAskedBeforeASignOutIsNotStored()
    {
        QFETCH(bool, signInAgain);
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("GET", kInfo, [](const RecordedRequest &) { return heldAnswer(customer(42, "Salma", 125)); });
        QCoro::Task<QString> reading = profile()->getUserInfo();
        QTRY_COMPARE(m_backend.heldCount(), 1);

        signOut();
        if (signInAgain)
            signIn(QStringLiteral("tok-omar"));
        QCOMPARE(m_backend.releaseHeld(), 1);
        const QString id = QCoro::waitFor(std::move(reading));

        QCOMPARE(id, CustomerProfile::noCustomerId);
        QVERIFY(!profile()->userInfoModel);
        QCOMPARE(profile()->userID, CustomerProfile::noCustomerId);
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
        auto asked = std::make_shared<int>(0);
        m_backend.on("GET", kInfo, [asked](const RecordedRequest &) {
            return ++*asked == 1 ? heldAnswer(customer(42, "Before", 10)) : FakeResponse::json(customer(42, "After", 20));
        });
        QCoro::Task<QString> first = profile()->getUserInfo();
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(QCoro::waitFor(profile()->getUserInfo()), QStringLiteral("42"));
        QCOMPARE(profile()->userInfoModel->f_name, std::optional<QString>(QStringLiteral("After")));

        QCOMPARE(m_backend.releaseHeld(), 1);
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
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn(QStringLiteral("tok-salma"));
        m_backend.on("GET", kInfo, [](const RecordedRequest &) { return heldAnswer(unauthenticated(), 401); });
        m_backend.onJson("GET", kGuestId, Json{{"guest_id", 4711}});
        fireAndForget(profile()->getUserInfo(), "A read whose answer comes late");
        QTRY_COMPARE(m_backend.heldCount(), 1);

        signOut();
        fetchGuestId();
        QCOMPARE(auth()->getGuestToken(), QStringLiteral("4711"));
        if (signInAgain)
            signIn(QStringLiteral("tok-omar"));
        releaseAndSettle(sent);

        QCOMPARE(auth()->getGuestToken(), QStringLiteral("4711"));
        QCOMPARE(auth()->isLoggedIn(), signInAgain);
        if (signInAgain)
            QCOMPARE(auth()->getUserToken(), QStringLiteral("tok-omar"));
        QVERIFY(!m_navigator->toastHost()->isShowing());
    }

    // The present session's own 401 still ends it.
    void aCurrent401StillEndsTheSession()
    {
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
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        auto held = std::make_shared<bool>(true);
        // Starts the holder's load (answered with one entry, held back while `held`);
        // then how many entries the holder shows.
        std::function<void()> load;
        std::function<int()> shown;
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
        QCOMPARE(shown(), 0);

        // The customer's own load of the same answer is shown.
        *held = false;
        load();
        QTRY_COMPARE(sent->inFlight(), 0);
        QTRY_COMPARE(shown(), 1);
    }
};

QORVEL_TEST_MAIN(StaleAnswersTest)
#include "tst_stale_answers.moc"
