#include "src/features/app_update/modal.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/primitives/blocker.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/decimal_rounding.hpp"

namespace zem::features::app_update::modal {

namespace {

namespace button = ui::controls::button;
namespace label = ui::primitives::label;
using controller::Status;

// The reason codes the catalogs explain; any other is shown as an unknown error with its code.
constexpr std::array knownCodes = {
    "update_failed", "invalid_update_payload", "unsupported_update_type", "download_failed",
    "download_size_mismatch", "download_finalize_failed", "download_start_failed", "plugin_unavailable",
    "patch_engine_unavailable", "invalid_patch_request", "patch_missing", "source_apk_missing",
    "source_apk_hash_mismatch", "patch_hash_mismatch", "patch_output_unavailable",
    "patch_target_size_mismatch", "patch_target_hash_mismatch", "patch_out_of_memory", "patch_apply_failed",
    "bzip2_unavailable", "patch_format_invalid", "patch_truncated", "activity_unavailable",
    "invalid_verify_request", "apk_missing", "apk_hash_mismatch", "invalid_apk", "apk_package_mismatch",
    "apk_version_mismatch", "apk_certificate_mismatch", "installed_certificate_mismatch",
    "verification_failed", "permission_required", "permission_settings_failed", "install_stage_failed",
    "install_failed", "installer_result_missing", "installer_confirmation_missing", "installer_open_failed",
    "updater_error"};

constexpr double maxPanelWidth = 352, panelMargin = 22, dimAlpha = 0.54;
constexpr double inset = 18, textInset = 18, buttonHeight = 34, buttonRowGap = 54, stackGap = 10;
constexpr double cancelWidth = 130, barHeight = 12, barRadius = 6, barInset = 48, stretchPadding = 20;

double panelHeight(Status status, bool stacked) {
  if (status == Status::available) return 246;
  if (status == Status::downloading) return 196;
  if (status == Status::fallback) return stacked ? 286 : 242;
  if (status == Status::permission) return 220;
  if (status == Status::error) return 202;
  return 164;
}

struct Panel {
  const DrawingContext& context;
  double width, top, left;

