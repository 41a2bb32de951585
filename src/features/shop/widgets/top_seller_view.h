#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class PaginatedListView;
class QAbstractScrollArea;
class QHBoxLayout;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class SellerCard;
class SellerShimmerGrid;
class ShopController;

// The sellers that ShopController holds for its seller type, as seller cards: on a
// home, a strip of 250-wide cards that scrolls sideways and never pages (isHomePage);
// on the all-shops page, a column of cards that pages on the page's scroll area. Until
// the list is there it shows its loading placeholder (TopSellerShimmer in the strip,
// SellerShimmer on the page); an empty list shows nothing. It redraws whenever the
// controller notifies and loads nothing but further pages.
//
// A further page is asked for only while fewer sellers are held than the list's
// "total_size" and the page before brought some: the backend's pages hold 50 sellers
// while the pager counts pages of ten.
class TopSellerView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStripCardWidth = 250;

    enum class State { loading, empty, loaded };
    Q_ENUM(State)

    TopSellerView(bool isHomePage, QAbstractScrollArea *scrollController, QWidget *parent = nullptr);

    bool isHomePage() const { return m_isHomePage; }
    State state() const { return m_state; }
    QList<SellerCard *> cards() const { return m_cards; }
    SellerShimmerGrid *shimmer() const { return m_shimmer; }
    // The page's pager (none in the strip) and the strip's scroll area (none on the page).
    PaginatedListView *pager() const { return m_pager; }
    QScrollArea *strip() const { return m_strip; }
    // Whether the list may ask for a further page now.
    bool mayAskForMore() const;
    // The strip's height for its cards; the view adds the scroll bar's while the cards
    // are wider than the view.
    void setStripHeight(int height);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void placeShimmer();
    void fitStrip();
    QCoro::Task<void> loadPage(std::optional<int> page);

    bool m_isHomePage;
    QPointer<QAbstractScrollArea> m_scrollController;
    QPointer<ShopController> m_shop;
    State m_state = State::loading;
    QStackedLayout *m_stack;
    QWidget *m_nothing;
    SellerShimmerGrid *m_shimmer;
    QWidget *m_shimmerHolder;
    QScrollArea *m_strip = nullptr;
    QHBoxLayout *m_stripRow = nullptr;
    PaginatedListView *m_pager = nullptr;
    QVBoxLayout *m_column = nullptr;
    QList<SellerCard *> m_cards;
    // The number of sellers held when a page came back with none (not one that failed):
    // no page is asked for while that is still what is held.
    std::optional<qsizetype> m_exhaustedAt;
    int m_stripHeight = 165;
};
