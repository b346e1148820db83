#pragma once
// The three dialogs of an exercise's progress history: the list of sessions with two mini charts,
// the session editor and the full chart with a tooltip per point. They keep no state: the caller
// holds the exercise item, the history (the service's reply) and the editor state, hands every
// action back through a callback and redraws afterwards. The caller shows at most one of them:
// the chart while a chart kind is chosen, else the editor while its state exists, else the list.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domains/training/exercises/dialog_panel.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::exercises::history_dialogs {

using dialog_panel::FrameMaker;
using dialog_panel::OverlayContext;

inline constexpr const char* uiFolder = "assets/domains/training/images/ui/";

// The editor's record, held by the caller while the editor is open.
struct EditorState {
  std::optional<int> index;  // 1-based position of the edited session; none for a new one
  Json session;              // the rows being edited
  std::optional<std::string> date;  // the date field's text, "%Y-%m-%d %H:%M"
};
using EditorPtr = std::shared_ptr<EditorState>;

// A new session: one row of 8 repetitions at weight 0.
EditorPtr newSession();
// The stored session at a 1-based position, copied.
EditorPtr editSession(const Json& history, int position);

// Adding, editing and deleting sessions show only while the history's `can_edit` is true.
struct ListActions {
  std::function<void()> onAdd;
  std::function<void(int position)> onEdit, onDelete;
  std::function<void(const std::string& kind)> onChart;  // "rm" or "tonnage"
  std::function<void()> onClose;
};
void progressModal(const OverlayContext& context, const FrameMaker& frame, const Json& item, const Json& history,
                   const ListActions& actions);

// onApply gets the editor's own session, its first row's `time` set from a valid date.
void progressEditorModal(const OverlayContext& context, const FrameMaker& frame, const Json& item,
                         const EditorPtr& state, std::function<void(Json& session)> onApply,
                         std::function<void()> onClose, std::function<void()> onRedraw);

void progressChartModal(const OverlayContext& context, const FrameMaker& frame, const Json& item,
                        const Json& history, const std::string& kind, std::function<void()> onClose);

// The list the caller saves after an apply: the session in place of its position (or appended),
// then sorted by session time.
Json appliedSessions(const Json& sessions, const EditorState& state, const Json& session);
// The list without the session at a 1-based position.
Json withoutSession(const Json& sessions, int position);

}  // namespace zem::domains::training::exercises::history_dialogs
