/*
 * Shows the add-fund offers as a stack of three pages: a shimmer, an empty page and a carousel
 * with dots. redraw picks the page from the controller's walletBonusModel and builds new cards
 * only when the signature of the offers differs from the one stored with the carousel. fitCarousel
 * then measures each offer on a temporary card and sets the carousel's height and the share of the
 * width a card takes. It runs again on a resize and when ShownAmounts calls back. A page turn goes
 * to the controller, and redraw takes the current dot from there.
 */
#include "features/wallet/widgets/wallet_bonus_widget.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "common/shimmer/wallet_bonus_list_shimmer.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "helper/date_converter.h"
#include "helper/number_text.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDotsHeight = 18;

// What the offers are, so that a redraw with the same offers keeps the cards turning (a
// card writes its amounts again itself when the currency changes).
QString signatureOf(const std::vector<BonusList> &offers)
{
    // Takes in the id and the offer fields a card is written from. A field newly shown on a card
    // has to be added here too, or a change in that field alone would leave the old cards up.
    QStringList parts;
    for (const BonusList &offer : offers)
        parts << QString::number(offer.id.value_or(-1)) + QLatin1Char('|') + offer.title.value_or(QString())
                     + QLatin1Char('|') + offer.description.value_or(QString()) + QLatin1Char('|')
                     + offer.bonus_type.value_or(QString()) + QLatin1Char('|') + offer.bonus_amount.exactText()
                     + QLatin1Char('|') + offer.min_add_money_amount.exactText() + QLatin1Char('|')
                     + offer.end_date_time.value_or(QString());
    // A control character parts the offers, as distinct from the bar between the fields of one
    // offer.
    return parts.join(QLatin1Char('\x1f'));
}

// Used for the percentage only; money is formatted from the exact amount and never passes through
// a double.
double toDouble(const Money &amount) { return amount.exactText().toDouble(); }

} // namespace

WalletBonusCard::WalletBonusCard(const BonusList &offer, QWidget *parent)
    : QWidget(parent), m_title(new QLabel(offer.title.value_or(QString()))), m_validity(new QLabel(validity(offer))),
      m_sentence(new QLabel(offerSentence(offer))), m_description(new ElidedLabel)
{
    setObjectName(QStringLiteral("walletBonusCard"));
    m_title->setObjectName(QStringLiteral("bonusTitle"));
    m_validity->setObjectName(QStringLiteral("bonusValidity"));
    m_sentence->setObjectName(QStringLiteral("bonusSentence"));
    m_description->setObjectName(QStringLiteral("bonusDescription"));
    m_title->setWordWrap(true);
    m_sentence->setWordWrap(true);
    m_description->setMaximumLines(2);
    m_description->setText(offer.description.value_or(QString()));
    // Hidden only: a parentless label told to show would open as a window of its own.
    if (!offer.title)
        m_title->hide();
    if (m_validity->text().isEmpty())
        m_validity->hide();
    if (!offer.description)
        m_description->hide();
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("bonusPicture"));
    picture->setAlignment(Qt::AlignCenter);
    // Kept for resizeEvent, which gives the label its size and its pixmap. Until then the label is
    // empty.
    m_picture = picture;
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // This stretch and the one after the description centre the texts between the card's top and
    // bottom.
    column->addStretch(1);
    column->addWidget(m_title);
    column->addWidget(m_validity);
    column->addWidget(m_sentence);
    column->addWidget(m_description);
    column->addStretch(1);
    // The texts, then the picture at the card's end: beside them, never under them.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 12, 12);
    row->setSpacing(10);
    row->addLayout(column, 1);
    row->addWidget(picture, 0, Qt::AlignVCenter);
    // heightNeededAt asks this column alone for its height, leaving the picture out.
    m_texts = column;
    // Sets the fonts during construction, so a card that is never shown can already be measured
    // with them.
    restyle();
    // The sentence holds two amounts: written again whole in the currency chosen, the card
    // staying where the carousel turned it.
    ShownAmounts::follow(this, [this, offer] { m_sentence->setText(offerSentence(offer)); });
}

int WalletBonusCard::heightNeededAt(int width) const
{
    const QMargins margins = layout()->contentsMargins();
    // The largest side resizeEvent can give the picture at this width. The texts are thus measured
    // at their narrowest, and the result is enough when the picture turns out smaller.
    const int side = std::max(40, width / 3);
    // At a width of 480 the picture takes 160, the side margins 30 and the spacing 10, which
    // leaves 280 for the texts.
    const int textWidth = std::max(1, width - margins.left() - margins.right() - layout()->spacing() - side);
    // A label hidden for want of a text takes no room in the layout and adds nothing here.
    return m_texts->totalHeightForWidth(textWidth) + margins.top() + margins.bottom();
}

