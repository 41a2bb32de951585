/*
 * Holds the program's single HomeSources, built empty on first call.
 */
#include "features/home/domain/services/home_sources.h"

HomeSources &HomeSources::ofRun()
{
    static HomeSources sources;
    return sources;
}
