/*
 * Builds the widgets for one wallet history entry. TransactionWidget works out the entry's side,
 * date and description and hands them to a main TransactionLine, with a bonus line above it when
 * admin_bonus is positive. The lines are created with empty amounts; a single closure writes them,
 * once during construction and again whenever ShownAmounts calls it. TransactionLine lays out its
 * labels and sets their fonts, colours and alignment again when the palette, style or layout
 * direction changes.
 */
#include "features/wallet/widgets/transaction_widget.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "helper/date_converter.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"
#include "helper/text_direction.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kCoinSize = 36;
// An invisible character with strong right-to-left direction. Put first, it decides the direction
// of a text whose base direction is taken from its first strong character.
const QChar kRightToLeftMark(0x200F);

// The money shown for an entry goes through the one price format.
QString priceOf(const Money &amount) { return PriceConverter::convertPrice(amount); }

// The label has no parent yet; it gets one when the layout holding it is installed on the line.
QLabel *label(const QString &text, const char *name)
{
    auto *l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// The credit flag is kept as well as used here, because restyle needs it again to colour the word.
TransactionLine::TransactionLine(const QString &picture, const QString &signedAmount, const QString &what,
                                 const QString &date, bool credit, QWidget *parent)
    : QWidget(parent), m_credit(credit),
      m_picture(new CustomAssetImageWidget(picture, {.height = kCoinSize, .width = kCoinSize})),
      m_amount(label(signedAmount, "transactionAmount")), m_what(label(what, "transactionWhat")),
      m_date(label(date, "transactionDate")), m_word(label(credit ? QStringLiteral("Credit") : QStringLiteral("Debit"),
                                                            "transactionWord"))
{
    m_what->setWordWrap(true);
    // Hidden only: a parentless label told to show would open as a window of its own.
    if (date.isEmpty())
        m_date->hide();
    auto *start = new QVBoxLayout;
    start->setContentsMargins(0, 0, 0, 0);
    start->setSpacing(2);
    start->addWidget(m_amount);
    start->addWidget(m_what);
    auto *end = new QVBoxLayout;
    end->setContentsMargins(0, 0, 0, 0);
    end->setSpacing(2);
    end->addWidget(m_date, 0, Qt::AlignTrailing);
    end->addWidget(m_word, 0, Qt::AlignTrailing);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    row->addWidget(m_picture, 0, Qt::AlignVCenter);
    // The stretch gives spare width to the amount and description, while the date column keeps to
    // its own width.
    row->addLayout(start, 1);
    row->addLayout(end);
    restyle();
}

void TransactionLine::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Restyling sets fonts and palettes on the child labels and not on this widget, so it does not
    // set off this handler again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LayoutDirectionChange)
        restyle();
}

void TransactionLine::restyle()
{
    // Each column keeps to its side of the page, whatever the direction of a text in it
    // (the English "admin bonus" on an Arabic page, an amount).
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute stops Qt from mirroring left and right by itself, so the side is worked out
    // here. With a right-to-left layout, start becomes AlignRight and end becomes AlignLeft. That
    // is also why a change of direction has to come back through restyle.
    const Qt::Alignment start = Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    const Qt::Alignment end = Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignLeft : Qt::AlignRight);
    m_amount->setAlignment(start);
    m_what->setAlignment(start);
    m_date->setAlignment(end);
    m_word->setAlignment(end);
    m_amount->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_what->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_date->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_word->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Medium));
    // One palette, taken from the description, serves both it and the date, so the two share the
    // same hint colour.
    QPalette hint = m_what->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_what->setPalette(hint);
    m_date->setPalette(hint);
    QPalette word = m_word->palette();
    word.setColor(QPalette::WindowText, m_credit ? ColorResources::getGreen() : ColorResources::getRed());
    m_word->setPalette(word);
}

