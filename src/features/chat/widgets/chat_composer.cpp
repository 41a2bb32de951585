/*
 * Builds the message line from a painted pill, which holds the text field and three icon buttons,
 * and a round send button with a spinner over it. Clicks and taps go out through the callbacks
 * given at construction; sending and file picking are left to the owner, who switches the busy
 * state with setBusy. Each text change runs fitField at once, and each resize of the field's
 * viewport queues it, so the field's height follows the wrapped text up to kMaxLines. Language and
 * direction changes renew only the texts or the icons.
 */
#include "features/chat/widgets/chat_composer.h"

#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "helper/emoji_runs.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"
#include "theme/field_direction.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>

namespace {

constexpr int kButtonWidth = 40;
// Also the pill's least height and equal to kSend, so a one-line pill and the send button stand
// level.
constexpr int kButtonHeight = 48;
constexpr int kIcon = 22;
constexpr int kSend = 48;

// The rounded box the field and its buttons stand in, drawn once for each size, colour
// and screen and copied whole after: every repaint of the window would otherwise stroke
// its curves again.
class Pill final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The pixmap is drawn again only when its pixel size, the screen ratio or the card colour
    // differs from last time. A 300 by 48 pill at ratio 1.5 keeps a 450 by 72 pixmap. Anything new
    // that alters the drawing must join this test, or the old picture stays on screen.
    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        const QColor card = WidgetStyle::cardColor(this);
        if (m_drawn.size() != size() * ratio || m_drawn.devicePixelRatio() != ratio || m_card != card) {
            m_card = card;
            m_drawn = QPixmap(size() * ratio);
            // Set before the painter opens, so the drawing below works in the widget's own
            // coordinates whatever the ratio.
            m_drawn.setDevicePixelRatio(ratio);
            m_drawn.fill(Qt::transparent);
            QPainter p(&m_drawn);
            p.setRenderHint(QPainter::Antialiasing);
            QColor border = ChatComposer::kGold;
            border.setAlphaF(0.45);
            p.setPen(QPen(border, 1));
            p.setBrush(card);
            // Half a pixel in on each side, so the 1 wide border falls on whole pixels and is not
            // cut at the edge.
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            // At 48 high the box is 47 and the radius 23.5, giving fully round ends; from a box
            // height of 52 on it stays 26, so a tall pill keeps straight sides.
            const qreal radius = std::min<qreal>(26, box.height() / 2);
            p.drawRoundedRect(box, radius, radius);
        }
        QPainter p(this);
        p.drawPixmap(0, 0, m_drawn);
    }

private:
    QPixmap m_drawn;
    QColor m_card;
};

// The round send button: filled in the composer's ink, its icon or, while busy, a spinner.
class SendButton final : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = ChatComposer::kInk;
        if (!isEnabled())
            fill.setAlphaF(0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        // While disabled no icon is drawn, which leaves the middle free for the spinner.
        if (!icon().isNull() && isEnabled()) {
            const QRect box((width() - kIcon) / 2, (height() - kIcon) / 2, kIcon, kIcon);
            icon().paint(&p, box);
        }
    }
};

// The button has no parent yet; the layout it is added to gives it one.
QToolButton *iconButton(const QString &objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    button->setIconSize(QSize(kIcon, kIcon));
    button->setCursor(Qt::PointingHandCursor);
    // Reached by Tab but not focused by a click, so the cursor stays in the message field when a
    // button is pressed.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

// Widgets made here without a parent are adopted by the two layouts. The spinner is the exception:
// it is a child of the send button, placed by hand in its middle. The calls at the end need all of
// the children, so they come last.
ChatComposer::ChatComposer(Actions actions, QWidget *parent) : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("ChatComposer"));
    m_pill = new Pill;
    m_pill->setObjectName(QStringLiteral("composerPill"));
    m_emoji = iconButton(QStringLiteral("composerEmoji"));
    m_attach = iconButton(QStringLiteral("composerAttach"));
    m_images = iconButton(QStringLiteral("composerImages"));
    // The three buttons name themselves with the same English words in either language.
    m_emoji->setToolTip(QStringLiteral("Emoji"));
    m_attach->setToolTip(QStringLiteral("Attachments"));
    m_images->setToolTip(QStringLiteral("Images"));
    m_field = new QPlainTextEdit;
    m_field->setObjectName(QStringLiteral("composerField"));
    m_field->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next widget instead of writing a tab into the message.
    m_field->setTabChangesFocus(true);
    m_field->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_field->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    // Emoji in colour, as the bubbles draw them.
    new EmojiHighlighter(m_field->document());
    m_field->viewport()->setAutoFillBackground(false);
    m_field->setAutoFillBackground(false);
    // The pill is the field's box: the program's input frame is not drawn inside it.
    m_field->setStyleSheet(QStringLiteral("QPlainTextEdit, QPlainTextEdit:focus { background: transparent;"
                                          " border: none; padding: 0px; }"));
    // fitField adds this margin twice, above and below the text.
    m_field->document()->setDocumentMargin(4);
    FieldDirection::followPage(m_field);
    // Mouse presses and the resizes that rewrap the text arrive at the viewport, not at the field
    // itself, so the filter sits there.
    m_field->viewport()->installEventFilter(this);
    connect(m_field->document(), &QTextDocument::contentsChanged, this, &ChatComposer::fitField);

    auto *inside = new QHBoxLayout(m_pill);
    inside->setContentsMargins(4, 0, 4, 0);
    inside->setSpacing(0);
    // Bottom alignment keeps the buttons beside the last line as the pill grows upwards.
    inside->addWidget(m_emoji, 0, Qt::AlignBottom);
    inside->addWidget(m_field, 1, Qt::AlignVCenter);
    inside->addWidget(m_attach, 0, Qt::AlignBottom);
    inside->addWidget(m_images, 0, Qt::AlignBottom);
    inside->addSpacing(4);
    m_pill->setMinimumHeight(kButtonHeight);

    m_send = new SendButton;
    m_send->setObjectName(QStringLiteral("composerSend"));
    m_send->setFixedSize(kSend, kSend);
    m_send->setCursor(Qt::PointingHandCursor);
    m_spinner = new SpinnerWidget(m_send, 20);
    m_spinner->setColor(kGold);
    // (48 - 20) / 2 = 14 from the left and the top centres the spinner.
    m_spinner->move((kSend - 20) / 2, (kSend - 20) / 2);
    m_spinner->hide();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    row->addWidget(m_pill, 1, Qt::AlignBottom);
    row->addWidget(m_send, 0, Qt::AlignBottom);

    connect(m_emoji, &QToolButton::clicked, this, [this] {
        // A callback may be left empty, and calling an empty std::function throws, so each one is
        // tested first.
        if (m_actions.emoji)
            m_actions.emoji();
    });
    connect(m_attach, &QToolButton::clicked, this, [this] {
        if (m_actions.pickFiles)
            m_actions.pickFiles();
    });
    connect(m_images, &QToolButton::clicked, this, [this] {
        if (m_actions.pickImages)
            m_actions.pickImages();
    });
    connect(m_send, &QToolButton::clicked, this, [this] {
        if (!m_busy && m_actions.send)
            m_actions.send();
    });
    applyIcons();
    retranslate();
    fitField();
}

