/*
 * Draws a row of code cells by hand and takes digits from keys, the clipboard and input methods.
 * The whole state is the string m_code; there is no cursor, so digits are added and removed at its
 * end only. User input passes through edit(), which cuts it to length, starts the fade of the
 * newest digit and emits changed(). setCode() skips that path, and so stays silent.
 */
#include "features/auth/widgets/otp_code_field.h"
#include "common/basewidget/widget_style.h"
#include "utill/color_resources.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

OtpCodeField::OtpCodeField(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("otpCodeField"));
    // Codes read left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    // With animations off the duration is 0; edit() tests for that and starts no fade, so the
    // digit is drawn at full strength at once.
    m_fade.setDuration(WidgetStyle::animationsEnabled() ? kFadeMs : 0);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Reached only when a fade runs to its end; stop() doesn't emit finished, which is why
    // setCode() clears the fading cell itself.
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        m_fadingCell = -1;
        update();
    });
}

// Six cells of 45 and five gaps of 8 make 310 by 45 pixels.
QSize OtpCodeField::sizeHint() const { return {kLength * kCell + (kLength - 1) * kGap, kCell}; }

// Keeps ASCII 0 to 9 alone, so spaces, dashes and the digits of other scripts drop out: "12-3 4"
// becomes "1234".
QString OtpCodeField::digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits;
}

void OtpCodeField::setCode(const QString &code)
{
    m_code = digitsOf(code).left(kLength);
    m_fade.stop();
    m_fadingCell = -1;
    update();
}

// Expects digits only, for it cuts to length but doesn't filter; the callers do that. An unchanged
// code returns early, so adding to a full field neither emits changed() nor starts a fade.
void OtpCodeField::edit(const QString &code)
{
    const QString next = code.left(kLength);
    if (next == m_code)
        return;
    const bool grew = next.size() > m_code.size();
    m_code = next;
    if (grew && m_fade.duration() > 0) {
        // Only the last cell fades, even when several digits arrive together: "12" with "345"
        // added fades cell 4.
        m_fadingCell = int(m_code.size()) - 1;
        // start() does nothing on a running animation, so it is stopped first to let fast typing
        // restart the fade from 0.
        m_fade.stop();
        m_fade.start();
    }
    update();
    Q_EMIT changed(m_code);
}

void OtpCodeField::paste(const QString &text)
{
    const QString digits = digitsOf(text);
    if (digits.isEmpty())
        return;
    // A full code replaces what was typed. A shorter one is appended and cut by edit(): "1234"
    // with "567" gives "123456".
    if (digits.size() >= kLength)
        edit(digits.left(kLength));
    else
        edit(m_code + digits);
}

qreal OtpCodeField::digitOpacity(int cell) const
{
    if (cell != m_fadingCell || m_fade.state() != QAbstractAnimation::Running)
        return 1.0;
    return m_fade.currentValue().toReal();
}

void OtpCodeField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        if (const QClipboard *clipboard = QGuiApplication::clipboard())
            paste(clipboard->text());
        return;
    }
    // With no cursor, Delete and Backspace both take the last digit. The key counts as handled
    // even when the field is empty.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (!m_code.isEmpty())
            edit(m_code.left(m_code.size() - 1));
        return;
    }
    const QString text = event->text();
    // isDigit() also accepts the digits of other scripts; the test below 128 leaves only ASCII. A
    // digit typed into a full field is swallowed here.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        if (m_code.size() < kLength)
            edit(m_code + text);
        return;
    }
    // Other keys, such as Esc, go to the base class, which passes them on to the parent.
    QWidget::keyPressEvent(event);
}

void OtpCodeField::inputMethodEvent(QInputMethodEvent *event)
{
    // Committed text takes the path of a paste, so a single digit is appended while a whole code
    // fills the field. Text still being composed is not shown.
    if (!event->commitString().isEmpty())
        paste(event->commitString());
    event->accept();
}

QVariant OtpCodeField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImHints)
        return int(Qt::ImhDigitsOnly);
    return QWidget::inputMethodQuery(query);
}

void OtpCodeField::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void OtpCodeField::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void OtpCodeField::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void OtpCodeField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor primary = WidgetStyle::schemePrimary(this);
    QColor idle = ColorResources::getSearchBg();
    if (WidgetStyle::isDark(this))
        idle = WidgetStyle::cardColor(this).lighter(130);
    const int left = (width() - sizeHint().width()) / 2;
    p.setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::DemiBold));
    // The next empty cell is marked. A full code would give 6, so it is held at the last cell, 5;
    // without focus, -1 matches no cell.
    const int active = hasFocus() ? std::min(int(m_code.size()), kLength - 1) : -1;
    for (int i = 0; i < kLength; ++i) {
        // The half-pixel shift and the size less 1 keep a one-pixel outline sharp and inside the
        // cell: with left at 0, cell 1 starts at 53.5 and is 44 wide.
        const QRectF cell(left + i * (kCell + kGap) + 0.5, 0.5, kCell - 1, kCell - 1);
        const bool filled = i < m_code.size();
        QColor face = filled ? primary : idle;
        if (filled)
            face.setAlphaF(0.12);
        p.setBrush(face);
        // An empty cell keeps a faint outline, so the six places show on any background.
        QColor outline = WidgetStyle::hintColor(this);
        outline.setAlphaF(0.45);
        p.setPen(i == active ? QPen(primary, 1.5) : QPen(filled ? primary : outline, 1));
        p.drawRoundedRect(cell, 10, 10);
        if (filled) {
            // The fade applies to the digit alone; the opacity goes back to 1 before the next cell
            // is drawn.
            p.setOpacity(digitOpacity(i));
            p.setPen(WidgetStyle::textColor(this));
            p.drawText(cell, Qt::AlignCenter, m_code.mid(i, 1));
            p.setOpacity(1.0);
        }
    }
}

#include "moc_otp_code_field.cpp"
