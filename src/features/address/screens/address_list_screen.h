#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class AddressCard;
class AddressShimmerWidget;
class CustomAppBar;
class NoInternetOrDataScreenWidget;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The address book: a placeholder until the list is loaded (it asks for it when it
// opens without one), the empty state, or one card per address; refreshing is offered
// only while there is an address.
class AddressListScreen final : public QWidget
{
    Q_OBJECT
public:
    enum class State { loading, empty, list };

    explicit AddressListScreen(QWidget *parent = nullptr);

    State state() const;
    QList<AddressCard *> cards() const;
    QToolButton *addButton() const { return m_add; }
    QToolButton *refreshButton() const { return m_refresh; }
    AddressShimmerWidget *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }

    // The pull-to-refresh of a phone: the list again, awaited.
    QCoro::Task<void> refresh();

Q_SIGNALS:
    void refreshed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void retranslate();
    void openNew();

    CustomAppBar *m_appBar;
    QStackedWidget *m_stack;
    AddressShimmerWidget *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    QWidget *m_cardBox;
    QScrollArea *m_scroll;
    QVBoxLayout *m_cardLayout;
    QToolButton *m_add;
    QToolButton *m_refresh;
    bool m_refreshing = false;
};
