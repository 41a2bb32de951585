#pragma once
#include <QString>

// The tax in brackets after a line's price (a cart line's, an order line's): for a tax
// added to the price ("exclude") the translated "tax", `amountSeparator` and `amount`;
// for any other model the translated "tax", a blank and the model's own text as the shop
// sent it ("(tax include)"), laid out in its own direction.
namespace TaxBracket {
QString of(const QString &taxModel, const QString &amount, const QString &amountSeparator = QStringLiteral(" "));
} // namespace TaxBracket
