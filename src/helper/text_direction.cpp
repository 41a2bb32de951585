/*
 * Finds a text's direction from its first strong character, wraps strings in Unicode directional
 * characters, and sets a painter's direction while one text is drawn. For drawing, PainterScope
 * saves the painter's direction, sets the text's own and restores the saved one when it ends. In
 * between, its flags() passes the caller's alignment through absolute() with the saved direction,
 * so the text's own direction does not move it to the other side of the box.
 */
#include "helper/text_direction.h"

#include <QPainter>

namespace {
constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kRightToLeftIsolate = 0x2067;
constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;
constexpr char16_t kLeftToRightMark = 0x200E;
} // namespace

namespace TextDirection {

Qt::LayoutDirection of(QStringView text, Qt::LayoutDirection fallback)
{
    // Depth of open isolates: strong characters decide only at depth 0. With an isolated Arabic
    // word followed by "abc", the Arabic letters are passed over at depth 1 and the "a" gives left
    // to right. An isolate that is never closed hides the rest, so the fallback is returned.
    int isolates = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        // A character beyond 16 bits takes two units, and its direction can be looked up only from
        // the joined code point.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(code)) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++isolates;
            break;
        // A closing character without an opener is ignored, which keeps the depth from going below
        // zero.
        case QChar::DirPDI:
            if (isolates > 0)
                --isolates;
            break;
        case QChar::DirL:
            if (isolates == 0)
                return Qt::LeftToRight;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            if (isolates == 0)
                return Qt::RightToLeft;
            break;
        default:
            break;
        }
    }
    return fallback;
}

QString isolate(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QChar(kFirstStrongIsolate) + text + QChar(kPopDirectionalIsolate);
}

QString leftToRight(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QChar(kLeftToRightIsolate) + text + QChar(kPopDirectionalIsolate);
}

QString beforeNumber(const QString &symbol)
{
    for (const char32_t code : symbol.toUcs4()) {
        const QChar::Direction direction = QChar::direction(code);
        if (direction == QChar::DirR || direction == QChar::DirAL)
            return symbol + QChar(kLeftToRightMark);
    }
    return symbol;
}

QString withoutIsolates(QString text)
{
    text.remove(QChar(kLeftToRightMark));
    text.remove(QChar(kLeftToRightIsolate));
    text.remove(QChar(kRightToLeftIsolate));
    text.remove(QChar(kFirstStrongIsolate));
    text.remove(QChar(kPopDirectionalIsolate));
    return text;
}

Qt::Alignment absolute(Qt::Alignment alignment, Qt::LayoutDirection direction)
{
    // Sides that are already fixed pass through, so a second call does not mirror them back.
    if (alignment & Qt::AlignAbsolute)
        return alignment;
    // No side at all is the leading one, as Qt reads it.
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeading;
    // The XOR swaps the sides: left (1) ^ 3 gives right (2), and 2 ^ 3 gives left. Centred or
    // justified text has neither bit and stays as it is.
    if (direction == Qt::RightToLeft && (alignment & (Qt::AlignLeft | Qt::AlignRight)))
        alignment ^= (Qt::AlignLeft | Qt::AlignRight);
    return alignment | Qt::AlignAbsolute;
}

PainterScope::PainterScope(QPainter &painter, QStringView text) : m_painter(painter), m_page(painter.layoutDirection())
{
    // A painter that was never given a direction lays out each text in its own already.
    const Qt::LayoutDirection page = m_page == Qt::LayoutDirectionAuto ? Qt::LeftToRight : m_page;
    m_painter.setLayoutDirection(of(text, page));
}

PainterScope::~PainterScope()
{
    m_painter.setLayoutDirection(m_page);
}

int PainterScope::flags(int flags) const
{
    const auto alignment = Qt::Alignment(flags & Qt::AlignHorizontal_Mask);
    const Qt::LayoutDirection page = m_page == Qt::LayoutDirectionAuto ? Qt::LeftToRight : m_page;
    // Only the horizontal bits are replaced; vertical alignment and flags such as word wrap are
    // kept.
    return (flags & ~int(Qt::AlignHorizontal_Mask)) | int(absolute(alignment, page));
}

void draw(QPainter &painter, const QRectF &box, int flags, const QString &text)
{
    const PainterScope scope(painter, text);
    painter.drawText(box, scope.flags(flags), text);
}

} // namespace TextDirection
