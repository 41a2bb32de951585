/*
 * Shows a column of priority buttons under a small grab handle and passes the pressed one's index
 * to the controller. The buttons are thrown away and rebuilt from the controller's list whenever
 * it reports a change, or the language or page direction changes. The index of a button is its
 * index in that list, so both must keep the same order.
 */
#include "features/support/widgets/priority_bottom_sheet_widget.h"

#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/support/controllers/support_ticket_controller.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The handle is built once; the entries live in a layout of their own, so a redraw can empty that
// without touching the handle. A null controller is accepted and leaves the sheet without entries.
PriorityBottomSheetWidget::PriorityBottomSheetWidget(SupportTicketController *controller, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_list(new QVBoxLayout)
{
    setObjectName(QStringLiteral("PriorityBottomSheetWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 15, 0, 15);
    column->setSpacing(0);
    auto *handle = new QWidget;
    handle->setFixedSize(40, 5);
    QColor hint = WidgetStyle::hintColor(this);
    hint.setAlphaF(0.5f);
    // The ARGB form of the name carries the half opacity; the plain form would drop it.
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(hint.name(QColor::HexArgb)));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    m_list->setSpacing(0);
    column->addLayout(m_list);
    if (m_controller)
        connect(m_controller, &ChangeNotifier::changed, this, &PriorityBottomSheetWidget::redraw);
    redraw();
}

void PriorityBottomSheetWidget::redraw()
{
    LayoutItems::clear(m_list);
    // These are bare pointers to the buttons just cleared from the layout, so the list must be
    // emptied with it, before the early return below.
    m_entries.clear();
    if (!m_controller)
        return;
    const QColor primary = WidgetStyle::primary(this);
    QColor tint = primary;
    tint.setAlphaF(0.1f);
    for (int i = 0; i < m_controller->priorityList.size(); ++i) {
        // An index outside the list, such as -1, simply leaves no entry marked. The marked one is
        // also set in by 25 pixels instead of 15.
        const bool chosen = i == m_controller->selectedPriorityIndex;
        auto *entry = new QPushButton(getTranslated(m_controller->priorityList.at(i)));
        entry->setObjectName(QStringLiteral("priorityEntry"));
        entry->setProperty("chosen", chosen);
        entry->setFlat(true);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
        // "left" is the leading side, as Qt reads an alignment without AlignAbsolute: the
        // right one on an Arabic page.
        entry->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 15px %1px; border: none; "
                                            "color: %2; background: %3; } QPushButton:focus { border: 1px solid %4; }")
                                 .arg(chosen ? 25 : 15)
                                 .arg((chosen ? primary : WidgetStyle::textColor(this)).name(),
                                      chosen ? tint.name(QColor::HexArgb) : QStringLiteral("transparent"),
                                      primary.name()));
        // The index is captured by value, as the loop variable is gone by the time of a click.
        connect(entry, &QPushButton::clicked, this, [this, i] { choose(i); });
        m_list->addWidget(entry);
        m_entries << entry;
    }
}

void PriorityBottomSheetWidget::choose(int index)
{
    // Closing the overlay can destroy this sheet and its members, so the controller is held in a
    // local guarded pointer, and nothing of the sheet is used after the close.
    QPointer<SupportTicketController> controller(m_controller);
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
    if (controller)
        controller->setSelectedPriority(index);
}

void PriorityBottomSheetWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(WidgetStyle::topRoundedPath(QRectF(rect()), 15), WidgetStyle::cardColor(this));
}

void PriorityBottomSheetWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The texts are translated and the styles worked out while the buttons are built, so they have
    // to be built again.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange)
        redraw();
}

#include "moc_priority_bottom_sheet_widget.cpp"
