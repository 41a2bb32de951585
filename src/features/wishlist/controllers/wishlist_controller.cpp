/*
 * Changes the wished ids before the service answers, keeps or reverts them afterwards, and merges
 * a loaded list with the changes still in flight. A change and a load both note the current person
 * before they wait and compare again after it, so an answer that arrives after forget() touches
 * nothing. A load also compares wishListRevision to learn whether a change started or ended while
 * it waited.
 */
#include "features/wishlist/controllers/wishlist_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"
#include "localization/language_constrants.h"

#include <QPointer>
#include <algorithm>
#include <limits>

WishListController::WishListController(std::shared_ptr<WishlistServiceInterface> service,
                                       std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
    // Connected here, ahead of listeners that connect later, so those already find the new ids in
    // the shared set. The sender is this controller, so the lambda cannot run after it is gone,
    // even when others still hold the set.
    connect(this, &ChangeNotifier::changed, m_wished.get(), [this] { m_wished->set(wishListProductIds); });
}

bool WishListController::isPending(int productId) const
{
    return std::any_of(pendingWishListChanges.begin(), pendingWishListChanges.end(),
                       [productId](const auto &change) { return change.first == productId; });
}

QCoro::Task<void> WishListController::addWishList(std::optional<int> productId)
{
    return setMembership(productId, true);
}

QCoro::Task<void> WishListController::removeWishList(std::optional<int> productId)
{
    return setMembership(productId, false);
}

QCoro::Task<void> WishListController::setMembership(std::optional<int> productId, bool wanted)
{
    // No id, a request in flight for the same product or a membership that already stands ends the
    // call without a request or a message. A second tap during the request is ignored, not queued.
    if (!productId || isPending(*productId) || isWished(productId) == wanted)
        co_return;
    const int id = *productId;
    const quint64 person = m_people.current();
    // The controller may be destroyed while the request is out; after the wait nothing of it may
    // be read before this pointer is tested.
    QPointer<WishListController> self(this);
    pendingWishListChanges.emplace_back(id, wanted);
    ++wishListRevision;
    if (wanted)
        wishListProductIds.append(id);
    else
        wishListProductIds.removeAll(id);
    notifyListeners();

    QCoro::Task<ApiResponse> request = wanted ? m_service->add(id) : m_service->delete_(id);
    ApiResponse response = co_await std::move(request);
    if (!self || !m_people.isCurrent(person))
        co_return;

    const bool succeeded = response.isOk();
    if (!succeeded) {
        // Undoes the early change. With ids 5, 8, 9 a refused removal of 8 leaves 5, 9, 8: the id
        // returns at the end, not at its old place.
        if (wanted)
            wishListProductIds.removeAll(id);
        else if (!wishListProductIds.contains(id))
            wishListProductIds.append(id);
    } else if (!wanted && wishList) {
        // An accepted removal also takes the entry out of the loaded list, or its row would stay
        // until the next load. An accepted addition has no entry to insert, since only the id is
        // known here.
        std::erase_if(*wishList, [id](const WishlistModel &entry) { return entry.product_id == id; });
    }
    // Erased before the listeners are told, so that isPending() is already false when they ask.
    std::erase_if(pendingWishListChanges, [id](const auto &change) { return change.first == id; });
    ++wishListRevision;
    notifyListeners();

    if (succeeded)
        m_messages->showSuccess(getTranslated(wanted ? "successfully_added_to_wishlist"
                                                     : "successfully_removed_from_wishlist"));
    else if (!response.toldBySessionEnd)
        m_messages->showError(response.error.value_or(getTranslated("answer_unreadable")));

    if (m_reloadWhenSettled && pendingWishListChanges.empty()) {
        // Cleared before the reload starts, because that load may have to set it again when
        // another change overlaps it.
        m_reloadWhenSettled = false;
        fireAndForget(getWishList(), "Wishlist reload");
    }
}

QCoro::Task<void> WishListController::getWishList()
{
    const int revision = wishListRevision;
    const quint64 person = m_people.current();
    const quint64 ticket = m_lists.start();
    QPointer<WishListController> self(this);
    ApiResponse response = co_await m_service->getList();
    // An answer for the person who signed out, or older than a list already shown,
    // changes nothing.
    if (!self || !m_people.isCurrent(person) || m_lists.isOutdated(ticket))
        co_return;
    if (revision != wishListRevision) {
        // A change started or ended while the list was on its way: the answer may not
        // hold it. Dropped silently; a first load is made again once the changes settle
        // (at once when they already have).
        if (!wishList) {
            if (pendingWishListChanges.empty())
                fireAndForget(getWishList(), "Wishlist reload");
            else
                m_reloadWhenSettled = true;
        }
        co_return;
    }
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    std::optional<RecordList<WishlistModel>> entries = readRecord<RecordList<WishlistModel>>(response.body());
    if (!entries) {
        m_messages->showError(getTranslated("answer_unreadable"));
        notifyListeners();
        co_return;
    }
    QList<int> ids;
    for (const WishlistModel &entry : entries->items) {
        // An entry without a product (or with one past the ids a heart holds) has no
        // heart to fill; it stays in the list.
        if (entry.product_id && *entry.product_id >= std::numeric_limits<int>::min()
            && *entry.product_id <= std::numeric_limits<int>::max())
            ids.append(int(*entry.product_id));
    }
    // A change that began before this load was sent and is still in flight passes the revision
    // test, so it is laid over the answer. Loaded ids 3, 7 with 7 unwanted and 9 wanted become 3,
    // 9. Removing first keeps 9 from standing twice when the answer already holds it.
    for (const auto &[id, wanted] : pendingWishListChanges) {
        ids.removeOne(id);
        if (wanted)
            ids.append(id);
    }
    wishList = std::move(entries->items);
    wishListProductIds = std::move(ids);
    m_lists.adopted(ticket);
    notifyListeners();
}

// Requests still in flight return early after this and do not erase their own pending entries, so
// these are cleared here. Otherwise such a product would stay pending and its heart would ignore
// every tap.
void WishListController::forget()
{
    m_people.start();
    wishList.reset();
    wishListProductIds.clear();
    pendingWishListChanges.clear();
    ++wishListRevision;
    m_reloadWhenSettled = false;
    notifyListeners();
}

#include "moc_wishlist_controller.cpp"
