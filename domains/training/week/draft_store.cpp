#include "domains/training/week/draft_store.hpp"

#include "engine/runtime.hpp"
#include "src/core/settings_file.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::week::draft_store {

DraftStore::DraftStore(std::string path) : path_(std::move(path)) {}

std::optional<Json> DraftStore::load() const {
  auto stored = core::settings_file::read(path_);
  if (!stored) return std::nullopt;
  Json document = Json::parse(stored->text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  return document;
}

bool DraftStore::save(const Json& document) {
  // A text cut inside a multi-byte character must not keep the draft from being written.
  return core::settings_file::replace(path_, document.dump(-1, ' ', false, Json::error_handler_t::replace)).ok;
}

void DraftStore::clear() {
  auto& files = engine::runtime().files();
  files.remove(path_ + core::settings_file::temporarySuffix);
  files.remove(path_ + core::settings_file::backupSuffix);
  files.remove(path_);
}

DraftStore create() {
  auto& files = engine::runtime().files();
  return DraftStore(files.pathFor(fileName, engine::Dir::documents).value_or(fileName));
}

std::string scopeOf(const Json& trainer) {
  for (const char* key : {"target_user_id", "auth_user_id"}) {
    if (!trainer.is_object() || !trainer.contains(key)) continue;
    auto id = util::lenient_number::read(trainer[key]);
    if (id && id->get<double>() > 0) return util::text_form::of(*id);
  }
  return {};
}

}  // namespace zem::domains::training::week::draft_store
