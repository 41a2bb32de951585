#include "core/wishlist/wishlist_state.h"

#include "moc_wishlist_state.cpp"
