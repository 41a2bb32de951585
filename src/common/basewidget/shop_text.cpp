#include "common/basewidget/shop_text.h"

#include <QGuiApplication>
#include <QLabel>

Qt::LayoutDirection ShopText::directionOf(const QString &text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

void ShopText::show(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setLayoutDirection(directionOf(text));
    const bool rtlPage = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
    label->setAlignment((vertical ? vertical : Qt::AlignVCenter) | Qt::AlignAbsolute
                        | (rtlPage ? Qt::AlignRight : Qt::AlignLeft));
}
