/*
 * Tests the address book's controller on its real service and repository against a fake backend,
 * checking the requests sent and the toasts, page changes and list that result. Each case scripts
 * the backend's answers, builds an AddressUnderTest on its address and runs the controller's
 * coroutines to their end with QCoro::waitFor. The reload that follows a save or a deletion runs
 * on after those coroutines finish, so cases wait for its list with QTRY_VERIFY. Where timing
 * matters, the backend holds an answer back while the case ends the session or changes the open
 * pages.
 */
#include "controller_fixture.h"
#include "data/local/cache_response.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/domain/repositories/address_repository.h"
#include "features/address/domain/services/address_service.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {

const QString kList = QStringLiteral("/api/v1/customer/address/list");
const QString kAdd = QStringLiteral("/api/v1/customer/address/add");
const QString kUpdate = QStringLiteral("/api/v1/customer/address/update");
const QString kDelete = QStringLiteral("/api/v1/customer/address");
const QString kCountries = QStringLiteral("/api/v1/customer/get-restricted-country-list");
const QString kZips = QStringLiteral("/api/v1/customer/get-restricted-zip-list");

// An address as the backend lists it. Zip, latitude and longitude are text, because the record
// refuses numbers there; listSkipsAnElementThatDoesNotRead() spoils a copy in just that way.
Json storedAddress(int id, const char *type, const char *line)
{
    return Json{{"id", id},
                {"contact_person_name", "Salma Haddad"},
                {"address_type", type},
                {"address", line},
                {"city", "Erbil"},
                {"zip", "44001"},
                {"phone", "+9647500000001"},
                {"created_at", "2026-01-02T10:00:00.000000Z"},
                {"updated_at", "2026-01-02T10:00:00.000000Z"},
                {"state", nullptr},
                {"country", "Iraq"},
                {"latitude", "36.19"},
                {"longitude", "44.01"},
                {"is_billing", false},
                {"email", nullptr}};
}

// An address as the form hands it over: id, the two dates and state are left unset, and
// newAddressBodyAsSent() expects them in the body as null.
AddressModel formAddress()
{
    AddressModel a;
    a.contact_person_name = QStringLiteral("Salma Haddad");
    a.address_type = QStringLiteral("home");
    a.address = QStringLiteral("Street 14, Karrada");
    a.city = QStringLiteral("Baghdad");
    a.zip = QStringLiteral("10001");
    a.phone = QStringLiteral("+9647700000001");
    a.country = QStringLiteral("Iraq");
    a.latitude = QStringLiteral("33.3");
    a.longitude = QStringLiteral("44.4");
    a.is_billing = true;
    a.guest_id = QStringLiteral("1");
    // Assigned, unlike state or created_at, so it is sent as "" where those go out as null.
    a.email = QString();
    return a;
}

// Drops the response that addAddress() returns, so that aRefusedSaveSaysWhy() can keep an add and
// an update in the same Task<void>. The controller must outlive the task.
QCoro::Task<void> addForm(AddressController *controller)
{
    co_await controller->addAddress(formAddress());
}

// Records each toast with how many list requests had been sent when it showed.
class OrderedSink final : public MessageSink
{
public:
    void showToast(const ToastMessage &toast) override
    {
        toasts << toast;
        // 0 means the toast came before any list request. Without a request record the entry is
        // -1, so a sink that was never connected cannot pass for that order.
        listRequestsAtToast << (sent ? sent->countTo(kList) : -1);
    }
    int showSnackBar(const SnackBarMessage &) override { return 0; }
    void removeSnackBar(int) override {}

    std::shared_ptr<SentRequests> sent;
    QList<ToastMessage> toasts;
    QList<int> listRequestsAtToast;
};

// The controller with a sink and a navigator that record. The repository gets the guest id through
// a callback that reads `guestId` from this object, so a case may change it after construction,
// and the object must stay where it is while the controller is in use.
struct AddressUnderTest : ClientWithSink<OrderedSink>
{
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    std::unique_ptr<AddressController> controller;
    QString guestId = QStringLiteral("1");

    AddressUnderTest(const QString &baseUrl, const QString &settingsPath)
        : ClientWithSink<OrderedSink>(baseUrl, settingsPath)
    {
        // Has to happen before the first call on the controller, or the toasts would be noted with
        // -1.
        messages->sent = sent;
        auto repo = std::make_shared<AddressRepository>(dio, [this] { return guestId; });
        controller = std::make_unique<AddressController>(std::make_shared<AddressService>(repo), messages, routes);
    }
};

} // namespace

