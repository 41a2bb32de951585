#pragma once
#include <QVBoxLayout>

#include <vector>

// A column of widgets at their preferred heights (a long list of cards in a scroll area)
// whose layout passes touch only what changed at its end. When the widgets from the top
// down to some point stand as the last pass placed them (the same widgets, visibility
// and heights, in a column of the same width and top) and the column is as high as its
// widgets ask, a pass places only the widgets after that point, where QVBoxLayout would
// have placed them. Any other change lays the whole column out as QVBoxLayout does.
//
// A QVBoxLayout sets the geometry of every widget on each pass, and each widget whose
// geometry is set has its opaque area worked out again at the next paint: a column of
// hundreds of cards paid for all of them whenever one card was added or shown.
//
// The column needs a spacing of its own (setSpacing), no stretch factors and no
// alignment; without them every pass is QVBoxLayout's.
class AppendingColumnLayout final : public QVBoxLayout
{
public:
    using QVBoxLayout::QVBoxLayout;

    void setGeometry(const QRect &rect) override;

    // Passes that placed only the widgets after an unchanged top (for tests).
    int partialPasses() const { return m_partialPasses; }

private:
    struct Placed
    {
        QLayoutItem *item = nullptr;
        bool empty = true;
        int height = 0;
        QRect geometry;
    };

    bool placeFromFirstChange(const QRect &rect);
    void remember(const QRect &rect, qsizetype from);

    QRect m_rect;
    std::vector<Placed> m_placed;
    int m_partialPasses = 0;
};
