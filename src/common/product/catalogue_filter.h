#pragma once
#include "common/models/author_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class ChangeNotifier;
class QComboBox;
class QWidget;

// What the product filter sheets (the search's, a shop's and the clearance sale's) show
// and change: the ticks of one scope, a shop's or all shops', kept in the catalogue
// controllers (categories, brands, authors and publishing houses of digital products,
// the product type), so that they outlast the sheets. The sheets differ in their looks
// and in what "apply" starts; they read and change the ticks only through this, which
// reaches the controllers through the run's catalogue ticks (CatalogueTicks::ofRun()).
class CatalogueFilter final
{
public:
    explicit CatalogueFilter(bool fromShop);

    bool fromShop() const { return m_fromShop; }

    // The scope's authors and publishing houses, and the ids ticked among them.
    const std::optional<std::vector<AuthorModel>> &authors() const;
    const std::optional<std::vector<AuthorModel>> &publishingHouses() const;
    const QList<qint64> &tickedAuthorIds() const;
    const QList<qint64> &tickedPublishingHouseIds() const;
    // The product type chosen (0 all, 1 physical, 2 digital).
    int productType() const;

    // Only a shop that sells digital products offers the choice of product type.
    static bool offersProductTypes();
    // Whether anything is ticked: the sheets offer "reset" only then.
    bool anythingTicked() const;
    // What the sheets redraw on besides the search: the categories, the brands and the
    // open shop's products (those of the program).
    static QList<ChangeNotifier *> tickSources();
    // The search's controller, whose changes the sheets redraw on too (null without the
    // search feature).
    static ChangeNotifier *searchSource();

    // One row of a sheet's lists: its name, its tick, what a tap does, and how far it
    // stands in from the start edge.
    struct Row
    {
        std::optional<QString> name;
        bool checked = false;
        std::function<void()> toggle;
        int indent = 0;
    };
    // The categories in list order, each ticked one followed by its sub-categories.
    static std::vector<Row> categoryRows();
    static std::vector<Row> brandRows();
    std::vector<Row> peopleRows(bool publishingHouses) const;
    // Ticks an unticked author (or publishing house) and unticks a ticked one.
    void togglePerson(bool publishingHouses, int index) const;

    // The ids ticked now: the categories with all sub-categories of each, the brands,
    // and the scope's authors and publishing houses.
    struct TickedIds
    {
        QList<qint64> categories;
        QList<qint64> brands;
        QList<qint64> authors;
        QList<qint64> publishingHouses;
    };
    TickedIds tickedIds() const { return tickedIds(m_fromShop); }
    // Without the search feature there are no authors or publishing houses.
    static TickedIds tickedIds(bool fromShop);
    // The product type chosen as requests name it; none without the search feature.
    static std::optional<QString> productTypeText();

    // The product type choice (all, physical, digital) that follows the controller's
    // while `redrawing` is false, and sets it when the shopper picks another.
    static QComboBox *productTypeChoice(QWidget *parent, const bool &redrawing);
    // Shows the controller's product type in `choice` (made by productTypeChoice).
    static void showProductType(QComboBox *choice, int productType);

    // Clears every tick of every scope, takes the product type back to all products,
    // and reloads the scope's lists without ticks (a shop's scope: `sellerId`'s).
    static QCoro::Task<void> resetTicks(std::optional<qint64> sellerId, bool fromShop);

private:
    bool m_fromShop;
};
