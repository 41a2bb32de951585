/*
 * Lets the user pick a shipping method for one cart group and hands the pick to the shipping
 * controller. The constructor builds three stacked pages once; afterwards each controller change
 * runs refresh(), which asks body() which page to show and rebuilds the rows only when their texts
 * differ. A tapped row changes only m_selected, and select() is the step that writes to the
 * controller and may start the request. The controller's list can change between calls, so entry()
 * looks the group up afresh each time.
 */
#include "features/shipping/widgets/shipping_method_bottom_sheet_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "common/shipping/shipping_method_row.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

// The bar at the top of the sheet; a tap closes the sheet.
class DragHandle final : public QWidget
{
public:
    explicit DragHandle(std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("dragHandle"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(WidgetStyle::hintColor(this));
        // Centres a 40 by 5 bar: in a handle 360 wide it starts at x = (360 - 40) / 2 = 160. The
        // radius of 2.5 is half the height, which makes the ends full half circles.
        p.drawRoundedRect(QRectF((width() - 40) / 2.0, 8, 40, 5), 2.5, 2.5);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only a release inside the handle counts, so pressing and then sliding off it cancels the
        // tap.
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

ShippingMethodBottomSheetWidget::ShippingMethodBottomSheetWidget(QString groupId, int groupIndex, QWidget *parent)
    : QWidget(parent), m_groupId(std::move(groupId)), m_groupIndex(groupIndex),
      m_shipping(runController<ShippingController>()), m_title(new QLabel), m_subtitle(new QLabel),
      m_body(new QStackedWidget), m_none(new QLabel), m_methodsPage(new QWidget), m_scroll(new QScrollArea),
      m_content(new QWidget)
{
    setObjectName(QStringLiteral("ShippingMethodBottomSheetWidget"));
    // The lambda holds a bare this, which works because the layout below makes the handle a child
    // of the sheet, so it cannot outlive it.
    m_handle = new DragHandle([this] { closeSheet(); });

    // The row the sheet starts on: the group's choice when the methods are there (none
    // chosen: no row), else the first row, highlighted once they come.
    if (m_shipping && m_shipping->shippingList && !m_shipping->shippingList->empty()) {
        // The group's choice is read only here. refresh() leaves m_selected alone, so a later
        // controller change does not undo a row the user has tapped.
        const ShippingModel *own = entry();
        m_selected = own ? own->shippingIndex : -1;
    }

    m_title->setObjectName(QStringLiteral("sheetTitle"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_title->setAlignment(Qt::AlignCenter);
    m_subtitle->setObjectName(QStringLiteral("sheetSubtitle"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    m_none->setObjectName(QStringLiteral("noShippingMethod"));
    m_none->setAlignment(Qt::AlignCenter);
    m_none->setWordWrap(true);
    m_none->setMinimumHeight(80);

    auto *spinnerPage = new QWidget;
    auto *spinnerRow = new QVBoxLayout(spinnerPage);
    auto *spinner = new SpinnerWidget(nullptr, 28);
    spinner->setObjectName(QStringLiteral("sheetSpinner"));
    spinner->setColor(WidgetStyle::primary(this));
    spinnerRow->addWidget(spinner, 0, Qt::AlignCenter);
    spinnerPage->setMinimumHeight(80);

    auto *methodsColumn = new QVBoxLayout(m_methodsPage);
    methodsColumn->setContentsMargins(0, 0, 0, 0);
    methodsColumn->setSpacing(16);
    // The rows get a nested layout of their own, so those that refresh() adds later still land
    // above the select button.
    m_rowLayout = new QVBoxLayout;
    m_rowLayout->setSpacing(4);
    methodsColumn->addLayout(m_rowLayout);
    m_select = new CustomButton({.onTap = [this] { select(); }});
    m_select->setObjectName(QStringLiteral("selectButton"));
    methodsColumn->addWidget(m_select);

    // The pages must be added in the order of the Body enum (spinner 0, noMethods 1, methods 2),
    // because refresh() casts the enum value straight to the page index.
    m_body->addWidget(spinnerPage);
    m_body->addWidget(m_none);
    m_body->addWidget(m_methodsPage);

    // The whole content scrolls as one piece.
    m_content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(10);
    column->addWidget(m_handle);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    column->addSpacing(6);
    column->addWidget(m_body);
    column->addStretch(1);
    m_scroll->setObjectName(QStringLiteral("sheetScroll"));
    // Qt wants the content's layout in place before setWidget(), hence the column is filled first.
    m_scroll->setWidget(m_content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);

    if (m_shipping)
        connect(m_shipping, &ChangeNotifier::changed, this, &ShippingMethodBottomSheetWidget::refresh);
    retranslate();
    refresh();
}

// Searches by id on each call because a reloaded list may be ordered differently: opened at
// position 0, a group now standing second gives 1. The first match wins. Without a match the
// opening position comes back unchecked, so callers must test its range.
int ShippingMethodBottomSheetWidget::entryIndex() const
{
    if (!m_shipping || !m_shipping->shippingList)
        return m_groupIndex;
    const std::vector<ShippingModel> &entries = *m_shipping->shippingList;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].cartGroupId == m_groupId)
            return int(i);
    }
    return m_groupIndex;
}

// The pointer looks into the controller's own list and is good only until that list changes; fetch
// it again after any call that may alter the list.
const ShippingModel *ShippingMethodBottomSheetWidget::entry() const
{
    if (!m_shipping || !m_shipping->shippingList)
        return nullptr;
    const int index = entryIndex();
    const std::vector<ShippingModel> &entries = *m_shipping->shippingList;
    // The sign is tested before the cast, since -1 as size_t would be a huge number.
    return index >= 0 && size_t(index) < entries.size() ? &entries[size_t(index)] : nullptr;
}

ShippingMethodBottomSheetWidget::Body ShippingMethodBottomSheetWidget::body() const
{
    // Loading comes first: even when methods are already held, the spinner covers them until the
    // load ends.
    if (!m_shipping || m_shipping->isLoading || !m_shipping->shippingList || m_shipping->shippingList->empty())
        return Body::spinner;
    const ShippingModel *own = entry();
    return own && !own->shippingMethodList.empty() ? Body::methods : Body::noMethods;
}

void ShippingMethodBottomSheetWidget::refresh()
{
    const Body now = body();
    m_body->setCurrentIndex(int(now));
    // Off the methods page own is null and count is 0, so the rows held from before are removed
    // below.
    const ShippingModel *own = now == Body::methods ? entry() : nullptr;
    const size_t count = own ? own->shippingMethodList.size() : 0;
    // Counts are compared before texts, which keeps m_rows[i] in range: 3 rows against 2 methods
    // differ at once, and no text is read. Matching rows are kept, so a mere notification does not
    // replace a button under the user's pointer.
    bool same = size_t(m_rows.size()) == count;
    for (size_t i = 0; same && i < count; ++i)
        same = m_rows[int(i)]->methodText() == ShippingMethodRow::textOf(own->shippingMethodList[i]);
    if (!same) {
        for (ShippingMethodRow *row : std::as_const(m_rows)) {
            m_rowLayout->removeWidget(row);
            row->hide();
            // Deletion waits for the event loop, so a row can finish an event it is still
            // handling. Until then, hiding it and taking it out of the layout keep it off the
            // sheet.
            row->deleteLater();
        }
        m_rows.clear();
        for (size_t i = 0; i < count; ++i) {
            auto *row = new ShippingMethodRow(own->shippingMethodList[i]);
            row->setObjectName(QStringLiteral("methodRow%1").arg(i));
            row->setTintWhenChosen(true);
            // The row's position is also the method's index in shippingMethodList, the number
            // select() later sends.
            const int index = int(i);
            connect(row, &QAbstractButton::clicked, this, [this, index] { selectRow(index); });
            m_rows << row;
            m_rowLayout->addWidget(row);
        }
    }
    // Runs for kept rows too. When m_selected matches no row, such as -1, nothing is highlighted.
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setChosen(i == m_selected);
    // The sheet takes the height of what it now shows.
    updateGeometry();
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->relayoutOverlays();
}

void ShippingMethodBottomSheetWidget::selectRow(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_selected = index;
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setChosen(i == m_selected);
}

void ShippingMethodBottomSheetWidget::select()
{
    if (!m_shipping)
        return;
    // The controller call below may set off listeners that destroy this sheet. The guard and the
    // local copies are taken beforehand, and self is tested before any member is read again.
    QPointer<ShippingMethodBottomSheetWidget> self(this);
    const int selected = m_selected;
    const QString groupId = m_groupId;
    m_shipping->setSelectedShippingMethod(selected, entryIndex());
    if (!self || selected < 0 || m_shipping->isLoading)
        return;
    // Looked up again after the controller call, which may have changed the list. The index can
    // exceed the methods now held, and a method without an id cannot be sent, so either ends here.
    const ShippingModel *own = entry();
    if (!own || size_t(selected) >= own->shippingMethodList.size() || !own->shippingMethodList[size_t(selected)].id)
        return;
    const qint64 methodId = *own->shippingMethodList[size_t(selected)].id;
    fireAndForget(m_shipping->addShippingMethod(methodId, groupId, m_overlay), "Send a shipping choice");
}

void ShippingMethodBottomSheetWidget::closeSheet()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->closeOverlay(this);
}

QSize ShippingMethodBottomSheetWidget::sizeHint() const
{
    // Measures the content rather than the scroll area, whose own hint is capped and would cut a
    // long list short. Content 300 high asks for 304.
    const QSize content = m_content->sizeHint();
    return {content.width(), content.height() + 4};
}

void ShippingMethodBottomSheetWidget::retranslate()
{
    m_title->setText(getTranslated("select_shipping_method"));
    m_subtitle->setText(getTranslated("choose_a_method_for_your_delivery"));
    m_none->setText(getTranslated("no_shipping_method_available"));
    m_select->setButtonLabel(getTranslated("select"));
}

void ShippingMethodBottomSheetWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void ShippingMethodBottomSheetWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawPath(WidgetStyle::topRoundedPath(QRectF(rect()), 16));
}

#include "moc_shipping_method_bottom_sheet_widget.cpp"
