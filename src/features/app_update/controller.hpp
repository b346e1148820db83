#pragma once
// The in-app update of the Android app: the check at start-up or on demand, the offer, the
// download of a whole package or of a patch, the rebuilding from the patch, the verification,
// the install permission and the hand-over to the system installer. When a patch cannot be used
// the whole package is offered instead. Off Android nothing is ever offered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/events.hpp"
#include "engine/json.hpp"
#include "src/core/app_context.hpp"
#include "src/features/app_update/service.hpp"

namespace zem::features::app_update::controller {

inline constexpr const char* kSettingsKey = "updates";

struct Options {
  std::function<void()> redraw;
  // Quarantines input after the dialog closes.
  std::function<void()> quarantine;
};

// Where an update stands; the dialog draws one panel for each but idle and checking.
enum class Status { idle, checking, available, downloading, preparing, verifying, installing, permission, fallback, error };

// What the dialog draws.
struct State {
  Status status = Status::idle;
  bool visible = false;
  double progress = 0, bytesTransferred = 0, bytesEstimated = 0;
  std::string error;  // a reason code
  std::optional<service::CurrentInfo> current;
  std::optional<service::Target> target;
  std::string updateType;
  std::optional<service::Artifact> download, fallback, activeArtifact;
  double downloadSize = 0;
  std::string downloadPath, patchPath, rebuiltPath;
};

struct AboutState {
  std::string versionName;
  std::optional<std::int64_t> versionCode;
  std::string packageName;
  bool checkOnStartup = true;
  std::string readiness = "stable";
  bool checking = false;
};

bool isReadiness(const std::string& value);

class Controller {
 public:
  Controller(core::app_context::AppContextPtr context, Options options);
  ~Controller();

  AboutState aboutState() const;
  bool checkOnStartup() const;
  void setCheckOnStartup(bool on);
  // False for anything but "stable", "rc", "beta" and "alpha".
  bool setReadiness(const std::string& value);
  // False when destroyed or busy. A manual check reports its outcome in an alert.
  bool check(bool manual);
  // The first call only, when the user allows checks at start-up.
  void startStartupCheck();
  bool accept();
  bool downloadFull();
  bool openPermissionSettings();
  bool retry();
  void dismiss();
  // On resume after the permission page: installs once the permission is granted.
  void onSystem(const engine::Event& event);
  void destroy();

  bool isDialogVisible() const { return state.visible; }
  bool isBusy() const;

  State state;
  bool destroyed = false;
  bool waitingPermission = false;

 private:
  Json settings() const;
  void saveSettings(const Json& record);
  void redraw();
  void fail(const std::string& code);
  void deletePatchFiles();
  bool startDownload(const std::optional<service::Artifact>& artifact);
  void onDownloadEvent(const service::DownloadEvent& event);
  void rebuild(const std::string& patch);
  void patchFailure(const std::string& code);
  void verify(const std::string& path, bool fromPatch);
  void install();
  void onUpdaterEvent(const Json& event);

  core::app_context::AppContextPtr context_;
  Options options_;
  service::Service service_;
  std::function<void()> unsubscribe_;
  bool startupStarted_ = false;
  int shownPercent_ = -1;
};

}  // namespace zem::features::app_update::controller
