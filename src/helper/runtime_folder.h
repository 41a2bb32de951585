#pragma once

// The folder for sockets and other run-time files that Qt and D-Bus ask XDG_RUNTIME_DIR
// for. A desktop session sets it; a bare X server or a terminal over ssh does not, and
// Qt then falls back to the same private folder, with a notice on every start that the
// user can do nothing about. This takes that folder without the notice.
namespace RuntimeFolder {

// When XDG_RUNTIME_DIR is unset, makes (or takes) "<temp>/runtime-<user>", readable by
// this user alone, and sets it. A folder there that is not this user's own, or not a
// folder, is left alone: Qt then says what is wrong with it. Processes started later
// (the media decoder) inherit the setting.
void provideIfMissing();

} // namespace RuntimeFolder