// Only the send icon depends on the layout direction, which is why a direction change runs this
// again.
void ChatComposer::applyIcons()
{
    m_emoji->setIcon(MaterialIcons::icon(QStringLiteral("sentiment_satisfied"), kInk, kIcon));
    m_attach->setIcon(MaterialIcons::icon(QStringLiteral("attach_file"), kInk, kIcon));
    m_images->setIcon(MaterialIcons::icon(QStringLiteral("image"), kInk, kIcon));
    m_send->setIcon(MaterialIcons::icon(QStringLiteral("send"), Qt::white, kIcon, layoutDirection()));
}

void ChatComposer::retranslate()
{
    m_field->setPlaceholderText(getTranslated("send_a_message"));
    m_send->setToolTip(getTranslated("send"));
}

// The field is left alone on purpose, so the customer can go on typing during a send. The flag is
// stored as well because the send click tests it.
void ChatComposer::setBusy(bool busy)
{
    m_busy = busy;
    m_emoji->setEnabled(!busy);
    m_attach->setEnabled(!busy);
    m_images->setEnabled(!busy);
    m_send->setEnabled(!busy);
    m_spinner->setVisible(busy);
    m_send->update();
}

// The height is a count of lines here, not pixels: an empty document gives 1, three wrapped lines
// give 3, and six give 4.
int ChatComposer::shownLines() const
{
    const qreal lines = m_field->document()->documentLayout()->documentSize().height();
    return std::clamp(int(std::ceil(lines)), 1, kMaxLines);
}

// Sets the field's height from its text, then the pill's from the field's. With a line spacing of
// 17, three plain lines are 51 pixels, so the field gets 51 + 8 + 2 = 61 and the pill 69. One line
// gives 27, and the pill stays at 48.
void ChatComposer::fitField()
{
    // A plain text document's layout counts its height in lines, wrapped lines included;
    // each block's box gives the pixels (a line with an emoji is taller than the font's).
    QAbstractTextDocumentLayout *layout = m_field->document()->documentLayout();
    const qreal lines = layout->documentSize().height();
    qreal pixels = 0;
    for (QTextBlock block = m_field->document()->begin(); block.isValid(); block = block.next())
        pixels += layout->blockBoundingRect(block).height();
    const int lineSpacing = m_field->fontMetrics().lineSpacing();
    const int shown = std::clamp(int(std::ceil(lines)), 1, kMaxLines);
    // The average height of a line, never below the font's own spacing: three lines measuring 60
    // pixels because of an emoji count as 20 each. The test on zero avoids a division by zero.
    const qreal perLine = lines > 0 ? std::max<qreal>(lineSpacing, pixels / lines) : lineSpacing;
    // Past four lines the field scrolls, and says so with its bar.
    m_field->setVerticalScrollBarPolicy(lines > kMaxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int height = int(std::ceil(shown * perLine)) + 2 * int(m_field->document()->documentMargin()) + 2;
    // Set only on a difference, so the chain of new height, viewport resize and another fit comes
    // to rest.
    if (m_field->height() != height || m_field->minimumHeight() != height)
        m_field->setFixedHeight(height);
    m_pill->setMinimumHeight(std::max(kButtonHeight, height + 8));
}

// Only watches: the result comes from the base class, so presses still place the cursor and
// resizes still reach the field.
bool ChatComposer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field->viewport() && event->type() == QEvent::MouseButtonPress && m_actions.fieldTapped)
        m_actions.fieldTapped();
    // The filter sees the resize before the field has wrapped its text to the new width. Queued,
    // the fit runs afterwards and measures the new lines; called directly it would measure the old
    // ones.
    if (watched == m_field->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &ChatComposer::fitField, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void ChatComposer::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::LayoutDirectionChange)
        applyIcons();
}

#include "moc_chat_composer.cpp"
