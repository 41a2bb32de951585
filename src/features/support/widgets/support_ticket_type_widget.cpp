/*
 * Draws the category tiles by hand and turns a click on one into a page change. The constructor
 * builds a tile per category in list order, so an index means the same category in m_categories,
 * m_tiles and choose(). Widths come from the layout, but resizeEvent sets the tile heights itself.
 * choose() looks up the navigator, closes this sheet and pushes the new-ticket page with the
 * category and its index.
 */
#include "features/support/widgets/support_ticket_type_widget.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/support/support_routes.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

TypeButton::TypeButton(const TicketModel &category, QWidget *parent) : QAbstractButton(parent), m_category(category)
{
    setObjectName(QStringLiteral("ticketCategory"));
    setCursor(Qt::PointingHandCursor);
    // Tiles can be reached by Tab as well as by click; paintEvent marks the focused one with a
    // stronger outline.
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TypeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = WidgetStyle::primary(this);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -3, -3);
    // A soft shadow shifted one to the right, then the tile.
    painter.setPen(Qt::NoPen);
    // Three faint layers, the widest first: they overlap, so the shadow is densest beside the tile
    // and fades outwards.
    for (int i = 3; i >= 1; --i) {
        painter.setBrush(withAlpha(primary, 0.03));
        painter.drawRoundedRect(box.translated(1, 0).adjusted(-i, -i, i, i), 10 + i, 10 + i);
    }
    painter.setBrush(WidgetStyle::cardColor(this));
    painter.setPen(QPen(withAlpha(primary, hasFocus() ? 0.6 : 0.1), hasFocus() ? 1.2 : 0.5));
    painter.drawRoundedRect(box, 10, 10);

    const QRectF inner = box.adjusted(10, 10, -10, -10);
    const QPixmap icon(WidgetStyle::assetPath(m_category.icon));
    const QFont font = WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Medium);
    const QFontMetricsF metrics(font);
    const qreal textHeight = metrics.height();
    // Picture (20), gap (10) and title are centred as one block. With an inner height of 100 and a
    // text height of 20 the block is 50 high and starts 25 below the inner top.
    const qreal top = inner.center().y() - (20 + 10 + textHeight) / 2;
    if (!icon.isNull()) {
        // The picture is fitted into 200 by 20 with its proportions kept: 64 by 64 becomes 20 by
        // 20, 400 by 20 becomes 200 by 10.
        const QSizeF size = QSizeF(icon.size()).scaled(QSizeF(200, 20), Qt::KeepAspectRatio);
        painter.drawPixmap(QRectF(inner.center().x() - size.width() / 2, top, size.width(), size.height()), icon,
                           QRectF(icon.rect()));
    }
    painter.setFont(font);
    painter.setPen(WidgetStyle::textColor(this));
    const QString title = metrics.elidedText(getTranslated(m_category.title), Qt::ElideRight, inner.width());
    painter.drawText(QRectF(inner.left(), top + 30, inner.width(), textHeight), Qt::AlignCenter, title);
}

SupportTicketTypeWidget::SupportTicketTypeWidget(QWidget *parent)
    : QWidget(parent), m_categories(TicketModel::all()), m_title(new QLabel), m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("SupportTicketTypeWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 20, 10, 15);
    column->setSpacing(0);
    auto *handle = new QWidget;
    handle->setObjectName(QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                              .arg(withAlpha(WidgetStyle::hintColor(this), 0.45).name(QColor::HexArgb)));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_title->setAlignment(Qt::AlignCenter);
    column->addSpacing(15);
    column->addWidget(m_title);
    column->addSpacing(15);
    m_grid->setContentsMargins(20, 5, 20, 5);
    m_grid->setSpacing(10);
    for (int i = 0; i < m_categories.size(); ++i) {
        auto *tile = new TypeButton(m_categories[i]);
        // The index is captured by value, as i has changed by the time a click comes.
        connect(tile, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        m_grid->addWidget(tile, i / 2, i % 2);
        m_tiles << tile;
    }
    // The tiles were made without a parent; adding the grid to the sheet's layout makes them its
    // children, which it then owns.
    column->addLayout(m_grid);
    column->addStretch(1);
    retranslate();
}

QSize SupportTicketTypeWidget::sizeHint() const
{
    // Half the window's height, as a phone's sheet.
    const QWidget *top = window();
    // A sheet without a parent is its own window, and halving its own height would make the hint
    // depend on itself, so it takes 360.
    const int height = top && top != this ? top->height() / 2 : 360;
    return {QWidget::sizeHint().width(), qMax(height, minimumSizeHint().height())};
}

void SupportTicketTypeWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Tiles of 4:3 at the width the two columns leave.
    const int columnWidth = (width() - 20 - 40 - 10) / 2;
    // The subtracted 20, 40 and 10 repeat the constructor's column margins, grid margins and
    // spacing and must change with them. A width of 400 leaves 165 for a column and gives a height
    // of 123; 60 is the least.
    for (TypeButton *tile : m_tiles)
        tile->setFixedHeight(qMax(60, tile->heightForWidth(columnWidth)));
}

void SupportTicketTypeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(WidgetStyle::topRoundedPath(QRectF(rect()), 15), WidgetStyle::cardColor(this));
}

void SupportTicketTypeWidget::choose(int index)
{
    QPointer<Navigator> navigator(StartRoutes::navigatorFor(this));
    if (!navigator)
        return;
    // Built before the overlay closes, so that m_categories is not read once the sheet may be
    // gone.
    const AddTicketArgs args{m_categories.at(index), index};
    navigator->closeOverlay(this);
    navigator->pushNamed(SupportRoutes::addTicket, args);
}

void SupportTicketTypeWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The tiles translate their titles while painting, so a repaint is enough.
        for (TypeButton *tile : m_tiles)
            tile->update();
    }
}

void SupportTicketTypeWidget::retranslate() { m_title->setText(getTranslated("select_your_category")); }

#include "moc_support_ticket_type_widget.cpp"
