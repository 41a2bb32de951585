/*
 * Shows a spinner on a 64 by 64 rounded square, both centred in a box that may grow with its
 * surroundings. The spinner is a child widget placed by the layout, while the square is painted
 * behind it by paintEvent; they line up because both use the centre of the same rectangle.
 */
#include "common/basewidget/custom_loader_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>

namespace {
constexpr int kSquare = 64;
}

CustomLoaderWidget::CustomLoaderWidget(int height, QWidget *parent)
    : QWidget(parent), m_spinner(new SpinnerWidget(nullptr, 32))
{
    setObjectName(QStringLiteral("customLoader"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The box may be taller than the window; it then simply fills it.
    setMinimumSize(kSquare, kSquare);
    // Keeps the maximum from falling below the minimum: a height of 10 still gives 64, while 1200
    // stays 1200.
    setMaximumHeight(qMax(kSquare, height));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_spinner->setColor(Qt::white);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
    setAccessibleName(QStringLiteral("loading"));
}

void CustomLoaderWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF square(0, 0, kSquare, kSquare);
    square.moveCenter(QRectF(rect()).center());
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::primary(this));
    p.drawRoundedRect(square, 10, 10);
}

void CustomLoaderWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

#include "moc_custom_loader_widget.cpp"
