#pragma once
#include "theme/app_theme.h"

// The light look, built afresh on every call.
AppTheme light();
