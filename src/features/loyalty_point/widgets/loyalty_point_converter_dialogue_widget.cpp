/*
 * Turns typed points into a live amount and hands an accepted entry to the loyalty controller.
 * Each change of the field goes through typed(), which updates m_amount, and redraw() then shows
 * it in the chosen currency; the controller's changes also come to redraw(), which swaps the
 * button for the spinner. convert() checks the text again by itself and either refuses, closing
 * the dialog with a message, or sends. Closing depends on the overlay handle, so
 * setOverlayHandle() has to be called after construction and before close() or convert() can take
 * the dialog away.
 */
#include "features/loyalty_point/widgets/loyalty_point_converter_dialogue_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/dialog_frame.h"
#include "helper/message_sink.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/loyalty_point/controllers/loyalty_point_controller.h"
#include "features/loyalty_point/widgets/point_with_text_widget.h"
#include "core/config/shop_configuration.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "helper/number_text.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

using namespace LoyaltyPointRules;

namespace {

constexpr int kRadius = 16;

// Without a registered sink the message is dropped, so callers need not check for one.
void sayError(const QString &text)
{
    if (sl.isRegistered<MessageSink>())
        sl.get<MessageSink>()->showError(text);
}

// Goes by way of the exact decimal text and serves only the rate printed in the note. The preview
// takes the rate as Money, without passing through a double.
double toDouble(const Money &amount) { return amount.exactText().toDouble(); }

// How many points make one of the shop's money, as the note says it.
QString rateNote(const ConfigModel *shop)
{
    // The number is isolated so that its own direction does not mix with the text around it in a
    // right-to-left sentence. A rate of 10 reads as 10, the translated words, then the price of 1
    // in the chosen currency.
    return TextDirection::isolate(NumberText::plain(toDouble(exchangeRate(shop)))) + QLatin1Char(' ')
           + getTranslated("note_point_two") + QLatin1Char(' ') + PriceConverter::convertPrice(Money(1));
}

} // namespace

// The balance is copied from the arguments once, and convert() checks against that copy. Points
// earned or spent while the dialog is open do not change it.
LoyaltyPointConverterDialogueWidget::LoyaltyPointConverterDialogueWidget(const LoyaltyPointConverterArgs &args,
                                                                         QWidget *parent)
    : QWidget(parent), m_myPoint(args.myPoint), m_loyalty(runController<LoyaltyPointController>()),
      m_close(new QToolButton), m_title(new QLabel), m_line(new QLabel),
      m_field(new CustomTextFieldWidget({.hintText = QStringLiteral("0"),
                                         .textAlign = Qt::AlignCenter,
                                         .inputType = TextInputType::number,
                                         .inputAction = TextInputAction::next})),
      m_amountLine(new QLabel), m_button(new CustomButton), m_spinner(new SpinnerWidget(nullptr, 28))
{
    setObjectName(QStringLiteral("LoyaltyPointConverterDialogueWidget"));
    const ConfigModel *shop = config();
    const QColor primary = WidgetStyle::primary(this);
    const QColor title = WidgetStyle::textColor(this);

    m_close->setObjectName(QStringLiteral("closeConverter"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setIcon(MaterialIcons::icon(QStringLiteral("close"), title, 20));
    m_close->setAccessibleName(getTranslated("close"));
    // This is the class's own close(), which hides QWidget::close(): the click goes through the
    // overlay handle instead of merely hiding the widget.
    connect(m_close, &QToolButton::clicked, this, &LoyaltyPointConverterDialogueWidget::close);
    m_title->setObjectName(QStringLiteral("converterTitle"));
    m_title->setText(getTranslated("enter_point_amount"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_title->setAlignment(Qt::AlignCenter);
    m_line->setObjectName(QStringLiteral("converterLine"));
    m_line->setText(getTranslated("convert_point_to_wallet_money"));
    m_line->setWordWrap(true);
    QPalette ink = m_line->palette();
    ink.setColor(QPalette::WindowText, primary);
    m_line->setPalette(ink);
    m_field->setObjectName(QStringLiteral("pointsField"));
    // textChanged also fires when the text is set from code, so the amount follows the field in
    // both cases.
    connect(m_field->lineEdit(), &QLineEdit::textChanged, this, &LoyaltyPointConverterDialogueWidget::typed);
    m_amountLine->setObjectName(QStringLiteral("convertedAmount"));
    m_amountLine->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));

    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("converterCard"));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 12, 12, 12);
    cardColumn->setSpacing(8);
    cardColumn->addWidget(m_line);
    cardColumn->addWidget(m_field);
    cardColumn->addWidget(m_amountLine);

    const qint64 minimum = minimumPoints(shop);
    // Held in a local because it is the one note line with a currency amount in it, and the
    // callback at the end has to rewrite it.
    auto *rateLine = new PointWithTextWidget(rateNote(shop), title, title);
    m_notes << new PointWithTextWidget(getTranslated("minimum_exchange_point_is") + QLatin1Char(' ')
                                           + QString::number(minimum),
                                       title, title)
            << new PointWithTextWidget(getTranslated("note_point_one"), title, title) << rateLine
            << new PointWithTextWidget(getTranslated("note_point_three"), title, title)
            << new PointWithTextWidget(getTranslated("note_point_four"), title, title);
    auto *note = new QWidget;
    note->setObjectName(QStringLiteral("converterNote"));
    // A plain QWidget does not paint its palette's Window colour without this, and the tint below
    // would not show.
    note->setAutoFillBackground(true);
    QPalette noteFill = note->palette();
    QColor tint = primary;
    tint.setAlphaF(0.08);
    noteFill.setColor(QPalette::Window, tint);
    note->setPalette(noteFill);
    auto *noteColumn = new QVBoxLayout(note);
    noteColumn->setContentsMargins(12, 10, 12, 10);
    noteColumn->setSpacing(4);
    auto *noteTitle = new QLabel(getTranslated("note") + QLatin1Char(':'));
    noteTitle->setObjectName(QStringLiteral("noteTitle"));
    noteTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    noteColumn->addWidget(noteTitle);
    for (PointWithTextWidget *line : std::as_const(m_notes))
        noteColumn->addWidget(line);

    m_button->setObjectName(QStringLiteral("convertButton"));
    m_button->setButtonLabel(getTranslated("convert_to_currency"));
    m_button->setOnTap([this] { convert(); });
    m_spinner->setObjectName(QStringLiteral("convertSpinner"));
    m_spinner->setColor(primary);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addStretch(1);
    top->addWidget(m_close);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(10);
    column->addLayout(top);
    column->addWidget(m_title);
    column->addWidget(card);
    column->addWidget(note);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    column->addWidget(m_button);

    if (m_loyalty)
        connect(m_loyalty, &ChangeNotifier::changed, this, &LoyaltyPointConverterDialogueWidget::redraw);
    // Draws the first state by hand, as neither the field nor the controller has signalled yet.
    redraw();
    // What the points are worth, and the note's worth of a point, in the currency chosen
    // while the dialog is open (the points typed stay).
    ShownAmounts::follow(this, [this, rateLine] {
        // Asks for the configuration again, because this callback runs long after the constructor
        // and its pointer may no longer be the current model.
        rateLine->label()->setText(rateNote(config()));
        redraw();
    });
}

