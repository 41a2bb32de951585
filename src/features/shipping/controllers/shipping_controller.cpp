/*
 * Holds the shipping methods on offer per cart group and the choices the backend reports, and
 * sends a new choice. A load first resets shippingList, then awaits the chosen list, then fetches
 * methods and works out each entry's shippingIndex from that chosen list, so this order matters.
 * Both method loads draw tickets from m_methodLoads, so starting either one replaces the other.
 * The coroutines check a QPointer to the controller after each wait before touching members, and
 * listeners are notified as the state changes.
 */
#include "features/shipping/controllers/shipping_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

#include <QPointer>

const QString ShippingController::allCartGroup = QStringLiteral("all_cart_group");

namespace {

// Who offers a group's methods, as its head line says.
struct GroupSeller
{
    qint64 sellerId = 0;
    QString sellerIs;
};

} // namespace

ShippingController::ShippingController(std::shared_ptr<ShippingServiceInterface> service,
                                       std::shared_ptr<MessageSink> messages, std::shared_ptr<RouteNavigator> routes,
                                       CartHooks cart, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_routes(std::move(routes)), m_cart(std::move(cart))
{
}

// Refreshes chosenShippingList and notifies listeners even on failure, in which case the old list
// stays. Existing shippingIndex values are not worked out again here.
QCoro::Task<void> ShippingController::getChosenShippingMethod()
{
    QPointer<ShippingController> self(this);
    const quint64 ticket = m_chosenLoads.start();
    ApiResponse response = co_await m_service->getChosenShippingMethod();
    if (!self)
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else if (!m_chosenLoads.isOutdated(ticket)) {
        // The ticket is marked as adopted only once the answer has been read, so an unreadable
        // answer does not count as the newest one held.
        if (std::optional<ChosenShippingMethodList> chosen = readRecord<ChosenShippingMethodList>(response.body())) {
            chosenShippingList = std::move(chosen->items);
            m_chosenLoads.adopted(ticket);
        } else {
            m_messages->showError(getTranslated("answer_unreadable"));
        }
    }
    notifyListeners();
}

// The pointer leads into chosenShippingList and is valid only until that list is next replaced, so
// don't keep it across a wait.
const ChosenShippingMethodModel *ShippingController::chosenFor(const QString &cartGroupId) const
{
    for (const ChosenShippingMethodModel &chosen : chosenShippingList) {
        if (chosen.cart_group_id == cartGroupId)
            return &chosen;
    }
    return nullptr;
}

int ShippingController::chosenIndexOf(const ShippingModel &entry) const
{
    // The shop ships the whole in-house cart: its first chosen entry decides, whatever its group.
    const ChosenShippingMethodModel *chosen = entry.cartGroupId == allCartGroup
                                                  ? (chosenShippingList.empty() ? nullptr : &chosenShippingList.front())
                                                  : chosenFor(entry.cartGroupId);
    return chosen ? indexOfMethod(entry.shippingMethodList, chosen->shipping_method_id) : -1;
}

// With method ids 4, 7 and 9, id 7 gives 1 and id 5 gives -1. A chosen method that is no longer on
// offer therefore shows as no choice.
int ShippingController::indexOfMethod(const std::vector<ShippingMethodModel> &methods, qint64 methodId)
{
    for (size_t i = 0; i < methods.size(); ++i) {
        if (methods[i].id == methodId)
            return int(i);
    }
    return -1;
}

// Reports the failure itself, so a caller that gets nullopt only has to skip the entry.
std::optional<ShippingMethodList> ShippingController::readMethods(const ApiResponse &response)
{
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
        return std::nullopt;
    }
    std::optional<ShippingMethodList> methods = readRecord<ShippingMethodList>(response.body());
    if (!methods)
        m_messages->showError(getTranslated("answer_unreadable"));
    return methods;
}

QCoro::Task<void> ShippingController::getShippingMethod(std::vector<std::vector<CartModel>> groups)
{
    QPointer<ShippingController> self(this);
    const quint64 ticket = m_methodLoads.start();
    // Listeners first hear of the loading state through the notification at the end of
    // getChosenShippingMethod, not here.
    isLoading = true;
    if (m_cart.shippingFetched)
        m_cart.shippingFetched();

    std::vector<ShippingModel> entries;
    std::vector<GroupSeller> sellers;
    for (const std::vector<CartModel> &group : groups) {
        ShippingModel entry;
        GroupSeller seller;
        // An empty group still gets an entry and a seller with default values, so that index j
        // means the same group in groups, sellers and shippingList.
        if (!group.empty()) {
            const CartModel &head = group.front();
            entry.cartGroupId = head.cart_group_id.value_or(QString());
            seller = GroupSeller{head.seller_id, head.seller_is.value_or(QString())};
        }
        entries.push_back(std::move(entry));
        sellers.push_back(std::move(seller));
    }
    // The entries go in before any answer, with their group ids but no methods, so shippingFor
    // finds a group while its methods are still loading.
    shippingList = std::move(entries);

    // Awaited first because chosenIndexOf below reads chosenShippingList. If a newer load has
    // begun, this one returns without touching isLoading, which now belongs to the newer load.
    co_await getChosenShippingMethod();
    if (!self || !m_methodLoads.isCurrent(ticket))
        co_return;

    for (size_t j = 0; j < sellers.size(); ++j) {
        ApiResponse response = co_await m_service->getShippingMethod(sellers[j].sellerId, sellers[j].sellerIs);
        // A newer load has its own list: this one's answers belong nowhere.
        if (!self || !m_methodLoads.isCurrent(ticket))
            co_return;
        // A failed answer leaves this entry without methods and the loop goes on to the next
        // group.
        if (std::optional<ShippingMethodList> methods = readMethods(response)) {
            ShippingModel &entry = (*shippingList)[j];
            entry.shippingMethodList = std::move(methods->items);
            entry.shippingIndex = chosenIndexOf(entry);
        }
        // Cleared after the first answer, so with three groups the first one can be shown while
        // the other two are still being fetched.
        isLoading = false;
        notifyListeners();
    }
    // Without groups the loop never runs, so the loading state has to end here.
    if (sellers.empty()) {
        isLoading = false;
        notifyListeners();
    }
}

