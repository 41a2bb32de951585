#pragma once
#include "features/home/domain/services/home_sources.h"

#include <QWidget>

class CustomAppBar;
class ShopAgainCardList;

// The page of every product the customer bought before, one card under the other, each
// leading back to its shop; reached from the home's shop-again section. It loads
// nothing itself and redraws when the list changes; an empty list leaves the app bar
// alone.
class ShopAgainFromRecentStoreListWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGap = 10;
    static constexpr int kSideMargin = 15;

    explicit ShopAgainFromRecentStoreListWidget(QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    ShopAgainCardList *list() const { return m_list; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    // The shops as the run's sources hold them (none: an empty list).
    const std::vector<ShopAgainFromRecentStoreModel> &held() const;

    const HomeSources::ShopAgain &m_sources;
    CustomAppBar *m_appBar;
    ShopAgainCardList *m_list;
};
