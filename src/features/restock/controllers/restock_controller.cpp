#include "features/restock/controllers/restock_controller.h"

#include "helper/fire_and_forget.h"

#include <QPointer>

#include <algorithm>

RestockController::RestockController(std::shared_ptr<RestockServiceInterface> service, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service))
{
}

QCoro::Task<void> RestockController::getRestockProductList(int offset, bool getAll)
{
    QPointer<RestockController> self(this);
    const bool firstPage = offset == 1;
    const quint64 ticket = firstPage ? m_firstPages.start() : 0;
    const quint64 list = m_heldLists.current();
    ApiResponse response = co_await m_service->getRestockProductList(QString::number(offset), getAll);
    if (!self || !response.isOk())
        co_return;
    std::optional<RestockProductModel> page = readRecord<RestockProductModel>(response.body());
    if (!page)
        co_return;
    if (firstPage) {
        if (m_firstPages.isOutdated(ticket))
            co_return;
        m_firstPages.adopted(ticket);
        m_heldLists.start();
        const bool subscribe = getAll && page->data && !page->data->empty();
        std::vector<Data> requests = subscribe ? *page->data : std::vector<Data>();
        restockProductModel = std::move(page);
        if (subscribe)
            fireAndForget(subscribeTopic(std::move(requests)), "Restock topics");
    } else {
        if (!restockProductModel || !m_heldLists.isCurrent(list))
            co_return;
        if (page->data) {
            if (!restockProductModel->data)
                restockProductModel->data.emplace();
            restockProductModel->data->insert(restockProductModel->data->end(), page->data->begin(),
                                              page->data->end());
        }
        restockProductModel->offset = page->offset;
        restockProductModel->total_size = page->total_size;
    }
    notifyListeners();
}

QCoro::Task<void> RestockController::deleteRestockProduct(std::optional<QString> id, QString type,
                                                          std::optional<int> index)
{
    QPointer<RestockController> self(this);
    const quint64 era = SessionEra::current();
    ApiResponse response = co_await m_service->deleteRestockProduct(type, id);
    // Deleted from the requests of someone who has left since (signed out, or another
    // sign-in): the list held now is another person's, and nothing of it goes.
    if (!self || !response.isOk() || era != SessionEra::current())
        co_return;
    // Pages asked for before the shop deleted may still hold what went (and the old
    // total): they are not adopted any more.
    m_firstPages.outdateAll();
    m_heldLists.start();
    if (!restockProductModel) {
        notifyListeners();
        co_return;
    }
    RestockProductModel &held = *restockProductModel;
    if (index) {
        std::vector<Data> &list = held.data ? *held.data : held.data.emplace();
        // The list may have moved while the deletion was on its way (a reload): the
        // row at the position goes only when it is still the deleted request.
        const auto deleted = [&id](const Data &request) {
            return id && request.id && QString::number(*request.id) == *id;
        };
        auto gone = list.end();
        if (*index >= 0 && *index < int(list.size()) && (!id || deleted(list[size_t(*index)])))
            gone = list.begin() + *index;
        else
            gone = std::find_if(list.begin(), list.end(), deleted);
        if (gone != list.end()) {
            list.erase(gone);
            held.total_size = std::max<qint64>(0, held.total_size - 1);
        }
    } else if (type == QLatin1String("all")) {
        held.data = std::vector<Data>();
        held.total_size = 0;
    }
    notifyListeners();
}

void RestockController::emptyReStockData()
{
    restockProductModel.reset();
    m_heldLists.start();
    notifyListeners();
}

QCoro::Task<void> RestockController::subscribeTopic(std::vector<Data>)
{
    co_return;
}

void RestockController::forget()
{
    m_firstPages.outdateAll();
    emptyReStockData();
}

#include "moc_restock_controller.cpp"
