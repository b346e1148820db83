// The captcha dialog of an edit session, drawn over any route while a captcha is open.
#include <algorithm>
#include <cmath>

#include "domains/nutrition/features/history/controller.hpp"
#include "domains/nutrition/features/today/text_block.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::history::controller {

namespace {

namespace action_button = ui::controls::action_button;
namespace button = ui::controls::button;
namespace text_block = today::text_block;

constexpr double optionHeight = 52;
constexpr double optionGap = 10;
constexpr double optionRowPitch = 62;
constexpr double closeSize = 36;

bool swallow(const engine::Event&) { return true; }

std::string textOr(const Json& record, const char* key, const std::string& fallback) {
  const Json value = record.is_object() ? record.value(key, Json()) : Json();
  return value.is_string() && !value.get<std::string>().empty() ? value.get<std::string>() : fallback;
}

}  // namespace

void Controller::drawCaptcha(const today::controller::OverlayContext& context) {
  if (!state().captcha || !context.root) return;
  const auto& captcha = *state().captcha;
  const auto& theme = *context.theme;
  const auto& metrics = context.metrics;
  auto color = [&](const char* name) { return ui::design::theme::color(theme, name); };
  auto& root = *context.root;
  const double cx = metrics.centerX, cy = metrics.centerY;
  const double width = std::min(420.0, metrics.width - 24);
  const double height = std::min(470.0, metrics.height - 32);
  const double top = cy - height / 2;

  auto backdrop = engine::Rect::create(&root, cx, cy, metrics.width, metrics.height);
  backdrop->fill = engine::Paint::solid(0, 0, 0, 0.68);
  auto panel = engine::RoundedRect::create(&root, cx, cy, width, height, 16);
  panel->fill = engine::Paint::solid(color("surface"));
  panel->stroke = engine::Paint::solid(color("border"));
  panel->strokeWidth = 1;
  for (auto* layer : {static_cast<engine::DisplayObject*>(backdrop.get()), static_cast<engine::DisplayObject*>(panel.get())}) {
    layer->addEventListener("touch", swallow);
    layer->addEventListener("tap", swallow);
  }
  auto label = [&](const std::string& text, double y, double wrap, double size, bool bold, const char* ink) {
    text_block::place(root, {.text = text, .x = cx, .y = y, .width = wrap, .size = size, .bold = bold,
                             .align = engine::TextAlign::center, .color = color(ink)});
  };
  auto options = [&](const std::string& text, const std::string& variant, std::function<void()> press) {
    button::Options options;
    options.theme = context.theme;
    options.text = text;
    options.variant = variant;
    options.onPress = [press = std::move(press)](button::Button&) { press(); };
    return options;
  };
  std::weak_ptr<Controller> self = weak_from_this();

  label(options_.text("nutrition.today.edit_captcha_title"), top + 30, width - 70, 18, true, "text");
  auto close = options("X", "flat", [self] {
    if (auto controller = self.lock()) {
      controller->state().captcha.reset();
      ++controller->captchaRun_;
      controller->redraw();
    }
  });
  // Square and just wide enough for the letter: an action button's least width would reach into
  // the title on a narrow screen.
  close.width = close.height = closeSize;
  context.add(button::create(close), &root, cx + width / 2 - 12 - closeSize / 2, top + 26);
  label(options_.text("nutrition.today.edit_captcha_purpose"), top + 78, width - 38, 12, false, "textMuted");

  if (captcha.status != history_state::LoadStatus::ready) {
    const bool failed = captcha.status == history_state::LoadStatus::error;
    std::string text = options_.text(failed ? "nutrition.today.edit_captcha_error" : "nutrition.today.edit_captcha_loading");
    if (failed && !captcha.code.empty()) text += " (" + captcha.code + ")";
    label(text, cy - 18, width - 40, 14, false, failed ? "danger" : "text");
    if (failed) {
      auto refresh = options(options_.text("nutrition.today.edit_captcha_refresh"), "secondary", [self] {
        if (auto controller = self.lock()) controller->edit();
      });
      context.add(action_button::create(refresh), &root, cx, cy + 42);
    }
    return;
  }

  label(textOr(captcha.data, "prompt", "?"), top + 150, width - 50, 28, true, "text");
  const std::string challenge = util::text_form::of(captcha.data.value("challenge_id", Json()));
  const Json choices = captcha.data.value("options", Json::array());
  const double optionWidth = std::min(82.0, (width - 72) / 3);
  for (std::size_t n = 0; choices.is_array() && n < choices.size(); ++n) {
    const Json& choice = choices[n];
    const double column = static_cast<double>(n % 3), row = std::floor(static_cast<double>(n) / 3);
    auto option = options(textOr(choice, "label", "?"), "secondary",
                          [self, challenge, token = util::text_form::of(choice.value("choice_token", Json()))] {
                            if (auto controller = self.lock()) controller->acceptCaptcha(challenge, token);
                          });
    option.width = optionWidth;
    option.height = optionHeight;
    context.add(button::create(option), &root, cx - (optionWidth + optionGap) + column * (optionWidth + optionGap),
                top + 224 + row * optionRowPitch);
  }
  label(options_.text("nutrition.today.edit_captcha_boundary_hint"), top + height - 44, width - 38, 11, false,
        "textMuted");
}

}  // namespace zem::domains::nutrition::features::history::controller
