/*
 * Shows the delivery and billing addresses of an order as cards, with a tick to bill to the
 * delivery address and an offer to create an account for guests. The constructor builds the parts
 * that the two flags call for, so the other methods test a part before using it. Choices are not
 * kept here: taps and address pickers write to the checkout controller, and its change signal,
 * like those of the address list and the session, leads to refresh(), which redraws the parts from
 * the current state. Addresses are held by the checkout as indexes into the shared address list
 * and looked up again at each refresh.
 */
#include "features/checkout/widgets/shipping_details_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/tick_box.h"
#include "common/basewidget/widget_style.h"
#include "features/address/address_routes.h"
#include "core/session/session.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/widgets/create_account_widget.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kGap = 10;

// Fills the whole widget with a rounded card. The pen is off so that no outline is drawn around
// the fill, and the colour is asked for at each paint, so a repaint picks up a changed one.
void paintCard(QWidget *widget)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(widget));
    p.drawRoundedRect(QRectF(widget->rect()), 10, 10);
}

// Returns a one-pixel line without a parent; the layout it is added to hands it to that layout's
// widget. A plain QFrame line is drawn in the WindowText colour, which is why that palette role is
// set.
QFrame *divider()
{
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("addressDivider"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, WidgetStyle::dividerColor(line));
    line->setPalette(palette);
    return line;
}

// A card of its own for each part of the address card.
class PartCard final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { paintCard(this); }
};

// The "same as delivery" row: a tick and its text at the end of the line; a tap
// anywhere on it toggles the tick.
class TickRow final : public QWidget
{
public:
    explicit TickRow(std::function<void()> onTap) : m_onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The tap counts on release and only inside the row, so dragging off before letting go
        // cancels it. The text label does not handle the mouse, so a click on it arrives here too.
        // An empty callback is ignored.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// ---------------------------------------------------------------------------------

AddressInfoItem::AddressInfoItem(const QString &icon, const QString &title, QWidget *parent)
    : QWidget(parent), m_iconPath(icon), m_icon(new CustomAssetImageWidget(icon, {.height = 16, .width = 16})),
      m_title(new ElidedLabel(title))
{
    setObjectName(QStringLiteral("AddressInfoItem"));
    m_title->setMaximumLines(2);
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_title, 1);
}

void AddressInfoItem::setTitle(const QString &title) { m_title->setText(title); }

QString AddressInfoItem::title() const { return m_title->text(); }

// ---------------------------------------------------------------------------------

AddressPart::AddressPart(const QString &icon, const char *titleKey, int typeLines, std::function<void()> onEdit,
                         QWidget *parent)
    : QWidget(parent), m_titleKey(titleKey), m_title(new QLabel), m_edit(new QToolButton), m_body(new QWidget),
      m_type(new ElidedLabel), m_prompt(new ElidedLabel)
{
    // The header layout has no widget yet; what is added to it gets its parent further down, when
    // the header joins the column.
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new CustomAssetImageWidget(icon, {.height = 22, .width = 22}));
    m_title->setObjectName(QStringLiteral("addressPartTitle"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_title->setWordWrap(true);
    header->addWidget(m_title, 1);
    m_edit->setObjectName(QStringLiteral("addressEdit"));
    m_edit->setAutoRaise(true);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setIcon(QIcon(WidgetStyle::assetPath(QStringLiteral("assets/images/edit.png"))));
    m_edit->setIconSize(QSize(20, 20));
    // The callback is copied into the connection, so it lives as long as the button does. Without
    // a callback the button does nothing.
    connect(m_edit, &QToolButton::clicked, this, [onEdit] {
        if (onEdit)
            onEdit();
    });
    header->addWidget(m_edit);

    m_type->setObjectName(QStringLiteral("addressType"));
    m_type->setMaximumLines(typeLines);
    m_type->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));
    m_prompt->setObjectName(QStringLiteral("addYourAddress"));
    m_prompt->setMaximumLines(3);
    m_prompt->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    QPalette hint = m_prompt->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_prompt->setPalette(hint);

    // The type, divider, prompt and rows share one body widget, so that showSameAsDelivery() can
    // hide them together and leave the title standing.
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(6);
    body->addWidget(m_type);
    body->addWidget(divider());
    body->addWidget(m_prompt);
    // The order matters: showAddress() fills these by position, 0 with the contact name, 1 with
    // the phone number and 2 with the address.
    m_rows << new AddressInfoItem(QStringLiteral("assets/images/user.png"), QString())
           << new AddressInfoItem(QStringLiteral("assets/images/call_icon.png"), QString())
           << new AddressInfoItem(QStringLiteral("assets/images/address.png"), QString());
    for (AddressInfoItem *row : std::as_const(m_rows))
        body->addWidget(row);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(header);
    column->addWidget(m_body);
    // Texts first, then the empty state, so a new part reads as having no address until its owner
    // passes one in.
    retranslate();
    showAddress(nullptr);
}

