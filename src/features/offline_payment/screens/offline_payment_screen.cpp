#include "features/offline_payment/screens/offline_payment_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/readable_page.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "features/checkout/checkout_routes.h"
#include "features/offline_payment/widgets/offline_card_widget.h"
#include "core/config/shop_configuration.h"
#include "helper/fire_and_forget.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kPicture = 110;

// `checkout` is the run's checkout (CheckoutFeature::run()); none: no methods.
const std::vector<OfflineMethods> *offlineMethods(const ChangeNotifier *checkout)
{
    if (!checkout || !CheckoutFeature::offlinePaymentModel())
        return nullptr;
    return &CheckoutFeature::offlinePaymentModel()->methods();
}

const OfflineMethods *chosenMethod(const ChangeNotifier *checkout)
{
    const std::vector<OfflineMethods> *methods = offlineMethods(checkout);
    const int index = checkout ? CheckoutFeature::offlineMethodSelectedIndex() : -1;
    if (!methods || index < 0 || size_t(index) >= methods->size())
        return nullptr;
    return &(*methods)[size_t(index)];
}

size_t questionCount(const OfflineMethods &method)
{
    return method.methodInformations ? method.methodInformations->size() : 0;
}

// Everything a card shows, to tell a list that changed from one that did not.
QString cardsText(const std::vector<OfflineMethods> *methods)
{
    if (!methods)
        return QString();
    QStringList parts;
    for (const OfflineMethods &method : *methods) {
        parts << QString::number(method.id.value_or(0)) << method.methodName.value_or(QString());
        if (method.methodFields)
            for (const MethodFields &field : *method.methodFields)
                parts << field.inputName.value_or(QString()) << field.inputData.value_or(QString());
        parts << QStringLiteral("|");
    }
    return parts.join(QChar(0x1F));
}

// Everything the form shows of the chosen method's questions.
QString formText(const ChangeNotifier *checkout)
{
    const OfflineMethods *method = chosenMethod(checkout);
    if (!method)
        return QString();
    QStringList parts{QString::number(CheckoutFeature::offlineMethodSelectedIndex())};
    if (method->methodInformations)
        for (const MethodInformations &question : *method->methodInformations)
            parts << question.customerInput.value_or(QString()) << question.customerPlaceholder.value_or(QString())
                  << QString::number(question.isRequired.value_or(0));
    return parts.join(QChar(0x1F));
}

bool billingInputByCustomer()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    return splash && splash->configModel && splash->configModel->billing_input_by_customer == 1;
}

} // namespace

