#pragma once
#include <QWidget>

// The wishlist's loading placeholder: 15 rows, each a picture and three text bars.
class WishListShimmer final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 15;
    explicit WishListShimmer(QWidget *parent = nullptr);
};
