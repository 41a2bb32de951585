#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class CustomAppBar;
class FeaturedDealController;
class FeaturedDealsListWidget;
class QToolButton;

// Every featured deal in a grid. Opening it loads nothing; refreshing (the app bar's
// button, F5) awaits a new load.
class FeaturedDealScreenView final : public QWidget
{
    Q_OBJECT
public:
    explicit FeaturedDealScreenView(QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    FeaturedDealsListWidget *list() const { return m_list; }
    QToolButton *refreshButton() const { return m_refresh; }
    QCoro::Task<void> refresh();

Q_SIGNALS:
    void refreshed();

protected:
    void changeEvent(QEvent *event) override;

private:
    FeaturedDealController *m_controller;
    CustomAppBar *m_appBar;
    QToolButton *m_refresh;
    FeaturedDealsListWidget *m_list;
    bool m_refreshing = false;
};
