#pragma once
#include "features/home/domain/services/home_load.h"

// The home tab in the Aster layout. Its load fills every list the layout shows: the
// dashboard runs it once at start-up (reload false, the first batch's four lists left
// out) and the page's refresh runs it with reload.
class AsterThemeHomeScreen
{
public:
    static QCoro::Task<HomeLoadResult> loadData(bool reload, bool firstScreenStarted = false);
};
