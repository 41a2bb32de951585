/*
 * Builds the placeholder from real child widgets instead of painting it: the outer widget stacks
 * identical rows, and each row lays out an avatar, two stretching bars and a trailing column from
 * blocks made by bar(). The rows take no data and do not change once built.
 */
#include "common/shimmer/address_shimmer_widget.h"

#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"

#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A width of 0 leaves the width to the layout, which is how the text bars stretch; a positive
// width is fixed. The caller must give the result a parent or a layout.
ShimmerWidget *bar(int width, int height, qreal radius)
{
    auto *shimmer = new ShimmerWidget;
    shimmer->setCornerRadius(radius);
    shimmer->setFixedHeight(height);
    if (width > 0)
        shimmer->setFixedWidth(width);
    return shimmer;
}

class ShimmerRow final : public QFrame
{
public:
    ShimmerRow()
    {
        setObjectName(QStringLiteral("addressShimmerRow"));
        auto *avatarBox = new QWidget;
        avatarBox->setFixedSize(40, 40);
        auto *avatar = bar(40, 40, 20);
        // Avatar and icon overlap, so they are placed by hand. The icon joins the box later and so
        // lies on top; (40 - 24) / 2 = 8 centres it.
        avatar->setParent(avatarBox);
        auto *person = new QLabel(avatarBox);
        person->setGeometry(8, 8, 24, 24);
        person->setPixmap(MaterialIcons::pixmap(QStringLiteral("person"), 24, WidgetStyle::hintColor(this),
                                                devicePixelRatioF()));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(6);
        texts->addWidget(bar(0, 12, 4));
        texts->addWidget(bar(0, 12, 4));
        auto *trailing = new QVBoxLayout;
        trailing->setSpacing(6);
        trailing->addWidget(bar(40, 10, 4));
        auto *dot = new QWidget;
        dot->setFixedSize(10, 10);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(WidgetStyle::primary(this).name()));
        trailing->addWidget(dot, 0, Qt::AlignHCenter);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        row->addWidget(avatarBox);
        row->addLayout(texts, 1);
        row->addLayout(trailing);
        // The name selector keeps the background on the row itself; a bare rule would pass down to
        // its children.
        setStyleSheet(QStringLiteral("#addressShimmerRow { background: %1; border-radius: 10px; }")
                          .arg(WidgetStyle::cardColor(this).name()));
    }
};

} // namespace

AddressShimmerWidget::AddressShimmerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AddressShimmerWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    for (int i = 0; i < kRows; ++i)
        layout->addWidget(new ShimmerRow);
    // Takes the spare height, so the rows stay together at the top.
    layout->addStretch(1);
}

#include "moc_address_shimmer_widget.cpp"
