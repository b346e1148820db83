#include "src/ui/controls/tap_area.hpp"

#include "src/ui/core/scroll_container.hpp"

namespace zem::ui::controls::tap_area {

namespace {
// Hit tests still find an object this faint; it draws nothing one can see.
constexpr double hitAlpha = 0.01;
}  // namespace

TapArea::TapArea(const Options& options) : onTap_(options.onTap) {
  hit = engine::Rect::create(view.get(), 0, 0, options.width, options.height);
  hit->fill = engine::Paint::solid(0, 0, 0, 1);
  hit->alpha = hitAlpha;
  listen(hit.get(), "touch", [this](const engine::Event& event) { return handleTouch(event); });
}

bool TapArea::handleTouch(const engine::Event& event) {
  // onTap may redraw the screen, which destroys this area.
  auto keepAlive = shared_from_this();
  if (destroyed) return true;
  core::scroll_container::forwardTouch(*this, event);
  if (tap_.track(event, hit) && enabled && onTap_) onTap_();
  return true;
}

std::shared_ptr<TapArea> create(const Options& options) { return std::make_shared<TapArea>(options); }

}  // namespace zem::ui::controls::tap_area
