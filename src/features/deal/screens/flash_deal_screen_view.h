#pragma once
#include "features/deal/screens/deal_screen_view.h"

class FlashDealController;
class FlashDealsListWidget;
class TitleRowWidget;

// The flash deal's whole list under its countdown. Opening it loads nothing: it shows
// what the controller holds; refreshing (the button, F5) awaits a new load.
class FlashDealScreenView final : public DealScreenView
{
    Q_OBJECT
public:
    explicit FlashDealScreenView(QWidget *parent = nullptr);

    TitleRowWidget *titleRow() const { return m_title; }
    FlashDealsListWidget *list() const { return m_list; }

protected:
    QCoro::Task<void> reload() override;

private:
    FlashDealController *m_controller;
    TitleRowWidget *m_title;
    FlashDealsListWidget *m_list;
};
