/*
 * Offers the ways to pay and passes the shopper's pick to the checkout controller as soon as it is
 * tapped. The constructor builds all sections once, and refresh() then decides from the
 * configuration, the session, the controller and the instalment offer which of them show and which
 * look chosen. Taps don't restyle anything themselves: they change the controller, whose signal
 * runs refresh(). Gateway rows are made once and follow the controller on their own, while the
 * offline chips are made anew by refresh(). Texts come from retranslate(), apart from the
 * instalment line and the names that come with the data.
 */
#include "features/checkout/widgets/payment_method_bottom_sheet_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/sheet_drag_handle.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/tick_box.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/widgets/custom_check_box_widget.h"
#include "features/coupon/coupon_routes.h"
#include "features/installment/installment_routes.h"
#include "core/config/shop_configuration.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace PaymentAvailability {

// A missing configuration and a missing value both count as "not offered", so callers can pass a
// null pointer before the configuration has arrived.
bool cashOnDelivery(const ConfigModel *config) { return config && config->cash_on_delivery.value_or(false); }

// A guest is refused whatever the shop's status says, as the login is part of the test.
bool wallet(const ConfigModel *config, bool loggedIn) { return config && config->wallet_status == 1 && loggedIn; }

bool digitalPayment(const ConfigModel *config) { return config && config->digital_payment.value_or(false); }

// An absent list and an empty one are both "no gateways". buildGateways() relies on this test
// before it dereferences the list.
bool hasGateways(const ConfigModel *config) { return config && config->payment_methods && !config->payment_methods->empty(); }

bool hasOfflineMethods(const std::optional<OfflinePaymentModel> &offline)
{
    return offline && !offline->methods().empty();
}

bool installment(const std::optional<InstallmentPreview> &preview) { return preview && preview->available; }

// All inputs may be missing: a null configuration makes the first three tests false, and an empty
// optional does the same for its own test.
bool any(const ConfigModel *config, bool loggedIn, const std::optional<OfflinePaymentModel> &offline,
         const std::optional<InstallmentPreview> &preview)
{
    return cashOnDelivery(config) || wallet(config, loggedIn) || hasGateways(config) || hasOfflineMethods(offline)
           || installment(preview);
}

} // namespace PaymentAvailability

namespace {

// The label starts without text, which retranslate() or writeInstallmentLine() fills in, and
// without a parent, which it gets from the layout it is added to. It wraps by default; the sheet's
// title and the gateway heading switch that off.
QLabel *label(const char *name, int size, QFont::Weight weight = QFont::Normal)
{
    auto *text = new QLabel;
    text->setObjectName(QString::fromLatin1(name));
    text->setFont(WidgetStyle::font(size, weight));
    text->setWordWrap(true);
    return text;
}

void setTextColour(QLabel *text, const QColor &color)
{
    // Working on a copy of the label's palette keeps its other roles unchanged.
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, color);
    text->setPalette(palette);
}

