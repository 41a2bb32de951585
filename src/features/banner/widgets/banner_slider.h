#pragma once
#include "common/models/banner_model.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <vector>

class BannerController;
class BannerShimmer;
class CarouselWidget;
class QStackedLayout;
class SingleBannersWidget;

// The dots and the page pill under a banner carousel. The pill ("2/ 5") shows only
// while the controller holds a page that one of the banners has.
class BannerPageIndicator final : public QWidget
{
    Q_OBJECT
public:
    enum class Style { threeMarks, dotPerBanner };
    explicit BannerPageIndicator(Style style, QWidget *parent = nullptr);

    void setPage(std::optional<int> index, int count);
    // The pill's text; empty when no pill shows.
    QString pillText() const;
    Style style() const { return m_style; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style;
    std::optional<int> m_index;
    int m_count = 0;
};

// The banner carousels of the home: the main one and the fashion one over the main
// banners, the footer one over the footer banners but the first. They turn by
// themselves every 4 s, wrap without end, enlarge the centred page, and report the
// page that comes into view to the banner controller, which keeps it for the pill.
class BannerSlider : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { main, fashion, footer };
    static constexpr int kGapAfter = 5;

    explicit BannerSlider(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // The banners the carousel shows, as the controller holds them now (none: not loaded).
    std::optional<std::vector<BannerModel>> banners() const;

    // The boxes for a width basis (the view's width, or the window's for the fashion
    // carousel) and whether the window is a desktop's.
    struct Boxes
    {
        qreal viewportFraction = 0.8;
        int carouselHeight = 0;
        // The carousel with its indicator; none for the fashion carousel.
        std::optional<int> outerHeight;
    };
    static Boxes boxesFor(Kind kind, int basis, bool desktop);

    CarouselWidget *carousel() const { return m_carousel; }
    BannerPageIndicator *indicator() const { return m_indicator; }
    BannerShimmer *placeholder() const { return m_shimmer; }
    SingleBannersWidget *single() const { return m_single; }
    // The view on show: the placeholder, the carousel's box, the single banner or an
    // empty widget.
    QWidget *shownView() const;
    QWidget *carouselBox() const { return m_box; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void placeParts();
    std::optional<int> controllerIndex() const;

    Kind m_kind;
    BannerController *m_controller;
    QStackedLayout *m_stack;
    QWidget *m_nothing;
    BannerShimmer *m_shimmer = nullptr;
    QWidget *m_box;
    CarouselWidget *m_carousel;
    BannerPageIndicator *m_indicator;
    SingleBannersWidget *m_single = nullptr;
    bool m_builtForDesktop = false;
};
