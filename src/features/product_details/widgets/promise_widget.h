#pragma once
#include <QWidget>

// The shop's three promises under a product's description: returns within seven days,
// safe payment, authentic products. The same for every product.
class PromiseWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit PromiseWidget(QWidget *parent = nullptr);
};