// A tile or box the whole of which answers a tap.
class TapArea : public QWidget
{
public:
    explicit TapArea(std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    void tap()
    {
        // Calling an empty std::function throws, so an area made without an action ignores the tap
        // instead.
        if (m_onTap)
            m_onTap();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must come from the left button and fall inside the area: sliding off before
        // letting go cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            tap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // The area takes the keyboard focus, so Enter, Return and Space stand in for a tap; other
        // keys are left to the base class and the parent.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            tap();
        else
            QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

// The instalment tile: highlighted (a tint and a gold border) while chosen, with a
// radio mark at its end.
class InstallmentTile final : public TapArea
{
public:
    using TapArea::TapArea;
    // A plain flag that refresh() writes. Setting it doesn't repaint the tile, so it has to be
    // followed by update().
    bool chosen = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 1 leaves room for half of the thicker 1.6 pen, which is 0.8.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor gold(0xC9, 0xAE, 0x53);
        QColor fill = chosen ? gold : WidgetStyle::cardColor(this);
        // Only the gold fill is thinned, to a light tint; the card colour of a tile that isn't
        // chosen keeps its own strength.
        if (chosen)
            fill.setAlphaF(0.12);
        QColor border = chosen ? gold : WidgetStyle::dividerColor(this);
        p.setPen(QPen(border, chosen ? 1.6 : 1.0));
        p.setBrush(fill);
        p.drawRoundedRect(box, 10, 10);
        // The radio mark at the end.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // A painter doesn't mirror by itself, so the end side is worked out by hand: 22 pixels in
        // from the left edge of the box in a right-to-left layout, from the right edge otherwise.
        const QPointF centre(rtl ? box.left() + 22 : box.right() - 22, box.center().y());
        p.setPen(QPen(chosen ? WidgetStyle::primary(this) : WidgetStyle::hintColor(this), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 9, 9);
        if (chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(WidgetStyle::primary(this));
            p.drawEllipse(centre, 5, 5);
        }
    }
};

// The offline box: tinted with the primary colour while offline is the choice.
class OfflineBox final : public QWidget
{
public:
    // Written by refresh(), which also asks for the repaint that makes it visible.
    bool chosen = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = WidgetStyle::primary(this);
        fill.setAlphaF(chosen ? 0.08 : 0.0);
        QColor border = chosen ? WidgetStyle::primary(this) : WidgetStyle::dividerColor(this);
        p.setPen(QPen(border, 1.0));
        // The tint replaces the card colour while offline is chosen, so the sheet behind shows
        // through it.
        p.setBrush(chosen ? QBrush(fill) : QBrush(WidgetStyle::cardColor(this)));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// One offline method's chip: its name, a thick primary border while it is the one
// chosen, else a thin faint one.
class MethodChip final : public QAbstractButton
{
public:
    // The selection is fixed when the chip is made. A change of method shows because
    // refreshChips() builds new chips, not because an old one is updated.
    MethodChip(const QString &name, bool selected) : m_selected(selected)
    {
        setObjectName(QStringLiteral("offlineChip"));
        setText(name);
        setCursor(Qt::PointingHandCursor);
        setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    }
    bool isSelectedChip() const { return m_selected; }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Room for the name plus 14 pixels at each side and 8 above and below: a name 60 wide in a
        // font 18 high asks for 88 by 34.
        return {metrics.horizontalAdvance(text()) + 28, metrics.height() + 16};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor border = m_selected ? WidgetStyle::primary(this) : WidgetStyle::hintColor(this);
        if (!m_selected)
            border.setAlphaF(0.35);
        const qreal width = m_selected ? 2.0 : 1.0;
        p.setPen(QPen(border, width));
        p.setBrush(WidgetStyle::cardColor(this));
        // The inset grows with the pen, 1.5 for the thick border and 1.0 for the thin one. The
        // stroke's outer edge therefore lies 0.5 inside the chip in both cases, and a selected
        // chip doesn't look larger.
        p.drawRoundedRect(QRectF(rect()).adjusted(width / 2 + 0.5, width / 2 + 0.5, -width / 2 - 0.5, -width / 2 - 0.5),
                          8, 8);
        p.setPen(WidgetStyle::textColor(this));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_selected;
};

} // namespace

// Creates the sections, stacks them into the scrolling body and connects the signals last,
// followed by a first pass over texts and state. The pieces are made without a parent and get one
// when a layout, stack or scroll area takes them in.
PaymentMethodBottomSheetWidget::PaymentMethodBottomSheetWidget(bool onlyDigitalGroup, QWidget *parent)
    : QWidget(parent), m_onlyDigitalGroup(onlyDigitalGroup), m_splash(runController<ShopConfiguration>()),
      m_checkout(runController<CheckoutController>()), m_installments(InstallmentFeature::run()),
      m_auth(runController<Session>()),
      m_title(label("sheetTitle", WidgetStyle::fontSizeLarge(), QFont::DemiBold)),
      m_subtitle(label("sheetSubtitle", WidgetStyle::fontSizeSmall())), m_body(new QStackedWidget),
      m_scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("PaymentMethodBottomSheetWidget"));
    m_handle = new SheetDragHandle([this] { closeSheet(); });
    m_none = new NoInternetOrDataScreenWidget(QStringLiteral("no_payment_method_available_right_now"));

    // Cash on delivery and the wallet: two bordered buttons of equal width.
    const auto methodButton = [](const char *name, const char *icon, std::function<void()> onTap) {
        auto *button = new CustomButton({.onTap = std::move(onTap),
                                         .isBorder = true,
                                         .fontSize = WidgetStyle::fontSizeDefault(),
                                         .leftIcon = QString::fromLatin1(icon)});
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    // The tap names the choice and does nothing to the button; its colours change in refresh(),
    // from the controller's codChecked().
    m_cod = methodButton("codButton", "assets/images/cod.png", [this] {
        if (m_checkout)
            m_checkout->setOfflineChecked(QStringLiteral("cod"));
    });
    m_wallet = methodButton("walletButton", "assets/images/pay_wallet.png", [this] {
        if (m_checkout)
            m_checkout->setOfflineChecked(QStringLiteral("wallet"));
    });
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(10);
    buttonRow->addWidget(m_cod, 1);
    buttonRow->addWidget(m_wallet, 1);

    // The instalment plan.
    auto *tile = new InstallmentTile([this] {
        if (m_checkout)
            m_checkout->setOfflineChecked(QStringLiteral("installment"));
    });
    // Kept as a QWidget because the tile's type is local to this source file; refresh() casts it
    // back to set its flag.
    m_installment = tile;
    m_installment->setObjectName(QStringLiteral("installmentTile"));
    m_installmentTitle = label("installmentTitle", WidgetStyle::fontSizeDefault(), QFont::DemiBold);
    m_installmentLine = label("installmentLine", WidgetStyle::fontSizeSmall());
    // The labels let the mouse through, so a tap on the texts counts as a tap on the tile under
    // them.
    m_installmentTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_installmentLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *calendar = new QLabel;
    calendar->setPixmap(MaterialIcons::pixmap(QStringLiteral("calendar_today"), 22, WidgetStyle::primary(this),
                                              devicePixelRatioF()));
    calendar->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *tileText = new QVBoxLayout;
    tileText->setSpacing(2);
    tileText->addWidget(m_installmentTitle);
    tileText->addWidget(m_installmentLine);
    auto *tileRow = new QHBoxLayout(m_installment);
    // The 44 at the right makes room for the radio mark of a left-to-right layout: its centre lies
    // 23 pixels from the widget's edge, and its outline reaches to about 33.
    tileRow->setContentsMargins(14, 10, 44, 10);
    tileRow->setSpacing(12);
    tileRow->addWidget(calendar);
    tileRow->addLayout(tileText, 1);

    // The gateways.
    m_gateways = new QWidget;
    m_gateways->setObjectName(QStringLiteral("gatewaySection"));
    m_gatewayHeading = label("payViaOnline", WidgetStyle::fontSizeDefault(), QFont::DemiBold);
    // The heading stays on one line, and the note beside it takes the remaining width and wraps.
    m_gatewayHeading->setWordWrap(false);
    m_gatewayNote = label("fastAndSecure", WidgetStyle::fontSizeSmall());
    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(8);
    headingRow->addWidget(m_gatewayHeading);
    headingRow->addWidget(m_gatewayNote, 1);
    m_gatewayLayout = new QVBoxLayout;
    m_gatewayLayout->setSpacing(2);
    auto *gatewayColumn = new QVBoxLayout(m_gateways);
    gatewayColumn->setContentsMargins(0, 0, 0, 0);
    gatewayColumn->setSpacing(6);
    gatewayColumn->addLayout(headingRow);
    gatewayColumn->addLayout(m_gatewayLayout);

    // The offline box.
    const auto toggleOffline = [this] {
        if (m_checkout)
            m_checkout->setOfflineChecked(QStringLiteral("offline"));
    };
    m_offline = new OfflineBox;
    m_offline->setObjectName(QStringLiteral("offlineBox"));
    m_offlineTick = new TickBox(TickBox::Look::checkout);
    m_offlineTick->setObjectName(QStringLiteral("offlineTick"));
    // The tick sits inside the tappable line, but as a button it accepts its own click, so one tap
    // doesn't run the action a second time through the line.
    connect(m_offlineTick, &QAbstractButton::clicked, this, toggleOffline);
    m_offlineText = label("payOffline", WidgetStyle::fontSizeDefault(), QFont::Medium);
    m_offlineText->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The first line answers a tap: the chips under it are taps of their own.
    auto *offlineLineArea = new TapArea(toggleOffline);
    offlineLineArea->setObjectName(QStringLiteral("offlineLine"));
    auto *offlineLine = new QHBoxLayout(offlineLineArea);
    offlineLine->setContentsMargins(0, 0, 0, 0);
    offlineLine->setSpacing(10);
    offlineLine->addWidget(m_offlineTick);
    offlineLine->addWidget(m_offlineText, 1);
    auto *chips = new QWidget;
    chips->setAutoFillBackground(false);
    m_chipLayout = new QHBoxLayout(chips);
    m_chipLayout->setContentsMargins(0, 0, 0, 0);
    m_chipLayout->setSpacing(8);
    m_chipStrip = new QScrollArea;
    m_chipStrip->setObjectName(QStringLiteral("offlineChipStrip"));
    m_chipStrip->setWidget(chips);
    // The content is resized with the strip, so chips added later are laid out without sizing the
    // inner widget by hand.
    m_chipStrip->setWidgetResizable(true);
    m_chipStrip->setFrameShape(QFrame::NoFrame);
    m_chipStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipStrip->viewport()->setAutoFillBackground(false);
    // A chip is as high as the font plus 16, so 24 leaves 8 pixels over: with a font 18 high,
    // chips of 34 in a strip of 42.
    m_chipStrip->setFixedHeight(QFontMetrics(WidgetStyle::font(WidgetStyle::fontSizeDefault())).height() + 24);
    auto *offlineColumn = new QVBoxLayout(m_offline);
    offlineColumn->setContentsMargins(12, 10, 12, 10);
    offlineColumn->setSpacing(10);
    offlineColumn->addWidget(offlineLineArea);
    offlineColumn->addWidget(m_chipStrip);

    auto *methods = new QWidget;
    methods->setAutoFillBackground(false);
    auto *methodColumn = new QVBoxLayout(methods);
    methodColumn->setContentsMargins(16, 4, 16, 8);
    methodColumn->setSpacing(14);
    methodColumn->addLayout(buttonRow);
    methodColumn->addWidget(m_installment);
    methodColumn->addWidget(m_gateways);
    methodColumn->addWidget(m_offline);
    // Takes up the spare height, so that a few methods stay together at the top.
    methodColumn->addStretch(1);
    m_scroll->setObjectName(QStringLiteral("paymentSheetScroll"));
    m_scroll->setWidget(methods);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);

    // The body has two pages, the "nothing available" screen and the scrolling methods; refresh()
    // picks one of them.
    m_body->addWidget(m_none);
    m_body->addWidget(m_scroll);

    // Saving just closes the sheet: the choice reached the controller when it was tapped, and
    // dragging the sheet away doesn't undo it.
    m_save = new CustomButton({.onTap = [this] { closeSheet(); }});
    m_save->setObjectName(QStringLiteral("saveButton"));

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 0);
    header->setSpacing(8);
    m_title->setWordWrap(false);
    header->addWidget(m_title);
    header->addWidget(m_subtitle, 1, Qt::AlignVCenter);
    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(16, 0, 16, 16);
    footer->addWidget(m_save);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);
    outer->addWidget(m_handle);
    outer->addLayout(header);
    outer->addWidget(m_body, 1);
    outer->addLayout(footer);

    // Has to come before the first refresh(), which hides the gateway section when it finds no
    // rows.
    buildGateways();
    if (m_checkout)
        connect(m_checkout, &ChangeNotifier::changed, this, &PaymentMethodBottomSheetWidget::refresh);
    // An offer that arrives while the sheet is open comes in through this signal and makes the
    // tile appear.
    if (m_installments)
        connect(m_installments, &ChangeNotifier::changed, this, &PaymentMethodBottomSheetWidget::refresh);
    retranslate();
    refresh();
    // The monthly amount is written again, whole with its sentence, in the currency chosen
    // while the sheet is open.
    ShownAmounts::follow(m_installmentLine, [this] { writeInstallmentLine(); });
    // A fresh offer for the cart and the coupon applied, once the sheet shows.
    QTimer::singleShot(0, this, &PaymentMethodBottomSheetWidget::loadPreviewIfShown);
}

