#pragma once
#include <QPointer>
#include <QWidget>

class CouponController;
class CouponItemWidget;
class CustomAppBar;
class NoInternetOrDataScreenWidget;
class NotLoggedInWidget;
class OrderShimmerWidget;
class QStackedWidget;
class QVBoxLayout;

// The customer's coupons, each as its ticket card. A guest is asked to sign in and no
// request goes out; a customer's list loads once per opening, and until it has come
// (or when it could not be had on a first visit) the placeholder stands.
class CouponList final : public QWidget
{
    Q_OBJECT
public:
    enum class State { guest, loading, empty, list };

    explicit CouponList(QWidget *parent = nullptr);

    State state() const;
    CustomAppBar *appBar() const { return m_appBar; }
    NotLoggedInWidget *notLoggedIn() const { return m_guest; }
    OrderShimmerWidget *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    QList<CouponItemWidget *> cards() const { return m_cards; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QPointer<CouponController> m_coupons;
    bool m_isGuest;
    CustomAppBar *m_appBar;
    QStackedWidget *m_stack;
    NotLoggedInWidget *m_guest = nullptr;
    OrderShimmerWidget *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    QVBoxLayout *m_cardLayout;
    QList<CouponItemWidget *> m_cards;
};
