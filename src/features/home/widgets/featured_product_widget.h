#pragma once
#include "features/home/domain/services/home_sources.h"

#include <QWidget>

class JustForYouView;
class QStackedLayout;
class SliderProductShimmerWidget;
class TitleRowWidget;

// The featured products on every home layout: the slider's loading placeholder until
// the list first arrives, nothing for an empty list, otherwise a title row whose link
// opens the whole list over the product carousel of the just-for-you section.
class FeaturedProductWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGap = 8;

    explicit FeaturedProductWidget(QWidget *parent = nullptr);

    SliderProductShimmerWidget *placeholder() const { return m_shimmer; }
    TitleRowWidget *titleRow() const { return m_title; }
    JustForYouView *carouselView() const { return m_products; }
    QWidget *column() const { return m_column; }
    // The placeholder, the column (title and carousel) or an empty widget.
    QWidget *shownView() const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void fitHeight();
    void openAll();

    const HomeSources::Products &m_sources;
    QStackedLayout *m_stack;
    QWidget *m_nothing;
    SliderProductShimmerWidget *m_shimmer;
    QWidget *m_column;
    TitleRowWidget *m_title;
    JustForYouView *m_products;
};