const ConfigModel *PaymentMethodBottomSheetWidget::config() const
{
    // The pointer leads into the configuration object's own model, so it is fetched anew for each
    // use and not stored.
    return m_splash && m_splash->configModel ? &*m_splash->configModel : nullptr;
}

bool PaymentMethodBottomSheetWidget::isLoggedIn() const { return m_auth && m_auth->isLoggedIn(); }

bool PaymentMethodBottomSheetWidget::isPaymentMethodsAvailable() const
{
    // With no controller or no instalment object, an empty optional stands in, and that way of
    // paying simply counts as missing.
    return PaymentAvailability::any(config(), isLoggedIn(),
                                    m_checkout ? m_checkout->offlinePaymentModel() : std::optional<OfflinePaymentModel>(),
                                    m_installments ? InstallmentFeature::preview() : std::optional<InstallmentPreview>());
}

QWidget *PaymentMethodBottomSheetWidget::offlineChipStrip() const { return m_chipStrip; }

bool PaymentMethodBottomSheetWidget::showsMethods() const { return m_body->currentWidget() == m_scroll; }

// Runs once, from the constructor, so the rows match the configuration as it was when the sheet
// was built. They need no update from refresh(), as each row listens to the controller itself.
void PaymentMethodBottomSheetWidget::buildGateways()
{
    const ConfigModel *configuration = config();
    // Passing this test also proves that the configuration and its list exist, which the
    // dereferences below depend on.
    if (!PaymentAvailability::digitalPayment(configuration) || !PaymentAvailability::hasGateways(configuration))
        return;
    const std::vector<PaymentMethods> &methods = *configuration->payment_methods;
    for (size_t i = 0; i < methods.size(); ++i) {
        // The index handed over is the position in the configuration's full list, and the row
        // compares it with the controller's choice. If some gateways were ever left out here, the
        // others would still have to keep their original positions.
        CustomCheckBoxWidget *row =
            CustomCheckBoxWidget::forGateway(int(i), methods[i], configuration->payment_method_image_path);
        m_gatewayRows << row;
        m_gatewayLayout->addWidget(row);
    }
}