class TestAddressController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void recordReadsStrictly_data();
    void recordReadsStrictly();
    void newAddressBodyAsSent();
    void listRequestEncodesTheGuestId_data();
    void listRequestEncodesTheGuestId();
    void listSkipsAnElementThatDoesNotRead();
    void failedListIsAnEmptyList();
    void addShowsTheToastBeforeTheReload();
    void failedAddKeepsTheForm();
    void aRefusedSaveSaysWhy_data();
    void aRefusedSaveSaysWhy();
    void updateSendsTheRecordAndClosesTheForm();
    void anUpdateAnsweredAfterTheFormWasLeftClosesNoOther();
    void deletionRequestAsSent();
    void refusedDeletionKeepsTheList();
    void restrictedListsAreReplaced();
    void failedRestrictedListIsReported();
    void labelsAreFilledOnce();
    void signOutForgetsTheList();
};

// Each case starts a backend of its own, since the cases compare request counts that begin at
// zero. The database is reset here as well as in cleanup(), so a case does not depend on how the
// one before it ended.
void TestAddressController::init()
{
    resetDatabaseForTests();
    QVERIFY(startBackend());
}

void TestAddressController::cleanup()
{
    stopBackend();
    resetDatabaseForTests();
}

// A missing or null field is accepted, and is_billing then reads as false. A value of another JSON
// type makes the whole record unreadable: 1 is not taken for true, nor 44001 for "44001". For rows
// that do not read, the last column is not looked at.
void TestAddressController::recordReadsStrictly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("isBilling");
    QTest::newRow("no is_billing") << QByteArray(R"({"id":1,"address":"x"})") << true << false;
    QTest::newRow("null is_billing") << QByteArray(R"({"id":1,"is_billing":null})") << true << false;
    QTest::newRow("billing") << QByteArray(R"({"id":1,"is_billing":true})") << true << true;
    QTest::newRow("null id") << QByteArray(R"({"id":null})") << true << false;
    QTest::newRow("id as text") << QByteArray(R"({"id":"1"})") << false << false;
    QTest::newRow("is_billing as number") << QByteArray(R"({"id":1,"is_billing":1})") << false << false;
    QTest::newRow("zip as number") << QByteArray(R"({"id":1,"zip":44001})") << false << false;
    QTest::newRow("latitude as number") << QByteArray(R"({"id":1,"latitude":33.3})") << false << false;
    QTest::newRow("not an object") << QByteArray(R"("home")") << false << false;
}

void TestAddressController::recordReadsStrictly()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    QFETCH(bool, isBilling);
    const std::optional<JsonDocument> document = JsonDocument::parse(json);
    // Each row is valid JSON, even the bare "home"; it is readRecord() that has to refuse the
    // wrong ones, not the parser.
    QVERIFY(document);
    const std::optional<AddressModel> address = readRecord<AddressModel>(*document);
    QCOMPARE(bool(address), reads);
    if (address)
        QCOMPARE(address->is_billing, isBilling);
}

// The body is compared byte for byte, so the order of the keys and the difference between null and
// "" count as much as the values do.
void TestAddressController::newAddressBodyAsSent()
{
    m_backend->onJson("POST", kAdd, Json{{"message", "Added"}});
    // An add that succeeds reads the list again, so that request needs an answer too.
    m_backend->onJson("GET", kList, Json::array());
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    const ApiResponse response = QCoro::waitFor(book.controller->addAddress(formAddress()));
    QVERIFY(response.isOk());
    const QList<RecordedRequest> sent = m_backend->requestsTo(kAdd);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].method, QByteArray("POST"));
    QCOMPARE(sent[0].rawQuery, QString());
    const QByteArray expected = R"({"id":null,"contact_person_name":"Salma Haddad","address_type":"home",)"
                                R"("address":"Street 14, Karrada","city":"Baghdad","zip":"10001",)"
                                R"("phone":"+9647700000001","created_at":null,"updated_at":null,"state":null,)"
                                R"("country":"Iraq","latitude":"33.3","longitude":"44.4","is_billing":true,)"
                                R"("guest_id":"1","email":""})";
    QCOMPARE(sent[0].body, expected);
}

