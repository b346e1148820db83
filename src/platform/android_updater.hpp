#pragma once
// Patching, verifying and installing app packages through the Android updater plug-in, with
// the runtime event "quillmereUpdater" for results that come later. Elsewhere every operation
// answers false with "unsupported_platform": the desktop build never installs anything.
#include <functional>
#include <string>

#include "engine/json.hpp"

namespace zem::platform::android_updater {

inline constexpr const char* kPluginName = "plugin.quillmereUpdater";
inline constexpr const char* kEventName = "quillmereUpdater";

// The reason is read only when ok is false.
struct Answer {
  bool ok = false;
  std::string reason;
};

struct PatchOptions {
  std::string sourceSha256, patchSha256, targetSha256;
  double targetSize = 0;  // bytes
};

struct UpdateTarget {
  std::string packageName;
  double versionCode = 0;
  std::string sha256, signingCertificateSha256;  // 64 lower-case hexadecimal digits each
};

struct InstallOptions {
  std::string reopenTitle, reopenMessage, reopenButton;
};

bool isAvailable();
bool canApplyPatch();
// Whether the plug-in took the job; the outcome comes as "patch_success" or "patch_error".
Answer applyPatch(const std::string& patchPath, const std::string& outputPath, const PatchOptions& options);
Answer verify(const std::string& apkPath, const UpdateTarget& target);
// False with "permission_required" while the system forbids installing packages.
Answer canInstallPackages();
Answer openInstallPermissionSettings();
// Whether the system installer started; the outcome comes as "pending_user_action", "success"
// or "error".
Answer install(const std::string& apkPath, const InstallOptions& options);

// updaterEvent: phase and, for failures, error.
using Handler = std::function<void(const Json& event)>;
// Raises "updater handler is required" without a handler. The answer removes this
// subscription on its first call.
std::function<void()> subscribe(Handler handler);

// Forgets the subscriptions and the event listener; for a fresh runtime (tests).
void reset();

}  // namespace zem::platform::android_updater
