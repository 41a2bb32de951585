#pragma once
#include <QFont>
#include <QList>
#include <QString>
#include <QSyntaxHighlighter>
#include <QTextLayout>

// Where a text holds emoji, so that they are drawn with the colour emoji font: the
// program's fonts have none, and the fonts the system falls back to draw many of them
// as small grey outlines.
namespace EmojiRuns {

// The family of the colour emoji.
QString family();

// The runs of emoji in `text` (start and length in UTF-16 units), in order: a pictograph
// with what joins it (skin tones, the emoji selector, joiners and what they join, tags,
// keycap marks), a pair of regional indicators (a flag), and a digit, "#" or "*" made an
// emoji by the selector or a keycap mark.
QList<QPair<int, int>> of(const QString &text);

// The colour emoji font at `pixelSize`.
QFont font(int pixelSize);

// Formats for a QTextLayout of `text`: each run in the emoji font at `pixelSize`.
QList<QTextLayout::FormatRange> formats(const QString &text, int pixelSize);

} // namespace EmojiRuns

// Draws the emoji of a text field's document in colour, at the size of the document's
// font (the field's own text is left as it is typed).
class EmojiHighlighter final : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override;
};