// Characters with a meaning of their own in a query must be escaped. A bare "+" is commonly read
// as a space, and a bare "&" in "7&address_id=9" would end the guest id at 7 and add a second
// parameter, address_id=9.
void TestAddressController::listRequestEncodesTheGuestId_data()
{
    QTest::addColumn<QString>("guestId");
    QTest::addColumn<QString>("rawQuery");
    QTest::newRow("plain") << QStringLiteral("1") << QStringLiteral("guest_id=1");
    QTest::newRow("plus") << QStringLiteral("7+3") << QStringLiteral("guest_id=7%2B3");
    QTest::newRow("ampersand") << QStringLiteral("7&address_id=9") << QStringLiteral("guest_id=7%26address_id%3D9");
}

void TestAddressController::listRequestEncodesTheGuestId()
{
    QFETCH(QString, guestId);
    QFETCH(QString, rawQuery);
    m_backend->onJson("GET", kList, Json::array({storedAddress(3, "home", "Karrada")}));
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    book.guestId = guestId;
    // Before the first fetch the list is unset, which is not the same as a list that came back
    // empty.
    QVERIFY(!book.controller->addressList);
    QSignalSpy changed(book.controller.get(), &ChangeNotifier::changed);
    const std::vector<AddressModel> list = QCoro::waitFor(book.controller->getAddressList());
    QCOMPARE(list.size(), size_t(1));
    // One notification for the whole fetch, so a listening view is told once, when the list is in.
    QCOMPARE(changed.count(), 1);
    const QList<RecordedRequest> sent = m_backend->requestsTo(kList);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].method, QByteArray("GET"));
    QCOMPARE(sent[0].rawQuery, rawQuery);
    // The backend's decoded value must be the id as it was set: 7%2B3 reads as 7+3 again.
    QCOMPARE(sent[0].queryValue(QStringLiteral("guest_id")), guestId);
    QVERIFY(book.controller->addressList);
    QCOMPARE(book.controller->addressList->at(0).id, std::optional<qint64>(3));
}

// Three elements arrive, with ids 3, 4 and 5. The numeric zip makes 4 unreadable, and only that
// element is dropped; 5 merely lacks is_billing, which is allowed and reads as false. Ids 3 and 5
// remain, in the order they were sent.
void TestAddressController::listSkipsAnElementThatDoesNotRead()
{
    Json wrong = storedAddress(4, "office", "Erbil");
    wrong["zip"] = 44001;
    Json noBilling = storedAddress(5, "others", "Mosul");
    noBilling.erase("is_billing");
    m_backend->onJson("GET", kList, Json::array({storedAddress(3, "home", "Karrada"), wrong, noBilling}));
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(book.controller->getAddressList());
    QVERIFY(book.controller->addressList);
    QCOMPARE(book.controller->addressList->size(), size_t(2));
    QCOMPARE(book.controller->addressList->at(0).id, std::optional<qint64>(3));
    QCOMPARE(book.controller->addressList->at(1).id, std::optional<qint64>(5));
    QCOMPARE(book.controller->addressList->at(1).is_billing, false);
}

// After a 500 the list is set but empty, so code that waits for it to be set does not wait for
// ever. The failure shows no toast, unlike that of the restricted lists.
void TestAddressController::failedListIsAnEmptyList()
{
    m_backend->onJson("GET", kList, Json{{"message", "broken"}}, 500);
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(book.controller->getAddressList());
    QVERIFY(book.controller->addressList);
    QVERIFY(book.controller->addressList->empty());
    QVERIFY(book.messages->toasts.isEmpty());
}

void TestAddressController::addShowsTheToastBeforeTheReload()
{
    m_backend->onJson("POST", kAdd, Json{{"message", "Address added"}});
    m_backend->onJson("GET", kList, Json::array({storedAddress(3, "home", "Karrada")}));
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(book.controller.get(), &ChangeNotifier::changed);
    const ApiResponse response = QCoro::waitFor(book.controller->addAddress(formAddress()));
    QVERIFY(response.isOk());
    QVERIFY(!book.controller->isLoading);
    QCOMPARE(book.messages->toasts.size(), 1);
    QCOMPARE(book.messages->toasts[0].text, QStringLiteral("Address added"));
    QVERIFY(!book.messages->toasts[0].isError);
    // One toast, noted while no list request had been sent: the reload starts only after the
    // message is shown.
    QCOMPARE(book.messages->listRequestsAtToast, QList<int>{0});
    // The reload runs on after the add has answered, and the list arrives with it.
    QTRY_VERIFY(book.controller->addressList.has_value());
    QCOMPARE(book.controller->addressList->size(), size_t(1));
    // addAddress() closes no page itself; its caller gets the response and can act on it.
    // updateAddress() is handed a page to close instead.
    QVERIFY(book.routes->calls.isEmpty());
}

