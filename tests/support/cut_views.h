#pragma once
#include <QStringList>

class QWidget;

// A box holds what it draws: these suites lay a page out and look for shown widgets
// that reach below the bottom of the widget that holds them, where the shopper sees
// them cut flat.
namespace CutViews {

// Every shown widget under `root` (root itself aside) whose bottom lies below its
// parent's, as "TopSellerView > QScrollArea > ... > SellerCard: 5 px below QWidget" (the
// last few holders named), and every shown label lower than the lines of its text
// (labels that cut their text with an ellipsis aside). A scroll area's content is free
// to run past its viewport, so the viewport's own children are passed over (what they
// hold is not), unless the area is a strip that scrolls sideways only.
QStringList below(const QWidget *root);

} // namespace CutViews
