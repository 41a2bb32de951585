#pragma once
#include "features/product/domain/models/product.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <vector>

class QGridLayout;

// A shop's products as a grid of product cards: two columns, three on tablet widths,
// four on desktop ones;
// the loading grid while the list is absent, "no_data_found" (without a button) when
// it is empty. It takes the height its rows need and never pages by itself.
class ShopMoreProductViewList final : public QWidget
{
    Q_OBJECT
public:
    explicit ShopMoreProductViewList(const std::optional<std::vector<Product>> &products, QWidget *parent = nullptr);

    int columns() const;
    bool isLoading() const { return m_loading; }
    bool isEmpty() const { return m_empty; }
    int cardCount() const { return m_cards; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCards();

    QGridLayout *m_grid = nullptr;
    QList<QWidget *> m_cardWidgets;
    int m_placedColumns = 0;
    bool m_loading = false;
    bool m_empty = false;
    int m_cards = 0;
};
