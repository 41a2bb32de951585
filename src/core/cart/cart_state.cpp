#include "core/cart/cart_state.h"

#include "moc_cart_state.cpp"