// Brings the whole sheet in line with the current state. It works everything out afresh and keeps
// no record of what changed, so it can be called at any time and repeatedly.
void PaymentMethodBottomSheetWidget::refresh()
{
    const ConfigModel *configuration = config();
    const bool available = isPaymentMethodsAvailable();
    m_body->setCurrentWidget(available ? static_cast<QWidget *>(m_scroll) : m_none);

    const QColor primary = WidgetStyle::primary(this);
    const auto look = [&](CustomButton *button, bool chosen) {
        // Both colours are set in both cases, since a button that was chosen before has to get its
        // plain look back.
        button->setBackgroundColor(chosen ? primary : WidgetStyle::cardColor(this));
        button->setTextColor(chosen ? QColor(Qt::white) : WidgetStyle::textColor(this));
    };
    // Cash on delivery also depends on the cart: it stays hidden when the sheet was opened for
    // digital goods only, even if the shop offers it.
    m_cod->setVisible(PaymentAvailability::cashOnDelivery(configuration) && !m_onlyDigitalGroup);
    m_wallet->setVisible(PaymentAvailability::wallet(configuration, isLoggedIn()));
    look(m_cod, m_checkout && m_checkout->codChecked());
    look(m_wallet, m_checkout && m_checkout->walletChecked());

    const std::optional<InstallmentPreview> preview =
        m_installments ? InstallmentFeature::preview() : std::optional<InstallmentPreview>();
    m_installment->setVisible(PaymentAvailability::installment(preview));
    // The flag is written whether or not the tile is visible, so a tile that appears later is
    // already right.
    static_cast<InstallmentTile *>(m_installment)->chosen = m_checkout && m_checkout->installmentChecked();
    writeInstallmentLine();
    m_installment->update();

    m_gateways->setVisible(!m_gatewayRows.isEmpty());

    // The order matters: the controller is tested before its offline model is read, and a true
    // result tells refreshChips() that both are there.
    const bool offlineOffered = configuration && configuration->offline_payment
                                && PaymentAvailability::digitalPayment(configuration) && m_checkout
                                && PaymentAvailability::hasOfflineMethods(m_checkout->offlinePaymentModel());
    m_offline->setVisible(offlineOffered);
    const bool offlineChosen = m_checkout && m_checkout->offlineChecked();
    static_cast<OfflineBox *>(m_offline)->chosen = offlineChosen;
    m_offlineTick->setTicked(offlineChosen);
    // The chips belong to the chosen state: with offline on offer but not picked, the box shrinks
    // to its first line.
    m_chipStrip->setVisible(offlineOffered && offlineChosen);
    if (offlineOffered)
        refreshChips();
    // Needed because the box's chosen flag is a plain member and doesn't trigger a repaint.
    m_offline->update();
}

