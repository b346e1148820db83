#pragma once
// The update manifest of the Android app and the download of what it offers. The answer is
// checked strictly before anything is fetched: the package, its hashes and its signer all come
// from this one reply, so it is asked only over https (or plain http to a loopback host) and
// every download must lie under the same base URL. The hashes themselves are checked by the
// updater plug-in.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/json.hpp"
#include "engine/services.hpp"
#include "src/core/app_context.hpp"

namespace zem::features::app_update::service {

inline constexpr const char* kManifestPath = "/android_update.php";
inline constexpr const char* kPatchFormat = "bsdiff40";
inline constexpr double kDownloadTimeoutSeconds = 180;

struct CurrentInfo {
  std::string packageName;
  std::optional<std::int64_t> versionCode;
  std::string versionName;  // "—" when nothing names it
  std::optional<int> sdkVersion;
};

struct Target {
  std::string packageName;
  std::int64_t versionCode = 0;
  std::string versionName;
  double fileSize = 0;
  std::string sha256, signingCertificateSha256;  // lower case
  std::string downloadUrl;
  std::optional<double> minSdkVersion;
  Json readiness;
};

struct Artifact {
  std::string kind = "full_apk";  // or "patch"
  std::int64_t versionCode = 0;   // of the target
  double fileSize = 0;
  std::string sha256;  // of the downloaded file
  std::string downloadUrl;
  // Patches only.
  std::string format;
  std::int64_t sourceVersionCode = 0;
  std::string sourceSha256, targetSha256;
  double targetSize = 0;
};

struct CheckResult {
  bool ok = false;
  std::string code;  // on failure
  int status = 0;    // of a failed request
  CurrentInfo current;
  bool available = false;
  bool compatible = true;
  std::string type;  // "full_apk" or "patch"
  std::optional<Target> target;
  std::optional<Artifact> download;
  std::optional<Artifact> fallback;
  Json data;  // the reply, when no update is available
};

struct DownloadEvent {
  std::string phase;  // "began", "progress", "ended" or "error"
  double bytesTransferred = 0, bytesEstimated = 0;
  std::string path, filename;  // ended
  std::string code;            // error
  std::optional<int> status;
  std::optional<double> size;
};

using CheckCallback = std::function<void(const CheckResult&)>;
using DownloadCallback = std::function<void(const DownloadEvent&)>;

struct CheckOptions {
  bool deltaUpdate = false;  // ask for a patch against the installed package
};

struct RebuiltPath {
  std::string path, filename;
};

// Texts and numbers of the check's query: LF as CR LF, then every byte outside A-Z, a-z, 0-9 and
// "-_.~" percent-encoded.
std::string queryValue(const std::string& text);

class Service {
 public:
  explicit Service(core::app_context::AppContextPtr context);
  ~Service();

  CurrentInfo currentInfo() const;
  // Calls back exactly once. No handle when nothing was sent.
  std::optional<engine::RequestId> check(const std::string& readiness, const CheckOptions& options,
                                         CheckCallback callback);
  // Cancels any earlier download first. False when it did not start (the callback then had
  // its error event).
  bool download(const Artifact& artifact, DownloadCallback callback);
  // Stops the running download and deletes the current download file, finished or not.
  void cancelDownload();
  // The rebuilt package's path, after deleting a file of that name.
  std::optional<RebuiltPath> targetApkPath(std::int64_t versionCode) const;
  static void removePath(const std::string& path);
  void cleanup() { cancelDownload(); }

  const std::string baseUrl;

 private:
  core::app_context::AppContextPtr context_;
  std::optional<engine::RequestId> request_;
  std::string currentFile_;  // a name in the caches directory
  std::uint64_t downloadGeneration_ = 0;
};

}  // namespace zem::features::app_update::service
