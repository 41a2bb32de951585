#pragma once
#include "common/basewidget/category_filter_item.h"
#include "common/models/author_model.h"
#include "common/models/clearance_search_query.h"
#include "common/product/catalogue_filter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class CustomButton;
class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// One tickable row of the clearance filter: the catalogue filter's row.
class ClearanceCategoryFilterItem final : public CategoryFilterItem
{
    Q_OBJECT
public:
    using CategoryFilterItem::CategoryFilterItem;
};

// The clearance filter sheet: product type, categories with their sub-categories,
// brands, and the authors and publishing houses of digital products, each list with
// a field that suggests its entries. The ticks live in the catalogue controllers, so
// they outlast the sheet. "apply" hands the sheet to the screen's apply action, which
// closes it when it searches; "reset" clears the ticks and keeps the sheet open.
//
// The authors and publishing houses are those of the sheet's scope: the shop's when
// it serves a shop, else those of all shops.
class ClearanceProductFilterDialog final : public QWidget
{
    Q_OBJECT
public:
    // Runs with the sheet itself, so the action can close exactly this sheet.
    using ApplyAction = std::function<void(QWidget *sheet)>;

    ClearanceProductFilterDialog(std::optional<qint64> sellerId, bool fromShop, std::vector<AuthorModel> authorList,
                                 std::vector<AuthorModel> publishingHouse, ApplyAction onApply,
                                 QWidget *parent = nullptr);

    // The request values of the ticks of a scope (the shop's, or all shops'): ticked
    // categories and then all sub-categories of each, ticked brands, the scope's authors
    // and publishing houses, and the product type. The search text is left empty.
    static ClearanceSearchQuery requestValues(bool fromShop);

    bool fromShop() const { return m_fromShop; }
    QList<ClearanceCategoryFilterItem *> rows() const;
    ClearanceCategoryFilterItem *rowTitled(const QString &title) const;
    // Section headings shown now, by their translation keys.
    QStringList sections() const;
    QComboBox *productTypeChoice() const { return m_type; }
    CustomButton *applyButton() const { return m_apply; }
    QWidget *resetControl() const { return m_reset; }
    QLineEdit *authorSearchField() const { return m_authorField; }
    QLineEdit *publishingHouseSearchField() const { return m_houseField; }
    QCompleter *authorCompleter() const { return m_authorCompleter; }
    QCompleter *publishingHouseCompleter() const { return m_houseCompleter; }
    // Chooses a suggestion of the author (or publishing-house) field as the list under
    // it offers it: its row among the suggestions for the text in the field.
    bool chooseSuggestion(bool publishingHouses, int suggestionRow);

    void apply();
    QCoro::Task<void> reset();
    bool isResetting() const { return m_resetting; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void redraw();
    QLabel *heading(const char *key, QWidget *parent);
    QWidget *divider(QWidget *parent);
    QScrollArea *listArea(QWidget *parent);
    void fillList(QScrollArea *area, const std::vector<CatalogueFilter::Row> &entries);
    void chooseFromCompleter(bool publishingHouses, const QModelIndex &index);

    std::optional<qint64> m_sellerId;
    bool m_fromShop;
    ApplyAction m_onApply;
    QWidget *m_reset;
    QWidget *m_resetSpace;
    QLabel *m_typeTitle;
    QComboBox *m_type;
    QWidget *m_typeBox;
    QLabel *m_categoryTitle;
    QWidget *m_categoryDivider;
    QScrollArea *m_categoryList;
    QLabel *m_brandTitle;
    QWidget *m_brandDivider;
    QScrollArea *m_brandList;
    QLabel *m_authorTitle;
    QWidget *m_authorFieldBox;
    QLineEdit *m_authorField;
    QCompleter *m_authorCompleter;
    QScrollArea *m_authorList;
    QLabel *m_houseTitle;
    QWidget *m_houseFieldBox;
    QLineEdit *m_houseField;
    QCompleter *m_houseCompleter;
    QScrollArea *m_houseList;
    CustomButton *m_apply;
    bool m_redrawing = false;
    bool m_resetting = false;
};
