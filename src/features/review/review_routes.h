#pragma once
#include "features/review/domain/models/review_model.h"

#include <QString>

class RouteTable;

namespace ReviewRoutes {
inline const QString reviewScreen = QStringLiteral("ReviewScreen");
}

// The reviews the full list shows, in their order.
struct ReviewScreenArgs
{
    std::vector<ReviewModel> reviews;
};

void registerReviewRoutes(RouteTable &table);