// Null when there is no configuration controller or it has no model yet. The pointer leads into
// the controller's own model, so callers use it at once and do not store it.
const ConfigModel *LoyaltyPointConverterDialogueWidget::config() const
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    return splash && splash->configModel ? &*splash->configModel : nullptr;
}

// With 10 points to one unit of money, typing 250 makes m_amount 25; adding a letter after it
// leaves the 25 in place.
void LoyaltyPointConverterDialogueWidget::typed(const QString &text)
{
    // Anything that does not read as a number, or a rate that cannot divide, leaves the
    // amount as it was.
    if (const std::optional<Money> worth = preview(text, exchangeRate(config())))
        m_amount = *worth;
    redraw();
}

// m_amount is kept in the shop's own money and converted only here, so a change of currency needs
// just another redraw and not a new entry.
void LoyaltyPointConverterDialogueWidget::redraw()
{
    m_amountLine->setText(getTranslated("converted_amount") + QStringLiteral(" = ")
                          + PriceConverter::convertPrice(m_amount));
    // Spinner and button are never shown together, which keeps a second tap from starting another
    // conversion while one runs. Without a controller the button stays.
    const bool busy = m_loyalty && m_loyalty->isConverting;
    m_spinner->setVisible(busy);
    m_button->setVisible(!busy);
}

void LoyaltyPointConverterDialogueWidget::close()
{
    // Does nothing until a handle has been set, or when no route navigator is registered.
    if (!m_handle.isNull() && sl.isRegistered<RouteNavigator>())
        sl.get<RouteNavigator>()->closeOverlay(m_handle);
}

// Returns what the check decided, not the outcome of the conversion, which is still running when
// this returns. After close() the refusing branches use only locals, so they do not rely on the
// widget outliving it.
Verdict LoyaltyPointConverterDialogueWidget::convert()
{
    const qint64 minimum = minimumPoints(config());
    // Reads the field and not m_amount, which can still belong to an earlier entry. With a minimum
    // of 200 and a balance of 500, an entry of 100 is below the minimum, 600 is insufficient and
    // 300 is sent.
    const Check checked = check(m_field->lineEdit()->text(), minimum, m_myPoint);
    switch (checked.verdict) {
    // The dialog stays open and says nothing, so the customer can go on typing.
    case Verdict::nothing:
        break;
    case Verdict::belowMinimum:
        close();
        sayError(getTranslated("minimum_point_is") + QLatin1Char(' ') + QString::number(minimum));
        break;
    case Verdict::insufficient:
        close();
        sayError(getTranslated("insufficient_point"));
        break;
    case Verdict::send:
        // The dialog is not closed here: its handle travels with the request, so the controller
        // can close it without needing this widget.
        if (m_loyalty)
            fireAndForget(m_loyalty->convertAndReload(checked.points, m_handle), "Convert points");
        break;
    }
    return checked.verdict;
}

// The width is fixed at 420 and the height comes from the layout.
QSize LoyaltyPointConverterDialogueWidget::sizeHint() const { return {420, QWidget::sizeHint().height()}; }

void LoyaltyPointConverterDialogueWidget::showEvent(QShowEvent *event)
{
    // Done on showing, when the dialog has been put into its frame; in the constructor that cannot
    // be counted on.
    QWidget::showEvent(event);
    // Its own rounded box over the dimmed page: the frame around it stays see-through.
    DialogFrame::seeThrough(this);
}

void LoyaltyPointConverterDialogueWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The corners outside the path are left unpainted, so what lies behind shows through them.
    box.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(box, WidgetStyle::cardColor(this));
}

#include "moc_loyalty_point_converter_dialogue_widget.cpp"
