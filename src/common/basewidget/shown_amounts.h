#pragma once
#include <QString>
#include <functional>

class QLabel;
class QObject;
class QWidget;

// Amounts on screen are written in the currency shown now. A view that writes an amount
// hands over how to write it, and it is written again, in place, whenever amounts come to
// be written another way (another currency chosen; new rates, decimals or symbol side
// from the shop): nothing is built again and nothing reloads, so a list keeps its place
// and a carousel its position, and a view that keeps a drawn card for unchanged data
// keeps one whose amounts are current.
//
// Amounts are written with the configuration PriceConverter writes with; a view made
// while there is none (a test without a program) follows nothing.
namespace ShownAmounts {

// Runs `rewrite` at each such change while `owner` lives. One rewrite per owner: a later
// call replaces the earlier one (a card handed another record).
void follow(QObject *owner, std::function<void()> rewrite);
// The owner shows no amount any more.
void unfollow(QObject *owner);
// Shows `text()` on the label now and again at each change (replacing what an earlier
// call handed over).
void show(QLabel *label, std::function<QString()> text);
// Writes again every amount shown under `page` (itself included), whatever changed: a
// refresh shows amounts as they are written now even where the data stayed the same.
void rewriteUnder(QWidget *page);

} // namespace ShownAmounts