// A refused add comes back as a response that is not ok, with the loading flag cleared. No page is
// closed and no reload is sent, so the list, never fetched here, stays unset.
void TestAddressController::failedAddKeepsTheForm()
{
    m_backend->onJson("POST", kAdd, Json{{"errors", Json::array({Json{{"code", "zip"}, {"message", "bad"}}})}}, 422);
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    const ApiResponse response = QCoro::waitFor(book.controller->addAddress(formAddress()));
    QVERIFY(!response.isOk());
    QVERIFY(!book.controller->isLoading);
    QVERIFY(book.routes->calls.isEmpty());
    QCOMPARE(m_backend->countTo(kList), 0);
    QVERIFY(!book.controller->addressList);
}

void TestAddressController::aRefusedSaveSaysWhy_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("endedMeanwhile");
    QTest::newRow("add") << false << false;
    QTest::newRow("update") << true << false;
    // Refused for someone who has left since: the present person is told nothing.
    QTest::newRow("add, session ended") << false << true;
    QTest::newRow("update, session ended") << true << true;
}

// Runs a refused add or update, with the session either still the same or ended between the
// request and its answer. Both saves must treat the refusal alike.
void TestAddressController::aRefusedSaveSaysWhy()
{
    QFETCH(bool, update);
    QFETCH(bool, endedMeanwhile);
    const QString path = update ? kUpdate : kAdd;
    m_backend->on("POST", path, [](const RecordedRequest &) {
        FakeResponse answer = FakeResponse::json(
            Json{{"errors", Json::array({Json{{"code", "zip"}, {"message", "We do not deliver there"}}})}}, 422);
        // The answer waits until releaseHeld(), which leaves the case time to end the session
        // while the request is surely under way.
        answer.held = true;
        return answer;
    });
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    book.routes->pages = {QStringLiteral("AddressListScreen"), QStringLiteral("AddNewAddressScreen")};
    // The task is started but not awaited yet: it runs up to its request and stays suspended
    // there. The handle is taken now, while the form is the top page.
    QCoro::Task<void> saving = update ? book.controller->updateAddress(12, formAddress(), book.routes->pageHandle())
                                      : addForm(book.controller.get());
    QTRY_COMPARE(m_backend->heldCount(), 1);
    if (endedMeanwhile)
        SessionEra::advance();
    QCOMPARE(m_backend->releaseHeld(), 1);
    QCoro::waitFor(std::move(saving));
    // Holds in all four rows: an answer that is dropped because the session ended must still clear
    // the loading flag, or the form would stay busy.
    QVERIFY(!book.controller->isLoading);
    if (endedMeanwhile) {
        QVERIFY(book.messages->toasts.isEmpty());
    } else {
        QCOMPARE(book.messages->toasts.size(), 1);
        QVERIFY(book.messages->toasts[0].isError);
        QCOMPARE(book.messages->toasts[0].text, QStringLiteral("We do not deliver there"));
    }
    // The form stays; nothing is read again.
    QCOMPARE(book.routes->pages.size(), 2);
    QVERIFY(!book.routes->last(RecordingNavigator::Kind::closePage));
    QCOMPARE(m_backend->countTo(kList), 0);
}

