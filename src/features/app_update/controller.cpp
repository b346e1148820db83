/*
 * Drives an app update as a state machine: check, download, optional rebuild from a patch,
 * verification and installation. The service reports check and download results through callbacks,
 * while the platform bridge reports patching and installing through events, and both move the
 * shared state on and ask for a redraw. A failed patch leads to an offer of the full package when
 * there is a fallback; other failures after a check end in the error state, from which retry
 * starts again. Once destroyed, the controller ignores late answers.
 */
#include "src/features/app_update/controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/local_settings.hpp"
#include "src/platform/android_updater.hpp"

namespace zem::features::app_update::controller {

namespace {

namespace bridge = platform::android_updater;

constexpr std::array<const char*, 4> readinessLevels = {"stable", "rc", "beta", "alpha"};
// While one of these runs, check refuses to start. Waiting for the user, as in available,
// permission or fallback, does not count as busy.
constexpr std::array<Status, 5> busyStates = {Status::checking, Status::downloading, Status::preparing, Status::verifying,
                                               Status::installing};

void alert(const std::string& titleKey, const std::string& messageKey) {
  engine::runtime().native().showAlert(mobileT(titleKey), mobileT(messageKey), {mobileT("app_update.ok")}, [](int) {});
}

std::string orDefault(const std::string& code, const char* fallback) { return code.empty() ? fallback : code; }

// Describes the target itself as a full download, for a check that offered no separate artifact.
service::Artifact wholePackage(const service::Target& target) {
  return {.kind = "full_apk", .versionCode = target.versionCode, .fileSize = target.fileSize, .sha256 = target.sha256,
          .downloadUrl = target.downloadUrl};
}

}  // namespace

bool isReadiness(const std::string& value) {
  return std::find(readinessLevels.begin(), readinessLevels.end(), value) != readinessLevels.end();
}

// The service is built from the member, as the parameter has been moved from; context_ must
// therefore be declared before service_. The subscription captures this and lasts until destroy.
Controller::Controller(core::app_context::AppContextPtr context, Options options)
    : context_(std::move(context)), options_(std::move(options)), service_(context_) {
  unsubscribe_ = bridge::subscribe([this](const Json& event) { onUpdaterEvent(event); });
}

Controller::~Controller() { destroy(); }

// Normalises whatever is stored: only an explicit false switches the startup check off, and an
// unknown level reads as "stable". So {"checkOnStartup": "no", "readiness": "nightly"} gives true
// and "stable".
Json Controller::settings() const {
  const Json stored = context_->settings->get(kSettingsKey, Json::object());
  const Json readiness = stored.is_object() ? stored.value("readiness", Json()) : Json();
  return {{"checkOnStartup", !(stored.is_object() && stored.value("checkOnStartup", Json()) == Json(false))},
          {"readiness", readiness.is_string() && isReadiness(readiness.get<std::string>()) ? readiness : Json("stable")}};
}

// A failed write is only logged. The settings store may already hold the new value in memory, so
// the screen can show it all the same.
void Controller::saveSettings(const Json& record) {
  auto saved = context_->settings->set(kSettingsKey, record);
  if (!saved.ok) engine::runtime().log("[updates] settings save failed: " + saved.code);
}

bool Controller::checkOnStartup() const { return settings().at("checkOnStartup") == Json(true); }

AboutState Controller::aboutState() const {
  const auto current = service_.currentInfo();
  const Json stored = settings();
  return {.versionName = current.versionName,
          .versionCode = current.versionCode,
          .packageName = current.packageName,
          .checkOnStartup = stored.at("checkOnStartup") == Json(true),
          .readiness = stored.at("readiness").get<std::string>(),
          .checking = state.status == Status::checking};
}

void Controller::setCheckOnStartup(bool on) {
  Json record = settings();
  record["checkOnStartup"] = on;
  saveSettings(record);
  redraw();
}

bool Controller::setReadiness(const std::string& value) {
  if (!isReadiness(value)) return false;
  Json record = settings();
  record["readiness"] = value;
  saveSettings(record);
  redraw();
  return true;
}

bool Controller::isBusy() const {
  return std::find(busyStates.begin(), busyStates.end(), state.status) != busyStates.end();
}

void Controller::redraw() {
  if (!destroyed && options_.redraw) options_.redraw();
}

// The target is kept, so a retry after a failed download starts the download again and not the
// check.
void Controller::fail(const std::string& code) {
  state.status = Status::error;
  state.visible = true;
  state.error = orDefault(code, "update_failed");
  redraw();
}

// The paths are cleared with the files, so a later call does not delete by an old name.
void Controller::deletePatchFiles() {
  service::Service::removePath(state.patchPath);
  service::Service::removePath(state.rebuiltPath);
  state.patchPath.clear();
  state.rebuiltPath.clear();
}

// Returns whether a check was started, not its outcome. A check that is not manual stays quiet: no
// redraw at the start and no alert for a failure or for "no update".
bool Controller::check(bool manual) {
  if (destroyed || isBusy()) return false;
  state.status = Status::checking;
  state.error.clear();
  if (manual) redraw();
  // The service is told whether this device can apply patches, so that its answer can take that
  // into account.
  service_.check(settings().at("readiness").get<std::string>(), {.deltaUpdate = bridge::canApplyPatch()},
                 [this, manual](const service::CheckResult& result) {
                   if (destroyed) return;
                   if (!result.ok) {
                     state.status = Status::idle;
                     if (manual && result.code != "unsupported_platform") {
                       alert("app_update.check_failed_title", "app_update.check_failed");
                     }
                     return redraw();
                   }
                   if (!result.available) {
                     state.status = Status::idle;
                     state.visible = false;
                     // Without a target, retry runs a new check instead of a download.
                     state.target.reset();
                     state.current = result.current;
                     if (manual) alert("app_update.no_update_title", "app_update.no_update");
                     return redraw();
                   }
                   state.status = Status::available;
                   state.visible = true;
                   state.current = result.current;
                   state.target = result.target;
                   state.updateType = result.type;
                   state.download = result.download;
                   state.fallback = result.fallback;
                   // The size shown is that of the file to be fetched, which for a patch differs
                   // from the whole package.
                   state.downloadSize = result.download ? result.download->fileSize : result.target->fileSize;
                   redraw();
                 });
  return true;
}

void Controller::startStartupCheck() {
  if (startupStarted_) return;
  // Set even when the setting is off: switching it on later does not start a check through a
  // second call.
  startupStarted_ = true;
  if (checkOnStartup()) check(false);
}

bool Controller::accept() {
  if (!state.target) return false;
  if (!bridge::isAvailable()) {
    fail("plugin_unavailable");
    return false;
  }
  // The artifact offered by the check comes first; the whole package stands in when there is none.
  return startDownload(state.download ? state.download : wholePackage(*state.target));
}

bool Controller::startDownload(const std::optional<service::Artifact>& artifact) {
  if (!artifact) {
    fail("invalid_update_payload");
    return false;
  }
  state.status = Status::downloading;
  state.visible = true;
  state.progress = state.bytesTransferred = 0;
  state.bytesEstimated = artifact->fileSize;
  state.error.clear();
  // Must be set before the download starts, because onDownloadEvent drops events while no artifact
  // is active.
  state.activeArtifact = artifact;
  shownPercent_ = 0;
  redraw();
  return service_.download(*artifact, [this](const service::DownloadEvent& event) { onDownloadEvent(event); });
}

void Controller::onDownloadEvent(const service::DownloadEvent& event) {
  // After dismiss the state is fresh and has no active artifact, so late events of a cancelled
  // download end here.
  if (destroyed || !state.activeArtifact) return;
  const auto& artifact = *state.activeArtifact;
  const bool patch = artifact.kind == "patch";
  if (event.phase == "began" || event.phase == "progress") {
    state.bytesTransferred = event.bytesTransferred;
    state.bytesEstimated = artifact.fileSize;
    // 512 of 2048 bytes gives 25 and a progress of 0.25. An unknown size of 0 stays at 0 instead
    // of dividing by it, and the clamp covers a transfer larger than announced.
    const int percent =
        state.bytesEstimated > 0
            ? std::clamp(static_cast<int>(std::floor(state.bytesTransferred * 100 / state.bytesEstimated)), 0, 100)
            : 0;
    state.progress = percent / 100.0;
    // At most one redraw per percent, however often the platform reports.
    if (percent != shownPercent_) {
      shownPercent_ = percent;
      redraw();
    }
  } else if (event.phase == "ended") {
    state.progress = 1;
    // An end event without a byte count is shown as the artifact's full size.
    state.bytesTransferred = event.bytesTransferred > 0 ? event.bytesTransferred : artifact.fileSize;
    // A patch is not installable by itself and must first be turned into a package; a full
    // download goes straight to verification.
    if (patch) return rebuild(event.path);
    verify(event.path, false);
  } else if (event.phase == "error") {
    if (patch) return patchFailure(orDefault(event.code, "download_failed"));
    fail(orDefault(event.code, "download_failed"));
  }
}

void Controller::rebuild(const std::string& patch) {
  state.patchPath = patch;
  // Set before applyPatch, since patch events are accepted only in this status.
  state.status = Status::preparing;
  state.visible = true;
  redraw();
  auto output = service_.targetApkPath(state.target->versionCode);
  if (!output) return patchFailure("patch_output_unavailable");
  state.rebuiltPath = output->path;
  const auto& artifact = *state.activeArtifact;
  // The result arrives later as "patch_success" or "patch_error"; only a failure to start is
  // handled here. The digests of the source, the patch and the target go along with the call.
  auto started = bridge::applyPatch(patch, output->path,
                                    {.sourceSha256 = artifact.sourceSha256,
                                     .patchSha256 = artifact.sha256,
                                     .targetSha256 = artifact.targetSha256,
                                     .targetSize = artifact.targetSize});
  if (!started.ok) patchFailure(started.reason);
}

// Does not start the full download itself: it stops in the fallback status with the reason and the
// larger size, and downloadFull goes on from there. With no fallback the failure is final and goes
// to fail.
void Controller::patchFailure(const std::string& code) {
  if (!state.fallback) return fail(orDefault(code, "patch_apply_failed"));
  service_.cancelDownload();
  deletePatchFiles();
  state.status = Status::fallback;
  state.visible = true;
  state.error = orDefault(code, "patch_apply_failed");
  state.progress = state.bytesTransferred = 0;
  state.bytesEstimated = state.fallback->fileSize;
  redraw();
}

bool Controller::downloadFull() {
  if (!state.fallback) return false;
  deletePatchFiles();
  // The fallback becomes the regular download, so a later retry through accept fetches the full
  // package and not the patch again.
  state.download = state.fallback;
  state.updateType = "full_apk";
  return startDownload(state.fallback);
}

// Installation follows only when the bridge accepts the package name, version, digest and signing
// certificate given by the target. fromPatch selects the way out: a bad rebuilt package can still
// fall back to the full one, a bad full download cannot.
void Controller::verify(const std::string& path, bool fromPatch) {
  state.status = Status::verifying;
  state.visible = true;
  state.downloadPath = path;
  redraw();
  const auto& target = *state.target;
  auto checked = bridge::verify(path, {.packageName = target.packageName,
                                       .versionCode = double(target.versionCode),
                                       .sha256 = target.sha256,
                                       .signingCertificateSha256 = target.signingCertificateSha256});
  if (!checked.ok) return fromPatch ? patchFailure(checked.reason) : fail(checked.reason);
  install();
}

// Runs again after the user has granted the permission, using the downloadPath that verify stored,
// so nothing is downloaded twice.
void Controller::install() {
  auto allowed = bridge::canInstallPackages();
  if (!allowed.ok) {
    // A missing permission is not an error but a stop: the permission status waits for
    // openPermissionSettings and the resume that follows.
    if (allowed.reason != "permission_required") return fail(allowed.reason);
    state.status = Status::permission;
    state.visible = true;
    return redraw();
  }
  // Cleared so that a further resume does not start a second installation.
  waitingPermission = false;
  state.status = Status::installing;
  state.visible = true;
  redraw();
  auto started = bridge::install(state.downloadPath, {.reopenTitle = mobileT("app_update.installed_title"),
                                                      .reopenMessage = mobileT("app_update.installed_message"),
                                                      .reopenButton = mobileT("app_update.open_app")});
  // Only a failed start is known here; the outcome comes through onUpdaterEvent.
  if (!started.ok) fail(started.reason);
}

bool Controller::openPermissionSettings() {
  auto opened = bridge::openInstallPermissionSettings();
  if (!opened.ok) {
    fail(opened.reason);
    return false;
  }
  // Set only once the settings screen has opened, as onSystem ignores every resume without it.
  waitingPermission = true;
  return true;
}

void Controller::onSystem(const engine::Event& event) {
  if (destroyed || event.type != "applicationResume" || !waitingPermission || state.status != Status::permission) return;
  if (bridge::canInstallPackages().ok) return install();
  // Back without the permission: the status stays, and the user can open the settings again.
  redraw();
}

// A download is repeated from its beginning, since startDownload resets the progress.
bool Controller::retry() { return state.target ? accept() : check(true); }

void Controller::dismiss() {
  if (state.status == Status::downloading) service_.cancelDownload();
  // Must come before the state is replaced, because the file paths are kept in it.
  deletePatchFiles();
  if (options_.quarantine) options_.quarantine();
  waitingPermission = false;
  state = State{};
  redraw();
}

void Controller::onUpdaterEvent(const Json& event) {
  if (destroyed) return;
  // A missing phase becomes null and matches none of the branches below.
  const Json phase = event.value("phase", Json());
  const Json error = event.value("error", Json());
  const std::string code = error.is_string() ? error.get<std::string>() : "";
  // The status check drops a patch result that arrives after the user has dismissed the update.
  // Only the patch file goes; the rebuilt package is still needed for verification and
  // installation.
  if (phase == "patch_success" && state.status == Status::preparing) {
    service::Service::removePath(state.patchPath);
    state.patchPath.clear();
    verify(state.rebuiltPath, true);
  } else if (phase == "patch_error" && state.status == Status::preparing) {
    patchFailure(code);
  } else if (phase == "pending_user_action") {
    state.status = Status::installing;
    state.visible = true;
    redraw();
  } else if (phase == "success") {
    service_.cleanup();
    deletePatchFiles();
    state.status = Status::idle;
    state.visible = false;
    redraw();
  } else if (phase == "error") {
    fail(orDefault(code, "install_failed"));
  }
}

void Controller::destroy() {
  if (destroyed) return;
  // Set first, so that redraws and callbacks reached from here on do nothing. The destructor calls
  // this too, and a second call returns above.
  destroyed = true;
  // The bridge's callback holds a plain pointer to this controller and must not outlive it.
  if (unsubscribe_) unsubscribe_();
  service_.cleanup();
  deletePatchFiles();
}

}  // namespace zem::features::app_update::controller
