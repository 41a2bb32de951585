#pragma once
#include <QString>
#include <functional>

// The guest id a request carries, read at the moment of each request: the session's
// stored one, or "1" when none is stored (Session::guestId in the program).
using GuestIdSource = std::function<QString()>;
