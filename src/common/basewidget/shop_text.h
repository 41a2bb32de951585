#pragma once
#include <QString>

class QLabel;

// Texts of the shop (product, shop and brand names, addresses) are laid out in their
// own direction, found from their first strong character: "10-inch Tablet" reads left
// to right on an Arabic page. They still stand on the page's start side.
namespace ShopText {

Qt::LayoutDirection directionOf(const QString &text);
// Shows `text` on `label` in its own direction, at the page's start side.
void show(QLabel *label, const QString &text);

} // namespace ShopText
