#pragma once

class QWidget;

// The "screen width" the home's sections size themselves by: the width of the home
// column, which the dashboard stops growing at desktop width. A section keeps its
// proportions on a wide window this way. Outside the dashboard (a gallery, a test) the
// window's width stands for the column, with the same cap.
namespace HomeScreenWidth {

int of(const QWidget *section);

} // namespace HomeScreenWidth
