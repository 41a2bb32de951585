/*
 * Paints the wallet card and lays out its caption, balance, info button and round add button. The
 * two buttons only emit infoClicked and addFundClicked; what follows is up to whoever connects to
 * them. setBalance stores the amount and writeBalance formats it, so the same amount can be
 * written again when ShownAmounts calls back. The card's height is derived from its width on each
 * resize, and restyle renews fonts, colours and icons after a theme change.
 */
#include "features/wallet/widgets/wallet_card_widget.h"

#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/shrink_to_fit_label.h"
#include "common/basewidget/widget_style.h"
#include "core/money/price_converter.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMinimumHeight = 120;
constexpr int kMaximumHeight = 190;
constexpr int kAddSize = 48;

// The round white "+" of the card.
class RoundAddButton final : public QToolButton
{
public:
    RoundAddButton()
    {
        setObjectName(QStringLiteral("addFundButton"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(kAddSize, kAddSize);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        const QColor ink = WidgetStyle::primary(this);
        // Asked for at the screen's pixel ratio so that the plus stays sharp. In a button of 48 an
        // icon of 28 starts 10 pixels in from each side.
        const QPixmap plus = MaterialIcons::pixmap(QStringLiteral("add"), 28, ink, devicePixelRatioF());
        p.drawPixmap(QPointF((width() - 28) / 2.0, (height() - 28) / 2.0), plus);
        if (hasFocus()) {
            p.setPen(QPen(ink, 2));
            // The white brush is still set from the disc; left in place, it would paint over the
            // plus.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
    }
};

} // namespace

WalletCardWidget::WalletCardWidget(QWidget *parent)
    : QWidget(parent), m_caption(new QLabel), m_balance(new ShrinkToFitLabel), m_info(new QToolButton),
      m_add(new RoundAddButton)
{
    setObjectName(QStringLiteral("walletCard"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A starting height of 160, used until the first resize brings the real width.
    setFixedHeight(heightFor(480));
    m_caption->setObjectName(QStringLiteral("walletAmountCaption"));
    m_balance->setObjectName(QStringLiteral("walletBalance"));
    m_info->setObjectName(QStringLiteral("walletInfoButton"));
    m_info->setAutoRaise(true);
    m_info->setCursor(Qt::PointingHandCursor);
    m_info->setIconSize(QSize(20, 20));
    connect(m_info, &QToolButton::clicked, this, &WalletCardWidget::infoClicked);
    connect(m_add, &QToolButton::clicked, this, &WalletCardWidget::addFundClicked);

    auto *balanceRow = new QHBoxLayout;
    balanceRow->setContentsMargins(0, 0, 0, 0);
    balanceRow->setSpacing(6);
    balanceRow->addWidget(m_balance, 0, Qt::AlignVCenter);
    balanceRow->addWidget(m_info, 0, Qt::AlignVCenter);
    // Takes up the spare width, so the info button stays beside the balance.
    balanceRow->addStretch(1);
    auto *start = new QVBoxLayout;
    start->setContentsMargins(0, 0, 0, 0);
    start->setSpacing(6);
    start->addStretch(1);
    start->addWidget(m_caption);
    start->addLayout(balanceRow);
    start->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 16, 24, 16);
    row->setSpacing(12);
    row->addLayout(start, 1);
    row->addWidget(m_add, 0, Qt::AlignVCenter);
    m_caption->setText(getTranslated("wallet_amount"));
    restyle();
    ShownAmounts::follow(this, [this] { writeBalance(); });
}

void WalletCardWidget::setBalance(const Money &balance)
{
    // Kept as an amount and not as text, since a change of currency needs the figure to format it
    // again.
    m_shownBalance = balance;
    writeBalance();
}

void WalletCardWidget::writeBalance()
{
    // Before the first setBalance there is no amount, and the label stays blank instead of showing
    // a zero.
    if (m_shownBalance)
        m_balance->setText(PriceConverter::convertPrice(*m_shownBalance));
}

void WalletCardWidget::setAddFundShown(bool shown) { m_add->setVisible(shown); }

// A third of the width within the two limits: 300 gives 100, raised to 120; 480 gives 160; 900
// gives 300, cut to 190.
int WalletCardWidget::heightFor(int width) { return std::clamp(width / 3, kMinimumHeight, kMaximumHeight); }

void WalletCardWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int wanted = heightFor(width());
    // The new height causes a second resize, but the wanted height depends on the width alone, so
    // that one finds it already right and stops.
    if (height() != wanted)
        setFixedHeight(wanted);
}

void WalletCardWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 14, 14);
    const bool dark = WidgetStyle::isDark(this);
    // The texts and the info icon are white in both themes, so either fill has to be dark enough
    // to carry them.
    const QColor fill = dark ? WidgetStyle::cardColor(this) : WidgetStyle::primary(this);
    p.fillPath(box, fill);
    // A faint ring at the far corner, as the More page's tiles have.
    p.setClipPath(box);
    p.setPen(QPen(QColor(255, 255, 255, 28), 18));
    p.setBrush(Qt::NoBrush);
    // For a height of 160 the radius is 144, with the centre 36 pixels in from the end side and 16
    // below the top. Much of the ring falls outside the card, where the clip cuts it off. Right to
    // left the centre moves to the left side.
    const qreal r = height() * 0.9;
    const qreal cx = layoutDirection() == Qt::RightToLeft ? r * 0.25 : width() - r * 0.25;
    p.drawEllipse(QPointF(cx, height() * 0.1), r, r);
}

void WalletCardWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_caption->setText(getTranslated("wallet_amount"));
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

void WalletCardWidget::restyle()
{
    m_caption->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    m_balance->setFont(WidgetStyle::font(28, QFont::Bold));
    // The cast gives the list one element type, which the loop needs to take both labels.
    for (QLabel *label : {m_caption, static_cast<QLabel *>(m_balance)}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }
    m_info->setIcon(MaterialIcons::icon(QStringLiteral("info_outline"), Qt::white, 20));
    m_info->setAccessibleName(getTranslated("if_you_want_to_add_fund_to_your_wallet_then_click_add_fund_button"));
    m_add->setAccessibleName(getTranslated("add_fund"));
    // The fill is read from the theme inside paintEvent, so the card itself has to be repainted,
    // not just its children.
    update();
}

#include "moc_wallet_card_widget.cpp"