void PaymentMethodBottomSheetWidget::writeInstallmentLine()
{
    const std::optional<InstallmentPreview> preview =
        m_installments ? InstallmentFeature::preview() : std::optional<InstallmentPreview>();
    // Without an offer the old text stays, unseen, because refresh() hides the tile in that case.
    if (!preview)
        return;
    // The sentence is put together from a price, two translated words and the number of months.
    // With 6 months and English words it ends in "monthly - 6 months" after the price.
    m_installmentLine->setText(PriceConverter::convertPrice(Money(preview->monthly_amount)) + QLatin1Char(' ')
                               + getTranslated("monthly") + QStringLiteral(" - ") + QString::number(preview->months)
                               + QLatin1Char(' ') + getTranslated("months"));
}

// Replaces the chips as a whole instead of adjusting them, which covers a changed list and a
// changed selection alike. It dereferences the controller and its offline model without a test, so
// it may be called only after refresh() has found offline payment on offer.
void PaymentMethodBottomSheetWidget::refreshChips()
{
    const std::vector<OfflineMethods> &methods = m_checkout->offlinePaymentModel()->methods();
    LayoutItems::clear(m_chipLayout);
    // Cleared together with the layout, so that the list holds just the chips now on show.
    m_chips.clear();
    for (size_t i = 0; i < methods.size(); ++i) {
        // With index 1 and three methods the second chip gets the thick border; an index that
        // matches no position leaves them all thin.
        const bool selected = int(i) == m_checkout->offlineMethodSelectedIndex();
        auto *chip = new MethodChip(methods[i].methodName.value_or(QString()), selected);
        // The handler carries its own guarded pointer, which turns null if the controller is
        // destroyed, and the tap then does nothing.
        QPointer<CheckoutController> checkout = m_checkout;
        connect(chip, &QAbstractButton::clicked, this, [checkout, i] {
            if (checkout)
                checkout->setOfflinePaymentMethodSelectedIndex(int(i));
        });
        m_chips << chip;
        m_chipLayout->addWidget(chip);
    }
    // Keeps the chips at their natural width at the start of the strip instead of spreading them
    // across it.
    m_chipLayout->addStretch(1);
}

