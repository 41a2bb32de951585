#pragma once
#include <QWidget>

// The loading placeholder shaped like one review: a round avatar, two short bars with
// empty stars beside the first, and a longer bar below.
class ReviewShimmer : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewShimmer(QWidget *parent = nullptr);
};