// The single entry is added only when its methods arrive. After a failure shippingList is
// therefore empty but set, which differs from the unset state before the first load.
QCoro::Task<void> ShippingController::getAdminShippingMethodList()
{
    QPointer<ShippingController> self(this);
    const quint64 ticket = m_methodLoads.start();
    isLoading = true;
    if (m_cart.shippingFetched)
        m_cart.shippingFetched();
    shippingList = std::vector<ShippingModel>();

    co_await getChosenShippingMethod();
    if (!self || !m_methodLoads.isCurrent(ticket))
        co_return;
    ApiResponse response = co_await m_service->getShippingMethod(1, QStringLiteral("admin"));
    if (!self || !m_methodLoads.isCurrent(ticket))
        co_return;
    if (std::optional<ShippingMethodList> methods = readMethods(response)) {
        ShippingModel entry;
        entry.cartGroupId = allCartGroup;
        entry.shippingMethodList = std::move(methods->items);
        entry.shippingIndex = chosenIndexOf(entry);
        shippingList->push_back(std::move(entry));
    }
    isLoading = false;
    notifyListeners();
}

void ShippingController::closeSheet(OverlayHandle sheet)
{
    if (m_routes && !sheet.isNull())
        m_routes->closeOverlay(sheet);
}

QCoro::Task<void> ShippingController::addShippingMethod(qint64 id, QString cartGroupId, OverlayHandle sheet)
{
    QPointer<ShippingController> self(this);
    // Remembers which session asked, to be compared once the answer is in.
    const quint64 era = SessionEra::current();
    isLoading = true;
    notifyListeners();
    // cartGroupId is copied rather than moved, because the refusal branch below still needs it to
    // find the entry.
    ApiResponse response = co_await m_service->addShippingMethod(id, cartGroupId);
    if (!self)
        co_return;
    if (era != SessionEra::current()) {
        // Chosen for the cart of someone who has left since (signed out, or another
        // sign-in): nothing is said, read again or closed for it.
        isLoading = false;
        notifyListeners();
        co_return;
    }
    if (response.isOk()) {
        // The cart's totals follow the choice before the sheet goes.
        if (m_cart.reloadQuietly) {
            co_await m_cart.reloadQuietly();
            if (!self)
                co_return;
        }
        // The sheet closes before the success message, and the chosen list is refreshed without
        // waiting, so neither is held up by that request.
        closeSheet(sheet);
        fireAndForget(getChosenShippingMethod(), "Chosen shipping refresh");
        m_messages->showSuccess(getTranslated("shipping_method_added_successfully"));
    } else {
        closeSheet(sheet);
        ApiChecker::checkApi(*m_messages, response);
        // The sheet marked its row before sending: the group shows again what the backend
        // holds, so that a choice it never stored cannot let checkout pass.
        if (shippingList) {
            for (ShippingModel &entry : *shippingList) {
                if (entry.cartGroupId == cartGroupId)
                    entry.shippingIndex = chosenIndexOf(entry);
            }
        }
    }
    isLoading = false;
    notifyListeners();
}

// Changes only the local mark and sends nothing. With three methods, indexes 0 to 2 select one and
// -1 clears the choice, while -2 and 3 are ignored.
void ShippingController::setSelectedShippingMethod(int methodIndex, int groupIndex)
{
    if (!shippingList || groupIndex < 0 || size_t(groupIndex) >= shippingList->size())
        return;
    ShippingModel &entry = (*shippingList)[size_t(groupIndex)];
    if (methodIndex < -1 || (methodIndex >= 0 && size_t(methodIndex) >= entry.shippingMethodList.size()))
        return;
    entry.shippingIndex = methodIndex;
    notifyListeners();
}

// The pointer leads into shippingList and is valid only until a load replaces or extends the list.
const ShippingModel *ShippingController::shippingFor(const QString &cartGroupId) const
{
    if (!shippingList)
        return nullptr;
    for (const ShippingModel &entry : *shippingList) {
        if (entry.cartGroupId == cartGroupId)
            return &entry;
    }
    return nullptr;
}

#include "moc_shipping_controller.cpp"
