#pragma once
#include "common/basewidget/list_page_frame.h"

#include <QList>

class NoInternetOrDataScreenWidget;
class NotLoggedInWidget;
class QVBoxLayout;
class WishListShimmer;
class WishListWidget;

// The signed-in customer's wishlist: a placeholder until it is loaded, the empty
// state, or one row per wished product. A guest is asked to sign in and nothing is
// requested; so is the customer whose sign-in ends while the page is open.
class WishListScreen final : public ListPageFrame
{
    Q_OBJECT
public:
    enum class State { guest, loading, empty, list };

    explicit WishListScreen(QWidget *parent = nullptr);

    State state() const;
    QList<WishListWidget *> rows() const;
    NotLoggedInWidget *notLoggedIn() const { return m_notLoggedIn; }
    WishListShimmer *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }

protected:
    QCoro::Task<void> load() override;
    void retranslate() override;

private:
    void redraw();
    // The page follows who is signed in: the guest's view once a sign-in has ended.
    void followSignIn();

    bool m_signedIn;
    NotLoggedInWidget *m_notLoggedIn;
    WishListShimmer *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    QWidget *m_rowBox;
    QVBoxLayout *m_rowLayout;
};
