#pragma once
#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

// Parts the product page's sheet and dialog share.
namespace SheetParts {

// The round close button at the top of an overlay (a Material icon, 24 px).
QToolButton *closeButton(const QString &icon, const QColor &color, const QString &objectName);
// What stands in place of the action buttons while a request runs: a centred spinner.
QWidget *actionSpinner(const QColor &color);

} // namespace SheetParts