QString WalletBonusCard::offerSentence(const BonusList &offer)
{
    // Both forms end in a blank, since the closing word is appended without one.
    const QString bonus = offer.isFixed()
                              ? PriceConverter::convertPrice(offer.bonus_amount) + QLatin1Char(' ')
                              : TextDirection::leftToRight(NumberText::plain(toDouble(offer.bonus_amount)) + QLatin1Char('%')) + QLatin1Char(' ');
    return getTranslated("add_fund_to_wallet") + QLatin1Char(' ')
           + PriceConverter::convertPrice(offer.min_add_money_amount) + QLatin1Char(' ')
           + getTranslated("and") + QLatin1Char(' ') + getTranslated("enjoy") + QLatin1Char(' ') + bonus
           + getTranslated("bonus");
}

QString WalletBonusCard::validity(const BonusList &offer)
{
    // An empty result is what makes the constructor hide the validity label.
    if (!offer.end_date_time)
        return {};
    const QString date = DateConverter::dateTimeStringToDateTime(*offer.end_date_time);
    return getTranslated("valid_till") + QLatin1Char(' ') + TextDirection::isolate(date);
}

void WalletBonusCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn one pixel in, so the border's pen is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    QColor tint = WidgetStyle::primary(this);
    tint.setAlphaF(WidgetStyle::isDark(this) ? 0.18 : 0.07);
    // The tint is translucent and goes over the card colour. In the other order the card colour
    // would cover it.
    p.fillPath(path, WidgetStyle::cardColor(this));
    p.fillPath(path, tint);
    QColor border = WidgetStyle::primary(this);
    border.setAlphaF(0.35);
    p.setPen(QPen(border, 1));
    p.drawPath(path);
}

void WalletBonusCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // As high as the card leaves it, at most a third of its width.
    const int side = std::max(40, std::min(height() - 24, width() / 3));
    // A card of 480 by 240 gets a picture of 160, the width's third; one of 300 by 100 gets 76,
    // the height less 24. A new fixed size makes the layout run again, and this comparison keeps
    // the picture from being rendered anew when the side is unchanged.
    if (m_picture->width() != side) {
        m_picture->setFixedSize(side, side);
        m_picture->setPixmap(AssetPicture::render(QStringLiteral("assets/images/wallet_bonus.png"), QSize(side, side)));
    }
}

void WalletBonusCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

void WalletBonusCard::restyle()
{
    // The title gets a font only and keeps the text colour it inherits; the other three labels are
    // coloured below.
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_validity->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_sentence->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));
    m_description->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    QPalette hint = m_validity->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_validity->setPalette(hint);
    m_description->setPalette(hint);
    QPalette ink = m_sentence->palette();
    ink.setColor(QPalette::WindowText, WidgetStyle::primary(this));
    m_sentence->setPalette(ink);
}

BonusDots::BonusDots(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bonusDots"));
    setFixedHeight(kDotsHeight);
}

void BonusDots::setDots(int count, int current)
{
    if (count == m_count && current == m_current)
        return;
    m_count = count;
    m_current = current;
    // The hint depends on the count, so the layout has to be told as well as the painter.
    updateGeometry();
    update();
}

// Ten pixels a dot and ten over: three dots ask for 40, while the row drawn for them is 28 wide.
QSize BonusDots::sizeHint() const { return {m_count * 10 + 10, kDotsHeight}; }

void BonusDots::paintEvent(QPaintEvent *)
{
    if (m_count <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int gap = 4;
    // One wide dot of 10 and the others 5 each with a gap of 4: three dots make 2 * 9 + 10 = 28.
    // In a widget 100 wide they start at 36. The sum holds only if the current index is one of the
    // dots, which redraw sees to by clamping.
    const int total = (m_count - 1) * (5 + gap) + 10;
    qreal x = (width() - total) / 2.0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_count; ++i) {
        // Painting runs from left to right in both directions; right to left only the index is
        // mirrored, so of three dots the leftmost stands for index 2.
        const int index = rtl ? m_count - 1 - i : i;
        const bool current = index == m_current;
        const qreal w = current ? 10 : 5;
        p.setBrush(current ? WidgetStyle::primary(this) : WidgetStyle::hintColor(this));
        p.drawRoundedRect(QRectF(x, (height() - 5) / 2.0, w, 5), 2.5, 2.5);
        x += w + gap;
    }
}

