#pragma once
#include "features/search_product/domain/repositories/search_product_repository_interface.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class CategoryFilterItem;
class CustomButton;
class QComboBox;
class QLabel;
class QVBoxLayout;
class SearchProductController;

// The filter sheet of the product search (and, with fromShop, of a shop's products):
// product type, categories with their sub-categories, brands, authors and publishing
// houses. The ticks live in the controllers, so they outlast the sheet. "apply" runs
// page 1 of the search with the ticked ids; "reset" reloads the lists without ticks.
class ProductFilterDialog final : public QWidget
{
    Q_OBJECT
public:
    ProductFilterDialog(std::optional<qint64> shopSellerId, bool fromShop, QWidget *parent = nullptr);

    QList<CategoryFilterItem *> rows() const;
    CategoryFilterItem *rowTitled(const QString &title) const;
    QComboBox *productTypeChoice() const { return m_type; }
    CustomButton *applyButton() const { return m_apply; }
    QWidget *resetLink() const { return m_reset; }

    void apply();
    QCoro::Task<void> reset();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void redraw();
    void closeSheet();
    QCoro::Task<void> applyToShop(SearchFilters filters);
    QLabel *sectionTitle(const char *key);

    std::optional<qint64> m_sellerId;
    bool m_fromShop;
    SearchProductController *m_search;
    QWidget *m_reset;
    QComboBox *m_type;
    QLabel *m_typeTitle;
    QWidget *m_content;
    QVBoxLayout *m_rows;
    CustomButton *m_apply;
    bool m_redrawing = false;
};
