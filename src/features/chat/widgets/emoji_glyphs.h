#pragma once
#include <QImage>
#include <QStringList>

#include <memory>

// Emoji pictures, drawn once per size and kept for the run.
//
// A colour emoji costs about a millisecond to draw (its picture is a PNG in the font,
// decoded at every step of laying the text out and drawing it), and a page of the
// emoji panel holds hundreds: drawn when they first show, a wheel turn that brings two
// rows in took a frame of 30 ms. So the panel has them drawn ahead, beside the event
// loop (EmojiGlyphs::Ahead), and one that is not drawn yet when it shows is drawn then.
namespace EmojiGlyphs {

// `emoji` at `size` (device-independent pixels, square) for `ratio`: the kept picture,
// or drawn now and kept.
QImage picture(const QString &emoji, int size, qreal ratio);
// Whether `emoji` at that size and ratio is drawn already.
bool isDrawn(const QString &emoji, int size, qreal ratio);
// How many pictures are kept.
int drawnCount();

// Draws emoji ahead on a thread of its own, in the order asked; ends with its owner
// (after the picture it is drawing).
class Ahead
{
public:
    Ahead(int size, qreal ratio);
    ~Ahead();
    Ahead(const Ahead &) = delete;
    Ahead &operator=(const Ahead &) = delete;

    // Adds `emoji` to be drawn after those asked before.
    void append(const QStringList &emoji);
    // Draws `emoji` before anything else still waiting (the page on show).
    void prefer(const QStringList &emoji);
    // Nothing waits and nothing is being drawn.
    bool isIdle() const;

    // Shared with the drawing thread, which may outlive a call but not the owner.
    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace EmojiGlyphs
