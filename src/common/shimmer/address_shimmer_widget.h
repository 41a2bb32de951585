#pragma once
#include <QWidget>

// The loading placeholder of address lists (and of the restock requests): 15 rounded
// rows, each a round avatar with a person icon, two text bars, a short bar and a dot.
class AddressShimmerWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 15;
    explicit AddressShimmerWidget(QWidget *parent = nullptr);
};