  void text(const std::string& value, double y, double size, bool bold = false, bool muted = true) const {
    context.add(label::create({.theme = context.theme,
                               .text = value,
                               .font = bold ? engine::Font::bold() : engine::Font::system(),
                               .fontSize = size,
                               .align = engine::TextAlign::center,
                               .width = width - 2 * textInset,
                               .anchorX = 0.5,
                               .color = muted ? "textMuted" : "text"}),
                context.root, left + width / 2, top + y);
  }
  void action(const std::string& value, const char* variant, double x, double y, double buttonWidth,
              const std::function<void()>& onPress) const {
    context.add(button::create({.theme = context.theme,
                                .text = value,
                                .width = buttonWidth,
                                .height = buttonHeight,
                                .variant = variant,
                                .onPress = [onPress](auto&) {
                                  if (onPress) onPress();
                                }}),
                context.root, x, y);
  }
  // The secondary action at the left, the primary one at the right.
  void buttonRow(double y, const std::string& leftText, const std::function<void()>& onLeft,
                 const std::string& rightText, const std::function<void()>& onRight) const {
    const double half = (width - buttonRowGap) / 2;
    action(leftText, "secondary", left + inset + half / 2, top + y, half, onLeft);
    action(rightText, "primary", left + width - inset - half / 2, top + y, half, onRight);
  }
};

std::string versionText(const std::optional<std::string>& name) { return name && !name->empty() ? *name : "—"; }

bool fallbackStacked(const DrawingContext& context, double width) {
  const double half = (width - buttonRowGap) / 2;
  const double size = context.theme->tokens.fontSize.button;
  auto& graphics = engine::runtime().graphics();
  for (const char* key : {"app_update.cancel", "app_update.download_full"}) {
    if (graphics.measureText(mobileT(key), engine::Font::bold(), size, 0).width + stretchPadding > half) return true;
  }
  return false;
}

void drawProgress(const Panel& panel, const controller::State& state, double y) {
  const auto& theme = *panel.context.theme;
  const double trackWidth = panel.width - barInset;
  const double trackLeft = panel.left + barInset / 2;
  auto track = engine::RoundedRect::create(panel.context.root, panel.left + panel.width / 2, panel.top + y, trackWidth,
                                           barHeight, barRadius);
  track->fill = engine::Paint::solid(ui::design::theme::color(theme, "border"));
  const double fillWidth = std::max(1.0, trackWidth * std::clamp(state.progress, 0.0, 1.0));
  auto fill = engine::RoundedRect::create(panel.context.root, trackLeft + fillWidth / 2, panel.top + y, fillWidth,
                                          barHeight, barRadius);
  fill->fill = engine::Paint::solid(ui::design::theme::color(theme, "primary"));
}

double totalBytes(const controller::State& state) {
  if (state.activeArtifact) return state.activeArtifact->fileSize;
  if (state.bytesEstimated > 0) return state.bytesEstimated;
  return state.target ? state.target->fileSize : 0;
}

}  // namespace

std::string sizeText(double bytes) {
  char text[32];
  if (bytes >= 1000000) {
    std::snprintf(text, sizeof text, "%.1f MB", util::decimal_rounding::halfUp(bytes / 1000000, 1));
  } else if (bytes >= 1000) {
    std::snprintf(text, sizeof text, "%.0f KB", util::decimal_rounding::halfUp(bytes / 1000, 0));
  } else {
    std::snprintf(text, sizeof text, "%.0f B", std::floor(bytes));
  }
  return text;
}

std::string errorText(const std::string& reason) {
  const std::string code = reason.empty() ? "update_failed" : reason;
  const auto colon = code.find(':');
  const std::string name = code.substr(0, colon);
  const std::string detail = colon == std::string::npos ? "" : code.substr(colon + 1);
  if (std::find(knownCodes.begin(), knownCodes.end(), name) == knownCodes.end()) {
    return mobileT("app_update.error_unknown", {{"code", code}});
  }
  std::string text = mobileT("app_update.error_" + name);
  if (name == "install_failed" && !detail.empty()) text += " (" + detail + ")";
  return text;
}

bool build(const DrawingContext& context, const controller::State& state, const Actions& actions) {
  if (!state.visible) return false;
  const auto& m = context.metrics;
  ui::primitives::blocker::add(*context.root, "app_update.dimmer", m.centerX, m.centerY, m.width, m.height,
                               {0, 0, 0, dimAlpha});
  const double width = std::min(maxPanelWidth, m.width - panelMargin);
  const Status status = state.status;
  const bool stacked = status == Status::fallback && fallbackStacked(context, width);
  const double height = panelHeight(status, stacked);
  const Panel panel{context, width, m.centerY - height / 2, m.centerX - width / 2};
  const double buttonsY = height - inset - buttonHeight / 2;

  context.add(ui::primitives::surface::create({.theme = context.theme, .width = width, .height = height,
                                               .color = "surfaceRaised", .strokeColor = "border"}),
              context.root, m.centerX, m.centerY);
  panel.text(mobileT("app_update.title"), 26, 17, true, false);

  if (status == Status::available) {
    panel.text(mobileT("app_update.available_message",
                       {{"current", versionText(state.current ? std::optional(state.current->versionName) : std::nullopt)},
                        {"latest", versionText(state.target ? std::optional(state.target->versionName) : std::nullopt)}}),
               72, 11);
    const double size = state.downloadSize > 0 ? state.downloadSize : (state.target ? state.target->fileSize : 0);
    panel.text(mobileT("app_update.size", {{"size", sizeText(size)}}), 112, 10, true, false);
    auto toggle = ui::controls::switch_control::standard(
        {.theme = context.theme,
         .value = actions.checkOnStartup && actions.checkOnStartup(),
         .onChange = [set = actions.setCheckOnStartup](bool on, auto&) {
           if (set) set(on);
         }});
    const double switchWidth = toggle->track->width;
    context.add(toggle, context.root, panel.left + inset + switchWidth / 2, panel.top + 150);
    context.add(label::create({.theme = context.theme, .text = mobileT("app_update.check_on_startup"), .fontSize = 10,
                               .width = width - 3 * inset - switchWidth}),
                context.root, panel.left + 2 * inset + switchWidth - 6, panel.top + 150);
    panel.buttonRow(buttonsY, mobileT("app_update.later"), actions.dismiss, mobileT("app_update.update"), actions.accept);
  } else if (status == Status::downloading) {
    panel.text(mobileT("app_update.downloading"), 62, 12);
    drawProgress(panel, state, 98);
    const int percent = static_cast<int>(std::floor(std::clamp(state.progress, 0.0, 1.0) * 100 + 1e-9));
    panel.text(sizeText(state.bytesTransferred) + " / " + sizeText(totalBytes(state)) + "  \u00b7  " +
                   std::to_string(percent) + "%",
               122, 9);
    panel.action(mobileT("app_update.cancel"), "secondary", m.centerX, panel.top + buttonsY, cancelWidth,
                 actions.dismiss);
  } else if (status == Status::preparing || status == Status::verifying) {
    panel.text(mobileT(status == Status::preparing ? "app_update.preparing" : "app_update.verifying"), 92, 12);
  } else if (status == Status::fallback) {
    panel.text(mobileT("app_update.compact_failed"), 64, 11);
    panel.text(mobileT("app_update.full_fallback_size",
                       {{"size", sizeText(state.fallback ? state.fallback->fileSize : 0)}}),
               100, 10, true, false);
    panel.text(mobileT("app_update.error_reason", {{"reason", errorText(state.error.empty() ? "patch_apply_failed" : state.error)}}), 130, 8);
    if (stacked) {
      const double full = width - 2 * inset;
      panel.action(mobileT("app_update.cancel"), "secondary", m.centerX, panel.top + buttonsY - buttonHeight - stackGap,
                   full, actions.dismiss);
      panel.action(mobileT("app_update.download_full"), "primary", m.centerX, panel.top + buttonsY, full,
                   actions.downloadFull);
    } else {
      panel.buttonRow(buttonsY, mobileT("app_update.cancel"), actions.dismiss, mobileT("app_update.download_full"),
                      actions.downloadFull);
    }
  } else if (status == Status::installing) {
    panel.text(mobileT("app_update.installing"), 76, 12);
    panel.text(mobileT("app_update.installing_hint"), 106, 9);
  } else if (status == Status::permission) {
    panel.text(mobileT("app_update.permission_required"), 84, 11);
    panel.buttonRow(buttonsY, mobileT("app_update.cancel"), actions.dismiss, mobileT("app_update.open_settings"),
                    actions.openSettings);
  } else {
    panel.text(mobileT("app_update.failed"), 70, 11);
    panel.text(mobileT("app_update.error_reason", {{"reason", errorText(state.error.empty() ? "update_failed" : state.error)}}),
               104, 8);
    panel.buttonRow(buttonsY, mobileT("app_update.close"), actions.dismiss, mobileT("app_update.retry"), actions.retry);
  }
  return true;
}

}  // namespace zem::features::app_update::modal