// Null means no address is chosen: the three rows give way to the prompt, and the type line falls
// back to its generic label. With an address, fields that are absent become empty text and their
// rows stay visible. The pointer is read only during the call and not kept.
void AddressPart::showAddress(const AddressModel *address)
{
    // Remembered for retranslate(), which must not write the generic label over the type of a real
    // address.
    m_showsAddress = address != nullptr;
    m_prompt->setVisible(!address);
    for (AddressInfoItem *row : std::as_const(m_rows))
        row->setVisible(address != nullptr);
    if (address) {
        m_type->setText(toCapitalized(address->address_type.value_or(QString())));
        m_rows[0]->setTitle(address->contact_person_name.value_or(QString()));
        m_rows[1]->setTitle(TextDirection::leftToRight(address->phone.value_or(QString())));
        m_rows[2]->setTitle(address->address.value_or(QString()));
    } else {
        m_type->setText(getTranslated("address_type"));
    }
}

// When the address is the same as the delivery one, only the title is left, with a note in
// brackets, and the edit button goes as well. The title is composed in retranslate(), so that a
// language change keeps the note.
void AddressPart::showSameAsDelivery(bool same)
{
    m_same = same;
    m_edit->setVisible(!same);
    m_body->setVisible(!same);
    retranslate();
}

void AddressPart::retranslate()
{
    // The title is rebuilt from its key each time rather than extended, so repeated calls cannot
    // pile up the bracketed note. For "billing_to" with the flag set, the result is the translated
    // title followed by " (", the translated "same_as_delivery" and ")".
    QString title = getTranslated(m_titleKey);
    if (m_same)
        title += QStringLiteral(" (") + getTranslated("same_as_delivery") + QLatin1Char(')');
    m_title->setText(title);
    m_prompt->setText(getTranslated("add_your_address"));
    if (!m_showsAddress)
        m_type->setText(getTranslated("address_type"));
    m_edit->setToolTip(getTranslated("edit"));
    m_edit->setAccessibleName(getTranslated("edit"));
}

void AddressPart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// ---------------------------------------------------------------------------------

