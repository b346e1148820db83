// The controller's side of the next-week planning: the progress window the planned week is built
// with, as the planning dialogs read and save it.
#include <array>

#include "domains/training/week/controller.hpp"
#include "domains/training/week/record_fields.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/net/request_result.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::training::week::controller {
namespace {

using record_fields::field;

constexpr std::array<const char*, 5> flagKeys{"custom_type_progress", "freeze_progress", "freeze_progress_pull",
                                              "freeze_progress_push", "freeze_progress_legs"};
constexpr std::array<const char*, 4> suffixes{"", "_pull", "_push", "_legs"};
constexpr double defaultMinimum = 0.01;
constexpr double defaultMaximum = 0.025;

// Stored windows carry their flags as booleans, numbers or texts; "1" must not read as unfrozen.
bool storedFlag(const Json& value) { return util::truthiness::isTrueOrOne(value) || value == Json("1"); }

double storedBound(const Json& value, double fallback) { return value.is_number() ? value.get<double>() : fallback; }

}  // namespace

Json Controller::progressWindow() const {
  Json window = Json::object();
  for (const char* key : flagKeys) window[key] = storedFlag(field(config, key));
  for (const char* suffix : suffixes) {
    const std::string minimum = std::string("min_progress") + suffix, maximum = std::string("max_progress") + suffix;
    window[minimum] = storedBound(field(config, minimum), defaultMinimum);
    window[maximum] = storedBound(field(config, maximum), defaultMaximum);
  }
  return window;
}

void Controller::saveProgressWindow(const Json& values, Callback callback) {
  if (util::truthiness::isTrueOrOne(field(trainer, "is_trainer_mode"))) {
    // A coach's window belongs to the athlete: it is never written through the week's transport.
    RequestResult refused = net::request_result::refused("progress_window_edit_forbidden");
    refused.message = webT("gwndprg.errors.permissions");
    if (callback) callback(std::move(refused));
    return;
  }
  Json patch = progressWindow();
  if (values.is_object())
    for (auto& [key, value] : patch.items())
      if (values.contains(key)) value = values[key];
  service_->saveProgressWindow(
      patch, configRev,
      guarded(
          [patch](Controller& controller, const RequestResult& result) {
            if (!result.ok) return;
            if (result.data) {
              const Json& revision = field(*result.data, "config_rev");
              if (revision.is_number()) controller.configRev = revision.get<std::int64_t>();
            }
            for (const auto& [key, value] : patch.items()) controller.config[key] = value;
            controller.invalidate();
          },
          std::move(callback)));
}

}  // namespace zem::domains::training::week::controller
