#pragma once
#include "features/clearance_sale/widgets/clearance_sale_filter_dialog_widget.h"
#include "common/models/author_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class ClearanceCustomTextFieldWidget;
class QToolButton;

struct ClearanceSearchBarWidgetParams
{
    bool fromShop = false;
    // The shop's seller id, when the bar serves a shop.
    std::optional<qint64> sellerId{};
    // What the filter sheet's "apply" runs, with the sheet.
    ClearanceProductFilterDialog::ApplyAction onApply{};
    // Run on every change of the text.
    std::function<void(const QString &)> onChanged{};
    // The search button's action.
    std::function<void()> onSearch{};
    // The search button's Material icon.
    QString iconName = QStringLiteral("search");
};

// The clearance pages' search bar: the search field with its search button, and the
// button that opens the filter sheet.
class ClearanceSearchBarWidget final : public QWidget
{
    Q_OBJECT
public:
    using Params = ClearanceSearchBarWidgetParams;
    static constexpr int kBandHeight = 65;

    explicit ClearanceSearchBarWidget(Params params, QWidget *parent = nullptr);

    ClearanceCustomTextFieldWidget *textField() const { return m_field; }
    QToolButton *searchButton() const { return m_search; }
    QToolButton *filterButton() const { return m_filter; }
    void setIconName(const QString &name);
    QString iconName() const { return m_params.iconName; }
    // The filter sheet opened last, while it is open.
    ClearanceProductFilterDialog *openSheet() const { return m_sheet; }
    void openFilter();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    Params m_params;
    // Taken once when the bar starts: the scope's authors and publishing houses.
    std::vector<AuthorModel> authorList;
    std::vector<AuthorModel> publishingHouse;
    QWidget *m_fieldBox;
    ClearanceCustomTextFieldWidget *m_field;
    QToolButton *m_search;
    QToolButton *m_filter;
    QPointer<ClearanceProductFilterDialog> m_sheet;
};
