/*
 * Stacks placeholder cards in the shape of a wishlist row. The 90-pixel picture, the margins of 10
 * and the gap of 12 equal those of WishListWidget, so a change there belongs here too.
 */
#include "features/wishlist/widgets/wish_list_shimmer.h"

#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/widget_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A width of 0 fixes only the height: bar(0, 14) stretches across the text column, while bar(120,
// 12) stays 120 wide.
ShimmerWidget *bar(int width, int height)
{
    auto *shimmer = new ShimmerWidget;
    shimmer->setCornerRadius(4);
    shimmer->setFixedHeight(height);
    if (width > 0)
        shimmer->setFixedWidth(width);
    return shimmer;
}

} // namespace

WishListShimmer::WishListShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WishListShimmer"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    for (int i = 0; i < kRows; ++i) {
        auto *row = new QFrame;
        row->setObjectName(QStringLiteral("wishShimmerRow"));
        // The selector names the row, so the bars inside it do not take the card's background and
        // radius.
        row->setStyleSheet(QStringLiteral("#wishShimmerRow { background: %1; border-radius: 10px; }")
                               .arg(WidgetStyle::cardColor(this).name()));
        auto *picture = bar(90, 90);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(10);
        texts->addWidget(bar(0, 14));
        texts->addWidget(bar(120, 12));
        texts->addStretch(1);
        texts->addWidget(bar(32, 24), 0, Qt::AlignTrailing);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(10, 10, 10, 10);
        line->setSpacing(12);
        line->addWidget(picture);
        line->addLayout(texts, 1);
        layout->addWidget(row);
    }
    layout->addStretch(1);
}

#include "moc_wish_list_shimmer.cpp"
