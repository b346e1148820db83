#include "src/features/app_update/service.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/runtime.hpp"
#include "src/net/form_encoding.hpp"
#include "src/net/http_client.hpp"
#include "src/net/session_origin.hpp"
#include "src/platform/plugin_slot.hpp"
#include "src/util/ascii_case.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::features::app_update::service {

namespace {

constexpr const char* filePrefix = "zem-update-";
constexpr const char* insecureSource = "insecure_update_source";
constexpr const char* invalidPayload = "invalid_update_payload";

std::string trimmedBase(const std::string& url) {
  const std::string base = url.empty() ? std::string(ZEM_SERVICE_SITE) : url;
  return !base.empty() && base.back() == '/' ? base.substr(0, base.size() - 1) : base;
}

std::optional<std::string> text(const Json& record, const char* name) {
  const Json value = record.is_object() ? record.value(name, Json()) : Json();
  return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

std::optional<double> numeric(const Json& record, const char* name) {
  return record.is_object() ? util::lenient_number::readDouble(record.value(name, Json())) : std::nullopt;
}

// Version codes are whole numbers; anything else cannot name a release.
std::optional<std::int64_t> versionCode(const Json& record, const char* name) {
  auto value = numeric(record, name);
  if (!value || std::floor(*value) != *value) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

std::optional<std::string> hash(const Json& record, const char* name) {
  auto value = text(record, name);
  if (!value || value->size() != 64 || !std::all_of(value->begin(), value->end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) return std::nullopt;
  return util::ascii_case::lowerCase(*value);
}

std::string number(std::int64_t value) { return std::to_string(value); }

std::string cachePath(const std::string& name) {
  return engine::runtime().files().pathFor(name, engine::Dir::caches).value_or("");
}

CheckResult failure(const CurrentInfo& current, const std::string& code) {
  CheckResult result;
  result.code = code;
  result.current = current;
  return result;
}

}  // namespace

std::string queryValue(const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return net::form_encoding::percentEncode(crlf);
}

Service::Service(core::app_context::AppContextPtr context)
    : baseUrl(trimmedBase(context->serverBaseUrl)), context_(std::move(context)) {}

Service::~Service() { cancelDownload(); }

CurrentInfo Service::currentInfo() const {
  const auto& info = engine::runtime().system().info();
  CurrentInfo current;
  current.packageName = !info.packageName.empty() ? info.packageName : text(context_->manifest, "package_android").value_or("");
  if (info.versionCode) current.versionCode = *info.versionCode;
  current.versionName = !info.versionName.empty() ? info.versionName : text(context_->manifest, "version_name").value_or("—");
  current.sdkVersion = info.apiLevel;
  return current;
}

std::optional<engine::RequestId> Service::check(const std::string& readinessValue, const CheckOptions& options,
                                                CheckCallback callback) {
  const CurrentInfo current = currentInfo();
  if (!platform::plugin_slot::isAndroid() || current.packageName.empty() || !current.versionCode ||
      *current.versionCode < 1) {
    callback(failure(current, "unsupported_platform"));
    return std::nullopt;
  }
  if (!net::session_origin::maySendSession(baseUrl)) {
    callback(failure(current, insecureSource));
    return std::nullopt;
  }
  const std::string readiness = readinessValue.empty() ? "stable" : readinessValue;
  std::string path = std::string(kManifestPath) + "?packageName=" + queryValue(current.packageName) +
                     "&versionCode=" + number(*current.versionCode) + "&readiness=" + queryValue(readiness);
  if (current.sdkVersion) path += "&sdkVersion=" + number(*current.sdkVersion);
  if (options.deltaUpdate) path += std::string("&patchFormat=") + kPatchFormat;

  const std::string base = baseUrl;
  const bool delta = options.deltaUpdate;
  return net::http_client::request(base, path, "GET", std::nullopt, [=](net::RequestResult reply) {
    if (!reply.ok) {
      CheckResult result = failure(current, reply.code);
      result.status = reply.status;
      return callback(result);
    }
    const Json data = reply.data.value_or(Json());
    const bool echoed = data.is_object() && data.value("ok", Json()) == Json(true) &&
                        text(data, "packageName") == current.packageName &&
                        data.value("installedVersionCode", Json()).is_number() &&
                        data.at("installedVersionCode") == Json(*current.versionCode) &&
                        text(data, "requestedReadiness") == readiness &&
                        (!delta || text(data, "requestedPatchFormat") == std::string(kPatchFormat));
    if (!echoed) return callback(failure(current, invalidPayload));

    CheckResult result;
    result.current = current;
    result.compatible = data.value("compatible", Json()) != Json(false);
    if (data.value("updateAvailable", Json()) != Json(true)) {
      result.ok = true;
      result.data = data;
      return callback(result);
    }

    auto under = [&](const Json& record) {
      auto url = text(record, "downloadUrl");
      return url && url->rfind(base + "/", 0) == 0 ? url : std::nullopt;
    };
    const Json latest = data.value("latest", Json());
    auto code = versionCode(latest, "versionCode");
    auto name = text(latest, "versionName");
    auto size = numeric(latest, "fileSize");
    auto sha = hash(latest, "sha256"), signer = hash(latest, "signingCertificateSha256");
    auto url = under(latest);
    if (!latest.is_object() || !code || *code <= *current.versionCode || !name || name->empty() || !size ||
        *size <= 0 || !sha || !signer || !url) {
      return callback(failure(current, invalidPayload));
    }
    Target target{.packageName = current.packageName,
                  .versionCode = *code,
                  .versionName = *name,
                  .fileSize = *size,
                  .sha256 = *sha,
                  .signingCertificateSha256 = *signer,
                  .downloadUrl = *url,
                  .minSdkVersion = numeric(latest, "minSdkVersion"),
                  .readiness = latest.value("readiness", Json())};
    const Artifact whole{.kind = "full_apk", .versionCode = target.versionCode, .fileSize = target.fileSize,
                         .sha256 = target.sha256, .downloadUrl = target.downloadUrl};

    const Json type = data.value("updateType", Json("full_apk"));
    if (type == Json("full_apk") || type.is_null()) {
      result.ok = true;
      result.available = true;
      result.type = "full_apk";
      result.target = target;
      result.download = whole;
      return callback(result);
    }
    if (type != Json("patch") || !delta) return callback(failure(current, "unsupported_update_type"));

    const Json deltaRecord = data.value("delta", Json()), fallback = data.value("fallback", Json());
    auto source = hash(deltaRecord, "sourceSha256"), rebuilt = hash(deltaRecord, "targetSha256");
    auto patchSha = hash(deltaRecord, "sha256");
    auto patchSize = numeric(deltaRecord, "fileSize");
    auto patchUrl = under(deltaRecord);
    const bool deltaOk = deltaRecord.is_object() && text(deltaRecord, "format") == std::string(kPatchFormat) &&
                         versionCode(deltaRecord, "sourceVersionCode") == current.versionCode &&
                         versionCode(deltaRecord, "targetVersionCode") == target.versionCode && source && rebuilt &&
                         patchSha && *rebuilt == target.sha256 && patchSize && *patchSize > 0 && patchUrl;
    auto fallbackUrl = under(fallback);
    const bool fallbackOk = fallback.is_object() && text(fallback, "type") == std::string("full_apk") &&
                            numeric(fallback, "fileSize") == target.fileSize && hash(fallback, "sha256") == target.sha256 &&
                            fallbackUrl;
    if (!deltaOk || !fallbackOk) return callback(failure(current, invalidPayload));

    result.ok = true;
    result.available = true;
    result.type = "patch";
    result.target = target;
    result.download = Artifact{.kind = "patch",
                               .versionCode = target.versionCode,
                               .fileSize = *patchSize,
                               .sha256 = *patchSha,
                               .downloadUrl = *patchUrl,
                               .format = kPatchFormat,
                               .sourceVersionCode = *current.versionCode,
                               .sourceSha256 = *source,
                               .targetSha256 = *rebuilt,
                               .targetSize = target.fileSize};
    Artifact full = whole;
    full.downloadUrl = *fallbackUrl;
    result.fallback = full;
    callback(result);
  });
}

bool Service::download(const Artifact& artifact, DownloadCallback callback) {
  cancelDownload();
  const std::string finalName = filePrefix + number(artifact.versionCode) + (artifact.kind == "patch" ? ".bsdiff" : ".apk");
  const std::string partialName = finalName + ".part";
  currentFile_ = partialName;
  removePath(cachePath(partialName));
  removePath(cachePath(finalName));

  auto fail = [this, callback](DownloadEvent event) {
    cancelDownload();
    event.phase = "error";
    callback(event);
  };
  if (artifact.downloadUrl.rfind(baseUrl + "/", 0) != 0 || !net::session_origin::maySendSession(artifact.downloadUrl)) {
    fail({.code = insecureSource});
    return false;
  }
  const std::string partialPath = cachePath(partialName);
  if (partialPath.empty()) {
    fail({.code = "download_start_failed"});
    return false;
  }

  const std::uint64_t generation = ++downloadGeneration_;
  const double expected = artifact.fileSize;
  engine::DownloadRequest request{
      .url = artifact.downloadUrl,
      .headers = {{"Accept", artifact.kind == "patch" ? "application/octet-stream" : "application/vnd.android.package-archive"}},
      .path = partialPath,
      .timeoutSeconds = kDownloadTimeoutSeconds};
  auto current = [this, generation] { return generation == downloadGeneration_; };
  request_ = engine::runtime().http().download(
      request,
      [callback, expected, current](const engine::DownloadProgress& progress) {
        if (!current() || (progress.phase != "began" && progress.phase != "progress")) return;
        callback({.phase = progress.phase,
                  .bytesTransferred = double(std::max<std::int64_t>(0, progress.bytesTransferred)),
                  .bytesEstimated = expected});
      },
      [this, callback, expected, current, partialPath, finalName, fail](const engine::HttpResponse& response) {
        if (!current()) return;
        request_.reset();
        if (response.isError || response.status < 200 || response.status > 299) {
          return fail({.code = "download_failed", .status = response.isError ? 0 : response.status});
        }
        auto& files = engine::runtime().files();
        const double size = double(files.size(partialPath).value_or(0));
        if (size != expected) return fail({.code = "download_size_mismatch", .size = size});
        const std::string finalPath = cachePath(finalName);
        if (!files.rename(partialPath, finalPath).ok) return fail({.code = "download_finalize_failed"});
        currentFile_ = finalName;
        callback({.phase = "ended", .bytesTransferred = size, .bytesEstimated = expected, .path = finalPath,
                  .filename = finalName});
      });
  if (*request_ == 0) {
    fail({.code = "download_start_failed"});
    return false;
  }
  return true;
}

void Service::cancelDownload() {
  ++downloadGeneration_;
  if (request_) engine::runtime().http().cancel(*request_);
  request_.reset();
  if (!currentFile_.empty()) removePath(cachePath(currentFile_));
  currentFile_.clear();
}

std::optional<RebuiltPath> Service::targetApkPath(std::int64_t versionCodeValue) const {
  const std::string name = std::string(filePrefix) + "rebuilt-" + number(versionCodeValue) + ".apk";
  const std::string path = cachePath(name);
  if (path.empty()) return std::nullopt;
  removePath(path);
  return RebuiltPath{path, name};
}

void Service::removePath(const std::string& path) {
  if (!path.empty() && engine::runtime().files().exists(path)) engine::runtime().files().remove(path);
}

}  // namespace zem::features::app_update::service
