/*
 * Runs a gallery's draw function and repeats it whenever the screen metrics or the theme change. A
 * rebuild discards the previous components and their group, then draws afresh under the same root,
 * so the group given to the caller stays valid. The chosen theme lives in the context, not in the
 * frame, and is read anew on each rebuild.
 */
#include "src/ui/gallery/gallery_frame.hpp"

#include "engine/runtime.hpp"
#include "src/core/local_settings.hpp"

namespace zem::ui::gallery::gallery_frame {

// Draws nothing yet: themeSwitch needs weak_from_this, which works only once a shared_ptr owns the
// frame, so start calls rebuild afterwards.
GalleryFrame::GalleryFrame(zem::core::app_context::AppContext& context, Draw draw)
    : root(engine::Group::create(context.rootView.get())), context_(context), draw_(std::move(draw)) {}

design::theme::ThemePtr GalleryFrame::theme() const {
  // The hue -1 is below 0 and therefore not used, which leaves the hue to the accent.
  if (!context_.theme) return design::theme::get("dark", design::theme::manifestAccent(context_.manifest), -1);
  return context_.theme;
}

void GalleryFrame::rebuild() {
  // Components are destroyed in reverse order and before their group is removed; the group is
  // still null on the first run.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->destroy();
  components_.clear();
  if (drawing) drawing->removeSelf();
  const auto current = theme();
  engine::runtime().stage().backgroundColor = design::theme::color(*current, "background");
  drawing = engine::Group::create(root.get());
  draw_(*this, core::responsive::metrics());
}

std::shared_ptr<controls::switch_control::Switch> GalleryFrame::themeSwitch(double x, double y) {
  auto weak = weak_from_this();
  return add(controls::switch_control::standard({.theme = theme(),
                                                 .value = theme()->name == "light",
                                                 .onChange = [weak](bool value, auto&) {
                                                   if (auto self = weak.lock()) self->switchTheme(value);
                                                 }}),
             x, y);
}

void GalleryFrame::switchTheme(bool light) {
  context_.theme = design::theme::get(light ? "light" : "dark", design::theme::manifestAccent(context_.manifest), -1);
  if (context_.settings) context_.settings->set("theme", context_.theme->name);
  // Cancelling the earlier timer makes several quick switches end in one rebuild.
  engine::runtime().cancelTimer(pending_);
  // The rebuild destroys the very switch whose onChange is running, so it is put off until that
  // callback has returned.
  pending_ = engine::runtime().performWithDelay(1, [weak = weak_from_this()] {
    if (auto self = weak.lock()) {
      self->pending_ = 0;
      self->rebuild();
    }
  });
}

void GalleryFrame::stop() {
  engine::runtime().cancelTimer(pending_);
  pending_ = 0;
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->destroy();
  components_.clear();
}

std::shared_ptr<engine::Group> start(zem::core::app_context::AppContext& context, Draw draw) {
  auto frame = std::make_shared<GalleryFrame>(context, std::move(draw));
  std::weak_ptr<GalleryFrame> weak = frame;
  core::responsive::observe(context, [weak](const core::responsive::Metrics&) {
    if (auto self = weak.lock()) self->rebuild();
  });
  // This handler holds the strong reference that keeps the frame alive after start returns; the
  // observer and the switch hold it weakly and would otherwise do nothing.
  context.onDestroy([frame] { frame->stop(); });
  frame->rebuild();
  return frame->root;
}

}  // namespace zem::ui::gallery::gallery_frame
