#pragma once
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QMap>
#include <QMultiHash>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

// Why the page changed: the autoplay timer, the user (drag, wheel, keys), or a call.
enum class CarouselPageChangedReason { timed, manual, controller };

struct CarouselOptions
{
    // A fixed height; none: the width divided by `aspectRatio`.
    std::optional<int> height{};
    qreal aspectRatio = 16.0 / 9.0;
    // The share of the width that one page takes (1: a page fills the carousel).
    qreal viewportFraction = 0.8;
    int initialPage = 0;
    // Past the last page comes the first again, both ways (with two pages or more).
    bool enableInfiniteScroll = true;
    // False: the pages start at the leading edge instead of centring the current one,
    // and a carousel that does not repeat stops where its last page meets the trailing
    // edge (no empty space after it).
    bool padEnds = true;
    // Pages beside the centre are drawn smaller, by up to `enlargeFactor` of their size.
    bool enlargeCenterPage = false;
    qreal enlargeFactor = 0.3;
    bool autoPlay = false;
    std::chrono::milliseconds autoPlayInterval{4000};
    std::chrono::milliseconds autoPlayAnimationDuration{800};
    // A page turned by a key, the wheel, a released drag or a call.
    std::chrono::milliseconds pageAnimationDuration{300};
};

// The program's carousel: pages side by side, one centred, that the user drags, turns
// with a horizontal wheel or the arrow keys, and that can turn by themselves.
//
// Pages are made on demand from a count and a factory, only when they come into view,
// and kept for reuse. With endless scrolling the pages repeat without end: positions
// are counted past the last page, and the real page is the position modulo the count
// (a short list may show one page in two places; each place has its own widget).
// Right to left, the pages run from right to left and the keys and drags follow.
//
// Autoplay turns to the next page every interval while the carousel is shown and not
// held by a drag.
class CarouselWidget : public QWidget
{
    Q_OBJECT
public:
    using Options = CarouselOptions;
    using PageFactory = std::function<QWidget *(int index)>;
    // Told when a page is placed in view and whenever the centred page changes.
    using PageDecorator = std::function<void(QWidget *page, int index, bool isCentre)>;

    explicit CarouselWidget(Options options = {}, QWidget *parent = nullptr);
    ~CarouselWidget() override;

    // The pages. `data` identifies what they show: the same data again (the owner
    // redrew with an equal list) keeps the pages and the current page as they are.
    void setPages(int count, PageFactory factory, QVariant data = {});
    void setPageDecorator(PageDecorator decorator);
    int count() const { return m_count; }
    QVariant data() const { return m_data; }

    // The real index of the centred page.
    int currentPage() const;
    // The scroll position in pages, counted without end when the carousel is endless.
    qreal position() const { return m_position; }
    bool isEndless() const;

    void nextPage();
    void previousPage();
    void animateToPage(int index);
    void jumpToPage(int index);

    void setAutoPlay(bool on);
    // A height (none: by the aspect ratio) and share of the width per page that depend
    // on the window's width; the current page stays.
    void setSize(std::optional<int> height, qreal viewportFraction);
    bool isAutoPlayRunning() const { return m_autoPlayTimer.isActive(); }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    bool isDragging() const { return m_dragging; }
    const Options &options() const { return m_options; }

    // The widget showing page `index` nearest the centre, or null when it is not in view.
    QWidget *pageWidget(int index) const;
    // The widgets in view, from the first position to the last.
    QList<QWidget *> visiblePages() const;
    // How many pages the factory has made so far.
    int builtPages() const { return m_built; }

    // Material's fast-out-slow-in curve, a cubic Bézier through (0.4, 0) and (0.2, 1).
    static QEasingCurve fastOutSlowIn();

    // Presses, drags and wheel turns inside `widget` (a part of a page that scrolls by
    // itself, such as a strip) are left to it instead of turning the pages.
    static void leaveGesturesTo(QWidget *widget);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void pageChanged(int index, CarouselPageChangedReason reason);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int realIndex(int position) const;
    int centreSlot() const;
    qreal pageWidth() const;
    int direction() const;
    void setPosition(qreal position, CarouselPageChangedReason reason);
    void layoutPages();
    void applySizeOptions();
    QWidget *takePage(int index);
    void watchTree(QWidget *widget);
    void clearPages();
    void animateTo(qreal target, std::chrono::milliseconds duration, CarouselPageChangedReason reason);
    void step(int pages, CarouselPageChangedReason reason);
    int nearestSlotOf(int index) const;
    bool leftToPage(QObject *watched) const;
    // Pixels scrolled past the leading edge when the pages start there.
    qreal leadingShift() const;
    void updateAutoPlay();
    void onAutoPlay();
    // Shared by the carousel's own mouse events and those of its pages.
    bool pressed(QMouseEvent *event, QObject *target);
    bool moved(QMouseEvent *event);
    bool released(QMouseEvent *event);
    bool wheeled(QWheelEvent *event);

    Options m_options;
    int m_count = 0;
    PageFactory m_factory;
    PageDecorator m_decorator;
    QVariant m_data;
    qreal m_position = 0.0;
    int m_centre = 0;
    QMap<int, QWidget *> m_live;       // by position
    QMultiHash<int, QWidget *> m_spare; // by real index
    int m_built = 0;

    QVariantAnimation m_animation;
    qreal m_animationStart = 0.0;
    qreal m_animationTarget = 0.0;
    CarouselPageChangedReason m_animationReason = CarouselPageChangedReason::controller;
    QTimer m_autoPlayTimer;

    bool m_pressed = false;
    bool m_dragging = false;
    bool m_cancellingPress = false;
    ulong m_pressTimestamp = 0;
    QPointF m_pressGlobal;
    qreal m_pressPosition = 0.0;
    QElapsedTimer m_pressClock;
    QPointer<QObject> m_pressTarget;
    int m_wheelAccumulated = 0;
};
