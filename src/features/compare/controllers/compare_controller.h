#pragma once
#include "features/compare/domain/models/compare_model.h"
#include "features/compare/domain/services/compare_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <QList>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The customer's compare list for the whole run, and the shop's attribute names. The
// list lives on the shop: every change is followed by a reload in the background.
class CompareController final : public ChangeNotifier
{
    Q_OBJECT
public:
    CompareController(std::shared_ptr<CompareServiceInterface> service, std::shared_ptr<MessageSink> messages,
                      QObject *parent = nullptr);

    // The products of the last adopted list, in its order (entries without a product
    // id have none to give).
    QList<qint64> compareIds;
    std::optional<CompareModel> compareModel;
    std::vector<AttributeModel> attributeList;

    bool contains(std::optional<qint64> productId) const { return productId && compareIds.contains(*productId); }

    QCoro::Task<void> getCompareList();
    // The shop adds the product, or takes it out when it is in the list already. A
    // change answered after the session that asked has ended (a sign-out, another
    // sign-in) says and reloads nothing; so does clearing the list.
    QCoro::Task<void> addCompareList(qint64 productId);
    QCoro::Task<void> replaceCompareList(qint64 compareId, qint64 productId);
    QCoro::Task<void> removeAllCompareList();
    QCoro::Task<void> getAttributeList();

    // The person who kept this list signed out.
    void forget();

private:
    enum class Change { add, replace };
    QCoro::Task<void> change(Change kind, qint64 compareId, qint64 productId);
    // The failure's text as an error toast; a 2xx answer other than 200 carries none.
    void reportFailure(const ApiResponse &response, const char *what);
    void showMessageOf(const ApiResponse &response);

    std::shared_ptr<CompareServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    // List loads overlap (a reload after each change): once a later one's answer is
    // shown an earlier one's changes nothing; a sign-out outdates them all.
    AnswerSequence m_lists;
};
