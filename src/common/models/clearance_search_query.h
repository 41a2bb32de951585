#pragma once
#include <QString>

// What a clearance search asks for besides the shop and the page. Id lists are the
// JSON text of an array of integer ids ("[]" for none).
struct ClearanceSearchQuery
{
    QString search;
    QString categoryIds = QStringLiteral("[]");
    QString brandIds = QStringLiteral("[]");
    QString authorIds = QStringLiteral("[]");
    QString publishingIds = QStringLiteral("[]");
    QString productType = QStringLiteral("all"); // "all", "physical" or "digital"
};
