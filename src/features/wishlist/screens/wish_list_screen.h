#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class CustomAppBar;
class NoInternetOrDataScreenWidget;
class NotLoggedInWidget;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class WishListShimmer;
class WishListWidget;

// The signed-in customer's wishlist: a placeholder until it is loaded, the empty
// state, or one row per wished product. A guest is asked to sign in and nothing is
// requested.
class WishListScreen final : public QWidget
{
    Q_OBJECT
public:
    enum class State { guest, loading, empty, list };

    explicit WishListScreen(QWidget *parent = nullptr);

    State state() const;
    QList<WishListWidget *> rows() const;
    CustomAppBar *appBar() const { return m_appBar; }
    QToolButton *refreshButton() const { return m_refresh; }
    NotLoggedInWidget *notLoggedIn() const { return m_notLoggedIn; }
    WishListShimmer *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }

    // The pull-to-refresh of a phone: the list again, awaited.
    QCoro::Task<void> refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void retranslate();

    bool m_signedIn;
    CustomAppBar *m_appBar;
    QToolButton *m_refresh;
    QStackedWidget *m_stack;
    NotLoggedInWidget *m_notLoggedIn;
    WishListShimmer *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    QWidget *m_rowBox;
    QVBoxLayout *m_rowLayout;
    bool m_refreshing = false;
};
