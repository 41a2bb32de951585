/*
 * Shows the chosen payment method as a card, or a prompt to add one when nothing is chosen. The
 * card holds no choice of its own: refresh() reads the checkout controller and the shop
 * configuration again whenever either changes or the language does. The edit button and the prompt
 * both lead to openSheet(), and a choice made there appears here through the controller's signal.
 */
#include "features/checkout/widgets/choose_payment_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/widgets/custom_check_box_widget.h"
#include "features/checkout/widgets/payment_method_bottom_sheet_widget.h"
#include "core/config/shop_configuration.h"
#include "helper/material_icons.h"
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

// The prompt without a choice: a tap opens the sheet.
class AddPrompt final : public QWidget
{
public:
    explicit AddPrompt(std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // A plain QWidget takes no focus by default, and without focus keyPressEvent() would not
        // be reached from the keyboard.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The widget that took the press also receives the release, even when the pointer has
        // moved off it. The rectangle test lets the shopper cancel a tap by dragging away.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Keys not handled here go to the base class, which lets them travel on to the parent.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            && m_onTap)
            m_onTap();
        else
            QWidget::keyPressEvent(event);
    }

private:
    // May be empty, so it is tested before use: calling an empty std::function throws.
    std::function<void()> m_onTap;
};

} // namespace

