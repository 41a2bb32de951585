#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class FlashDealController;
class FlashDealsListWidget;
class TitleRowWidget;
class QToolButton;

// The flash deal's whole list under its countdown. Opening it loads nothing: it shows
// what the controller holds; refreshing (the button, F5) awaits a new load.
class FlashDealScreenView final : public QWidget
{
    Q_OBJECT
public:
    explicit FlashDealScreenView(QWidget *parent = nullptr);

    TitleRowWidget *titleRow() const { return m_title; }
    FlashDealsListWidget *list() const { return m_list; }
    QToolButton *refreshButton() const { return m_refresh; }
    QCoro::Task<void> refresh();

Q_SIGNALS:
    void refreshed();

protected:
    void changeEvent(QEvent *event) override;

private:
    FlashDealController *m_controller;
    TitleRowWidget *m_title;
    FlashDealsListWidget *m_list;
    QToolButton *m_refresh;
    bool m_refreshing = false;
};
