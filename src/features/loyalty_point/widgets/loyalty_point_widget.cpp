/*
 * Shows one entry of the points history: coin, signed number and type at the start side, date and
 * the credit or debit word at the end side. Whether the entry is a credit is settled once, and
 * picture, sign, number, word and colour all follow from that flag. The entry and its translated
 * texts are read only in the constructor, so a changed entry or language needs a new row. Fonts,
 * colours and alignment live in restyle(), which runs again on theme and direction changes.
 */
#include "features/loyalty_point/widgets/loyalty_point_widget.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/widget_style.h"
#include "helper/date_converter.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kCoinSize = 36;

QLabel *label(const QString &text, const char *name)
{
    auto *l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    return l;
}

// An entry without a time gives an empty string, which the constructor takes as the sign to hide
// the date.
QString dateOf(const LoyaltyPointList &row)
{
    // In the time's own zone, as written.
    return row.created_at ? DateConverter::estimatedDateYear(DateConverter::parseIso8601(*row.created_at)) : QString();
}

} // namespace

// The later initialisers read m_credit, so it has to be declared ahead of those members in the
// class. A credit of 10 becomes "+" and 10, a debit of 25 becomes "-" and 25; a missing amount
// counts as 0, and a missing type leaves its label empty.
LoyaltyPointWidget::LoyaltyPointWidget(const LoyaltyPointList &row, bool isLast, QWidget *parent)
    : QWidget(parent), m_credit(row.isCredit()), m_last(isLast),
      // The pictures as the shop has always paired them: the "debit" coin on points in.
      m_picture(new CustomAssetImageWidget(m_credit ? QStringLiteral("assets/images/coin_debit.png")
                                                    : QStringLiteral("assets/images/coin_credit.png"),
                                           {.height = kCoinSize, .width = kCoinSize})),
      m_sign(label(m_credit ? QStringLiteral("+") : QStringLiteral("-"), "pointSign")),
      m_number(label(QString::number(m_credit ? row.credit.value_or(0) : row.debit.value_or(0)), "pointNumber")),
      m_points(label(getTranslated("points"), "pointWord")),
      m_type(label(row.transaction_type ? getTranslated(*row.transaction_type) : QString(), "pointType")),
      m_date(label(dateOf(row), "pointDate")),
      m_word(label(getTranslated(m_credit ? "credit" : "debit"), "pointCreditOrDebit"))
{
    setObjectName(QStringLiteral("loyaltyPointRow"));
    if (m_date->text().isEmpty())
        m_date->hide();
    auto *amount = new QHBoxLayout;
    amount->setContentsMargins(0, 0, 0, 0);
    amount->setSpacing(2);
    // The signed number is one piece read left to right ("+10") on either page.
    auto *signedNumber = new QWidget;
    // Set on a widget of its own because a layout takes its direction from the widget it belongs
    // to; the rest of the row still mirrors.
    signedNumber->setLayoutDirection(Qt::LeftToRight);
    auto *piece = new QHBoxLayout(signedNumber);
    piece->setContentsMargins(0, 0, 0, 0);
    piece->setSpacing(2);
    piece->addWidget(m_sign);
    piece->addWidget(m_number);
    amount->addWidget(signedNumber);
    amount->addSpacing(4);
    amount->addWidget(m_points);
    // Takes up the spare width, keeping number and word together at the start side.
    amount->addStretch(1);
    auto *start = new QVBoxLayout;
    start->setContentsMargins(0, 0, 0, 0);
    start->setSpacing(2);
    start->addLayout(amount);
    start->addWidget(m_type);
    auto *end = new QVBoxLayout;
    end->setContentsMargins(0, 0, 0, 0);
    end->setSpacing(2);
    end->addWidget(m_date);
    end->addWidget(m_word);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(12);
    line->addWidget(m_picture, 0, Qt::AlignVCenter);
    line->addLayout(start, 1);
    line->addLayout(end);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(line);
    // The last row has no divider; it ends in free space instead, so the page's floating button
    // does not cover it when scrolled to the end.
    if (isLast) {
        column->addSpacing(kButtonArea);
    } else {
        auto *divider = new QFrame;
        divider->setObjectName(QStringLiteral("pointDivider"));
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        column->addWidget(divider);
        m_divider = divider;
    }
    // Comes after the divider is made, since restyle() colours it too.
    restyle();
}

void LoyaltyPointWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Direction belongs here because restyle() works out left and right itself; the labels would
    // otherwise keep the old sides.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LayoutDirectionChange)
        restyle();
}

void LoyaltyPointWidget::restyle()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute stops the label from mirroring the alignment again. On a right-to-left page
    // start is already AlignRight, and without the flag it would be turned back to the left.
    const Qt::Alignment start = Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    const Qt::Alignment end = Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignLeft : Qt::AlignRight);
    m_type->setAlignment(start);
    m_date->setAlignment(end);
    m_word->setAlignment(end);
    m_sign->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_number->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    for (QLabel *small : {m_points, m_type, m_date})
        small->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_word->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Medium));
    // One palette, taken from m_type, is shared by the three quiet labels.
    QPalette hint = m_type->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    for (QLabel *hinted : {m_points, m_type, m_date})
        hinted->setPalette(hint);
    QPalette word = m_word->palette();
    word.setColor(QPalette::WindowText, m_credit ? ColorResources::getGreen() : ColorResources::getRed());
    m_word->setPalette(word);
    // The last row has no divider to colour.
    if (m_divider) {
        QPalette divider = m_divider->palette();
        // A plain horizontal QFrame line is drawn in the WindowText colour, so that is the role to
        // set.
        divider.setColor(QPalette::WindowText, WidgetStyle::dividerColor(this));
        m_divider->setPalette(divider);
    }
}

#include "moc_loyalty_point_widget.cpp"
