/*
 * Builds a still picture of a loading review from shimmer bars and an empty rating bar. The
 * constructor does all the work: it lays out fixed sizes that nothing changes later.
 */
#include "features/review/widgets/review_shimmer.h"

#include "common/basewidget/rating_bar.h"
#include "common/basewidget/shimmer_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// A `width` of 0 sets no fixed width, so the layout may stretch the bar. It has no parent until
// its layout is installed on a widget.
ShimmerWidget *bar(int width, int height, qreal radius)
{
    auto *shimmer = new ShimmerWidget;
    shimmer->setFixedHeight(height);
    if (width > 0)
        shimmer->setFixedWidth(width);
    shimmer->setCornerRadius(radius);
    return shimmer;
}
} // namespace

ReviewShimmer::ReviewShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReviewShimmer"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    // A radius of 20 on a 40 by 40 bar makes a circle.
    ShimmerWidget *avatar = bar(40, 40, 20);
    top->addWidget(avatar, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(6);
    auto *first = new QHBoxLayout;
    first->addWidget(bar(110, 12, 4));
    first->addSpacing(8);
    first->addWidget(new RatingBar(0, 12));
    first->addStretch();
    lines->addLayout(first);
    lines->addWidget(bar(70, 10, 4));
    top->addLayout(lines, 1);
    layout->addLayout(top);
    layout->addWidget(bar(0, 12, 4));
}

#include "moc_review_shimmer.cpp"
