/*
 * Draws one placeholder card: paintEvent paints the bordered background, and five child blocks
 * stand for the picture, the name, two short bars and a star. The constructor creates the blocks
 * in the order in which resizeEvent addresses them, so the two must change together. All positions
 * are worked out anew from the card's size at each resize.
 */
#include "common/product/product_shimmer_item_widget.h"

#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/widget_style.h"

#include <QPainter>

ProductShimmerItemWidget::ProductShimmerItemWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("productShimmerItem"));
    for (int i = 0; i < 5; ++i) {
        auto *block = new ShimmerWidget(this);
        // The picture gets the roundest corners and the star, the last block, the least round.
        block->setCornerRadius(i == 0 ? 8 : (i == 4 ? 3 : 4));
        m_blocks << block;
    }
}

void ProductShimmerItemWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect card = rect().adjusted(1, 1, -1, -1);
    const int inset = 6;
    const int pictureHeight = qRound(card.height() * 0.6);
    m_blocks[0]->setGeometry(card.left() + inset, card.top() + inset, card.width() - 2 * inset, pictureHeight - inset);
    // The other four tenths: the name across, two short bars, a star.
    const int rest = card.height() - pictureHeight;
    // With a cell of 175 by 262 the card is 260 high and the picture's share 156; the remaining
    // 104 give bars of 11. The minimum of 6 keeps bars visible on tiny cards.
    const int bar = std::max(6, rest / 9);
    const int x = card.left() + 10;
    const int width = card.width() - 20;
    int y = card.top() + pictureHeight + rest / 8;
    m_blocks[1]->setGeometry(x, y, width, bar);
    y += bar + rest / 9;
    // A sixth of the width is left free on either side, and a quarter for the next bar, which
    // centres both.
    m_blocks[2]->setGeometry(x + width / 6, y, width * 2 / 3, bar);
    y += bar + rest / 9;
    m_blocks[3]->setGeometry(x + width / 4, y, width / 2, bar);
    y += bar + rest / 9;
    const int star = std::max(8, bar + 4);
    m_blocks[4]->setGeometry(card.center().x() - star / 2, y, star, star);
}

void ProductShimmerItemWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme theme = WidgetStyle::theme(this);
    p.setPen(QPen(theme.cardBorderColor, 1));
    p.setBrush(theme.highlightColor);
    // The half pixel puts the middle of the one-pixel border on pixel centres, so its straight
    // edges stay sharp under antialiasing.
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
}

#include "moc_product_shimmer_item_widget.cpp"
