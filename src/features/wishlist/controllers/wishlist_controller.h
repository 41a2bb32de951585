#pragma once
#include "core/wishlist/wished_products.h"
#include "features/wishlist/domain/models/wishlist_model.h"
#include "features/wishlist/domain/services/wishlist_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <QList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class MessageSink;

// The customer's wishlist for the whole run, and the hearts that show it. A heart
// changes at once, before the shop answers, and changes back when the shop refuses. At
// most one request per product is in flight; a list answer that overlaps any change is
// dropped, so a late list never undoes what the customer did meanwhile, and so is one
// older than a list already shown.
class WishListController final : public ChangeNotifier
{
    Q_OBJECT
public:
    WishListController(std::shared_ptr<WishlistServiceInterface> service, std::shared_ptr<MessageSink> messages,
                       QObject *parent = nullptr);

    // The entries of the last adopted load, in the shop's order; none until one is.
    std::optional<std::vector<WishlistModel>> wishList;
    // The wished products as the hearts show them: the loaded ids with the changes in
    // flight laid over them.
    QList<int> wishListProductIds;
    // product id → wanted membership, one per request in flight, in the order they started.
    std::vector<std::pair<int, bool>> pendingWishListChanges;
    // Counts every change of membership, at its start and at its end.
    int wishListRevision = 0;

    bool isWished(std::optional<int> productId) const
    {
        return productId && wishListProductIds.contains(*productId);
    }
    bool isPending(int productId) const;

    QCoro::Task<void> getWishList();
    QCoro::Task<void> addWishList(std::optional<int> productId);
    QCoro::Task<void> removeWishList(std::optional<int> productId);

    // The person who kept this list signed out: nothing of it may show to the next one.
    void forget();

    // The wished ids as the run's other features read them, kept in step with
    // wishListProductIds at every change told (and brought in step when handed out).
    std::shared_ptr<WishedProducts> sharedWishedProducts()
    {
        m_wished->set(wishListProductIds);
        return m_wished;
    }

private:
    QCoro::Task<void> setMembership(std::optional<int> productId, bool wanted);

    std::shared_ptr<WishlistServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<WishedProducts> m_wished = std::make_shared<WishedProducts>();
    // A first load was dropped because a change overlapped it: loaded again once no
    // change is in flight, or every other heart would stay empty for the whole run.
    bool m_reloadWhenSettled = false;
    // Started anew by forget(): answers to requests sent before it are not adopted.
    RequestGeneration m_people;
    // List loads overlap (the start-up's, the screen's, a refresh): once a later one's
    // list is shown, an earlier one's changes nothing.
    AnswerSequence m_lists;
};
