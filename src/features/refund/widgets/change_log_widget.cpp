/*
 * Draws the refund log of one order line from what the controller holds. The constructor connects
 * the controller's change signal to redraw and also calls redraw once itself, so the first drawing
 * waits for no signal. Each redraw works out a state and a text of the entries, compares both with
 * those of the last drawing, and rebuilds the whole column when either differs. The lists of rows
 * and lines are filled side by side, so one index serves both.
 */
#include "features/refund/widgets/change_log_widget.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/refund/controllers/refund_controller.h"
#include "features/refund/widgets/item_widget.h"
#include "helper/json_full.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kBox = 36;
// The box takes 36 of these pixels and 16 stay free; with the row's spacing of 8 the texts start
// 60 pixels in.
constexpr int kMarkColumn = 52;

// The small box on the primary colour that marks a change.
class LogMark final : public QWidget
{
public:
    explicit LogMark(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedSize(kBox, kBox);
        auto *inner = new QHBoxLayout(this);
        // Margins of 7 on both sides leave 36 - 14 = 22 pixels, which is the picture's size below.
        inner->setContentsMargins(7, 7, 7, 7);
        inner->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/refund_log_image.png"),
                                                    {.height = kBox - 14, .width = kBox - 14}));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(WidgetStyle::primary(this));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }
};

// The line down to the next change's mark.
class JoiningLine final : public QWidget
{
public:
    explicit JoiningLine(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("refundLogLine"));
        // As wide as the box, so that the line painted in the middle runs under the middle of the
        // mark.
        setFixedWidth(kBox);
        setMinimumHeight(16);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Two pixels wide and centred: at a width of 36 it covers 17 to 19, over the full height.
        p.fillRect(QRectF(width() / 2.0 - 1, 0, 2, height()), WidgetStyle::primary(this));
    }
};

} // namespace

ChangeLogWidget::ChangeLogWidget(RefundController *controller, qint64 orderLineId, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_lineId(orderLineId), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ChangeLogWidget"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Without a controller nothing is connected, and the log stays on its spinner.
    if (m_controller)
        connect(m_controller, &ChangeNotifier::changed, this, &ChangeLogWidget::redraw);
    redraw();
}

// A row out of range gives null as well, just like the last row.
QWidget *ChangeLogWidget::joiningLineOf(int row) const { return m_lines.value(row); }

void ChangeLogWidget::redraw()
{
    const RefundResultModel *details = m_controller ? m_controller->refundResultOf(m_lineId) : nullptr;
    const RefundRequest *request = details ? details->firstRequest() : nullptr;
    // Missing details count as loading, also when there is no controller. A request without status
    // entries is still in the entries state and simply draws no rows.
    const State state = !details ? State::loading : request ? State::entries : State::empty;
    // The entries' JSON texts, one after the other, serve as the mark of what is drawn. It stays
    // empty while loading and when there is no request, which is why the state is compared too.
    std::string shown;
    if (request) {
        for (const RefundStatus &entry : request->refund_status.value_or(std::vector<RefundStatus>()))
            shown += entry.toJson().dump();
    }
    // Drawn anew only when what it shows changed: a redraw for the quote keeps the rows.
    if (m_drawn && state == m_state && shown == m_shown)
        return;
    // The first call needs this flag: without details its state and text equal the members'
    // starting values, and the spinner would never be drawn.
    m_drawn = true;
    m_state = state;
    m_shown = std::move(shown);
    LayoutItems::clear(m_column);
    // Both lists point at widgets of the old column, so they are emptied along with it, before any
    // early return.
    m_rows.clear();
    m_lines.clear();
    if (state == State::loading) {
        auto *spinner = new SpinnerWidget(nullptr, 30);
        spinner->setColor(WidgetStyle::primary(this));
        m_column->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (state == State::empty) {
        m_column->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/no_data.png"), {.height = 120}), 0,
                            Qt::AlignHCenter);
        return;
    }
    // Only the entries state gets this far, so the request is not null here.
    const std::vector<RefundStatus> entries = request->refund_status.value_or(std::vector<RefundStatus>());
    for (size_t i = 0; i < entries.size(); ++i) {
        const RefundStatus &entry = entries[i];
        const bool last = i + 1 == entries.size();
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("refundLogRow"));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);

        // A seventh of a phone's width, kept on wider windows so that the texts stay
        // beside their mark.
        auto *marks = new QWidget;
        marks->setFixedWidth(kMarkColumn);
        auto *markColumn = new QVBoxLayout(marks);
        markColumn->setContentsMargins(0, 0, 0, 0);
        markColumn->setSpacing(0);
        markColumn->addWidget(new LogMark, 0, Qt::AlignLeading | Qt::AlignTop);
        // Stays null for the last entry but is appended all the same, so that m_lines keeps one
        // place for each row.
        QWidget *line = nullptr;
        if (!last) {
            line = new JoiningLine;
            markColumn->addWidget(line, 1, Qt::AlignLeading);
        } else {
            markColumn->addStretch(1);
        }

        const QString status = entry.status.value_or(QString());
        auto *texts = new QVBoxLayout;
        // The gap of 14 between entries lies inside the row, where the line beside the texts spans
        // it; as spacing of m_column it would leave a break in the line.
        texts->setContentsMargins(0, 0, 0, last ? 0 : 14);
        texts->setSpacing(2);
        texts->addWidget(new ItemWidget("refund_request_status", status, status));
        texts->addWidget(new ItemWidget("updated_by", entry.change_by.value_or(QString()), status));
        // A note that is present but empty adds no row.
        if (entry.message && !entry.message->isEmpty())
            texts->addWidget(new ItemWidget("reason", *entry.message, status));
        texts->addStretch(1);

        rowLayout->addWidget(marks);
        rowLayout->addLayout(texts, 1);
        m_column->addWidget(row);
        m_rows << row;
        m_lines << line;
    }
}

#include "moc_change_log_widget.cpp"
