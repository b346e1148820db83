#pragma once
// The training domain's side of the `graphs` route: which of the six charts is shown, whose
// charts they are, the callbacks every page gets (with the scroll anchor that keeps a changed
// control under the finger), the tooltip and confirmation alerts, and the editor of an exercise's
// 1RM history drawn over the page. The domain keeps one of these and forwards the route's
// operations to it after preparing the training reference.
//
// A native alert answers later, when a reset, a change of kind or user or a newer load may have
// replaced what it asked about: a confirmed delete saves only while the same editor record is
// open, a confirmed apply only while the same graph context is loaded.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domains/training/exercises/history_dialogs.hpp"
#include "domains/training/graphs/controller.hpp"
#include "domains/training/graphs/page_callbacks.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::domains::training::graphs::screen_route {

namespace shell = features::shell::domain;

inline constexpr const char* route = "graphs";
inline constexpr std::array<const char*, 6> kinds{"group", "muscle", "power", "one_rm", "wave", "progress_window"};

// The open 1RM history editor of one exercise.
struct EditorRecord {
  std::string name;
  Json item;  // {key, caption, own_weight, half_body}
  Json data;  // {sessions, body_weight, can_edit}
  exercises::history_dialogs::EditorPtr editor;  // the session editor while it is open
  std::optional<std::string> chart;              // "rm" or "tonnage" while the chart is open
  bool saving = false;
};

struct Options {
  std::function<void()> invalidate;
  std::function<void(const std::string& route, const std::string& reason, bool replace)> navigate;
};

class GraphsRoute : public std::enable_shared_from_this<GraphsRoute> {
 public:
  static std::shared_ptr<GraphsRoute> create(controller::ControllerPtr graphs, Options options);

  const std::string& kind() const { return kind_; }
  // Raises "invalid graph kind" for a kind outside the six; false when it already is the kind.
  bool selectKind(const std::string& kind, bool silent);
  // 0 stands for the signed-in user.
  void setUser(std::int64_t userId, const Json& graphPayload);

  // After the training reference is ready.
  void load(shell::LoadCallback done);
  double height(double width);
  void build(const shell::BuildContext& context);
  void overlay(const shell::OverlayContext& context);
  bool back();
  shell::TabLevel secondaryTabs();
  double navigationAccessory(const shell::AccessoryContext& context);
  shell::ScrollOptions scrollOptions();

  // The callbacks of the current kind's page.
  page_callbacks::Callbacks callbacks();

  // The history editor's actions, on the open record; nothing without one. Changes redraw.
  void addSession();
  void editSession(int position);
  void deleteSession(int position);  // asks first
  void applySession(const Json& session);  // the session editor's apply: saves, then closes it
  void openChart(const std::string& kind);
  void closeChart();
  void closeSessionEditor();
  void closeRecord();

  void reset();
  void destroy();

  controller::Controller& graphs() { return *graphs_; }
  const std::shared_ptr<EditorRecord>& editor() const { return editor_; }
  const std::optional<ui::core::scroll_container::ScrollAnchor>& anchor() const { return anchor_; }
  double scrollOffset = 0;

 private:
  GraphsRoute(controller::ControllerPtr graphs, Options options);
  void redraw() const;
  void closeEditor() { editor_.reset(); }
  page_callbacks::Setter setter(const std::string& name, void (controller::Controller::*set)(const Json&));
  void keepAnchor(const engine::DisplayObject& control, const std::string& key);
  void apply(const std::string& cluster, const std::optional<controller::Recommendation>& recommendation);
  void save(const std::shared_ptr<EditorRecord>& record, const Json& sessions, bool fromEditor);
  void drawEditor(const shell::OverlayContext& context, const std::shared_ptr<EditorRecord>& record);
  // Changes the open record and redraws.
  void change(const std::function<void(EditorRecord&)>& edit);

  controller::ControllerPtr graphs_;
  Options options_;
  std::string kind_ = "group";
  std::shared_ptr<EditorRecord> editor_;
  std::optional<ui::core::scroll_container::ScrollAnchor> anchor_;
  // Forty chart cards are too many to build at every drawing: the ones near the viewport are.
  ui::core::scroll_window::Window window_;
};

using GraphsRoutePtr = std::shared_ptr<GraphsRoute>;

}  // namespace zem::domains::training::graphs::screen_route
