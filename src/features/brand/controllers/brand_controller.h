#pragma once
#include "common/models/brand_model.h"
#include "features/brand/domain/repositories/brand_repository_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The brands for the whole run (or one shop's brands while a shop is open), the
// sort the all-brands menu chose and the filter dialogs' ticks. Page 1 (of the full
// list or of a shop) started last wins; a later page adds only to the page 1 it
// followed. An answer adopted is a whole one.
class BrandController final : public ChangeNotifier
{
    Q_OBJECT
public:
    enum Sort { topBrand = 0, alphabeticallyAz = 1, alphabeticallyZa = 2 };

    BrandController(std::shared_ptr<BrandRepoInterface> repository, std::shared_ptr<MessageSink> messages,
                    QObject *parent = nullptr);

    std::optional<Brand> brandModel;
    // The shown list and the backend's order; a tick lives on the shown list's record.
    std::vector<std::shared_ptr<BrandModel>> brandList;
    std::vector<std::shared_ptr<BrandModel>> unsortedBrandList;
    std::vector<int> checkedBrandIndexes;
    bool topBrandChecked = true;
    bool azChecked = false;
    bool zaChecked = false;

    // Page 1 replaces both lists (the cached row first), later pages append when not
    // empty. A failed page is silent.
    QCoro::Task<void> getBrandList(bool reload, int offset = 1);
    // The page of the full list that came last (an empty later page too); 0 before the
    // first. What the all-brands pager reports as the page it holds.
    int pageHeld() const { return m_pageHeld; }
    QCoro::Task<void> getSellerWiseBrandList(qint64 sellerId);
    void checkedToggleBrand(int index);
    void sortBrandLis(int type);

    // The repository it asks.
    const BrandRepoInterface &repository() const { return *m_repository; }

private:
    std::shared_ptr<BrandRepoInterface> m_repository;
    std::shared_ptr<MessageSink> m_messages;
    RequestGeneration m_loads{RequestGeneration::sameForAnyone};
    int m_pageHeld = 0;
    // The lists hold one shop's brands (a shop page's), not the shop-wide list.
    bool m_shopBrandsHeld = false;
};
