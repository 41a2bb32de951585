#pragma once
#include "theme/app_theme.h"

// The dark look, built once on first use.
const AppTheme &dark();