// Queued by the constructor with a zero timer, so it runs from the event loop after the code that
// opened the sheet has had its chance to show it. A sheet that was built but not shown asks for
// nothing, and neither does a guest.
void PaymentMethodBottomSheetWidget::loadPreviewIfShown()
{
    if (!isVisible() || !isLoggedIn() || !m_installments)
        return;
    // Nothing here waits for the answer; the new offer is picked up by refresh() when the
    // instalment object signals a change.
    fireAndForget(InstallmentFeature::loadPreview(CouponFeature::appliedCode()), "Instalment offer");
}

void PaymentMethodBottomSheetWidget::closeSheet()
{
    // The drag handle and the save button both end here. Inside a navigator the sheet is an
    // overlay that must be taken off there; standing alone, it closes itself.
    if (Navigator *navigator = StartRoutes::navigatorFor(this); navigator && navigator->isAncestorOf(this)) {
        navigator->closeOverlay(this);
        return;
    }
    close();
}

QSize PaymentMethodBottomSheetWidget::sizeHint() const
{
    // At least half and at most 70 % of the window's height; the body scrolls.
    const int windowHeight = window() && window() != this ? window()->height() : 800;
    const int natural = layout()->totalSizeHint().height() + m_scroll->widget()->sizeHint().height();
    // In a window 800 high the result lies between 400 and 560: a natural height of 300 becomes
    // 400, and one of 900 becomes 560. Multiplying by 7 before dividing by 10 keeps the integer
    // result exact to the pixel.
    return {480, std::clamp(natural, windowHeight / 2, windowHeight * 7 / 10)};
}

void PaymentMethodBottomSheetWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(this));
    // Only the top corners are rounded, in keeping with a sheet that rises from the bottom edge.
    p.drawPath(WidgetStyle::topRoundedPath(QRectF(rect()), 20));
}

void PaymentMethodBottomSheetWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // retranslate() doesn't touch the instalment line, which mixes translated words with the
        // offer's numbers, so refresh() has to follow to write it in the new language.
        refresh();
    }
}

// Sets the fixed texts, in the constructor and again after a language change. Gateway titles and
// offline method names are left out, as they come from the data and not from the translations.
void PaymentMethodBottomSheetWidget::retranslate()
{
    m_title->setText(getTranslated("choose_payment_method"));
    m_subtitle->setText(getTranslated("click_one_of_the_option_below"));
    setTextColour(m_subtitle, WidgetStyle::hintColor(this));
    m_cod->setButtonLabel(getTranslated("cash_on_delivery"));
    m_wallet->setButtonLabel(getTranslated("pay_via_wallet"));
    m_installmentTitle->setText(getTranslated("pay_by_installments"));
    m_gatewayHeading->setText(getTranslated("pay_via_online"));
    m_gatewayNote->setText(getTranslated("fast_and_secure"));
    setTextColour(m_gatewayNote, WidgetStyle::hintColor(this));
    m_offlineText->setText(getTranslated("pay_offline"));
    m_save->setButtonLabel(getTranslated("save"));
}

#include "moc_payment_method_bottom_sheet_widget.cpp"
