#pragma once
#include "features/deal/screens/deal_screen_view.h"

class CustomAppBar;
class FeaturedDealController;
class FeaturedDealsListWidget;

// Every featured deal in a grid. Opening it loads nothing; refreshing (the app bar's
// button, F5) awaits a new load.
class FeaturedDealScreenView final : public DealScreenView
{
    Q_OBJECT
public:
    explicit FeaturedDealScreenView(QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    FeaturedDealsListWidget *list() const { return m_list; }

protected:
    QCoro::Task<void> reload() override;
    void retranslate() override;

private:
    FeaturedDealController *m_controller;
    CustomAppBar *m_appBar;
    FeaturedDealsListWidget *m_list;
};