OfflinePaymentScreen::OfflinePaymentScreen(const OfflinePaymentArgs &args, QWidget *parent)
    : QWidget(parent)
    , m_args(args)
    , m_checkout(CheckoutFeature::run())
    , m_appBar(new CustomAppBar)
    , m_scroll(nullptr)
    , m_helper(new QLabel)
    , m_cardRow(new QWidget)
    , m_cardLayout(new QHBoxLayout(m_cardRow))
    , m_cardStrip(new SidewaysStrip(0))
    , m_amount(new QLabel)
    , m_heading(new QLabel)
    , m_formLayout(new QVBoxLayout)
    , m_note(nullptr)
    , m_proceed(new CustomButton)
{
    setObjectName(QStringLiteral("OfflinePaymentScreen"));
    auto *picture = new CustomAssetImageWidget(QStringLiteral("assets/images/offline_payment.png"),
                                               CustomAssetImageWidget::Params{kPicture, kPicture});
    m_helper->setObjectName(QStringLiteral("offlinePaymentHelper"));
    m_helper->setAlignment(Qt::AlignCenter);
    m_helper->setWordWrap(true);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(12);
    m_cardLayout->addStretch(1);
    m_cardRow->setAutoFillBackground(false);
    m_cardStrip->setContent(m_cardRow);
    // The amount is never cut: a long one wraps.
    m_amount->setObjectName(QStringLiteral("offlinePaymentAmount"));
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setWordWrap(true);
    m_heading->setObjectName(QStringLiteral("paymentInfoHeading"));
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    m_formLayout->setSpacing(12);
    CustomTextFieldWidget::Params noteParams;
    noteParams.inputAction = TextInputAction::done;
    m_note = new CustomTextFieldWidget(noteParams);
    m_note->setObjectName(QStringLiteral("paymentNote"));

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(m_helper);
    column->addSpacing(4);
    column->addWidget(m_cardStrip);
    column->addWidget(m_amount);
    column->addSpacing(4);
    column->addWidget(m_heading);
    column->addLayout(m_formLayout);
    column->addWidget(m_note);
    column->addStretch(1);
    m_scroll = plainScrollArea(body, true);

    m_proceed->setObjectName(QStringLiteral("offlineProceed"));
    QPointer<OfflinePaymentScreen> self(this);
    m_proceed->setOnTap([self] {
        if (self)
            fireAndForget(self->proceed(), "Offline payment");
    });
    auto *bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("offlinePaymentBottom"));
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 8, 16, 12);
    bottomRow->addWidget(m_proceed);
    keepClearOfToasts(bottom);

    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    pageColumn->addWidget(m_scroll, 1);
    pageColumn->addWidget(bottom);
    ReadablePage::layOut(this, m_appBar, page);

    if (m_checkout) {
        connect(m_checkout, &ChangeNotifier::changed, this, &OfflinePaymentScreen::redraw);
        // Opened without its method's inputs made (the list came after the choice): the
        // chosen method, or the first, asks its questions now.
        const std::vector<OfflineMethods> *methods = offlineMethods(m_checkout);
        const OfflineMethods *chosen = chosenMethod(m_checkout);
        if (methods && !methods->empty()
            && (!chosen || size_t(CheckoutFeature::inputFieldTexts().size()) != questionCount(*chosen)))
            CheckoutFeature::setOfflinePaymentMethodSelectedIndex(chosen ? CheckoutFeature::offlineMethodSelectedIndex() : 0);
    }
    retranslate();
    restyle();
    redraw();
    // What to transfer, in the currency chosen while the page is open.
    ShownAmounts::follow(m_amount, [this] { writeAmount(); });
}

void OfflinePaymentScreen::redraw()
{
    const QString cards = cardsText(offlineMethods(m_checkout));
    if (cards != m_cardsBuiltFrom) {
        m_cardsBuiltFrom = cards;
        rebuildCards();
    } else {
        for (OfflineCardWidget *card : std::as_const(m_cards))
            card->setChosen(m_checkout && card->index() == CheckoutFeature::offlineMethodSelectedIndex());
    }
    const QString form = formText(m_checkout);
    if (form != m_formBuiltFrom) {
        m_formBuiltFrom = form;
        rebuildForm();
    } else {
        syncAnswers();
    }
    const bool loading = m_checkout && CheckoutFeature::isLoading();
    m_proceed->setLoading(loading);
}

