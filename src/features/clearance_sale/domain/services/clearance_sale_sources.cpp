/*
 * Keeps the one shared set of sources, created on first use.
 */
#include "features/clearance_sale/domain/services/clearance_sale_sources.h"

ClearanceSaleSources &ClearanceSaleSources::ofRun()
{
    static ClearanceSaleSources sources;
    return sources;
}
