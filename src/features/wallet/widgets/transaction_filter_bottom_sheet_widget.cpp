/*
 * Fills a bottom sheet with one checkable row for each label in the wallet controller's filter
 * table and turns a tap into a filter change. A row's position is its index in that table, and the
 * same number goes back to the controller. The constructor builds the rows and then lets redraw
 * mark the one at selectedFilterIndex. On a tap, choose closes the sheet and only then calls the
 * controller.
 */
#include "features/wallet/widgets/transaction_filter_bottom_sheet_widget.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/sheet_drag_handle.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/wallet/controllers/wallet_controller.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// One filter: the chosen one on a light tint, its label in the primary colour and set in.
class FilterRow final : public QAbstractButton
{
public:
    explicit FilterRow(const QString &label)
    {
        setObjectName(QStringLiteral("filterRow"));
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge()));
    }
    // The 24 leaves 12 pixels above and 12 below one line of text.
    QSize sizeHint() const override { return {280, fontMetrics().height() + 24}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = WidgetStyle::primary(this);
        if (isChecked()) {
            QColor tint = primary;
            tint.setAlphaF(0.1);
            QPainterPath box;
            box.addRoundedRect(QRectF(rect()).adjusted(0, 1, 0, -1), 8, 8);
            p.fillPath(box, tint);
        }
        if (hasFocus()) {
            p.setPen(QPen(primary, 1));
            // Half-pixel edges put a one-pixel pen on whole pixels, which keeps the ring crisp. No
            // brush is set, so a tint beneath it stays visible.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 1.5, -0.5, -1.5), 8, 8);
        }
        const int inset = 12 + (isChecked() ? 10 : 0);
        p.setPen(isChecked() ? primary : WidgetStyle::textColor(this));
        p.setFont(font());
        QRect text = rect().adjusted(inset, 0, -12, 0);
        p.drawText(text, int(Qt::AlignVCenter | Qt::AlignLeading), this->text());
    }
};

} // namespace

TransactionFilterBottomSheetWidget::TransactionFilterBottomSheetWidget(QWidget *parent)
    : QWidget(parent), m_wallet(runController<WalletController>())
{
    setObjectName(QStringLiteral("TransactionFilterBottomSheetWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 20);
    column->setSpacing(4);
    column->addWidget(new SheetDragHandle([this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->closeOverlay(this);
    }));
    // Without a controller the list is empty and the sheet has only its drag handle.
    const QStringList labels = m_wallet ? m_wallet->transactionTypeLabels : QStringList();
    for (int row = 0; row < labels.size(); ++row) {
        auto *button = new FilterRow(labels.at(row));
        // The row is captured by value, so each button keeps its own index after the loop moves
        // on.
        connect(button, &QAbstractButton::clicked, this, [this, row] { choose(row); });
        column->addWidget(button);
        m_rows << button;
    }
    redraw();
}

void TransactionFilterBottomSheetWidget::redraw()
{
    // Row numbers start at 0, so -1 leaves every row unchecked.
    const int chosen = m_wallet ? m_wallet->selectedFilterIndex : -1;
    for (int row = 0; row < m_rows.size(); ++row)
        m_rows.at(row)->setChecked(row == chosen);
}

void TransactionFilterBottomSheetWidget::choose(int row)
{
    // A public method, so the index may come from elsewhere than a row's click.
    if (row < 0 || row >= m_rows.size())
        return;
    // The label and the controller are copied to locals first: nothing after closeOverlay reads a
    // member, so the rest holds even if closing destroys the sheet.
    const QString label = m_rows.at(row)->text();
    QPointer<WalletController> wallet = m_wallet;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
    if (wallet)
        wallet->setSelectedFilterType(label, row);
}

#include "moc_transaction_filter_bottom_sheet_widget.cpp"
