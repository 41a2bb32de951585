/*
 * Holds the program's single set of hooks, created empty at first use.
 */
#include "common/product/catalogue_ticks.h"

CatalogueTicks &CatalogueTicks::ofRun()
{
    static CatalogueTicks ticks;
    return ticks;
}
