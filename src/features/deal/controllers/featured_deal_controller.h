#pragma once
#include "features/deal/domain/services/featured_deal_service_interface.h"
#include "common/models/product.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The featured deals and the home carousel's page.
class FeaturedDealController final : public ChangeNotifier
{
    Q_OBJECT
public:
    FeaturedDealController(std::shared_ptr<FeaturedDealServiceInterface> service,
                           std::shared_ptr<MessageSink> messages, QObject *parent = nullptr);

    std::optional<int> featuredDealSelectedIndex;
    // Absent: nothing loaded yet.
    std::optional<std::vector<Product>> featuredDealProductList;

    // The cached row shows while the request runs; a failed request (or "{}") leaves
    // the list empty. A load whose answer comes after a later load's was shown changes
    // nothing.
    QCoro::Task<void> getFeaturedDealList();
    void changeSelectedIndex(int index);

private:
    std::shared_ptr<FeaturedDealServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    AnswerSequence m_loads{RequestGeneration::sameForAnyone};
};
