/*
 * Decides when the picture is still enough to check and keeps the layout findings that are new to
 * the walk. watch has to run regularly, because settled only compares the time of the last change
 * it noted with now. look checks whatever is on the stage and does not ask settled itself, so that
 * is up to the caller.
 */
#include "tools/shot/layout_look.hpp"

#include <regex>

#include "engine/runtime.hpp"

namespace zem::tools::shot {

namespace check = layout_check;

namespace {

// What a finding says without where it was seen: the window and the finding itself.
std::string seenKey(const std::string& window, const std::string& finding) { return window + " " + finding; }

}  // namespace

LayoutLook::LayoutLook(std::function<std::string()> language, std::vector<std::string> findings)
    : language_(std::move(language)), findings_(std::move(findings)) {
  // "WHERE (WxH[, language]): finding"
  static const std::regex window(R"( \((\d+x\d+(?:, [\w-]+)?)\): )");
  // Rebuilds the keys of earlier findings so they are not reported again after a restart: "home
  // (360x780, de): X" gives "360x780, de X". The pattern has to match the line format that look
  // writes.
  for (const auto& finding : findings_) {
    std::smatch found;
    if (std::regex_search(finding, found, window)) seen_.insert(seenKey(found[1], found.suffix()));
  }
}

void LayoutLook::watch() {
  auto& rt = engine::runtime();
  const std::uint64_t picture = engine::fingerprint(rt.stage());
  // The negative start value makes the first call record a picture even if its fingerprint happens
  // to equal the initial 0.
  if (changedAt_ >= 0 && picture == picture_) return;
  picture_ = picture;
  changedAt_ = rt.now();
}

bool LayoutLook::settled() const { return changedAt_ >= 0 && engine::runtime().now() - changedAt_ >= settledMs; }

const check::Catalogs* LayoutLook::catalogsFor(const std::string& language) {
  if (language.empty() || language == "en") return nullptr;
  auto found = catalogs_.find(language);
  if (found == catalogs_.end()) {
    const std::string i18n = engine::runtime().files().roots().resource + "/i18n";
    found = catalogs_.emplace(language, check::Catalogs::load(i18n, language)).first;
  }
  // The pointer stays valid when other languages are added later, as a std::map does not move its
  // elements.
  return &found->second;
}

bool LayoutLook::look(const std::string& where) {
  auto& stage = engine::runtime().stage();
  const std::string language = language_ ? language_() : "";
  const check::Options options{.screen = stage.screen(), .catalogs = catalogsFor(language)};
  const std::string window = std::to_string(static_cast<int>(stage.windowWidth())) + "x" +
                             std::to_string(static_cast<int>(stage.windowHeight())) +
                             (language.empty() || language == "en" ? "" : ", " + language);
  bool found = false;
  for (const auto& finding : check::check(stage.root(), options)) {
    std::string line = check::describe(finding);
    // The key leaves out `where` but includes window size and language, so the same fault counts
    // again in another size or language.
    if (!seen_.insert(seenKey(window, line)).second) continue;
    findings_.push_back(where + " (" + window + "): " + line);
    found = true;
  }
  return found;
}

}  // namespace zem::tools::shot
