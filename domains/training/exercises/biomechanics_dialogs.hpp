#pragma once
// The two biomechanics dialogs of an exercise, one design: a slider per muscle group
// (`groupsModal`) or per muscle under its group's heading (`musclesModal`), each row showing the
// draft value, its words and a reset to the system's value. They write only into the draft; the
// caller holds the loaded vectors, the draft and the filter and redraws when told.
#include <functional>
#include <memory>
#include <string>

#include "domains/training/exercises/dialog_panel.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::exercises::biomechanics_dialogs {

using dialog_panel::FrameMaker;
using dialog_panel::OverlayContext;

struct Actions {
  // The check row with its new state; also the unchanged state, as a request to redraw, after a
  // reset or a finished slider drag.
  std::function<void(bool onlyNonzero)> onOnlyNonzero;
  std::function<void(const Json& draft)> onSave;
  std::function<void()> onRestore;  // the caller asks before it saves the system's values
  std::function<void()> onClose;
};

// `data` is the load reply (effective, system, groups, muscles, has_override); `draft` the
// caller's working copy of `effective`.
void groupsModal(const OverlayContext& context, const FrameMaker& frame, const Json& item, const Json& data,
                 const std::shared_ptr<Json>& draft, bool onlyNonzero, const Actions& actions);
void musclesModal(const OverlayContext& context, const FrameMaker& frame, const Json& item, const Json& data,
                  const std::shared_ptr<Json>& draft, bool onlyNonzero, const Actions& actions);

// The title key of the dialog of a kind ("groups" or "muscles"), which its alerts share.
const char* titleKey(const std::string& kind);
// The content height of the rows: 76 a row, and in the muscles dialog 36 a group heading.
double rowsHeight(const Json& data, const std::string& kind, bool onlyNonzero);

}  // namespace zem::domains::training::exercises::biomechanics_dialogs
