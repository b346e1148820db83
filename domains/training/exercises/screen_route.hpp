#pragma once
// The training domain's side of the `exercises` route: the four dialog states of the list, the
// card actions and header options it hands the screen, the closing delay, and the answers to the
// dialogs' callbacks through the exercises controller. The domain keeps one of these, loads and
// draws the route through it and forwards its overlay and back key to it.
//
// A delayed close runs on a timer of the route's own, not on the drawing's: a redraw before the
// 80 ms are up does not lose it, so no dialog stays half closed and the reps save behind the
// close goes out exactly once. The back key and a reset cancel it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/exercises/controller.hpp"
#include "domains/training/exercises/history_dialogs.hpp"
#include "domains/training/exercises/muscle_map.hpp"
#include "domains/training/exercises/screen.hpp"
#include "engine/timers.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::domains::training::exercises::screen_route {

namespace shell = features::shell::domain;
using controller::ItemPtr;

struct CardMenuState {
  ItemPtr item;
  std::optional<std::string> kind;  // none while the menu shows; "plan", "progress", "groups", "muscles"
  Json data;                        // the reply data of the load that opened the chosen dialog
  Json draft;                       // the biomechanics dialogs' working vector
  history_dialogs::EditorPtr editor;  // the history's session editor while it is open
  std::optional<std::string> chart;   // the history's full chart: "rm" or "tonnage"
  bool onlyNonzero = false;
  bool loading = false;
  bool closing = false;
};

struct FilterState {
  std::string kind;  // "groups", "muscles" or "other"
  std::shared_ptr<controller::Draft> draft;
  bool closing = false;
};

struct RepsState {
  ItemPtr item;
  bool closing = false;
};

struct MuscleMapState {
  ItemPtr item;
  muscle_map::MapMode mode = muscle_map::MapMode::muscles;
  std::optional<int> selectedMuscle, selectedGroup;
};

class ExercisesRoute;

// The dialogs that open from the list but are drawn elsewhere: the progress history and the
// biomechanics dialogs (the card menu's "progress", "groups" and "muscles") and the muscle map.
// Until they are given, those entries and the card's muscle-map button do nothing.
struct Hooks {
  std::function<void(const shell::OverlayContext&, const std::shared_ptr<CardMenuState>&, ExercisesRoute&)> cardDialog;
  std::function<void(const shell::OverlayContext&, const std::shared_ptr<MuscleMapState>&, ExercisesRoute&)> muscleMap;
};

struct Options {
  std::function<void()> invalidate;
};

class ExercisesRoute : public std::enable_shared_from_this<ExercisesRoute> {
 public:
  static std::shared_ptr<ExercisesRoute> create(controller::ControllerPtr exercises, Options options);

  std::shared_ptr<CardMenuState> cardMenu;
  std::shared_ptr<FilterState> filter;
  std::shared_ptr<RepsState> reps;
  std::shared_ptr<MuscleMapState> muscleMap;
  Hooks hooks;
  double scrollOffset = 0;  // kept while the domain lives

  // After the training reference is ready.
  void load(shell::LoadCallback done);
  bool dialogOpen() const { return cardMenu || filter || reps || muscleMap; }
  screen::HeaderOptions headerOptions();
  screen::CardOptions cardOptions();
  double header(const shell::HeaderContext& context);
  double height(double width) const;
  void build(const shell::BuildContext& context);
  // Marks the frame modal and draws the one dialog that is open; false when none is.
  bool overlay(const shell::OverlayContext& context);
  // Closes the topmost dialog at once; false when none was open.
  bool back();
  // The list draws the cards near the viewport only; a scroll that leaves them redraws once it
  // settles.
  shell::ScrollOptions scrollOptions();
  void reset();

  // The closes with the delay; a state already closing ignores them.
  void closeCardMenu(std::optional<std::string> followUpKind = std::nullopt);
  void closeFilter();
  void closeReps();
  void redraw() const;

  // The dialogs' answers.
  void pickFromMenu(const std::shared_ptr<CardMenuState>& state, const std::string& kind);
  void applyPlan(const std::shared_ptr<CardMenuState>& state, const std::vector<std::int64_t>& lessons);
  void applyReps(const std::shared_ptr<RepsState>& state, int minimum, int maximum);
  void applyFilter(const std::shared_ptr<FilterState>& state, const controller::Draft& draft);
  // The history's save, sent only while the catalogue allows editing progress; a success shows
  // the stored history and closes the session editor.
  void saveProgress(const std::shared_ptr<CardMenuState>& state, const Json& sessions);
  // The biomechanics dialogs' save for the state's kind; a success removes the card menu only
  // while it is still the state the save was sent from.
  void saveVector(const std::shared_ptr<CardMenuState>& state, const Json& vector);

  controller::Controller& exercises() { return *exercises_; }

 private:
  struct PendingClose {
    std::shared_ptr<void> state;
    engine::TimerHandle timer = 0;
    std::function<void()> cancelled;  // what the back key puts back
  };

  ExercisesRoute(controller::ControllerPtr exercises, Options options);
  void closeLater(const std::shared_ptr<void>& state, std::function<void()> fired, std::function<void()> cancelled);
  void cancelPending(const std::shared_ptr<void>& state, bool restore);
  void cancelAllPending();
  // The shared answer of a card change: an alert and a reload when it failed.
  controller::Callback cardChangeAnswer();
  void reload();

  controller::ControllerPtr exercises_;
  Options options_;
  std::vector<PendingClose> pending_;
  ui::core::scroll_window::Window window_;
};

using ExercisesRoutePtr = std::shared_ptr<ExercisesRoute>;

// The groups, muscles and other labels of the header with their counts.
std::string countedLabel(const std::string& text, std::size_t count, bool shown);

}  // namespace zem::domains::training::exercises::screen_route