TransactionWidget::TransactionWidget(const WalletTransactioList &entry, bool isLastIndex, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("transactionRow"));
    // Read once and captured by the closure that writes the amounts, so the side of the sign is
    // fixed for the life of the row.
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const bool credit = entry.isCredit();
    const QString date = dateOf(entry);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Returns the frame so that the caller may keep it. Only the closing divider is stored in
    // m_divider; the one beneath a bonus line is not, so hasDivider speaks of the row's end alone.
    const auto addDivider = [this, column] {
        auto *divider = new QFrame;
        divider->setObjectName(QStringLiteral("transactionDivider"));
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        QPalette palette = divider->palette();
        palette.setColor(QPalette::WindowText, WidgetStyle::dividerColor(this));
        divider->setPalette(palette);
        column->addWidget(divider);
        return divider;
    };
    // A zero or negative bonus builds no line and leaves m_bonusLine null, which the closure below
    // checks for.
    if (entry.admin_bonus.sign() > 0) {
        m_bonusLine = new TransactionLine(QStringLiteral("assets/images/coin_debit.png"), QString(),
                                          QStringLiteral("admin bonus"), date, credit);
        m_bonusLine->setObjectName(QStringLiteral("bonusLine"));
        column->addWidget(m_bonusLine);
        addDivider();
    }
    // Pictures as the shop has always paired them: the "debit" coin on money in.
    m_mainLine = new TransactionLine(credit ? QStringLiteral("assets/images/coin_debit.png")
                                            : QStringLiteral("assets/images/coin_credit.png"),
                                     QString(), description(entry), date, credit);
    m_mainLine->setObjectName(QStringLiteral("mainLine"));
    column->addWidget(m_mainLine);
    if (!isLastIndex)
        m_divider = addDivider();

    // The amounts, now and whenever the currency changes.
    const Money bonus = entry.admin_bonus;
    // Only the side that applies is shown: the credit field for money in, the debit field for
    // money out.
    const Money amount = credit ? entry.credit : entry.debit;
    // The closure holds copies of the amounts and not the entry, which is a reference and may be
    // gone by the time the amounts are written again.
    const auto writeAmounts = [this, bonus, amount, credit, rightToLeft] {
        if (m_bonusLine)
            m_bonusLine->amountLabel()->setText(signedAmount(priceOf(bonus), true, rightToLeft));
        m_mainLine->amountLabel()->setText(signedAmount(priceOf(amount), credit, rightToLeft));
    };
    // Both lines were built with an empty amount, so this call gives them their first text.
    writeAmounts();
    ShownAmounts::follow(this, writeAmounts);
}

// Puts the sign on an amount already formatted. A credit of "$5.00" gives "+$5.00" left to right;
// right to left it gives the mark, then "$5.00", then "+".
QString TransactionWidget::signedAmount(const QString &amount, bool credit, bool rightToLeft)
{
    const QString sign = credit ? QStringLiteral("+") : QStringLiteral("-");
    // The amount is one left-to-right piece whatever its symbol (PriceConverter makes it
    // so), and the sign lands on its side of it rather than among its digits. Right to
    // left, the mark makes the line an Arabic one: it stands at the page's start side, and
    // the sign at its end.
    return rightToLeft ? kRightToLeftMark + amount + sign : sign + amount;
}

QString TransactionWidget::description(const WalletTransactioList &entry)
{
    QString text = entry.transaction_type ? getTranslated(*entry.transaction_type) : QString();
    if (entry.payment_method) {
        // A copy, because replace works in place and the entry is const. A method of
        // "bank_transfer" becomes "bank transfer".
        QString method = *entry.payment_method;
        method.replace(QLatin1Char('_'), QLatin1Char(' '));
        text += QLatin1Char(' ') + getTranslated("via") + QLatin1Char(' ') + TextDirection::isolate(method);
    }
    return text;
}

QString TransactionWidget::dateOf(const WalletTransactioList &entry)
{
    // The empty string makes TransactionLine hide its date label, and the word then stands alone
    // in that column.
    if (!entry.created_at)
        return {};
    return DateConverter::estimatedDateYear(DateConverter::parseIso8601(*entry.created_at));
}

#include "moc_transaction_widget.cpp"
