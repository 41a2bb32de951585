#pragma once
#include "features/home/domain/services/home_sources.h"

#include <QWidget>

class ShopAgainCardList;

// The home's strip of products the customer bought before, one card per item, each
// leading back to its shop. Cards are built as they scroll into view. Its owner gives
// it its height and places it only while the list holds items.
class ShopAgainFromYourRecentStore final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGap = 10;

    explicit ShopAgainFromYourRecentStore(QWidget *parent = nullptr);

    ShopAgainCardList *list() const { return m_list; }

private:
    void redraw();

    // The shops as the run's sources hold them (none: an empty list).
    const std::vector<ShopAgainFromRecentStoreModel> &held() const;

    const HomeSources::ShopAgain &m_sources;
    ShopAgainCardList *m_list;
};
