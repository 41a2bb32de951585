/*
 * Finds the stretches of a text that are emoji and gives them the colour emoji font. One scanner
 * walks the UTF-16 text by code points and returns start and length pairs; the layout formats and
 * the highlighter both turn those pairs into the same kind of character format. The scan keeps
 * nothing between calls, so each text or block is judged alone.
 */
#include "helper/emoji_runs.h"

#include <QStringView>
#include <QTextDocument>

namespace {

constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool isSkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
bool isTag(char32_t c) { return c >= 0xE0020 && c <= 0xE007F; }
bool isKeycapBase(char32_t c) { return (c >= '0' && c <= '9') || c == '#' || c == '*'; }

// Pictographs drawn as emoji (the blocks that hold them; a symbol of these blocks that
// is plain text by default is still an emoji in a chat).
bool isPictograph(char32_t c)
{
    // Regional indicators lie inside the first range and are taken out, because they count only in
    // pairs; a single one stays text.
    return (c >= 0x1F000 && c <= 0x1FAFF && !isRegionalIndicator(c)) || (c >= 0x2600 && c <= 0x27BF)
           || (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2B05 && c <= 0x2B55) || (c >= 0x2190 && c <= 0x21FF)
           || (c >= 0x25A0 && c <= 0x25FF) || c == 0x2934 || c == 0x2935 || c == 0x3030 || c == 0x303D
           || c == 0x3297 || c == 0x3299 || c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049
           || c == 0x2122 || c == 0x2139;
}

// Plain-text symbols of those blocks that are only emoji with the selector after them.
bool needsSelector(char32_t c)
{
    return (c >= 0x2190 && c <= 0x21FF) || (c >= 0x25A0 && c <= 0x25FF) || c == 0x00A9 || c == 0x00AE
           || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 || c == 0x2934 || c == 0x2935;
}

struct Reader
{
    QStringView text;
    qsizetype at = 0;

    // The offset counts code points from the current position, not UTF-16 units, and past the end
    // of the text the result is 0. With U+1F600 followed by "a", peek(1) is "a" although it lies
    // two units on. An unpaired surrogate is returned as it is.
    char32_t peek(qsizetype offset = 0) const
    {
        qsizetype i = at;
        char32_t c = 0;
        for (qsizetype n = 0; n <= offset; ++n) {
            if (i >= text.size())
                return 0;
            c = text.at(i).unicode();
            qsizetype width = 1;
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                width = 2;
            }
            i += width;
        }
        return c;
    }
    void skip() { at += peek() > 0xFFFF ? 2 : 1; }
};

} // namespace

namespace EmojiRuns {

QString family() { return QStringLiteral("Noto Color Emoji"); }

QList<QPair<int, int>> of(const QString &text)
{
    QList<QPair<int, int>> runs;
    Reader r{text};
    while (r.at < text.size()) {
        const qsizetype start = r.at;
        const char32_t c = r.peek();
        bool emoji = false;
        // Flags take indicators two by two: four in a row are two flags, and of five the last
        // stays text.
        if (isRegionalIndicator(c) && isRegionalIndicator(r.peek(1))) {
            r.skip();
            r.skip();
            emoji = true;
        } else if (isKeycapBase(c) && (r.peek(1) == kKeycap || (r.peek(1) == kEmojiSelector && r.peek(2) == kKeycap))) {
            r.skip();
            if (r.peek() == kEmojiSelector)
                r.skip();
            r.skip();
            emoji = true;
        } else if (isPictograph(c) && (!needsSelector(c) || r.peek(1) == kEmojiSelector)) {
            r.skip();
            emoji = true;
            // What joins the pictograph, and the pictographs joined to it.
            for (;;) {
                // U+1F468, a joiner and U+1F469 make one run of 2 + 1 + 2 = 5 units. A joiner with
                // no pictograph behind it ends the run and stays outside.
                const char32_t next = r.peek();
                if (next == kEmojiSelector || isSkinTone(next) || isTag(next) || next == kKeycap) {
                    r.skip();
                } else if (next == kJoiner && isPictograph(r.peek(1))) {
                    r.skip();
                    r.skip();
                } else {
                    break;
                }
            }
        } else {
            r.skip();
        }
        // Two U+1F600 side by side first give {0, 2}, which then grows to {0, 4}; a space between
        // them would keep two runs.
        if (!emoji)
            continue;
        // Runs that touch are one.
        if (!runs.isEmpty() && runs.last().first + runs.last().second == int(start))
            runs.last().second += int(r.at - start);
        else
            runs.append({int(start), int(r.at - start)});
    }
    return runs;
}

QFont font(int pixelSize)
{
    QFont emoji(family());
    // Qt refuses a pixel size of zero or less, hence the floor of 1.
    emoji.setPixelSize(qMax(1, pixelSize));
    return emoji;
}

QList<QTextLayout::FormatRange> formats(const QString &text, int pixelSize)
{
    QList<QTextLayout::FormatRange> ranges;
    const QList<QPair<int, int>> runs = of(text);
    if (runs.isEmpty())
        return ranges;
    QTextCharFormat format;
    format.setFont(font(pixelSize), QTextCharFormat::FontPropertiesAll);
    for (const auto &[start, length] : runs)
        ranges.append(QTextLayout::FormatRange{start, length, format});
    return ranges;
}

} // namespace EmojiRuns

void EmojiHighlighter::highlightBlock(const QString &text)
{
    const QList<QPair<int, int>> runs = EmojiRuns::of(text);
    if (runs.isEmpty())
        return;
    const QFont base = document() ? document()->defaultFont() : QFont();
    // pixelSize() is -1 for a font set in points, so the size is converted at 96 dots per inch: 12
    // points give 16 pixels.
    const int pixelSize = base.pixelSize() > 0 ? base.pixelSize() : qRound(base.pointSizeF() * 96 / 72);
    QTextCharFormat format;
    format.setFont(EmojiRuns::font(pixelSize), QTextCharFormat::FontPropertiesAll);
    for (const auto &[start, length] : runs)
        setFormat(start, length, format);
}