void OfflinePaymentScreen::rebuildCards()
{
    // A card may be the one whose click brought us here: it goes once its event is over.
    for (OfflineCardWidget *card : std::as_const(m_cards)) {
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    const std::vector<OfflineMethods> *methods = offlineMethods(m_checkout);
    m_cardStrip->setVisible(methods && !methods->empty());
    if (!methods)
        return;
    for (int i = 0; i < int(methods->size()); ++i) {
        auto *card = new OfflineCardWidget(i, (*methods)[size_t(i)], i == CheckoutFeature::offlineMethodSelectedIndex());
        connect(card, &OfflineCardWidget::tapped, this, [this](int index) {
            if (m_checkout)
                CheckoutFeature::setOfflinePaymentMethodSelectedIndex(index);
        });
        m_cardLayout->insertWidget(m_cardLayout->count() - 1, card);
        m_cards << card;
    }
    m_cardStrip->updateGeometry();
}

void OfflinePaymentScreen::rebuildForm()
{
    for (CustomTextFieldWidget *field : std::as_const(m_fields)) {
        field->hide();
        field->deleteLater();
    }
    m_fields.clear();
    const OfflineMethods *method = chosenMethod(m_checkout);
    if (!method || !method->methodInformations)
        return;
    const std::vector<MethodInformations> &questions = *method->methodInformations;
    for (int i = 0; i < int(questions.size()) && i < CheckoutFeature::inputFieldTexts().size(); ++i) {
        const MethodInformations &question = questions[size_t(i)];
        const QString label = OfflinePaymentTexts::readable(question.customerInput);
        CustomTextFieldWidget::Params params;
        params.labelText = label;
        params.hintText = OfflinePaymentTexts::readable(question.customerPlaceholder);
        params.isRequired = question.required();
        params.inputAction = TextInputAction::next;
        if (question.required()) {
            // The placement sends each answer trimmed: a blank answer is no answer.
            params.validator = [label](const QString &value) { return value.trimmed().isEmpty() ? label : QString(); };
        }
        QPointer<ChangeNotifier> checkout = m_checkout;
        params.onChanged = [checkout, i](const QString &text) {
            if (checkout)
                CheckoutFeature::setInputFieldText(i, text);
        };
        auto *field = new CustomTextFieldWidget(params);
        field->setObjectName(QStringLiteral("offlineAnswer"));
        field->setText(CheckoutFeature::inputFieldTexts()[i]);
        m_formLayout->addWidget(field);
        m_fields << field;
    }
    // The keyboard's "next" goes down the answers, then to the note.
    for (int i = 0; i < m_fields.size(); ++i) {
        QWidget *next = i + 1 < m_fields.size() ? m_fields[i + 1]->editor() : m_note->editor();
        connect(m_fields[i], &CustomTextFieldWidget::submitted, next, [next] { next->setFocus(); });
    }
}

void OfflinePaymentScreen::syncAnswers()
{
    if (!m_checkout)
        return;
    // Started afresh (the chosen card clicked again): the inputs follow.
    for (int i = 0; i < m_fields.size() && i < CheckoutFeature::inputFieldTexts().size(); ++i) {
        if (m_fields[i]->text() != CheckoutFeature::inputFieldTexts()[i]) {
            m_fields[i]->setText(CheckoutFeature::inputFieldTexts()[i]);
            m_fields[i]->clearError();
        }
    }
}

bool OfflinePaymentScreen::validateForm()
{
    bool valid = true;
    for (CustomTextFieldWidget *field : std::as_const(m_fields))
        valid = field->validate() && valid;
    return valid;
}

QCoro::Task<void> OfflinePaymentScreen::proceed()
{
    QPointer<OfflinePaymentScreen> self(this);
    QPointer<ChangeNotifier> checkout = m_checkout;
    if (!checkout || CheckoutFeature::isLoading() || !chosenMethod(checkout))
        co_return;
    if (!validateForm())
        co_return;
    QCoro::Task<ApiResponse> placing =
        CheckoutFeature::placeOffline(billingInputByCustomer(), m_note->text().trimmed(), m_args.callback);
    const ApiResponse placed = co_await std::move(placing);
    Q_UNUSED(placed);
    if (!self)
        co_return;
}

void OfflinePaymentScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The application's style sheet sets the fonts anew when it polishes the page.
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

void OfflinePaymentScreen::retranslate()
{
    m_appBar->setTitle(getTranslated("offline_payment"));
    m_helper->setText(getTranslated("offline_payment_helper_text"));
    writeAmount();
    m_heading->setText(getTranslated("payment_info"));
    m_note->setLabelText(getTranslated("note"));
    m_note->setHintText(getTranslated("note"));
    m_proceed->setButtonLabel(getTranslated("proceed"));
}

void OfflinePaymentScreen::writeAmount()
{
    // The amount stands apart from the words around it: in an Arabic sentence its digits
    // would otherwise read as Arabic ones, with the currency sign after them.
    m_amount->setText(getTranslated("amount") + QStringLiteral(" : ") + PriceConverter::convertPrice(m_args.amount));
}

void OfflinePaymentScreen::restyle()
{
    m_helper->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    QPalette hint = m_helper->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_helper->setPalette(hint);
    m_amount->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_heading->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
}

#include "moc_offline_payment_screen.cpp"
