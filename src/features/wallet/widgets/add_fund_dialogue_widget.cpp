/*
 * Builds the top-up form and turns a tap on its button, or Enter in the amount field, into a
 * request to the wallet controller. The typed text is written through to a string shared with the
 * caller, while the gateway choice is read from and written to the checkout's shared state. A
 * top-up runs through three steps in order: a gateway is filled in if none is chosen, the amount
 * is checked, then the gateway is checked. The controller's change signal drives the button's
 * loading state, and language, palette and style events redo the texts or the looks.
 */
#include "features/wallet/widgets/add_fund_dialogue_widget.h"

#include "app_context.h"
#include "common/basewidget/allowed_characters_validator.h"
#include "common/basewidget/custom_button_widget.h"
#include "helper/message_sink.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/checkout/checkout_routes.h"
#include "core/config/shop_configuration.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Points into the shop configuration's own model, so callers use it at once and don't keep it;
// null when there is no configuration or no model yet.
const ConfigModel *configOf()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    return splash && splash->configModel ? &*splash->configModel : nullptr;
}

// Empty when the configuration, the currency or its symbol is absent. It serves both for the
// label's first text and as the function handed to ShownAmounts.
QString currencySymbol()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    return splash && splash->myCurrency ? splash->myCurrency->symbol.value_or(QString()) : QString();
}

// Looks for a registered sink first, so without one the message is dropped and the caller's
// verdict still stands.
void sayError(const char *key)
{
    if (sl.isRegistered<MessageSink>())
        sl.get<MessageSink>()->showError(getTranslated(key));
}

// The amount's bordered box.
class AmountBox final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor border = WidgetStyle::primary(this);
        border.setAlphaF(0.45);
        p.setPen(QPen(border, 1));
        p.setBrush(Qt::NoBrush);
        // A 1 px pen straddles its path, so the half-pixel inset keeps the line inside the widget:
        // at a width of 400 the path runs from 0.5 to 399.5 and the stroke fills whole pixels at
        // both edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

