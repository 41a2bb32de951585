#pragma once
#include <QString>
#include <QStringView>
#include <Qt>

class QPainter;
class QRectF;

// Texts of the shop (product, shop, brand and category names, reviews, addresses,
// messages) are laid out in their own direction, the one of their first strong
// character: "10-inch Android Tablet" reads left to right on an Arabic page. The
// program's own texts keep the page's direction. A painter takes its widget's
// direction, which is the page's: every text drawn here goes through one of these.
//
// Labels and buttons need nothing: the program's style lays every text it is handed
// out this way (OwnDirectionStyle). Our own texts start with a letter of their
// language, so they keep the page's direction; a text without a strong character
// (a price, a count) keeps the painter's.
namespace TextDirection {

// The direction of the first strong character outside isolates; `fallback` for a text
// without one.
Qt::LayoutDirection of(QStringView text, Qt::LayoutDirection fallback);

// `text` between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE: inside a sentence of
// ours it is laid out in its own direction and does not turn the sentence around it.
// An empty text stays empty.
QString isolate(const QString &text);

// An amount (with its sign and symbol), a percentage or a phone number: one piece laid
// out left to right between LEFT-TO-RIGHT ISOLATE and POP DIRECTIONAL ISOLATE, whatever
// the page and whatever it holds. "-5,200.00د.ع" keeps its symbol on its right on an
// English page, "+9647801234567" its plus on its left on an Arabic one, and neither
// turns the sentence around it. An empty text stays empty.
QString leftToRight(const QString &text);

// `symbol` (a currency's) as it is written just before a number inside a left-to-right
// piece. Digits that follow a right-to-left letter are read as Arabic digits (they take
// the letter's direction), so "د.ع76,245.00" would be drawn "76,245.00د.ع": a symbol that
// holds such a letter is closed by a LEFT-TO-RIGHT MARK, and the number after it stays
// on its right. Other symbols ("$") are returned as they are.
QString beforeNumber(const QString &symbol);

// A text with the marks that `isolate`, `leftToRight` and `beforeNumber` put around its
// pieces taken off.
QString withoutIsolates(QString text);

// `alignment` with its leading and trailing sides fixed as the page `direction` places
// them (Qt::AlignAbsolute set): a layout in another direction keeps them where they are.
Qt::Alignment absolute(Qt::Alignment alignment, Qt::LayoutDirection direction);

// While it lives, `painter` lays `text` out in the text's own direction. `flags()` gives
// the alignment flags handed to it with their sides fixed as the painter's previous
// direction (the page's) placed them.
class PainterScope
{
public:
    PainterScope(QPainter &painter, QStringView text);
    ~PainterScope();
    PainterScope(const PainterScope &) = delete;
    PainterScope &operator=(const PainterScope &) = delete;

    int flags(int flags) const;

private:
    QPainter &m_painter;
    Qt::LayoutDirection m_page;
};

// Draws `text` in `box` in its own direction; `flags` align it as they would on the page.
void draw(QPainter &painter, const QRectF &box, int flags, const QString &text);

} // namespace TextDirection
