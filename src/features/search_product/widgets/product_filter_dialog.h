#pragma once
#include "features/search_product/domain/repositories/search_product_repository_interface.h"
#include "common/product/catalogue_filter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class CategoryFilterItem;
class CustomButton;
class FilterSuggestionField;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SearchProductController;

// The filter sheet of the product search (and, with fromShop, of a shop's products):
// product type, categories with their sub-categories, brands, and the authors and
// publishing houses of digital products, each of those two lists with a field that
// suggests its entries. The ticks live in the controllers, so they outlast the sheet.
// "apply" runs page 1 of the search with the ticked ids; "reset" clears the ticks behind
// a loading box and keeps the sheet open with the lists reloaded.
class ProductFilterDialog final : public QWidget
{
    Q_OBJECT
public:
    ProductFilterDialog(std::optional<qint64> shopSellerId, bool fromShop, QWidget *parent = nullptr);

    QList<CategoryFilterItem *> rows() const;
    CategoryFilterItem *rowTitled(const QString &title) const;
    // Section headings shown now, by their translation keys.
    QStringList sections() const;
    QComboBox *productTypeChoice() const { return m_type; }
    CustomButton *applyButton() const { return m_apply; }
    QPushButton *resetLink() const { return m_reset; }
    FilterSuggestionField *authorSearch() const { return m_authorSearch; }
    FilterSuggestionField *publishingHouseSearch() const { return m_houseSearch; }

    void apply();
    QCoro::Task<void> reset();
    bool isResetting() const { return m_resetting; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // One list of tickable rows: kept while what they show keeps its length, so that a
    // tap changes the row it was made on rather than drawing the list anew.
    struct RowList
    {
        QWidget *box = nullptr;
        QVBoxLayout *layout = nullptr;
        QList<CategoryFilterItem *> items;
    };
    RowList rowList(QWidget *parent);
    void fill(RowList &list, const std::vector<CatalogueFilter::Row> &rows);
    void redraw();
    void retranslate();
    void closeSheet();
    void pickPerson(bool publishingHouses, int position);
    QCoro::Task<void> applyToShop(SearchFilters filters);
    QLabel *heading(const char *key, QWidget *parent);
    QWidget *divider(QWidget *parent);

    std::optional<qint64> m_sellerId;
    bool m_fromShop;
    SearchProductController *m_search;
    QLabel *m_title;
    QPushButton *m_reset;
    QLabel *m_typeTitle;
    QComboBox *m_type;
    QLabel *m_categoryTitle;
    QScrollArea *m_categoryArea;
    RowList m_categories;
    QLabel *m_brandTitle;
    QWidget *m_brandDivider;
    RowList m_brands;
    QLabel *m_authorTitle;
    FilterSuggestionField *m_authorSearch;
    RowList m_authors;
    QLabel *m_houseTitle;
    FilterSuggestionField *m_houseSearch;
    RowList m_houses;
    CustomButton *m_apply;
    bool m_redrawing = false;
    bool m_resetting = false;
};
