#pragma once
#include "common/models/product.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;

// The compare table's measures, shared by the label column and the cards so that every
// row lines up.
namespace CompareTable {
inline constexpr int kLabelWidth = 80;
inline constexpr int kSlotWidth = 200;
// Close mark and name 85, a gap of 10, the picture area with its margin 165.
inline constexpr int kNameBlock = 85;
inline constexpr int kHeaderHeight = 260;
// The least height of a row: the label column and the cards share each row's height,
// which grows where a label or a value needs more (a wrapped label at a tablet's fonts).
inline constexpr int kRowHeight = 48;
// The rows under the header: price, colour, one per attribute, brand, ratings.
int rowCount(int attributes);
int height(int attributes);
// Row `row` on the surface colour (else on the card colour), alike in labels and cards.
bool onSurface(int row, int attributes);
} // namespace CompareTable

// One slot of the compare table: the product's name, picture, price, colours, one row
// per attribute of the shop, brand and rating; an empty slot (no product) offers only
// its search button. The close mark takes the product out of the list.
class CompareCard final : public QWidget
{
    Q_OBJECT
public:
    CompareCard(std::optional<Product> product, std::optional<qint64> compareId, QStringList attributeNames,
                QWidget *parent = nullptr);

    const std::optional<Product> &product() const { return m_product; }
    std::optional<qint64> compareId() const { return m_compareId; }
    QToolButton *closeButton() const { return m_close; }
    QToolButton *searchButton() const { return m_search; }
    // The rows under the header, top to bottom (object names "row_price", "row_color",
    // "row_attribute_<k>", "row_brand", "row_ratings").
    QList<QWidget *> rows() const { return m_rows; }
    // The texts of an attribute row, or of the colour row ("No Color"), as shown.
    QStringList rowTexts(int row) const;
    // The colour row's swatches: a colour, or invalid for an empty outlined one.
    QList<QColor> swatches() const { return m_swatches; }

    // What this card needs of the table: its name block (close mark and name, 85 or as
    // high as the name's two lines), and each row's height (48 or as high as its values).
    int nameBlockWanted() const;
    QList<int> rowHeightsWanted() const;
    // Takes the table's shared measures: the name block and each row's height, every
    // card and the label column alike, so that the rows line up.
    void fitTable(int nameBlock, const QList<int> &rowHeights);

    // Opens the search sheet that fills (or refills) this slot.
    void openSearch();
    void removeProduct();

private:
    QWidget *makeRow(int index, const QString &name);

    std::optional<Product> m_product;
    std::optional<qint64> m_compareId;
    QStringList m_attributes;
    QToolButton *m_close = nullptr;
    QToolButton *m_search;
    QWidget *m_header = nullptr;
    QLabel *m_name = nullptr;
    QList<QWidget *> m_rows;
    QList<QColor> m_swatches;
};
