#pragma once
#include "common/models/category_model.h"
#include "features/category/domain/services/category_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// What a tick reset starts once the categories are read anew; the registry reaches
// the brand and shop-product controllers through the app's state scope.
struct CategoryResetHooks
{
    std::function<void()> reloadBrands;
    std::function<void(qint64 sellerId)> reloadShopBrandsAndProducts;
};

// The category tree for the whole run (or one shop's categories while a shop is
// open), the browser's selected category and the filter dialogs' ticks. The load
// started last wins: the tree and a shop's categories replace each other, and an
// answer of an earlier load is dropped. An answer adopted is a whole one.
class CategoryController final : public ChangeNotifier
{
    Q_OBJECT
public:
    CategoryController(std::shared_ptr<CategoryServiceInterface> service, std::shared_ptr<MessageSink> messages,
                       CategoryResetHooks hooks = {}, QObject *parent = nullptr);

    std::vector<CategoryModel> categoryList;
    std::optional<int> categorySelectedIndex;
    // Positions in categoryList of the ticked categories, in ticking order.
    std::vector<int> checkedCategoryIndexes;

    // The whole tree: the cached row first; the network when that left the list empty
    // or on reload.
    QCoro::Task<void> getCategoryList(bool reload);
    QCoro::Task<void> getSellerWiseCategoryList(qint64 sellerId);
    void emptyCategory();
    void changeSelectedIndex(int index);
    void checkedToggleCategory(int index);
    void checkedToggleSubCategory(int index, int subIndex);
    // Reads the lists anew (so every tick is gone), then starts the brand reload of
    // the same scope. The index lists stay for the callers to clear.
    QCoro::Task<void> resetChecked(qint64 sellerId, bool fromShop);

private:
    // Replaces the list with a whole answer; false (and nothing changed) when one
    // record does not read.
    bool adoptList(const JsonValue &body, const char *source);

    std::shared_ptr<CategoryServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    CategoryResetHooks m_hooks;
    RequestGeneration m_loads{RequestGeneration::sameForAnyone};
};
