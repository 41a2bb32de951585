#pragma once
#include "features/address/address_routes.h"

#include <QList>
#include <QWidget>

class AddressShimmerWidget;
class CustomAppBar;
class NoInternetOrDataScreenWidget;
class QFrame;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// A picker of checkout's delivery or billing address: every saved address, the one at
// the opener's index highlighted; a tap chooses it and closes the picker.
class SavedAddressPicker : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { shipping, billing };

    SavedAddressPicker(Kind kind, const SavedAddressListArgs &args, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // The rows, in list order, and which one is highlighted (-1: none).
    QList<QFrame *> rows() const;
    int highlightedRow() const { return m_highlighted; }
    QToolButton *addButton() const { return m_add; }
    AddressShimmerWidget *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    void choose(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void retranslate();

    Kind m_kind;
    SavedAddressListArgs m_args;
    int m_highlighted = -1;
    CustomAppBar *m_appBar;
    QStackedWidget *m_stack;
    AddressShimmerWidget *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    QWidget *m_rowBox;
    QVBoxLayout *m_rowLayout;
    QToolButton *m_add;
};

class SavedAddressListScreen final : public SavedAddressPicker
{
    Q_OBJECT
public:
    explicit SavedAddressListScreen(const SavedAddressListArgs &args = {}, QWidget *parent = nullptr)
        : SavedAddressPicker(Kind::shipping, args, parent)
    {
    }
};

class SavedBillingAddressListScreen final : public SavedAddressPicker
{
    Q_OBJECT
public:
    explicit SavedBillingAddressListScreen(const SavedAddressListArgs &args = {}, QWidget *parent = nullptr)
        : SavedAddressPicker(Kind::billing, args, parent)
    {
    }
};
