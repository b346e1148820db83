#pragma once
// The coach console's state: the athletes of the last good reply, the thresholds, the search and
// the two filters, the unfolded signals and the settings dialog. Every caller of `load` is
// answered once; only the reply of the latest load, not overtaken by a `reset`, changes the
// state. A settings save that a `reset` overtook only answers its caller, so a console reset by
// a logout never fills up again with the previous coach's athletes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/trainer/console_service.hpp"
#include "src/core/load_status.hpp"

namespace zem::core::local_settings { class LocalSettings; }

namespace zem::domains::trainer::console_controller {

using console_service::Callback;

// The local settings key holding both filters.
inline constexpr const char* filtersKey = "trainerConsole";

// Where the console's load stands; the athletes of a failed load stay until the next good one.
using Status = core::LoadStatus;

struct Filters {
  std::string complete = "any";
  std::string alerts = "any";
};

class ConsoleController : public std::enable_shared_from_this<ConsoleController> {
 public:
  // The store must outlive the controller; the filters start from it.
  ConsoleController(console_service::ConsoleServicePtr service, core::local_settings::LocalSettings& store,
                    std::function<void()> invalidate);

  Status status() const { return status_; }
  Json athletes = Json::array();
  Json settings;
  std::string query;
  Filters filters;
  Json expanded = Json::object();  // user id as text -> true
  bool settingsOpen = false;
  std::optional<Json> settingsDraft;
  bool saving = false;
  std::optional<std::string> error;
  Json revision;

  void load(Callback callback);
  // The athletes that pass the search and both filters, in list order: views into `athletes`,
  // which every height and build asks for, so no record is copied.
  std::vector<std::reference_wrapper<const Json>> filtered() const;
  void setQuery(const std::string& text);
  // The value kept ("any" for one outside any, yes, no), or none for an unknown name. Only a
  // change writes the settings file and redraws.
  std::optional<std::string> setFilter(const std::string& name, const std::string& value);
  void cycleFilter(const std::string& name);
  void toggleSignals(const Json& userId);
  void openSettings();
  void closeSettings();
  // Moves one threshold of the draft within its range; other keys are ignored.
  void changeSetting(const std::string& key, double delta);
  void saveSettings();
  void reset();

 private:
  void apply(const Json& data);
  std::string* filter(const std::string& name);

  Status status_ = Status::idle;
  console_service::ConsoleServicePtr service_;
  core::local_settings::LocalSettings& store_;
  std::function<void()> invalidate_;
  std::uint64_t loadNumber_ = 0;
  std::uint64_t resets_ = 0;
};

using ConsoleControllerPtr = std::shared_ptr<ConsoleController>;

ConsoleControllerPtr create(console_service::ConsoleServicePtr service, core::local_settings::LocalSettings& store,
                            std::function<void()> invalidate);

// An athlete's signals; empty when missing.
const Json& signalsOf(const Json& athlete);
// The athlete's id as text, the key of `expanded`.
std::string idText(const Json& athlete);

}  // namespace zem::domains::trainer::console_controller
