/*
 * Holds the one shared CatalogueTicks, built empty on the first call.
 */
#include "features/search_product/domain/services/catalogue_ticks.h"

CatalogueTicks &CatalogueTicks::ofRun()
{
    static CatalogueTicks ticks;
    return ticks;
}
