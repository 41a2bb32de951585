#pragma once
#include "helper/change_notifier.h"

#include <QList>
#include <optional>

// The products the signed-in customer has wished, as the hearts show them (the changes
// on their way to the shop included). The wishlist feature's controller keeps it; the
// pages that show a count or a heart of it read it here. `changed` follows every change.
class WishedProducts final : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    const QList<int> &ids() const { return m_ids; }
    int count() const { return int(m_ids.size()); }
    bool contains(std::optional<int> productId) const { return productId && m_ids.contains(*productId); }

    // Takes the ids; `changed` is told when they differ.
    void set(const QList<int> &ids);

private:
    QList<int> m_ids;
};