ShippingDetailsWidget::ShippingDetailsWidget(bool hasPhysical, bool billingAddress, QWidget *parent)
    : QWidget(parent), m_hasPhysical(hasPhysical), m_billingAddress(billingAddress),
      m_checkout(runController<CheckoutController>()), m_addresses(AddressFeature::run()),
      m_auth(runController<Session>())
{
    setObjectName(QStringLiteral("ShippingDetailsWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);

    // Wraps a part in a padded card. The name goes on the card, not on the part, because the card
    // is what stands in the column and what shownParts() reports.
    const auto inCard = [](QWidget *part, const char *name) {
        auto *card = new PartCard;
        card->setObjectName(QString::fromLatin1(name));
        auto *box = new QVBoxLayout(card);
        box->setContentsMargins(14, 12, 14, 12);
        box->addWidget(part);
        return card;
    };

    // The order of the blocks from here on is the order on screen.
    if (m_hasPhysical) {
        m_delivery = new AddressPart(QStringLiteral("assets/images/delivery_to.png"), "delivery_to", 3,
                                     [this] { editDelivery(); });
        column->addWidget(inCard(m_delivery, "deliveryPart"));
    }
    m_createAccount = new CreateAccountWidget;
    m_createAccount->setObjectName(QStringLiteral("createAccount"));
    // A guest's offer stands under the delivery address, or, for an order of digital
    // products alone, at the end of the card.
    if (m_hasPhysical)
        column->addWidget(m_createAccount);
    // The tick needs both addresses: without a delivery address there is nothing to copy, and
    // without a billing address nowhere to copy it to.
    if (m_hasPhysical && m_billingAddress) {
        // setSameAsBilling() takes no value and flips the flag, so a tap must call it exactly
        // once.
        m_sameRow = new TickRow([this] {
            if (m_checkout)
                m_checkout->setSameAsBilling();
        });
        m_sameRow->setObjectName(QStringLiteral("sameAsDelivery"));
        auto *row = new QHBoxLayout(m_sameRow);
        row->setContentsMargins(4, 0, 4, 0);
        row->setSpacing(8);
        row->addStretch(1);
        m_sameText = new QLabel;
        m_sameText->setObjectName(QStringLiteral("sameAsDeliveryText"));
        m_sameText->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
        m_sameBox = new TickBox(TickBox::Look::checkout);
        // The box is a button and handles its own clicks, so they do not reach the row's handler
        // and the flag is not flipped twice.
        connect(m_sameBox, &QAbstractButton::clicked, this, [this] {
            if (m_checkout)
                m_checkout->setSameAsBilling();
        });
        row->addWidget(m_sameText);
        row->addWidget(m_sameBox);
        column->addWidget(m_sameRow);
    }
    if (m_billingAddress) {
        m_billing = new AddressPart(QStringLiteral("assets/images/billing_to.png"), "billing_to", 1,
                                    [this] { editBilling(); });
        column->addWidget(inCard(m_billing, "billingPart"));
    }
    if (!m_hasPhysical)
        column->addWidget(m_createAccount);

    // The connections come before the first refresh(), because that call may change the checkout
    // and return early, relying on the change signal to draw the card.
    if (m_checkout)
        connect(m_checkout, &ChangeNotifier::changed, this, &ShippingDetailsWidget::refresh);
    if (m_addresses)
        connect(m_addresses, &ChangeNotifier::changed, this, &ShippingDetailsWidget::refresh);
    if (m_auth)
        connect(m_auth, &ChangeNotifier::changed, this, &ShippingDetailsWidget::refresh);
    refresh();
}

// Having no session counts as being a guest.
bool ShippingDetailsWidget::isGuest() const { return !m_auth || !m_auth->isLoggedIn(); }

// Gives null for no index, for a list that is not there and for an index outside it: with three
// addresses, 0 to 2 are found, while -1 and 3 give null. The pointer leads into the shared list,
// so use it at once and do not keep it across a change of that list.
const AddressModel *ShippingDetailsWidget::addressAt(std::optional<int> index) const
{
    if (!index || !m_addresses || !AddressFeature::addresses())
        return nullptr;
    const std::vector<AddressModel> &list = *AddressFeature::addresses();
    if (*index < 0 || size_t(*index) >= list.size())
        return nullptr;
    return &list[size_t(*index)];
}

void ShippingDetailsWidget::refresh()
{
    // An order without physical products has no delivery address to copy.
    if (m_checkout && m_checkout->sameAsBilling() && !m_hasPhysical) {
        // This flips a flag known to be set, so it ends up cleared. The signal it sends enters
        // refresh() again, where the condition no longer holds, so the nesting stops after one
        // step.
        m_checkout->setSameAsBilling();
        return; // the change redrew the card
    }
    const bool same = m_checkout && m_checkout->sameAsBilling();
    if (m_delivery)
        m_delivery->showAddress(m_checkout ? addressAt(m_checkout->addressIndex()) : nullptr);
    if (m_sameBox) {
        m_sameBox->setTicked(same);
        m_sameText->setText(getTranslated("same_as_delivery"));
    }
    if (m_billing) {
        m_billing->showSameAsDelivery(same);
        // While the tick is on, the billing part is given no address; once it is off, the next
        // refresh looks the billing index up again.
        m_billing->showAddress(same || !m_checkout ? nullptr : addressAt(m_checkout->billingAddressIndex()));
    }
    m_createAccount->setVisible(isGuest());
}

// Lists the object names of the parts on show, from top to bottom. A guest with a physical order
// and a billing address gets deliveryPart, createAccount, sameAsDelivery, billingPart; signed in,
// createAccount drops out.
QStringList ShippingDetailsWidget::shownParts() const
{
    QStringList names;
    const QLayout *column = layout();
    for (int i = 0; i < column->count(); ++i) {
        const QWidget *part = column->itemAt(i)->widget();
        // isHidden() is asked rather than isVisible(), which would be false for every part until
        // the window itself is shown.
        if (part && !part->isHidden())
            names << part->objectName();
    }
    return names;
}

void ShippingDetailsWidget::editDelivery()
{
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // The callbacks below capture this guarded pointer and not the widget, so they do not depend
    // on the card still being there, and they check that the checkout is.
    QPointer<CheckoutController> checkout = m_checkout;
    if (!navigator || !checkout)
        return;
    // The list page reads the current choice through the first callback, where -1 stands for none,
    // and reports the picked index through the second. The checkout's change signal then brings
    // the new address onto the card.
    navigator->pushNamed(AddressRoutes::savedAddressList,
                         SavedAddressListArgs{[checkout] { return checkout ? checkout->addressIndex().value_or(-1) : -1; },
                                              [checkout](int index) {
                                                  if (checkout)
                                                      checkout->setAddressIndex(index);
                                              }});
}

// Works like editDelivery(), but opens the billing list and reads and writes the billing index, so
// the delivery choice stays untouched.
void ShippingDetailsWidget::editBilling()
{
    Navigator *navigator = StartRoutes::navigatorFor(this);
    QPointer<CheckoutController> checkout = m_checkout;
    if (!navigator || !checkout)
        return;
    navigator->pushNamed(
        AddressRoutes::savedBillingAddressList,
        SavedAddressListArgs{[checkout] { return checkout ? checkout->billingAddressIndex().value_or(-1) : -1; },
                             [checkout](int index) {
                                 if (checkout)
                                     checkout->setBillingAddressIndex(index);
                             }});
}

void ShippingDetailsWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the tick's text is renewed here; Qt passes the language change on to child widgets, and
    // the address parts renew their own texts. The label exists only when the tick row was built.
    if (event->type() == QEvent::LanguageChange && m_sameText)
        m_sameText->setText(getTranslated("same_as_delivery"));
}

#include "moc_shipping_details_widget.cpp"
