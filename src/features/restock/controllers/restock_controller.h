#pragma once
#include "features/restock/domain/models/restock_product_model.h"
#include "features/restock/domain/services/restock_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <optional>
#include <memory>
#include <vector>

// The customer's restock requests for the whole run: page 1 replaces what is held,
// later pages extend it, deletions shrink it. Every failure is silent: the list keeps
// what it showed.
class RestockController final : public ChangeNotifier
{
    Q_OBJECT
public:
    explicit RestockController(std::shared_ptr<RestockServiceInterface> service, QObject *parent = nullptr);

    std::optional<RestockProductModel> restockProductModel;

    // `offset` is the page number (from 1); `getAll` asks for every request at once.
    QCoro::Task<void> getRestockProductList(int offset, bool getAll = false);
    // One request (its id as text, type "", its position) or all (no id, type "all",
    // no position). Answered after the session that asked has ended (a sign-out,
    // another sign-in), it takes nothing from the list held by then.
    QCoro::Task<void> deleteRestockProduct(std::optional<QString> id, QString type, std::optional<int> index);
    void emptyReStockData();
    // Where the requests' push topics would be subscribed; the program has no push
    // channel, so there is nothing to do.
    QCoro::Task<void> subscribeTopic(std::vector<Data> requests);

    // The person who kept these requests signed out.
    void forget();

private:
    std::shared_ptr<RestockServiceInterface> m_service;
    // Page-1 loads overlap (the start-up's whole list, the screen's first page): an
    // answer is dropped once a later-started one has been adopted.
    AnswerSequence m_firstPages;
    // Started anew whenever page 1 is adopted or the list is dropped: a later page
    // asked for before then belongs to a list no longer held.
    RequestGeneration m_heldLists;
};
