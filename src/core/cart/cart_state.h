#pragma once
#include "helper/change_notifier.h"

#include <functional>

// What other features see of the run's cart: how many lines it holds, and whether an
// add to the cart (buy-now included) or a restock request is on its way. The cart
// controller hands in where those values are read (its own, as they are at each call)
// and tells every change of its own through this holder, so that readers redraw when
// they did on the cart itself; features read it through the state scope
// (runController<CartState>()) instead of the cart's controller.
class CartState final : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    struct Source
    {
        std::function<int()> lineCount;
        std::function<bool()> addingToCart;
        std::function<bool()> requestingRestock;
    };
    // Without a source (none yet, or its controller gone) the cart is empty and nothing
    // is under way.
    void setSource(Source source) { m_source = std::move(source); }

    int lineCount() const { return m_source.lineCount ? m_source.lineCount() : 0; }
    bool addingToCart() const { return m_source.addingToCart && m_source.addingToCart(); }
    bool requestingRestock() const { return m_source.requestingRestock && m_source.requestingRestock(); }

private:
    Source m_source;
};
