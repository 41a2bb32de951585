#pragma once

class QScrollArea;
class QWidget;

// A frameless vertical scroll area over the page's own background holding `content`,
// as wide as its viewport. With `topAligned` the content keeps its own height at the
// top (a grid of cards); otherwise it fills the viewport when shorter.
QScrollArea *plainScrollArea(QWidget *content, bool topAligned = false);
