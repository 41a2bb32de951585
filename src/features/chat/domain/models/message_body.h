#pragma once
#include "helper/json_reader.h"

namespace ChatRecords {

// A message the customer sends: the partner's id (the delivery man's, the seller's, or
// 0 for the shop's administration) and the typed text.
struct MessageBody
{
    qint64 id = 0;
    std::optional<QString> message;

    // {"id": id, "message": message}
    Json toJson() const;
};

} // namespace ChatRecords
