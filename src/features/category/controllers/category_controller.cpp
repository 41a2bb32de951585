/*
 * Holds the category list and fills it from the cached row, the network or one shop's answer. Each
 * load takes a ticket from m_loads and compares it after waiting, so an answer overtaken by a
 * later load is dropped before it touches the list. adoptList() is the way in for all three
 * sources, and listeners are notified after the list or a tick has changed.
 */
#include "features/category/controllers/category_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

CategoryController::CategoryController(std::shared_ptr<CategoryServiceInterface> service,
                                       std::shared_ptr<MessageSink> messages, CategoryResetHooks hooks,
                                       QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)), m_hooks(std::move(hooks))
{
}

// Reads the whole body before touching the list. Success also moves the selection back to the
// first category, even when the new list is empty.
bool CategoryController::adoptList(const JsonValue &body, const char *source)
{
    std::optional<RecordList<CategoryModel>> list = readRecord<RecordList<CategoryModel>>(body);
    if (!list) {
        qDebug() << "Categories: an unreadable" << source << "answer; the list stays as it was";
        return false;
    }
    categoryList = std::move(list->items);
    categorySelectedIndex = 0;
    return true;
}

QCoro::Task<void> CategoryController::getCategoryList(bool reload)
{
    // The controller may be destroyed while the coroutine waits, so self is tested before any
    // member is used again.
    QPointer<CategoryController> self(this);
    const quint64 ticket = m_loads.start();

    std::optional<JsonDocument> cached = co_await m_service->getCachedResponse(CategoryEndpoints::treeRow);
    if (!self || !m_loads.isCurrent(ticket))
        co_return;
    if (cached && adoptList(cached->root(), "cached"))
        notifyListeners();
    // An empty cached list counts as no answer and goes on to the network. With reload the cached
    // list is shown first and then replaced.
    if (!categoryList.empty() && !reload)
        co_return;

    ApiResponse response = co_await m_service->getList();
    if (!self || !m_loads.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        // An unreadable answer ends here, so it is neither stored nor announced.
        if (!adoptList(response.body(), "network"))
            co_return;
        const bool stored = co_await m_service->cacheResponse(CategoryEndpoints::treeRow, *response.response);
        Q_UNUSED(stored);
        // The ticket is not compared again: the list was already adopted before the wait, and only
        // the notification is left.
        if (!self)
            co_return;
    } else if (m_messages) {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

// Shares the tickets with getCategoryList(), so either load overtakes the other. A shop's answer
// is not cached.
QCoro::Task<void> CategoryController::getSellerWiseCategoryList(qint64 sellerId)
{
    QPointer<CategoryController> self(this);
    const quint64 ticket = m_loads.start();
    ApiResponse response = co_await m_service->getSellerWiseCategoryList(sellerId);
    if (!self || !m_loads.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        if (!adoptList(response.body(), "shop"))
            co_return;
    } else if (m_messages) {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

void CategoryController::emptyCategory()
{
    // A shop's answer still under way belongs to the shop that was left.
    m_loads.start();
    categoryList.clear();
    notifyListeners();
}

// The index is stored unchecked; CategoryScreen checks the range before selecting and again before
// drawing.
void CategoryController::changeSelectedIndex(int index)
{
    categorySelectedIndex = index;
    notifyListeners();
}

void CategoryController::checkedToggleCategory(int index)
{
    if (index < 0 || size_t(index) >= categoryList.size())
        return;
    CategoryModel &category = categoryList[size_t(index)];
    category.isChecked = !category.isChecked;
    // A reread list has its ticks cleared while old positions may remain here, so the position is
    // looked up first and never added twice.
    const auto found = std::find(checkedCategoryIndexes.begin(), checkedCategoryIndexes.end(), index);
    if (category.isChecked) {
        if (found == checkedCategoryIndexes.end())
            checkedCategoryIndexes.push_back(index);
    } else if (found != checkedCategoryIndexes.end()) {
        checkedCategoryIndexes.erase(found);
    }
    notifyListeners();
}

// Subcategory ticks live in the records alone; no index list follows them.
void CategoryController::checkedToggleSubCategory(int index, int subIndex)
{
    if (index < 0 || size_t(index) >= categoryList.size())
        return;
    std::optional<std::vector<SubCategory>> &subs = categoryList[size_t(index)].childes;
    if (!subs || subIndex < 0 || size_t(subIndex) >= subs->size())
        return;
    SubCategory &sub = (*subs)[size_t(subIndex)];
    sub.isChecked = !sub.isChecked;
    notifyListeners();
}

QCoro::Task<void> CategoryController::resetChecked(qint64 sellerId, bool fromShop)
{
    QPointer<CategoryController> self(this);
    if (fromShop) {
        co_await getSellerWiseCategoryList(sellerId);
        if (!self)
            co_return;
        // An unset hook is skipped, since calling an empty std::function throws. The hook runs
        // once the load has returned, even if that load failed.
        if (m_hooks.reloadShopBrandsAndProducts)
            m_hooks.reloadShopBrandsAndProducts(sellerId);
    } else {
        co_await getCategoryList(true);
        if (!self)
            co_return;
        if (m_hooks.reloadBrands)
            m_hooks.reloadBrands();
    }
}

#include "moc_category_controller.cpp"
