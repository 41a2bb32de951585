/*
 * Answers each colour request by asking stored callbacks, one for darkness and one for the primary
 * colour, at the moment of the call. Nothing is cached, so a theme change shows the next time a
 * colour is asked for; a colour a widget already took stays as it was.
 */
#include "utill/color_resources.h"

namespace {

// Both are empty until readThemeWith is called, and isDarkMode and primary test for that because
// calling an empty std::function throws.
std::function<std::optional<bool>()> g_dark;
std::function<std::optional<QColor>()> g_primary;

} // namespace

void ColorResources::readThemeWith(std::function<std::optional<bool>()> dark,
                                 std::function<std::optional<QColor>()> primary)
{
    g_dark = std::move(dark);
    g_primary = std::move(primary);
}

bool ColorResources::isDarkMode()
{
    return g_dark ? g_dark().value_or(false) : false;
}

// The dark value comes first. Both are 0xAARRGGBB, and fromRgba keeps the alpha byte, which
// QColor's QRgb constructor would ignore.
QColor ColorResources::pick(QRgb dark, QRgb light)
{
    return QColor::fromRgba(isDarkMode() ? dark : light);
}

QColor ColorResources::primary()
{
    const std::optional<QColor> theme = g_primary ? g_primary() : std::nullopt;
    return theme.value_or(QColor::fromRgba(0xFF0D5670));
}

QColor ColorResources::getHomeBg() { return pick(0xFF3D3D3D, 0xFFFCFCFC); }
QColor ColorResources::getIconBg() { return pick(0xFF2E2E2E, 0xFFF9F9F9); }

QColor ColorResources::iconBg()
{
    if (!isDarkMode())
        return QColor::fromRgba(0xFFF9F9F9);
    QColor faint = primary();
    // 0.05 * 255 is 12.75, rounded to an alpha of 13: about 5 percent of the primary colour over
    // whatever lies beneath.
    faint.setAlpha(qRound(0.05 * 255));
    return faint;
}

QColor ColorResources::getImageBg() { return isDarkMode() ? QColor::fromRgba(0xFF3F4347) : primary(); }
QColor ColorResources::getPrimary() { return isDarkMode() ? QColor::fromRgba(0xFFF0F0F0) : primary(); }
QColor ColorResources::getReviewRattingColor() { return pick(0xFFF4F7FC, 0xFF66717C); }
QColor ColorResources::getTextTitle() { return pick(0xFFFFFFFF, 0xFF000743); }
QColor ColorResources::chattingSenderColor() { return pick(0xFF646464, 0xFFE3EDFF); }
QColor ColorResources::getGreen() { return pick(0xFF167D3C, 0xFF23CB60); }
QColor ColorResources::getHint() { return pick(0xFFC7C7C7, 0xFF9E9E9E); }
QColor ColorResources::getGrey() { return pick(0xFF808080, 0xFFF1F1F1); }
QColor ColorResources::getYellow() { return pick(0xFF916129, 0xFFFE961C); }
QColor ColorResources::getRed() { return pick(0xFF7A1C1C, 0xFFFF5555); }
QColor ColorResources::getPurple() { return pick(0xFF8B49CB, 0xFF6822AD); }
QColor ColorResources::getLowGreen() { return pick(0xFF7D8085, 0xFFEFF6FE); }
QColor ColorResources::visitShop() { return pick(0xFF393939, 0xFFE9F3FF); }
QColor ColorResources::getTextBg() { return pick(0xFF414345, 0xFFF8FBFD); }
QColor ColorResources::getChatIcon() { return pick(0xFFFFFFFF, 0xFFD4D4D4); }
QColor ColorResources::getSearchBg() { return pick(0xFF585A5C, 0xFFF4F7FC); }