// The child widgets start without text. The refresh() at the end fills them and decides which are
// shown, so it has to come after they are all built.
ChoosePaymentWidget::ChoosePaymentWidget(bool onlyDigitalGroup, QWidget *parent)
    : QWidget(parent), m_onlyDigitalGroup(onlyDigitalGroup), m_checkout(runController<CheckoutController>()),
      m_splash(runController<ShopConfiguration>()), m_title(new QLabel), m_edit(new QToolButton),
      m_picture(new CustomImageWidget(QString(), {.height = 28, .width = 56, .fit = ImageFit::contain})),
      m_choice(new QLabel)
{
    setObjectName(QStringLiteral("ChoosePaymentWidget"));
    m_title->setObjectName(QStringLiteral("paymentMethodTitle"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_edit->setObjectName(QStringLiteral("paymentEdit"));
    m_edit->setAutoRaise(true);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setIcon(QIcon(WidgetStyle::assetPath(QStringLiteral("assets/images/edit.png"))));
    m_edit->setIconSize(QSize(20, 20));
    connect(m_edit, &QToolButton::clicked, this, &ChoosePaymentWidget::openSheet);
    auto *header = new QHBoxLayout;
    header->addWidget(m_title, 1);
    header->addWidget(m_edit);

    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    QPalette divider = line->palette();
    divider.setColor(QPalette::WindowText, WidgetStyle::dividerColor(this));
    line->setPalette(divider);

    m_choice->setObjectName(QStringLiteral("paymentChoice"));
    m_choice->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_choice->setWordWrap(true);
    auto *choiceRow = new QHBoxLayout;
    choiceRow->setSpacing(10);
    choiceRow->addWidget(m_picture);
    choiceRow->addWidget(m_choice, 1);

    // Capturing this page is fine for the prompt's lifetime, because the layout below makes the
    // prompt its child.
    m_add = new AddPrompt([this] { openSheet(); });
    m_add->setObjectName(QStringLiteral("addPaymentMethod"));
    auto *addIcon = new QLabel;
    // Drawn for the pixel ratio at construction, so the icon is sharp on a dense screen.
    addIcon->setPixmap(MaterialIcons::pixmap(QStringLiteral("add"), 20, WidgetStyle::primary(this), devicePixelRatioF()));
    m_addText = new QLabel;
    m_addText->setObjectName(QStringLiteral("addPaymentMethodText"));
    m_addText->setWordWrap(true);
    m_addText->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    QPalette hint = m_addText->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_addText->setPalette(hint);
    auto *addRow = new QHBoxLayout(m_add);
    addRow->setContentsMargins(0, 4, 0, 4);
    addRow->setSpacing(8);
    addRow->addWidget(addIcon);
    addRow->addWidget(m_addText, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 14);
    column->setSpacing(8);
    column->addLayout(header);
    column->addWidget(line);
    column->addLayout(choiceRow);
    column->addWidget(m_add);

    if (m_checkout)
        connect(m_checkout, &ChangeNotifier::changed, this, &ChoosePaymentWidget::refresh);
    if (m_splash)
        connect(m_splash, &ChangeNotifier::changed, this, &ChoosePaymentWidget::refresh);
    refresh();
}

// Works out one state from the controller, then sets visibility from it. The tests run in a fixed
// order and the first match wins: gateway, cash, offline, wallet, instalments. With cash chosen,
// the picture and prompt are hidden and the label reads "cash_on_delivery", translated.
void ChoosePaymentWidget::refresh()
{
    m_title->setText(getTranslated("payment_method"));
    m_edit->setToolTip(getTranslated("edit"));
    m_edit->setAccessibleName(getTranslated("edit"));
    // The addition is at most three lines.
    m_addText->setText(getTranslated("add_payment_method"));
    // The limit follows the font: at a line spacing of 18 pixels, the text gets at most 54.
    m_addText->setMaximumHeight(QFontMetrics(m_addText->font()).lineSpacing() * 3);

    const CheckoutController *checkout = m_checkout;
    QString text;
    // An index of -1 means that no gateway is chosen.
    if (checkout && checkout->paymentMethodIndex() != -1) {
        m_shows = Shows::gateway;
        const ConfigModel *config = m_splash && m_splash->configModel ? &*m_splash->configModel : nullptr;
        const int index = checkout->paymentMethodIndex();
        // The index comes from the checkout and the list from the configuration, so they can
        // disagree, for instance while no configuration is loaded. With three methods, index 2 is
        // the last that passes; 3 clears the picture and leaves the text empty.
        if (config && config->payment_methods && index >= 0 && size_t(index) < config->payment_methods->size()) {
            const PaymentMethods &method = (*config->payment_methods)[size_t(index)];
            m_picture->setImage(CustomCheckBoxWidget::imageAddress(method, config->payment_method_image_path));
            text = CustomCheckBoxWidget::titleOf(method);
        } else {
            // Clears the picture of an earlier gateway. The state remains gateway, so the prompt
            // stays hidden.
            m_picture->setImage(QString());
        }
    } else if (checkout && checkout->codChecked()) {
        m_shows = Shows::cashOnDelivery;
        text = getTranslated("cash_on_delivery");
    } else if (checkout && checkout->offlineChecked()) {
        m_shows = Shows::offline;
        text = getTranslated("offline_payment");
    } else if (checkout && checkout->walletChecked()) {
        m_shows = Shows::wallet;
        text = getTranslated("wallet_payment");
    } else if (checkout && checkout->installmentChecked()) {
        m_shows = Shows::installment;
        text = getTranslated("pay_by_installments");
    } else {
        m_shows = Shows::nothing;
    }
    // Other methods have no picture here, so it is hidden for them and an old gateway image cannot
    // show beside their name.
    m_picture->setVisible(m_shows == Shows::gateway);
    m_choice->setVisible(m_shows != Shows::nothing);
    m_choice->setText(text);
    // The exact opposite of the label's condition, so the card shows either a choice or the
    // prompt, not both.
    m_add->setVisible(m_shows == Shows::nothing);
}

void ChoosePaymentWidget::openSheet()
{
    // Without a navigator the tap does nothing, and no sheet is created.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new PaymentMethodBottomSheetWidget(m_onlyDigitalGroup));
}

// Paints the rounded card behind the children, which Qt draws after their parent. With no pen
// there is no outline.
void ChoosePaymentWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

void ChoosePaymentWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The texts were translated when they were set, so they have to be fetched again in the new
    // language.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

#include "moc_choose_payment_widget.cpp"
