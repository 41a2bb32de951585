#pragma once
#include <QRgb>

// The brand: a deep teal and a gold, the same in both looks, and the text font.
namespace BrandColors {
inline constexpr QRgb primary = 0xFF0D5670;
inline constexpr QRgb secondary = 0xFFC9AE53;
inline constexpr auto fontFamily = "Cairo";
} // namespace BrandColors
