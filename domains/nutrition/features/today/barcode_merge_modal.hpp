#pragma once
// The dialog in which the user settles, before a scanned barcode is merged into one of their own
// foods, which name and which macro values win. It reads the merge record the today controller
// holds and keeps nothing: the overlay layer rebuilds it at every redraw, and every press goes to
// a callback, which the controller ignores while the merge runs.
#include <string>

#include "domains/nutrition/features/today/controller.hpp"

namespace zem::domains::nutrition::features::today::barcode_merge_modal {

inline constexpr double knownHeight = 460;
inline constexpr double newHeight = 370;

// The panel's height for the frame: a known barcode has two choice groups, a new one one.
double panelHeight(bool known, double frameHeight);

// Draws the dialog into the context's root; nothing without a record.
void build(const controller::OverlayContext& context, const diary_state::BarcodeMerge* merge,
           const controller::MergeCallbacks& callbacks);

}  // namespace zem::domains::nutrition::features::today::barcode_merge_modal
