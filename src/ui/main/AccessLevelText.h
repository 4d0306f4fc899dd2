#pragma once
// The console's rights in a few words, for the main window's title and its
// status bar: an observer learns it from there, not from a refused command.

#include <QString>

namespace services {
struct ConsoleSnapshot;
}

namespace ui {

// Empty while no computer is known. Otherwise (translated):
//   "Administrator"                 administrator on every computer with a session;
//   "User (SRV2, SRV3)"             only a user's rights, the computers named;
//   "Administrator; User (SRV2)"    both, the user's computers named;
//   "No session"                    no computer let the console in.
QString AccessLevelText(const services::ConsoleSnapshot& snapshot);

}  // namespace ui
