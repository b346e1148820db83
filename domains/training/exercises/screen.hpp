#pragma once
// Everything the `exercises` route draws: the fixed filter header, the list of exercise cards,
// and the list's dialogs (the filter dialog the plans picker shares, the repetition range, the
// card menu and the plan membership) in one dialog frame with its check row, which the history
// and biomechanics dialogs use too. No state of its own: items come from the exercises
// controller, drafts from the dialog states the training domain keeps, and every press goes to a
// callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/exercises/controller.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/core/near_viewport.hpp"

namespace zem::domains::training::exercises::screen {

using controller::Draft;
using controller::ItemPtr;
using features::shell::domain::BuildContext;
using features::shell::domain::DrawingContext;
using features::shell::domain::HeaderContext;
using features::shell::domain::OverlayContext;

inline constexpr const char* uiFolder = "assets/domains/training/images/ui/";
inline constexpr double wideWidth = 680;  // two columns of cards from here
inline constexpr double closeDelayMs = 80;

struct HeaderOptions {
  std::string query, groupLabel, muscleLabel, otherLabel;
  std::function<void()> onReset, onGroup, onMuscle, onOther;
  std::function<void(const std::string& text)> onQuery;
};

// 60 with the four buttons in one row, 91 in two.
double headerHeight(const HeaderOptions& options, double width);
double header(const HeaderContext& context, const HeaderOptions& options);

struct CardOptions {
  Json weightRanges = Json::array();
  std::function<bool()> canInteract;
  std::function<void(const ItemPtr&, bool on)> onFavorite;
  std::function<void(const ItemPtr&, const std::string& stepKey, const Json& repsMin, const Json& repsMax)> onUpdate;
  std::function<void(const ItemPtr&)> onReps, onMuscleMap, onMenu;
  // The rows to draw, as content y from the top; every row when none.
  std::optional<ui::core::near_viewport::Band> window;
};

double height(const std::vector<ItemPtr>& items, double width);
void build(const BuildContext& context, const std::vector<ItemPtr>& items, const CardOptions& options);

// The shared dialog frame: a dimmer that asks for the close on a tap, a centred panel (origin at
// its centre) with the title at its top left.
struct Frame {
  std::shared_ptr<engine::Group> panel;
  double width = 0, height = 0;
  double left() const { return -width / 2; }
  double top() const { return -height / 2; }
  double bottom() const { return height / 2; }
};
Frame dialogFrame(const OverlayContext& context, const std::string& title, std::optional<double> requestedHeight,
                  std::function<void()> onClose);

// A box with a tick and a label; its touches also go to an enclosing scroll area.
void checkRow(const DrawingContext& context, engine::Group& parent, double left, double y, double width,
              const std::string& label, bool on, std::function<void(bool on)> onChange);

// The reps sliders' scale: the value at a touch and the thumb of a value, 1..40 over the track.
namespace reps_slider {
inline constexpr int lowest = 1, highest = 40;
int valueAt(double touchX, double trackLeft, double trackWidth);
double thumbX(int value, double trackLeft, double trackWidth);
}  // namespace reps_slider

// kind: "groups", "muscles" or "other"; the draft is edited in place.
void filterModal(const OverlayContext& context, const std::string& kind, const Json& groups, const Json& muscleGroups,
                 const Json& muscles, const std::shared_ptr<Draft>& draft,
                 std::function<void(const Draft& draft)> onApply, std::function<void()> onClose);
void repsModal(const OverlayContext& context, const ItemPtr& item, std::function<void(int minimum, int maximum)> onApply,
               std::function<void()> onClose);
// onPick: "plan", "progress", "groups" or "muscles".
void cardMenu(const OverlayContext& context, const ItemPtr& item, std::function<void(const std::string& kind)> onPick,
              std::function<void()> onClose);
void planModal(const OverlayContext& context, const ItemPtr& item, const Json& currentPlan,
               std::function<void(const std::vector<std::int64_t>& lessons)> onApply, std::function<void()> onClose);

// The menu's plan entry: the item's workouts numbered from 1, or the invitation to add it.
std::string planEntryText(const Json& item);
// The requested height of the plan dialog for the screen height.
double planModalHeight(const Json& currentPlan, double screenHeight);

}  // namespace zem::domains::training::exercises::screen
