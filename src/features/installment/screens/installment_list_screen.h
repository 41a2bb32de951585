#pragma once
#include "common/basewidget/list_page_frame.h"

#include <QList>

class InstallmentAgreementCard;
class NotLoggedInWidget;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SpinnerWidget;

// The customer's instalment plans as cards, newest as the backend orders them. A spinner
// only while the first plans are on their way; a refresh keeps the cards shown. Once the
// sign-in has ended (a 401 under the open page) it asks the guest to sign in.
class InstallmentListScreen final : public ListPageFrame
{
    Q_OBJECT
public:
    enum class State { loading, list, empty, guest };
    // The empty view's gap above its icon, as a share of the page's height.
    static constexpr qreal kEmptyGapShare = 0.28;

    explicit InstallmentListScreen(QWidget *parent = nullptr);

    State state() const;
    QList<InstallmentAgreementCard *> cards() const;
    QScrollArea *listArea() const { return m_listArea; }
    QScrollArea *emptyArea() const { return m_emptyArea; }
    QWidget *emptyView() const { return m_emptyView; }
    QLabel *emptyLabel() const { return m_emptyText; }
    int emptyGap() const;
    NotLoggedInWidget *notLoggedIn() const { return m_notLoggedIn; }

protected:
    QCoro::Task<void> load() override;
    void retranslate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void openPlan(qint64 id);
    void placeEmptyView();

    QWidget *m_spinnerPage;
    QScrollArea *m_listArea;
    QWidget *m_cardBox;
    QVBoxLayout *m_cardColumn;
    QScrollArea *m_emptyArea;
    QWidget *m_emptyView;
    QVBoxLayout *m_emptyColumn;
    QLabel *m_emptyIcon;
    QLabel *m_emptyText;
    NotLoggedInWidget *m_notLoggedIn;
    // The plans the cards were drawn from, so that a notification that changes nothing
    // of them leaves the cards (and the focus) alone.
    QList<qint64> m_drawn;
};
