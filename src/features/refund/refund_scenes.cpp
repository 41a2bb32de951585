#include "feature_module.h"

QList<Scene> refundScenes() { return {}; }
