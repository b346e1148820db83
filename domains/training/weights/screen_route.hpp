#pragma once
// The training domain's side of the `weights` route: the open dialog (the links of a range or the
// editor of a range or of a new one), the card actions, the editor's save and the three outcomes
// of a delete. The domain object keeps one of these and draws the route through it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domains/training/weights/controller.hpp"
#include "domains/training/weights/screen.hpp"

namespace zem::domains::training::weights::screen_route {

struct Dialog {
  std::string kind;         // "links" or "edit"
  std::optional<Json> item;  // none while a new range is added
  std::shared_ptr<screen::EditDraft> draft;
};

struct Options {
  std::function<void()> invalidate;
};

class WeightsRoute : public std::enable_shared_from_this<WeightsRoute> {
 public:
  static std::shared_ptr<WeightsRoute> create(controller::ControllerPtr weights, Options options);

  std::optional<Dialog> dialog;

  double height(double width) const;
  void build(const screen::BuildContext& context);
  // Marks the frame modal and draws the open dialog; false when none is open.
  bool overlay(const screen::OverlayContext& context);
  // Closes the open dialog; false when none was open.
  bool back();
  void reset();

  screen::Actions actions();
  void save(const std::string& caption, const std::vector<double>& values, const screen::ErrorLine& error);
  void remove(const Json& range);

 private:
  WeightsRoute(controller::ControllerPtr weights, Options options);
  void redraw() const;
  void open(std::string kind, const Json* item);

  controller::ControllerPtr weights_;
  Options options_;
};

using WeightsRoutePtr = std::shared_ptr<WeightsRoute>;

}  // namespace zem::domains::training::weights::screen_route