// A successful update sends the whole record, closes the form that was passed in, shows the
// backend's message and reads the list again.
void TestAddressController::updateSendsTheRecordAndClosesTheForm()
{
    m_backend->onJson("POST", kUpdate, Json{{"message", "Address updated"}});
    m_backend->onJson("GET", kList, Json::array({storedAddress(12, "office", "Changed")}));
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    book.routes->pages = {QStringLiteral("AddressListScreen"), QStringLiteral("AddNewAddressScreen")};
    // Taken before the call, while the form is on top, so that the page closed later can be
    // compared with it.
    const PageHandle form = book.routes->pageHandle();
    QCoro::waitFor(book.controller->updateAddress(12, formAddress(), form));
    const QList<RecordedRequest> sent = m_backend->requestsTo(kUpdate);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].method, QByteArray("POST"));
    const Json body = sent[0].json();
    // The id comes from the first argument, as formAddress() sets none.
    QCOMPARE(body["id"].get<int>(), 12);
    QVERIFY(!body.contains("_method"));
    // The same sixteen keys that newAddressBodyAsSent() spells out, from id to email. A deletion
    // names its method in the body, an update does not.
    QCOMPARE(body.size(), size_t(16));
    // The form that sent it, by its handle; never "whatever is on top".
    QVERIFY(!book.routes->last(RecordingNavigator::Kind::pop));
    const RecordingNavigator::Call *closed = book.routes->last(RecordingNavigator::Kind::closePage);
    QVERIFY(closed);
    QCOMPARE(closed->page, form);
    QVERIFY(closed->applied);
    QCOMPARE(book.routes->pages, QStringList{QStringLiteral("AddressListScreen")});
    QCOMPARE(book.messages->toasts.size(), 1);
    QCOMPARE(book.messages->toasts[0].text, QStringLiteral("Address updated"));
    QTRY_VERIFY(book.controller->addressList.has_value());
    // "Changed" stands only in the backend's list; the form held "Street 14, Karrada". So the list
    // was really fetched again and not patched from what was sent.
    QCOMPARE(book.controller->addressList->at(0).address, std::optional<QString>(QStringLiteral("Changed")));
}

// The shopper went back from the form and on to another page while the update was on
// its way: its answer closes none of the pages open by then.
void TestAddressController::anUpdateAnsweredAfterTheFormWasLeftClosesNoOther()
{
    m_backend->on("POST", kUpdate, [](const RecordedRequest &) {
        FakeResponse answer = FakeResponse::json(Json{{"message", "Address updated"}});
        answer.held = true;
        return answer;
    });
    m_backend->onJson("GET", kList, Json::array({storedAddress(12, "office", "Changed")}));
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    book.routes->pages = {QStringLiteral("AddressListScreen"), QStringLiteral("AddNewAddressScreen")};
    QCoro::Task<void> updating = book.controller->updateAddress(12, formAddress(), book.routes->pageHandle());
    QTRY_COMPARE(m_backend->heldCount(), 1);
    // The pages go from list and form to list alone, then to list and product. There are two
    // again, so closing whatever is on top would take the product page away; only the handle tells
    // that the form is gone.
    QVERIFY(book.routes->pop());
    book.routes->pushNamed(QStringLiteral("ProductDetails"));

    QCOMPARE(m_backend->releaseHeld(), 1);
    QCoro::waitFor(std::move(updating));
    QCOMPARE(book.routes->pages, (QStringList{QStringLiteral("AddressListScreen"), QStringLiteral("ProductDetails")}));
    QVERIFY(!book.controller->isLoading);
    // The same shopper's book changed all the same: it is read again.
    QTRY_VERIFY(book.controller->addressList.has_value());
}

// A deletion is a POST whose body names the real method, while both ids travel in the query. The
// guest id holds a "+" and a "&", so "a+b&c" must arrive as a%2Bb%26c.
void TestAddressController::deletionRequestAsSent()
{
    m_backend->onJson("POST", kDelete, Json{{"message", "Removed"}});
    m_backend->onJson("GET", kList, Json::array());
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    book.guestId = QStringLiteral("a+b&c");
    QCoro::waitFor(book.controller->deleteAddress(7));
    const QList<RecordedRequest> sent = m_backend->requestsTo(kDelete);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].method, QByteArray("POST"));
    QCOMPARE(sent[0].rawQuery, QStringLiteral("address_id=7&guest_id=a%2Bb%26c"));
    QCOMPARE(sent[0].body, QByteArray(R"({"_method":"delete"})"));
    QCOMPARE(book.messages->toasts.size(), 1);
    // The same order as for an add: the message first, then the reload.
    QCOMPARE(book.messages->listRequestsAtToast, QList<int>{0});
    QTRY_VERIFY(book.controller->addressList.has_value());
    QVERIFY(book.controller->addressList->empty());
}

