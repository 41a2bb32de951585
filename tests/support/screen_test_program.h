#pragma once
#include <QString>

class FakeBackend;
class Navigator;

// The program's registry as offscreen screen tests run it, against a fake backend.
namespace ScreenTestProgram {

// Points the settings at `backend` and starts the registry; false with `error` set
// when the registry does not start.
bool start(const FakeBackend &backend, QString *error);

// A clean slate for one test: nothing cached, the backend without answers or
// recorded requests, and a new navigator as the state scope's (the caller deletes it).
Navigator *freshNavigator(FakeBackend &backend);

} // namespace ScreenTestProgram
