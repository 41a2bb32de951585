#include "core/wishlist/wished_products.h"

void WishedProducts::set(const QList<int> &ids)
{
    // Two empty lists are equal without comparing them: Qt compares the elements of lists
    // of equal size with memcmp even when there are none, and an empty list may hold no
    // buffer at all (a null pointer memcmp must not be handed).
    if (ids.size() == m_ids.size() && (ids.isEmpty() || ids == m_ids))
        return;
    m_ids = ids;
    notifyListeners();
}

#include "moc_wished_products.cpp"
