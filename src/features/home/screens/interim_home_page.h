#pragma once
#include <QWidget>

class AnnouncementHolder;
class HomeHeaderActions;
class QAbstractButton;
class QScrollArea;
class QVBoxLayout;
class SearchHomeTapArea;
class SliverDelegate;

// The home tab until its layouts are built: the home's frame (an app bar with the logo
// and the header actions that floats away with the page and back when it is scrolled
// up, the announcement bar, and the search box pinned at the top once the app bar has
// gone) over one scroll area that the home's sections fill. The page loads nothing
// itself: the dashboard's start-up batches fill the controllers it shows.
class InterimHomePage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int appBarHeight = 56;
    static constexpr int logoSize = 48;
    static constexpr int searchHeaderHeight = 70;

    explicit InterimHomePage(QWidget *parent = nullptr);

    // The search box's tap area: a click opens the product search.
    QAbstractButton *searchBox() const;
    QWidget *appBar() const { return m_appBar; }
    HomeHeaderActions *headerActions() const { return m_actions; }
    AnnouncementHolder *announcement() const { return m_announcement; }
    SliverDelegate *searchHeader() const { return m_searchHeader; }
    QScrollArea *scrollArea() const { return m_area; }
    // Where the home's sections go, top to bottom.
    QVBoxLayout *sections() const { return m_sections; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeHeaders();
    void scrolled(int value);

    QWidget *m_appBar;
    HomeHeaderActions *m_actions;
    AnnouncementHolder *m_announcement;
    SearchHomeTapArea *m_search;
    SliverDelegate *m_searchHeader;
    QWidget *m_headerSpace;
    QScrollArea *m_area;
    QVBoxLayout *m_sections;
    // How much of the app bar has floated away (0: all of it shows).
    int m_appBarHidden = 0;
    int m_lastScroll = 0;
};
