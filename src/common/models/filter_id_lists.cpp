/*
 * Collects the ids of ticked filter entries and formats them as the text the backend reads. The
 * collectors return plain lists, which jsonText then joins.
 */
#include "common/models/filter_id_lists.h"

#include <QStringList>

namespace FilterIdLists {

QList<qint64> categoryIds(const std::vector<CategoryModel> &categories)
{
    QList<qint64> ids;
    for (const CategoryModel &category : categories) {
        if (category.isChecked)
            ids << category.id.value_or(0);
    }
    // A second pass keeps the categories ahead of their sub-categories: with 1 (subs 11, 12) and 2
    // (sub 21) ticked, the list is 1, 2, 11, 12, 21. A missing id goes in as 0.
    for (const CategoryModel &category : categories) {
        if (!category.isChecked || !category.childes)
            continue;
        for (const SubCategory &sub : *category.childes)
            ids << sub.id.value_or(0);
    }
    return ids;
}

QList<qint64> brandIds(const std::vector<std::shared_ptr<BrandModel>> &brands)
{
    QList<qint64> ids;
    for (const std::shared_ptr<BrandModel> &brand : brands) {
        // Null entries are skipped.
        if (brand && brand->isChecked)
            ids << brand->id.value_or(0);
    }
    return ids;
}

QString jsonText(const QList<qint64> &ids)
{
    QStringList numbers;
    numbers.reserve(ids.size());
    for (qint64 id : ids)
        numbers << QString::number(id);
    return QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace FilterIdLists
