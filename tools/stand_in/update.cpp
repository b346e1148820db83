// /android_update.php, the update manifest of the Android app, and the package downloads under
// /updates/. The manifest answers the newest release of the package at the asked readiness or
// a readier one (stable before rc before beta before alpha), with a patch from the installed
// version when one is listed and a patch was asked for. Sizes and hashes are those of the
// stored bytes. Downloads carry no cookies, so they need no token; only files of a listed
// release are served.
#include <algorithm>
#include <array>

#include "tools/stand_in/crypto.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/wire.hpp"

namespace zem::stand_in::endpoints {

namespace {

// The route, the links in the manifest and the name cut in `download` share this prefix. It ends
// in a slash, so what follows it is the bare file name.
constexpr const char* downloadsPrefix = "/updates/";
constexpr const char* patchFormat = "bsdiff40";
// The index is the rank: stable 0, rc 1, beta 2, alpha 3. The CASE in `manifest` spells out the
// same ranks in SQL, so the two must change together.
constexpr std::array<const char*, 4> readinessOrder = {"stable", "rc", "beta", "alpha"};

struct StoredFile {
  std::int64_t size;
  std::string sha256;
};

// Reads and hashes the whole file at each call, so the figures cannot drift from the bytes that
// `download` sends. A listed file without a row is a fault in the stored data and not in the
// request, hence 500.
StoredFile stored(Database& db, const std::string& name) {
  Json row = db.queryOne("SELECT bytes FROM update_files WHERE name = ?", {name});
  if (!row.is_object()) throw HttpError(500, "update_file_missing", name);
  const std::string bytes = row.at("bytes").get<std::string>();
  return {static_cast<std::int64_t>(bytes.size()), crypto::sha256Hex(bytes)};
}

void manifest(Call& call) {
  const auto packageName = call.query("packageName").value_or("");
  const auto installed = wire::wholeNumber(call.query("versionCode").value_or(""));
  const auto readiness = call.query("readiness").value_or("stable");
  const auto sdk = wire::wholeNumber(call.query("sdkVersion").value_or(""));
  const auto format = call.query("patchFormat");
  auto rank = std::find(readinessOrder.begin(), readinessOrder.end(), readiness);
  // An absent readiness has already become stable, so only an unknown one fails here. sdkVersion
  // may be missing; the check of the minimum is then skipped.
  if (packageName.empty() || !installed || rank == readinessOrder.end()) {
    throw HttpError(400, "invalid_request", "packageName, versionCode and readiness are required");
  }
  Json reply = {{"ok", true},
                {"packageName", packageName},
                {"installedVersionCode", *installed},
                {"requestedReadiness", readiness}};
  if (format) reply["requestedPatchFormat"] = *format;

  const auto level = static_cast<std::int64_t>(rank - readinessOrder.begin());
  // Readiness only filters; the highest version code wins among what is left. Asked for rc (level
  // 1) with 12 stable, 14 rc and 15 beta listed, the answer is 14.
  Json latest = call.db.queryOne(
      "SELECT * FROM update_releases WHERE package_name = ? AND "
      "CASE readiness WHEN 'stable' THEN 0 WHEN 'rc' THEN 1 WHEN 'beta' THEN 2 ELSE 3 END <= ? "
      "ORDER BY version_code DESC LIMIT 1",
      {packageName, level});
  // Strictly greater, so the installed version itself or an older release is no update.
  const bool newer = latest.is_object() && latest.at("version_code").get<std::int64_t>() > *installed;
  // Only a known minimum above a known SDK level makes this false: minimum 26 on a device at 24
  // answers neither available nor compatible. With nothing newer it stays true, so `compatible`
  // does not report a problem when there is nothing to install.
  const bool fits = !newer || !sdk || latest.at("min_sdk").is_null() || latest.at("min_sdk").get<std::int64_t>() <= *sdk;
  reply["updateAvailable"] = newer && fits;
  reply["compatible"] = fits;
  if (!newer || !fits) return call.replyJson(reply);

  const std::string base = "http://" + call.request.get_header_value("Host") + downloadsPrefix;
  const std::int64_t version = latest.at("version_code").get<std::int64_t>();
  const std::string fileName = latest.at("file_name").get<std::string>();
  const StoredFile package = stored(call.db, fileName);
  // The full package is described first in every case; a patch found below only changes the type
  // and adds to the reply.
  reply["updateType"] = "full_apk";
  reply["latest"] = {{"versionCode", version},
                     {"versionName", latest.at("version_name")},
                     {"fileSize", package.size},
                     {"sha256", package.sha256},
                     {"signingCertificateSha256", latest.at("signer_sha256")},
                     {"downloadUrl", base + fileName},
                     {"minSdkVersion", latest.at("min_sdk")},
                     {"readiness", latest.at("readiness")}};

  // The format must match exactly, and an absent one never does. The patch must start from the
  // very version installed: one listed from 10 does not serve a device on 11, which gets the full
  // package.
  Json patch = format == std::optional<std::string>(patchFormat)
                   ? call.db.queryOne("SELECT * FROM update_patches WHERE release_id = ? AND source_version_code = ?",
                                      {latest.at("id"), *installed})
                   : Json();
  if (!patch.is_object()) return call.replyJson(reply);
  const std::string patchName = patch.at("file_name").get<std::string>();
  const StoredFile patchFile = stored(call.db, patchName);
  reply["updateType"] = "patch";
  // Three hashes for three files: the package the patch is applied to, the package that must come
  // out, and the patch itself. The target hash is that of the full package, so both ways end in
  // the same bytes.
  reply["delta"] = {{"format", patchFormat},
                    {"sourceVersionCode", *installed},
                    {"targetVersionCode", version},
                    {"sourceSha256", patch.at("source_sha256")},
                    {"targetSha256", package.sha256},
                    {"sha256", patchFile.sha256},
                    {"fileSize", patchFile.size},
                    {"downloadUrl", base + patchName}};
  reply["fallback"] = {{"type", "full_apk"}, {"fileSize", package.size}, {"sha256", package.sha256},
                       {"downloadUrl", base + fileName}};
  call.replyJson(reply);
}

void download(Call& call) {
  const std::string name = call.request.path.substr(std::string(downloadsPrefix).size());
  // A stored file that no release or patch lists gives no row, so it is answered like an unknown
  // name.
  Json row = call.db.queryOne(
      "SELECT f.bytes, EXISTS (SELECT 1 FROM update_patches p WHERE p.file_name = f.name) AS is_patch "
      "FROM update_files f WHERE f.name = ? AND (EXISTS (SELECT 1 FROM update_releases r WHERE r.file_name = f.name) "
      "OR EXISTS (SELECT 1 FROM update_patches p WHERE p.file_name = f.name))",
      {name});
  if (!row.is_object()) throw HttpError(404, "not_found", "no such update file");
  // The patch listing decides: a file listed both as a patch and as a package goes out as plain
  // bytes.
  const bool isPatch = row.at("is_patch").get<std::int64_t>() != 0;
  call.response.set_content(row.at("bytes").get<std::string>(),
                            isPatch ? "application/octet-stream" : "application/vnd.android.package-archive");
}

}  // namespace

void addUpdate(Service& service) {
  service.add({{"GET"}, "/android_update.php", std::nullopt, Access::open, manifest});
  service.add({{"GET"}, downloadsPrefix, std::nullopt, Access::open, download, true});
}

}  // namespace zem::stand_in::endpoints
