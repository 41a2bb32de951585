#pragma once

// Fills the lists of loads the start-up stages and a change of language run
// (StartupLoaders), in their order, from the features that exist. The registry's
// init() calls it; a second call starts the lists afresh.
void registerAppLoaders();
