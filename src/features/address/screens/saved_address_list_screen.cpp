/*
 * Implements the picker shared by the shipping and billing screens, which differ in the Kind they
 * pass. Rows are rebuilt from the controller's list whenever it reports a change, and the row to
 * highlight is asked of the opener through the currentIndex callback. A tap travels from PickerRow
 * to choose(), which reports the index through setIndex and then closes the page. The selection
 * itself belongs to the opener; m_highlighted only records what was last drawn.
 */
#include "features/address/screens/saved_address_list_screen.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/address/controllers/address_controller.h"
#include "common/shimmer/address_shimmer_widget.h"
#include "features/address/widgets/address_type_widget.h"
#include "features/address/widgets/address_views.h"
#include "features/address/widgets/floating_add_button.h"
#include "common/basewidget/plain_scroll_area.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kFab = FloatingAddButton::kSide;

// A rounded card around one row; the chosen one has a primary border of width 2.
class PickerRow final : public QFrame
{
public:
    PickerRow(int index, bool highlighted, std::function<void(int)> onTap)
        : m_index(index), m_onTap(std::move(onTap))
    {
        // This name is both the stylesheet's selector and the key by which rows() finds the rows,
        // so change it in all three places together.
        setObjectName(QStringLiteral("addressRow"));
        setProperty("highlighted", highlighted);
        setCursor(Qt::PointingHandCursor);
        // Selecting by name keeps the border and background off the child widgets, which would
        // inherit a rule without a selector.
        setStyleSheet(QStringLiteral("#addressRow { background: %1; border-radius: 10px; border: %2; }")
                          .arg(WidgetStyle::cardColor(this).name(),
                               highlighted ? QStringLiteral("2px solid %1").arg(WidgetStyle::primary(this).name())
                                           : QStringLiteral("none")));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Counts as a tap only if the left button is released inside the row, so dragging off it
        // cancels. The callback can close the page, and nothing here touches the row after it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap(m_index);
    }

private:
    int m_index;
    std::function<void(int)> m_onTap;
};

} // namespace

// m_rowBox must stay declared before m_rowLayout in the header, since the layout is constructed on
// it.
SavedAddressPicker::SavedAddressPicker(Kind kind, const SavedAddressListArgs &args, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_args(args)
    , m_appBar(new CustomAppBar)
    , m_stack(new QStackedWidget)
    , m_shimmer(new AddressShimmerWidget)
    , m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("no_address_found"),
                                               QStringLiteral("assets/images/no_address.png")))
    , m_rowBox(new QWidget)
    , m_rowLayout(new QVBoxLayout(m_rowBox))
    , m_add(new FloatingAddButton(this))
{
    setObjectName(kind == Kind::shipping ? QStringLiteral("SavedAddressListScreen")
                                         : QStringLiteral("SavedBillingAddressListScreen"));
    connect(m_add, &QToolButton::clicked, this, [this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pushNamed(AddressRoutes::addNewAddress,
                                 AddNewAddressArgs{false, std::nullopt, m_kind == Kind::billing});
    });

    QScrollArea *shimmerScroll = plainScrollArea(m_shimmer);
    // The empty state a third of the way down.
    auto *emptyBox = new QWidget;
    auto *emptyLayout = new QVBoxLayout(emptyBox);
    // Stretches of 1 above and 2 below split the spare height: of 300 px, 100 go above the view
    // and 200 below.
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(m_empty);
    emptyLayout->addStretch(2);
    QScrollArea *rowScroll = plainScrollArea(m_rowBox);
    // The bottom margin of 56 + 28 = 84 px lets the last row scroll out from under the add button.
    m_rowLayout->setContentsMargins(16, 12, 16, kFab + 28);
    m_rowLayout->setSpacing(10);
    m_rowLayout->addStretch(1);
    // redraw() selects these pages by number: 0 placeholder, 1 empty, 2 rows. Keep the order.
    m_stack->addWidget(shimmerScroll);
    m_stack->addWidget(emptyBox);
    m_stack->addWidget(rowScroll);
    ReadablePage::layOut(this, m_appBar, m_stack);

    if (AddressController *addresses = AddressViews::addresses()) {
        // Connected before any load starts, so a change raised by that load is not missed.
        connect(addresses, &ChangeNotifier::changed, this, &SavedAddressPicker::redraw);
        // The billing picker always reloads; the shipping one only when nothing loaded
        // the list before (it would otherwise wait for ever).
        if (m_kind == Kind::billing || !addresses->addressList)
            fireAndForget(addresses->getAddressList(), "Load the addresses");
    }
    retranslate();
    // Shows what the controller holds now; when the shipping picker finds a loaded list, no load
    // is started that could trigger the first drawing.
    redraw();
}

QList<QFrame *> SavedAddressPicker::rows() const
{
    // Children come back in the order they were parented, which redraw() does in list order, so
    // position i here is address i.
    return m_rowBox->findChildren<QFrame *>(QStringLiteral("addressRow"), Qt::FindDirectChildrenOnly);
}

void SavedAddressPicker::redraw()
{
    AddressController *addresses = AddressViews::addresses();
    for (QFrame *row : rows())
        delete row;
    // Reset before the early returns, so that highlightedRow() reports -1 whenever no rows are
    // shown.
    m_highlighted = -1;
    if (!addresses || !addresses->addressList) {
        m_stack->setCurrentIndex(0);
        return;
    }
    const std::vector<AddressModel> &list = *addresses->addressList;
    if (list.empty()) {
        m_stack->setCurrentIndex(1);
        return;
    }
    m_stack->setCurrentIndex(2);
    // Asked again on each redraw, so the highlight follows the opener. Without a callback it is
    // -1, and an index past the end, such as 5 in a list of 3, likewise matches no row.
    const int current = m_args.currentIndex ? m_args.currentIndex() : -1;
    for (int i = 0; i < int(list.size()); ++i) {
        const bool highlighted = i == current;
        if (highlighted)
            m_highlighted = i;
        auto *row = new PickerRow(i, highlighted, [this](int index) { choose(index); });
        // Makes the row a direct child of m_rowBox, which rows() requires to find it and so to
        // delete it on the next redraw.
        row->setParent(m_rowBox);
        auto *inner = new QVBoxLayout(row);
        inner->setContentsMargins(2, 2, 2, 2);
        inner->addWidget(new AddressTypeWidget(list[size_t(i)]));
        // Places the row before the trailing stretch, which must remain the last item.
        m_rowLayout->insertWidget(m_rowLayout->count() - 1, row);
    }
}

// Reports the index before popping, so the opener already has the new choice when it is back in
// view. Either step is skipped if its callback or navigator is absent.
void SavedAddressPicker::choose(int index)
{
    if (m_args.setIndex)
        m_args.setIndex(index);
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pop();
}

// The rows need no update here: they show a picture and the customer's own address line, not
// translated words.
void SavedAddressPicker::retranslate()
{
    m_appBar->setTitle(getTranslated(m_kind == Kind::shipping ? "SHIPPING_ADDRESS_LIST" : "BILLING_ADDRESS_LIST"));
    m_add->setToolTip(getTranslated("add_new_address"));
}



void SavedAddressPicker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_saved_address_list_screen.cpp"
