// The `exercises` route of the training domain: its controller over the trainer transport, the
// route object that keeps the list's dialogs and draws its fixed filter header, and the dialogs
// the card menu and the muscle-map button open (progress history, biomechanics, the muscle map).
#include "domains/training/domain.hpp"
#include "domains/training/exercises/biomechanics_dialogs.hpp"
#include "domains/training/exercises/history_dialogs.hpp"
#include "domains/training/exercises/muscle_map.hpp"
#include "domains/training/exercises/service.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/json_member.hpp"

namespace zem::domains::training::domain {

namespace {

namespace history = exercises::history_dialogs;
namespace biomechanics = exercises::biomechanics_dialogs;
namespace muscle_map = exercises::muscle_map;
using exercises::screen::fullHeightFrame;
using exercises::screen_route::CardMenuState;
using exercises::screen_route::ExercisesRoute;
using exercises::screen_route::MuscleMapState;
using util::json_member::member;
using WeakRoute = std::weak_ptr<ExercisesRoute>;

// A native question whose second button runs `confirmed` while the card menu is still `state`.
void confirm(const std::string& title, const std::string& message, const std::string& cancel,
             const std::string& accept, const WeakRoute& weak, const std::shared_ptr<CardMenuState>& state,
             std::function<void(ExercisesRoute&)> confirmed) {
  engine::runtime().native().showAlert(title, message, {cancel, accept}, [weak, state, confirmed](int button) {
    auto route = weak.lock();
    if (button == 1 && route && route->cardMenu == state) confirmed(*route);
  });
}

// Changes the state and redraws, while the route lives.
template <typename State>
std::function<void()> changing(const WeakRoute& weak, const std::shared_ptr<State>& state,
                               std::function<void(State&)> change) {
  return [weak, state, change] {
    auto route = weak.lock();
    if (!route) return;
    change(*state);
    route->redraw();
  };
}

// The chart while a chart kind is chosen, else the editor while it is open, else the list.
void historyDialog(const shell::OverlayContext& context, const std::shared_ptr<CardMenuState>& state,
                   ExercisesRoute& route) {
  const WeakRoute weak = route.weak_from_this();
  const Json& item = *state->item;
  if (state->chart) {
    return history::progressChartModal(context, fullHeightFrame(context), item, state->data, *state->chart,
                                       changing<CardMenuState>(weak, state, [](auto& s) { s.chart.reset(); }));
  }
  if (state->editor) {
    return history::progressEditorModal(
        context, fullHeightFrame(context), item, state->editor,
        [weak, state, editor = state->editor](Json& session) {
          if (auto owner = weak.lock())
            owner->saveProgress(state, history::appliedSessions(member(state->data, "sessions"), *editor, session));
        },
        changing<CardMenuState>(weak, state, [](auto& s) { s.editor.reset(); }),
        [weak] { if (auto owner = weak.lock()) owner->redraw(); });
  }
  history::ListActions actions;
  actions.onAdd = changing<CardMenuState>(weak, state, [](auto& s) { s.editor = history::newSession(); });
  actions.onEdit = [weak, state](int position) {
    changing<CardMenuState>(weak, state, [position](auto& s) { s.editor = history::editSession(s.data, position); })();
  };
  actions.onDelete = [weak, state](int position) {
    confirm(webT("progress_editor.delete"), webT("progress_editor.delete_confirm"), webT("progress_editor.cancel"),
            webT("progress_editor.delete"), weak, state, [state, position](ExercisesRoute& owner) {
              owner.saveProgress(state, history::withoutSession(member(state->data, "sessions"), position));
            });
  };
  actions.onChart = [weak, state](const std::string& kind) {
    changing<CardMenuState>(weak, state, [kind](auto& s) { s.chart = kind; })();
  };
  actions.onClose = [weak] { if (auto owner = weak.lock()) owner->closeCardMenu(); };
  history::progressModal(context, fullHeightFrame(context), item, state->data, actions);
}

void biomechanicsDialog(const shell::OverlayContext& context, const std::shared_ptr<CardMenuState>& state,
                        ExercisesRoute& route) {
  const WeakRoute weak = route.weak_from_this();
  const std::string kind = *state->kind;
  biomechanics::Actions actions;
  actions.onOnlyNonzero = [weak, state](bool on) {
    changing<CardMenuState>(weak, state, [on](auto& s) { s.onlyNonzero = on; })();
  };
  actions.onSave = [weak, state](const Json& draft) {
    if (auto owner = weak.lock()) owner->saveVector(state, draft);
  };
  actions.onRestore = [weak, state, kind] {
    confirm(webT(biomechanics::titleKey(kind)), webT("exercise_editor.confirm_discard"),
            webT("exercise_editor.cancel"), webT("exercise_editor.restore_system"), weak, state,
            [state](ExercisesRoute& owner) { owner.saveVector(state, member(state->data, "system")); });
  };
  actions.onClose = [weak] { if (auto owner = weak.lock()) owner->closeCardMenu(); };
  // The dialog's sliders write straight into the state's draft.
  auto draft = std::shared_ptr<Json>(state, &state->draft);
  auto modal = kind == "groups" ? biomechanics::groupsModal : biomechanics::musclesModal;
  modal(context, fullHeightFrame(context), *state->item, state->data, draft, state->onlyNonzero, actions);
}

void cardDialog(const shell::OverlayContext& context, const std::shared_ptr<CardMenuState>& state,
                ExercisesRoute& route) {
  if (*state->kind == "progress") historyDialog(context, state, route);
  else if (*state->kind == "groups" || *state->kind == "muscles") biomechanicsDialog(context, state, route);
}

muscle_map::State mapOf(const MuscleMapState& state) {
  return {*state.item, state.mode, state.selectedMuscle, state.selectedGroup};
}

// The map's own rules for a mode or a chip, kept in the route's state.
std::function<void()> changingMap(const WeakRoute& weak, const std::shared_ptr<MuscleMapState>& state,
                                  std::function<void(muscle_map::State&)> change) {
  return changing<MuscleMapState>(weak, state, [change](MuscleMapState& s) {
    muscle_map::State map = mapOf(s);
    change(map);
    s.mode = map.mode;
    s.selectedMuscle = map.selectedMuscle;
    s.selectedGroup = map.selectedGroup;
  });
}

void muscleMapDialog(const shell::OverlayContext& context, const std::shared_ptr<MuscleMapState>& state,
                     ExercisesRoute& route) {
  if (!state) return;
  const WeakRoute weak = route.weak_from_this();
  muscle_map::modal(
      context, mapOf(*state),
      [weak, state](muscle_map::MapMode mode) {
        changingMap(weak, state, [mode](muscle_map::State& map) { muscle_map::setMode(map, mode); })();
      },
      [weak, state](muscle_map::MapMode mode, int index) {
        changingMap(weak, state, [mode, index](muscle_map::State& map) { muscle_map::select(map, mode, index); })();
      },
      [weak, state] {
        auto owner = weak.lock();
        if (!owner || owner->muscleMap != state) return;
        owner->muscleMap.reset();
        owner->redraw();
      });
}

// The body figures' manifest is packaged with the other assets: a missing or broken one stops the
// domain from being built rather than failing later in the muscle map. A runtime without packaged
// assets at all (the headless tests) has no figures to check.
void readMuscleManifest() {
  if (engine::runtime().files().pathFor("assets", engine::Dir::resource)) muscle_map::manifest();
}

}  // namespace

void Domain::wireExercises() {
  readMuscleManifest();
  std::weak_ptr<Domain> weak = weak_from_this();
  exercisesRoute_ = exercises::screen_route::ExercisesRoute::create(
      exercises::controller::create(exercises::service::create(context_, transport_)), {.invalidate = [weak] {
        if (auto self = weak.lock()) self->redraw();
      }});
  exercisesRoute_->hooks = {.cardDialog = cardDialog, .muscleMap = muscleMapDialog};
}

}  // namespace zem::domains::training::domain
