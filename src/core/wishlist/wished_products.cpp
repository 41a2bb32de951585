#include "core/wishlist/wished_products.h"

void WishedProducts::set(const QList<int> &ids)
{
    if (ids == m_ids)
        return;
    m_ids = ids;
    notifyListeners();
}

#include "moc_wished_products.cpp"