void TestAddressController::refusedDeletionKeepsTheList()
{
    m_backend->onJson("GET", kList, Json::array({storedAddress(3, "home", "Karrada")}));
    m_backend->onJson("POST", kDelete, Json{{"errors", Json::array({Json{{"code", "auth"}, {"message", "Not yours"}}})}},
                      403);
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    // Fills the list first, so that there is something for the refused deletion to leave alone.
    QCoro::waitFor(book.controller->getAddressList());
    QCoro::waitFor(book.controller->deleteAddress(3));
    QCOMPARE(book.messages->toasts.size(), 1);
    QVERIFY(book.messages->toasts[0].isError);
    QCOMPARE(book.messages->toasts[0].text, QStringLiteral("Not yours"));
    QCOMPARE(book.controller->addressList->size(), size_t(1));
    // The one request is the fetch above; a refused deletion sends no reload.
    QCOMPARE(m_backend->countTo(kList), 1);
}

void TestAddressController::restrictedListsAreReplaced()
{
    m_backend->onJson("GET", kCountries, Json::array({"Iraq", "Jordan"}));
    m_backend->onJson("GET", kZips, Json::array({Json{{"id", 1}, {"zipcode", "10001"}}, Json{{"id", 2}, {"zipcode", "44001"}}}));
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(book.controller->getRestrictedDeliveryCountryList());
    QCoro::waitFor(book.controller->getRestrictedDeliveryZipList());
    QCOMPARE(book.controller->restrictedCountryList, (QStringList{"Iraq", "Jordan"}));
    QCOMPARE(book.controller->restrictedZipList.size(), size_t(2));
    QCOMPARE(book.controller->restrictedZipList[1].zipcode, std::optional<QString>(QStringLiteral("44001")));
    // Neither restricted list depends on the person, so no guest id or other parameter is sent
    // with them.
    for (const RecordedRequest &request : m_backend->requests())
        QCOMPARE(request.rawQuery, QString());

    // The second round answers with empty arrays. Code that appended to the lists, or ignored an
    // empty answer, would still hold Iraq and Jordan here.
    m_backend->onJson("GET", kCountries, Json::array());
    m_backend->onJson("GET", kZips, Json::array());
    QCoro::waitFor(book.controller->getRestrictedDeliveryCountryList());
    QCoro::waitFor(book.controller->getRestrictedDeliveryZipList());
    QVERIFY(book.controller->restrictedCountryList.isEmpty());
    QVERIFY(book.controller->restrictedZipList.empty());
    QVERIFY(book.messages->toasts.isEmpty());
}

// A failed fetch keeps the countries read before and shows one error toast. The address list
// behaves the other way round: it becomes empty and nothing is shown.
void TestAddressController::failedRestrictedListIsReported()
{
    m_backend->onJson("GET", kCountries, Json::array({"Iraq"}));
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(book.controller->getRestrictedDeliveryCountryList());
    m_backend->onJson("GET", kCountries, Json{{"message", "down"}}, 500);
    QCoro::waitFor(book.controller->getRestrictedDeliveryCountryList());
    QCOMPARE(book.controller->restrictedCountryList, QStringList{"Iraq"});
    QCOMPARE(book.messages->toasts.size(), 1);
    QVERIFY(book.messages->toasts[0].isError);
}

// The labels are asked for twice and must still number three; filling them again on each call
// would give six. They are built in, so the backend receives no request.
void TestAddressController::labelsAreFilledOnce()
{
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    book.controller->getAddressType();
    const QList<LabelAsModel> labels = book.controller->getAddressType();
    QCOMPARE(labels.size(), 3);
    QCOMPARE(labels[1].title, QStringLiteral("office"));
    QCOMPARE(labels[2].icon, QStringLiteral("assets/images/address.png"));
    QVERIFY(m_backend->requests().isEmpty());
}

// Forgetting returns the list to unset, the state before the first fetch, and not to an empty
// list, which would look like a book that was read and had no addresses.
void TestAddressController::signOutForgetsTheList()
{
    m_backend->onJson("GET", kList, Json::array({storedAddress(3, "home", "Karrada")}));
    AddressUnderTest book(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(book.controller->getAddressList());
    book.controller->forgetAddresses();
    QVERIFY(!book.controller->addressList);
}

// The class with Q_OBJECT is declared in this .cpp, so its generated moc code has to be included
// here, after the class, for the program to link.
QORVEL_TEST_MAIN(TestAddressController)
#include "tst_address_controller.moc"