WalletBonusWidget::WalletBonusWidget(QPointer<WalletController> wallet, QWidget *parent)
    : QWidget(parent), m_wallet(std::move(wallet)), m_states(new QStackedWidget), m_shimmer(new WalletBonusListShimmer),
      m_dots(new BonusDots)
{
    setObjectName(QStringLiteral("walletBonus"));
    CarouselOptions options;
    options.aspectRatio = 2.0;
    options.viewportFraction = 1.0;
    options.enableInfiniteScroll = true;
    options.autoPlay = true;
    options.autoPlayInterval = std::chrono::milliseconds(4000);
    options.autoPlayAnimationDuration = std::chrono::milliseconds(800);
    m_carousel = new CarouselWidget(options);
    m_carousel->setObjectName(QStringLiteral("walletBonusCarousel"));
    connect(m_carousel, &CarouselWidget::pageChanged, this, [this](int index) {
        // The carousel may turn after the controller is gone, hence the null check. An index the
        // controller already holds is not sent back to it.
        if (m_wallet && m_wallet->currentBonusIndex != index)
            m_wallet->setCurrentBonusIndex(index);
    });
    auto *offers = new QWidget;
    auto *offersColumn = new QVBoxLayout(offers);
    offersColumn->setContentsMargins(0, 0, 0, 0);
    offersColumn->setSpacing(6);
    offersColumn->addWidget(m_carousel);
    offersColumn->addWidget(m_dots);
    // The three pages must be added in the order of the State enum, because redraw casts the state
    // to the page index.
    m_states->addWidget(m_shimmer);
    m_states->addWidget(new QWidget);
    m_states->addWidget(offers);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_states);
    // A sentence written in another currency may take another line.
    ShownAmounts::follow(this, [this] {
        // Forgets the measured width; with the width unchanged, fitCarousel would otherwise keep
        // the height found for the old texts.
        m_measuredWidth = 0;
        fitCarousel();
    });
    redraw();
}

WalletBonusWidget::State WalletBonusWidget::state() const
{
    // A missing controller counts as loading too, so the shimmer shows instead of the empty page.
    if (!m_wallet || !m_wallet->walletBonusModel)
        return State::loading;
    return m_wallet->walletBonusModel->hasOffers() ? State::offers : State::none;
}

void WalletBonusWidget::redraw()
{
    const State now = state();
    m_states->setCurrentIndex(int(now));
    if (now != State::offers) {
        // The stored signature is cleared with the pages, so the same offers coming back later are
        // built again.
        m_carousel->setPages(0, {}, QVariant());
        m_dots->setDots(0, 0);
        return;
    }
    // A copy, which the page builder below captures in turn: the carousel can ask for a card later
    // without reaching into the controller's model.
    const std::vector<BonusList> offers = *m_wallet->walletBonusModel->bonus_list;
    const QString signature = signatureOf(offers);
    if (m_carousel->data().toString() != signature) {
        m_carousel->setPages(int(offers.size()), [offers](int index) -> QWidget * {
            return new WalletBonusCard(offers[size_t(index)]);
        }, signature);
        // The new offers may need another height at the same width, so the old measurement is
        // dropped before fitting.
        m_measuredWidth = 0;
        fitCarousel();
    }
    // The controller's index may outlast a longer list: index 4 with two offers left becomes 1.
    // The clamp needs at least one offer, since its upper bound would otherwise fall below 0.
    m_dots->setDots(int(offers.size()), std::clamp(m_wallet->currentBonusIndex, 0, int(offers.size()) - 1));
}

void WalletBonusWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitCarousel();
}

void WalletBonusWidget::fitCarousel()
{
    // At least 1, because the width divides the card width further down.
    const int width = std::max(1, this->width());
    const int cardWidth = std::min(width, kMaxCardWidth);
    // Before the page is laid out the width is nothing to measure texts at.
    constexpr int kNarrowest = 120;
    // Measuring builds a whole card for each offer, so it happens only when the card width
    // changes. Widening the page from 600 to 900 leaves it at 480 and measures nothing.
    if (cardWidth != m_measuredWidth && cardWidth >= kNarrowest) {
        m_measuredWidth = cardWidth;
        m_neededHeight = 0;
        if (state() == State::offers)
            for (const BonusList &offer : *m_wallet->walletBonusModel->bonus_list)
                m_neededHeight = std::max(m_neededHeight, WalletBonusCard(offer).heightNeededAt(cardWidth));
    }
    // A card 480 wide gets at least 240; if the longest offer needs 260, all the cards get 260.
    const int height = std::max(cardWidth / 2, m_neededHeight);
    // A page 960 wide holds cards of 480, a fraction of 0.5; a page 360 wide gives its whole width
    // to one card, a fraction of 1.
    const qreal fraction = qreal(cardWidth) / width;
    // Resizing the carousel can bring another resizeEvent here, and the comparison ends that round
    // once the size fits. The fraction is always above 0, where qFuzzyCompare is meaningful.
    if (m_carousel->height() != height || !qFuzzyCompare(m_carousel->options().viewportFraction, fraction))
        m_carousel->setSize(height, fraction);
}

#include "moc_wallet_bonus_widget.cpp"
