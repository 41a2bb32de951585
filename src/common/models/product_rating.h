#pragma once

struct Product;

namespace ProductRating {
// The product's first rating average as a number; 0 without a rating entry, or when
// the average is no number (the record keeps "null" for a missing one).
double average(const Product *product);
} // namespace ProductRating
