#pragma once
#include "common/basewidget/list_page_frame.h"

#include <QAbstractButton>
#include <QList>

class CustomButton;
class NoInternetOrDataScreenWidget;
class NotLoggedInWidget;
class QScrollArea;
class QVBoxLayout;
class SupportTicketShimmer;
class SupportTicketWidget;

// The bar under the ticket list: the add button drawn in the disabled colour, as the
// button itself has no action; the whole bar takes the click and the keyboard.
class AddTicketBar final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit AddTicketBar(QWidget *parent = nullptr);
    CustomButton *button() const { return m_button; }
    QSize sizeHint() const override { return {360, 70}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    CustomButton *m_button;
};

// The signed-in customer's support tickets: a placeholder until the first list, the
// empty state, or one row per ticket (refreshed by a pull); a guest is asked to sign
// in and nothing is asked of the backend. The bar under it starts a new ticket.
class SupportTicketScreen final : public ListPageFrame
{
    Q_OBJECT
public:
    enum class State { loading, empty, list, guest };

    explicit SupportTicketScreen(QWidget *parent = nullptr);

    State state() const;
    QList<SupportTicketWidget *> rows() const;
    SupportTicketShimmer *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    NotLoggedInWidget *notLoggedIn() const { return m_notLoggedIn; }
    QScrollArea *scrollArea() const { return m_scroll; }
    AddTicketBar *addBar() const { return m_addBar; }

    // Opens the category sheet.
    void openCategories();

protected:
    QCoro::Task<void> load() override;
    void retranslate() override;

private:
    void redraw();

    SupportTicketShimmer *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    NotLoggedInWidget *m_notLoggedIn;
    QScrollArea *m_scroll;
    QWidget *m_rowBox;
    QVBoxLayout *m_rowLayout;
    AddTicketBar *m_addBar;
};
