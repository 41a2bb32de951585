#pragma once
#include "common/models/product_model.h"
#include "common/models/author_model.h"
#include "features/search_product/domain/models/suggestion_model.h"
#include "features/search_product/domain/services/search_product_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The product search for the whole run: query, result pages, history, suggestions,
// sort and price range, the ticked authors and publishing houses and the badges.
//
// A later page repeats everything the page 1 it follows sent (query, filters, sort,
// prices, type), whatever the field holds now; page 1 started last wins and outdates
// the pages of the searches before it.
class SearchProductController final : public ChangeNotifier
{
    Q_OBJECT
public:
    struct SortOption
    {
        QString wireValue;
        QString labelKey;
    };
    static const std::vector<SortOption> &sortOptions();
    // 0 "all", 1 "physical", anything else "digital".
    static QString productTypeText(int productTypeIndex);

    SearchProductController(std::shared_ptr<SearchProductServiceInterface> service,
                            std::shared_ptr<MessageSink> messages, QObject *parent = nullptr);

    int filterIndex = 0;
    QStringList historyList;
    std::optional<std::vector<AuthorModel>> authorList;
    std::optional<std::vector<AuthorModel>> publishingHouseList;
    std::optional<std::vector<AuthorModel>> sellerAuthorList;
    std::optional<std::vector<AuthorModel>> sellerPublishingHouseList;
    QList<qint64> selectedAuthorIds;
    QList<qint64> selectedPublishingHouseIds;
    QList<qint64> sellerSelectedAuthorIds;
    QList<qint64> sellerSelectedPublishingHouseIds;
    bool isLoading = false;
    int productTypeIndex = 0;
    bool isFiltered = false;
    bool isSorted = false;
    QString sortBy = QStringLiteral("latest");
    double minFilterValue = 0.0;
    double maxFilterValue = 0.0;
    std::optional<ProductModel> searchedProduct;
    std::optional<SuggestionModel> suggestionModel;
    // The names of suggestionModel's named products, in the same order (an entry
    // without a name is left out of both).
    QStringList suggestionNames;
    // The product of the suggestion last chosen for the compare list; 0 before any.
    qint64 selectedProductId = 0;

    // How a chosen suggestion reaches the compare list: added (no entry id) or put in
    // place of that entry. The registry wires it to the compare list.
    using ComparePicker = std::function<void(qint64 productId, std::optional<qint64> compareId)>;
    void setComparePicker(ComparePicker picker) { m_comparePicker = std::move(picker); }

    // The query text lives in the search field built last (any object with a "text"
    // property); once that field is gone, in the controller's own copy.
    void attachSearchField(QObject *field);
    QString searchText() const;
    void setSearchText(const QString &text);
    // The attached field's text as it changes, so it outlives the field.
    void keepSearchText(const QString &text) { m_ownText = text; }

    // `page` counts from 1. Pages after the first repeat the first page's request.
    QCoro::Task<void> searchProduct(int page, QString query, SearchFilters filters = {});
    void setFilterIndex(int index);
    void setInitialFilerData();
    void setFilterApply(std::optional<bool> filtered, std::optional<bool> sorted);
    void setProductTypeIndex(int index, bool notify);
    void setFilterValue(double start, double end);

    void checkedToggleAuthors(int index, bool fromShop);
    void checkedTogglePublishingHouse(int index, bool fromShop);
    void resetChecked(std::optional<qint64> sellerId, bool fromShop);
    QCoro::Task<void> getAuthorList(std::optional<qint64> sellerId);
    QCoro::Task<void> getPublishingHouseList(std::optional<qint64> sellerId);
    void clearSellerAuthorHouse();

    QCoro::Task<void> getSuggestionProductName(QString text);
    // The suggestion at `position` of the whole list (not of the rows shown) chosen
    // for the compare list. A position the list no longer has, or an entry without an
    // id, chooses nothing: false, and nothing is added.
    bool setSelectedProductId(int position, std::optional<qint64> compareId);

    void initHistoryList();
    void saveSearchAddress(const QString &text);
    void removeSearchAddress(int index);
    void clearSearchAddress();

    void cleanSearchProduct(bool notify = false);

private:
    struct SentSearch
    {
        QString query;
        SearchFilters filters;
        QString productType;
    };
    enum class DigitalList { authors, publishingHouses };
    QCoro::Task<void> loadDigitalList(DigitalList which, std::optional<qint64> sellerId);

    std::shared_ptr<SearchProductServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    QPointer<QObject> m_field;
    QString m_ownText;
    RequestGeneration m_searches{RequestGeneration::sameForAnyone};
    std::optional<SentSearch> m_lastFirstPage;
    AnswerSequence m_suggestions{RequestGeneration::sameForAnyone};
    ComparePicker m_comparePicker;
};
