#pragma once
#include <QString>
#include <functional>

// How a cash, wallet or offline placement ends for the page that asked: success, the
// answer's text, the order id ("" here) and whether a guest's order made an account.
using PlacementCallback = std::function<void(bool success, const QString &message, const QString &orderId, bool newUser)>;