// A null amount in the arguments is replaced by a string of the dialog's own, so m_typed can be
// dereferenced throughout. The amount field reads *m_typed while it is being initialised, which
// relies on m_typed being declared before m_amount in the class.
AddFundDialogueWidget::AddFundDialogueWidget(const AddFundDialogArgs &args, QWidget *parent)
    : QWidget(parent), m_typed(args.amount ? args.amount : std::make_shared<QString>()),
      m_wallet(runController<WalletController>()), m_checkout(CheckoutFeature::run()),
      m_close(new QToolButton), m_title(new QLabel), m_subtitle(new QLabel), m_amountBox(new AmountBox),
      m_symbol(new QLabel(currencySymbol())), m_amount(new QLineEdit(*m_typed)), m_via(new QLabel),
      m_gateways(new QVBoxLayout), m_button(new CustomButton)
{
    setObjectName(QStringLiteral("AddFundDialogueWidget"));
    m_close->setObjectName(QStringLiteral("closeAddFund"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->closeOverlay(this);
    });
    m_title->setObjectName(QStringLiteral("addFundTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_subtitle->setObjectName(QStringLiteral("addFundSubtitle"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);

    m_symbol->setObjectName(QStringLiteral("addFundSymbol"));
    // The amount typed is the customer's and stays; the symbol beside it is the currency
    // shown, which may change while the dialog is open.
    ShownAmounts::show(m_symbol, currencySymbol);
    m_amount->setObjectName(QStringLiteral("addFundAmount"));
    m_amount->setFrame(false);
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setPlaceholderText(QStringLiteral("Ex: 500"));
    // Limits which characters can be typed, not their arrangement: "1.2.3" can still be entered,
    // and isValidAmount refuses it on sending.
    m_amount->setValidator(new AllowedCharactersValidator(QStringLiteral("[0-9.]"), m_amount));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Amounts are written left to right on an Arabic page too.
    m_amount->setLayoutDirection(Qt::LeftToRight);
    // textChanged also fires for setText, so an amount set by code reaches the shared string too.
    // The text is stored as typed; trimming happens only in addFund.
    connect(m_amount, &QLineEdit::textChanged, this, [this](const QString &text) { *m_typed = text; });
    connect(m_amount, &QLineEdit::returnPressed, this, [this] { addFund(); });
    auto *amountRow = new QHBoxLayout(m_amountBox);
    amountRow->setContentsMargins(14, 6, 14, 6);
    amountRow->setSpacing(8);
    amountRow->addWidget(m_symbol);
    amountRow->addWidget(m_amount, 1);
    m_amountBox->setMinimumHeight(50);

    m_via->setObjectName(QStringLiteral("addFundVia"));
    m_via->setWordWrap(true);
    m_via->setTextFormat(Qt::RichText);
    m_gateways->setContentsMargins(0, 0, 0, 0);
    m_gateways->setSpacing(4);
    if (const ConfigModel *config = configOf(); config && config->payment_methods) {
        int index = 0;
        for (const PaymentMethods &method : *config->payment_methods) {
            // The index counts every method in the list, with or without a key name, and so
            // matches the position addFund passes when it picks a default gateway.
            QWidget *row = CheckoutViews::gatewayRow(index++, method, config->payment_method_image_path);
            m_gateways->addWidget(row);
            m_rows << row;
        }
    }

    m_button->setObjectName(QStringLiteral("addFundButton"));
    m_button->setOnTap([this] { addFund(); });

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addStretch(1);
    top->addWidget(m_close);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(10);
    column->addLayout(top);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    column->addSpacing(6);
    column->addWidget(m_amountBox);
    column->addSpacing(6);
    column->addWidget(m_via);
    column->addLayout(m_gateways);
    column->addSpacing(6);
    column->addWidget(m_button);

    if (m_wallet)
        connect(m_wallet, &ChangeNotifier::changed, this, &AddFundDialogueWidget::redraw);
    // Change events only report later changes, so the texts, the looks and the button's state are
    // each set once here.
    retranslate();
    restyle();
    redraw();
}

bool AddFundDialogueWidget::isValidAmount(const QString &trimmed)
{
    // Lets through "5." and ".5", but also "" and ".", which the digit scan below turns away.
    // "0.05" passes at its 5, while "0.0" runs to the end and is refused.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]*(\\.[0-9]*)?$"));
    if (!decimal.match(trimmed).hasMatch())
        return false;
    // Above 0: some digit other than 0.
    for (const QChar c : trimmed)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    return false;
}

// The default gateway is set before the amount is checked, so it stays chosen even when the amount
// is then refused. With both missing, the amount's error is the one shown.
AddFundDialogueWidget::Verdict AddFundDialogueWidget::addFund()
{
    if (m_checkout && CheckoutFeature::digitalPaymentMethodName().isEmpty()) {
        // No gateway chosen yet, here or at a checkout: the shop's first one.
        if (const ConfigModel *config = configOf(); config && config->payment_methods) {
            const std::vector<PaymentMethods> &methods = *config->payment_methods;
            for (size_t i = 0; i < methods.size(); ++i) {
                // Methods without a key name are passed over but keep their place: if the first
                // has none and the second has one, index 1 is chosen.
                if (methods[i].key_name && !methods[i].key_name->isEmpty()) {
                    CheckoutFeature::setDigitalPaymentMethodName(int(i), *methods[i].key_name);
                    break;
                }
            }
        }
    }
    const QString amount = m_amount->text().trimmed();
    if (!isValidAmount(amount)) {
        sayError("please_input_amount");
        return Verdict::noAmount;
    }
    // Reached with -1 when the step above found no method to choose, for example when the
    // configuration lists none.
    if (!m_checkout || CheckoutFeature::paymentMethodIndex() == -1) {
        sayError("please_select_any_payment_type");
        return Verdict::noGateway;
    }
    // The amount goes out as the trimmed text, not as a number, so "10.50" keeps its last zero.
    if (m_wallet)
        fireAndForget(m_wallet->addFundToWallet(amount, CheckoutFeature::digitalPaymentMethodName(), m_handle), "Top-up");
    return Verdict::send;
}

// Runs on each change the controller signals; without a controller the button is simply not
// loading.
void AddFundDialogueWidget::redraw() { m_button->setLoading(m_wallet && m_wallet->isAddingFund); }

// The preferred width is fixed at 440; the height still follows the layout's content.
QSize AddFundDialogueWidget::sizeHint() const { return {440, QWidget::sizeHint().height()}; }

void AddFundDialogueWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

void AddFundDialogueWidget::retranslate()
{
    m_title->setText(getTranslated("add_fund_to_wallet"));
    m_subtitle->setText(getTranslated("add_fund_form_secured_digital_payment_gateways"));
    const QColor hint = WidgetStyle::hintColor(this);
    // The label renders rich text, so both translations are escaped before they are joined to the
    // markup. arg() applies to the span literal alone, which leaves a "%1" inside a translation
    // untouched.
    m_via->setText(getTranslated("add_money_via_online").toHtmlEscaped() + QStringLiteral(" <span style=\"color:%1\">").arg(hint.name())
                   + getTranslated("fast_and_secure").toHtmlEscaped() + QStringLiteral("</span>"));
    m_button->setButtonLabel(getTranslated("add_fund"));
    m_close->setAccessibleName(getTranslated("close"));
}

// The colours are baked into the style sheet, the subtitle's palette and the drawn icon, so a
// palette change reaches them only by running this again.
void AddFundDialogueWidget::restyle()
{
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::Bold));
    m_subtitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_symbol->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    // The field is the bordered box's inside: nothing of its own around the text.
    m_amount->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: %1; }")
                                .arg(WidgetStyle::textColor(this).name()));
    m_amount->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::DemiBold));
    m_via->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));
    QPalette hint = m_subtitle->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_subtitle->setPalette(hint);
    m_close->setIcon(MaterialIcons::icon(QStringLiteral("close"), WidgetStyle::textColor(this), 22));
    m_close->setIconSize(QSize(22, 22));
}

#include "moc_add_fund_dialogue_widget.cpp"
