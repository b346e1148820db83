// The shell's own pages over busy data, for its frames and its redraws.
#pragma once

#include "tools/screen_frames/fixture.hpp"
#include "src/features/social/hub.hpp"

namespace zem::screen_frames::shell_pages {

// The preferences route over the trainer schema: the training group reduced to its week (a
// struck parent) and the nutrition tab hidden (its rows' switches disabled).
void openPreferences(Fixture& fixture, app::AuthenticatedApp& shell);

// The members table of a busy club: every kind of row, with statuses and actions.
void openMembers(Fixture& fixture, app::AuthenticatedApp& shell);

// A profile in a language with five notable results, as the service sends it: the signed-in
// user's own with its permission switches, or another's without them.
void openProfile(Fixture& fixture, app::AuthenticatedApp& shell, const std::string& locale, bool own);

// The social hub's panel open on a chat of 60 messages, half of them the user's own.
void openBusyChat(features::social::hub::Hub& hub);

}  // namespace zem::screen_frames::shell_pages
