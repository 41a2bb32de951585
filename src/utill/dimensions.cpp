/*
 * Keeps the answer of ResponsiveHelper::isTab in an optional, where empty means not asked yet;
 * resetForTesting empties it again.
 */
#include "utill/dimensions.h"
#include "helper/responsive_helper.h"

#include <optional>

namespace {
std::optional<bool> g_tabletColumn;
}

bool Dimensions::tabletColumn()
{
    if (!g_tabletColumn)
        g_tabletColumn = ResponsiveHelper::isTab();
    return *g_tabletColumn;
}

void Dimensions::resetForTesting()
{
    g_tabletColumn.reset();
}
