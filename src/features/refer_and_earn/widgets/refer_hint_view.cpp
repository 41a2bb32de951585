/*
 * Lays out the hint panel's content once, in the constructor: the grip, the title row and a row
 * for each hint, whose number and text labels are kept in two lists of matching order. A resize
 * then changes only the margins, and painting draws the card behind the rows.
 */
#include "features/refer_and_earn/widgets/refer_hint_view.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/sheet_drag_handle.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kNumberSize = 28;
constexpr int kReadableWidth = 600;
} // namespace

ReferHintView::ReferHintView(QStringList hints, QWidget *parent)
    : QWidget(parent), m_grip(new SheetDragHandle), m_title(new QLabel(getTranslated("how_it_works")))
{
    setObjectName(QStringLiteral("referHintView"));
    m_grip->setObjectName(QStringLiteral("referHintGrip"));
    m_title->setObjectName(QStringLiteral("howItWorks"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(8);
    titleRow->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/iMark.png"), {.height = 20}));
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 16);
    column->setSpacing(12);
    column->addWidget(m_grip);
    column->addLayout(titleRow);
    const QColor primary = WidgetStyle::primary(this);
    for (const QString &hint : std::as_const(hints)) {
        auto *number = new QLabel(QString::number(hints.indexOf(hint) + 1));
        number->setObjectName(QStringLiteral("hintNumber"));
        number->setAlignment(Qt::AlignCenter);
        // Set before the size is asked for below, since the label's size hint depends on its font.
        number->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
        // A round mark of its size, or as large as its number at the tablet's larger fonts.
        const QSize digits = number->sizeHint();
        // One side for both directions keeps the mark square, so a radius of half the side makes
        // it a circle. Digits measuring 20 by 34 give a side of 34 and a radius of 17; smaller
        // ones keep 28 and 14.
        const int side = std::max({kNumberSize, digits.width(), digits.height()});
        number->setFixedSize(side, side);
        number->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: %2px;")
                                  .arg(primary.name())
                                  .arg(side / 2));
        auto *text = new QLabel(hint);
        text->setObjectName(QStringLiteral("hintText"));
        text->setWordWrap(true);
        text->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        // Aligned to the top so that the number stays by the first line when a hint wraps.
        row->addWidget(number, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        column->addLayout(row);
        m_numbers << number;
        m_hints << text;
    }
    // Takes the spare height when the view is taller than its rows, which then stay together at
    // the top.
    column->addStretch(1);
}

void ReferHintView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Across the page, its lines at a readable width in the middle.
    const int side = std::max(20, (width() - kReadableWidth) / 2);
    layout()->setContentsMargins(side, 0, side, 16);
}

void ReferHintView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath box = WidgetStyle::topRoundedPath(QRectF(rect()), 20);
    // Filled before the outline is drawn, or the fill would cover the inner half of the line.
    p.fillPath(box, WidgetStyle::cardColor(this));
    p.setPen(QPen(WidgetStyle::dividerColor(this), 1));
    p.drawPath(box);
}

#include "moc_refer_hint_view.cpp"
