#pragma once
#include "features/home/domain/services/home_load.h"

#include <QWidget>
#include <functional>
#include <vector>

class AnnouncementHolder;
class HomeHeaderActions;
class PullToRefresh;
class QAbstractButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class SearchHomeTapArea;
class SliverDelegate;

// The frame the three home layouts share: one scroll area that the layout's sections
// fill, and over its top an app bar with the logo and the header actions that floats
// away with the page and back as soon as it is scrolled up, the announcement bar, and
// the search box pinned at the top once the app bar has gone. Under the sections a
// closing space keeps the last of them clear of the floating bottom bar of narrow
// windows.
//
// The page loads nothing itself: the dashboard's start-up batches fill the controllers
// its sections show. Its PullToRefresh (F5, the wheel pushed past the top, or the
// refresh button the app bar shows on desktop widths) runs the layout's load with
// reload; the indicator stays under the search box until that load completes, and a
// refresh while one runs starts nothing.
class HomePageFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int appBarHeight = 56;
    static constexpr int logoSize = 48;
    static constexpr int searchHeaderHeight = 70;
    // The room the dashboard's floating bottom bar takes below desktop widths.
    static constexpr int bottomBarSpace = 84;

    // The layout's load, run with reload true.
    using Loader = std::function<QCoro::Task<HomeLoadResult>(bool reload)>;
    // Builds the layout's pinned header around the search box.
    using HeaderFactory = std::function<SliverDelegate *(QWidget *child, int height, QWidget *parent)>;

    // The search box's tap area: a click opens the product search.
    QAbstractButton *searchBox() const;
    QWidget *appBar() const { return m_appBar; }
    HomeHeaderActions *headerActions() const { return m_actions; }
    AnnouncementHolder *announcement() const { return m_announcement; }
    SliverDelegate *searchHeader() const { return m_searchHeader; }
    QScrollArea *scrollArea() const { return m_area; }
    PullToRefresh *pullToRefresh() const { return m_pull; }
    QToolButton *refreshButton() const;
    QWidget *refreshIndicator() const;
    QWidget *closingSpace() const { return m_closingSpace; }
    // Where the layout's sections go, top to bottom.
    QVBoxLayout *sections() const { return m_sections; }

    // "business_mode" "single", as the configuration said when the page started; a
    // configuration loaded later does not change it.
    bool singleVendor() const { return m_singleVendor; }
    bool isRefreshing() const;
    // Runs the layout's load with reload, unless one runs already.
    void refresh();

    // Sections below the first screen are built once the first screen has been painted,
    // one per turn of the event loop; this builds those still waiting at once.
    void buildLaterSections();
    int laterSectionsWaiting() const { return int(m_later.size()); }

Q_SIGNALS:
    // A refresh's load has completed.
    void refreshFinished();

protected:
    HomePageFrame(const QString &name, Loader loader, const HeaderFactory &header, QWidget *parent = nullptr);

    // A gap of this height in the column.
    void addGap(int height);
    // A section built now: those of the first screen. Built with sectionParent() as its
    // parent, it is styled once, in place, rather than again when the column takes it.
    void addSection(QWidget *section);
    QWidget *sectionParent() const;
    // A section built after the first screen has been painted, in its place in the column.
    // The space under a section is a gap of its own: sections that fix their heights to
    // what they draw would lose a margin set on them from outside off their bottom.
    void addLaterSection(std::function<QWidget *()> make);

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeHeaders();
    void scrolled(int value);
    void fitWidthClass();
    QCoro::Task<> reload();
    void watchContent();
    void buildNextLaterSection();

    struct LaterSection
    {
        QWidget *slot;
        std::function<QWidget *()> make;
    };
    std::vector<LaterSection> m_later;
    bool m_laterScheduled = false;

    Loader m_loader;
    QWidget *m_appBar = nullptr;
    HomeHeaderActions *m_actions = nullptr;
    PullToRefresh *m_pull = nullptr;
    AnnouncementHolder *m_announcement = nullptr;
    SearchHomeTapArea *m_search = nullptr;
    SliverDelegate *m_searchHeader = nullptr;
    QWidget *m_headerSpace = nullptr;
    QWidget *m_closingSpace = nullptr;
    QScrollArea *m_area = nullptr;
    QVBoxLayout *m_sections = nullptr;
    bool m_singleVendor = false;
    bool m_contentReported = false;
    // How much of the app bar has floated away (0: all of it shows).
    int m_appBarHidden = 0;
    int m_lastScroll = 0;
};
