// /nutrition_image_api.php: the images of the caller's own foods and recipes. Every call names
// the item by `entity_type` ("food" or "recipe"), `entity_id` and `revision`: another user's item
// is a 404, a stale revision a 409. An item's image is one of the caller's uploads, a
// recommendation listed for it, a standard type picture of the icon map or an upload; an
// upload is a PNG or JPEG data URL of at most 2 MiB whose bytes are what it names (415, 413).
// Uploads are served under names the stand-in draws, without cookies, like the icon map and its
// type pictures.
#include <filesystem>
#include <fstream>
#include <regex>

#include "src/util/ascii_case.hpp"
#include "tools/stand_in/base64.hpp"
#include "tools/stand_in/crypto.hpp"
#include "tools/stand_in/data_files.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/nutrition_fields.hpp"

namespace zem::stand_in::endpoints {

namespace {

using namespace nutrition_fields;

constexpr const char* path = "/nutrition_image_api.php";
constexpr const char* uploadsPrefix = "/media/nutrition/";
constexpr const char* iconsPrefix = "/images/nutrition_icons/";
constexpr std::size_t maxImageBytes = 2 * 1024 * 1024;

const std::filesystem::path iconsDir = data_files::nutritionIconsDir();

// The icon map: type code to the file name of its picture.
Json iconMap() {
  std::ifstream in(iconsDir / "icon-map.json");
  return Json::parse(in);
}

std::string typeUrl(const std::string& file) { return std::string(iconsPrefix).substr(1) + "types/" + file; }

// The caller's food or recipe the call names, at the revision it sent, and the table it is kept in.
struct Entity {
  const char* table;
  Json row;
};

Entity entity(Call& call) {
  refuseTargetUser(call);
  const Json& body = call.json();
  const Json& type = member(body, "entity_type");
  const char* table = type == "food" ? "foods" : type == "recipe" ? "recipes" : nullptr;
  if (!table) throw HttpError(404, "image_entity_not_found", "no such food or recipe of yours");
  Json row = call.db.queryOne(std::string("SELECT * FROM ") + table + " WHERE id = ? AND owner_id = ?",
                              {count(body, "entity_id"), call.user().id});
  if (row.is_null()) throw HttpError(404, "image_entity_not_found", "no such food or recipe of yours");
  expectRevision(body, row["revision"].get<std::int64_t>());
  return {table, std::move(row)};
}

Json ownImages(Call& call) {
  Json paths = Json::array();
  for (const Json& row : call.db.query("SELECT name FROM nutrition_images WHERE owner_id = ? ORDER BY id",
                                       {call.user().id})) {
    paths.push_back(std::string(uploadsPrefix).substr(1) + row["name"].get<std::string>());
  }
  return paths;
}

// Type pictures whose code the item's name holds, else the first one.
Json recommendations(const Entity& item) {
  const std::string name = util::ascii_case::lowerCase(item.row["name"].get<std::string>());
  Json list = Json::array();
  const Json map = iconMap();
  for (const auto& [code, file] : map.items()) {
    if (name.find(code) != std::string::npos) list.push_back({{"token", "rec_" + code}, {"image_url", typeUrl(file)}});
  }
  if (list.empty() && !map.empty()) {
    list.push_back({{"token", "rec_" + map.begin().key()}, {"image_url", typeUrl(map.begin().value())}});
  }
  return list;
}

// Sets the item's image and answers it with the new revision.
void setImage(Call& call, const Entity& item, const std::string& url, const std::string& kind, const Json& iconCode) {
  const std::int64_t revision = item.row["revision"].get<std::int64_t>() + 1;
  call.db.execute(std::string("UPDATE ") + item.table +
                      " SET image_url = ?, image_kind = ?, icon_code = ?, revision = ? WHERE id = ?",
                  {url, kind, iconCode, revision, item.row["id"]});
  call.replyJson({{"ok", true},
                  {"image", {{"image_url", url}, {"image_kind", kind}, {"icon_code", iconCode}}},
                  {"revision", revision}});
}

std::string ownPath(Call& call) {
  const std::string sent = text(call.json(), "image_path", 200);
  const Json own = ownImages(call);
  if (std::find(own.begin(), own.end(), Json(sent)) == own.end()) {
    throw HttpError(403, "image_path_denied", "not one of your images");
  }
  return sent;
}

// The bytes of a PNG or JPEG data URL that really holds one.
std::pair<std::string, std::string> picture(const Json& body) {
  const Json& dataUrl = member(body, "data_url");
  const std::string url = dataUrl.is_string() ? dataUrl.get<std::string>() : "";
  const struct {
    const char* mime;
    std::string_view signature;
  } kinds[] = {{"image/png", std::string_view("\x89PNG\r\n\x1a\n", 8)}, {"image/jpeg", "\xFF\xD8\xFF"}};
  for (const auto& kind : kinds) {
    const std::string prefix = std::string("data:") + kind.mime + ";base64,";
    if (url.rfind(prefix, 0) != 0) continue;
    auto bytes = base64::decode(std::string_view(url).substr(prefix.size()));
    if (!bytes || bytes->rfind(kind.signature, 0) != 0) {
      throw HttpError(415, "invalid_image", "the data URL does not hold the picture it names");
    }
    if (bytes->size() > maxImageBytes) throw HttpError(413, "image_too_large", "pictures are at most 2 MiB");
    return {kind.mime, *bytes};
  }
  throw HttpError(415, "invalid_image", "a PNG or JPEG data URL is required");
}

void listCustom(Call& call) {
  entity(call);
  call.replyJson({{"ok", true}, {"images", ownImages(call)}});
}

void listRecommended(Call& call) { call.replyJson({{"ok", true}, {"recommendations", recommendations(entity(call))}}); }

void listCollectionImages(Call& call) {
  entity(call);
  call.replyJson({{"ok", true}, {"collections", Json::array()}});
}

void setCustom(Call& call) {
  setImage(call, entity(call), ownPath(call), "custom", nullptr);
}

void copyRecommendation(Call& call) {
  const Entity item = entity(call);
  const Json& token = member(call.json(), "recommendation_token");
  for (const Json& entry : recommendations(item)) {
    if (entry["token"] == token) return setImage(call, item, entry["image_url"], "recommended", nullptr);
  }
  throw HttpError(400, "unknown_recommendation", "not a recommendation of this item");
}

void setType(Call& call) {
  const Entity item = entity(call);
  const Json map = iconMap();
  const Json& code = member(call.json(), "icon_code");
  if (!code.is_string() || !map.contains(code.get<std::string>())) {
    throw HttpError(400, "unknown_icon_code", "not a type of the icon map");
  }
  setImage(call, item, typeUrl(map[code.get<std::string>()]), "type", code);
}

void setCollectionImage(Call& call) {
  entity(call);
  throw HttpError(403, "image_path_denied", "no connected collection holds that image");
}

void deleteCustom(Call& call) {
  const Entity item = entity(call);
  const std::string sent = ownPath(call);
  call.db.execute("DELETE FROM nutrition_images WHERE owner_id = ? AND name = ?",
                  {call.user().id, sent.substr(std::string(uploadsPrefix).size() - 1)});
  call.replyJson({{"ok", true}, {"images", ownImages(call)}, {"revision", item.row["revision"]}});
}

void previewUpload(Call& call) {
  entity(call);
  auto [mime, bytes] = picture(call.json());
  call.replyJson({{"ok", true}, {"image_url", "data:" + mime + ";base64," + base64::encode(bytes)}});
}

void upload(Call& call) {
  const Entity item = entity(call);
  auto [mime, bytes] = picture(call.json());
  const std::string name = crypto::randomToken(16) + (mime == "image/png" ? ".png" : ".jpg");
  call.db.execute("INSERT INTO nutrition_images (owner_id, name, mime, data_b64, created_at) VALUES (?, ?, ?, ?, ?)",
                  {call.user().id, name, mime, base64::encode(bytes), call.nowSeconds});
  setImage(call, item, std::string(uploadsPrefix).substr(1) + name, "custom", nullptr);
}

void serveUpload(Call& call) {
  const std::string name = call.request.path.substr(std::string(uploadsPrefix).size());
  Json row = call.db.queryOne("SELECT mime, data_b64 FROM nutrition_images WHERE name = ?", {name});
  auto bytes = row.is_null() ? std::nullopt : base64::decode(row["data_b64"].get<std::string>());
  if (!bytes) throw HttpError(404, "not_found", "no such picture");
  call.response.set_content(*bytes, row["mime"].get<std::string>());
}

void serveIcon(Call& call) {
  const std::string file = call.request.path.substr(std::string(iconsPrefix).size());
  // Only the map and plain names of the type folder: nothing outside it can be asked for.
  static const std::regex allowed(R"(icon-map\.json|types/[a-z_]{1,40}\.png)");
  if (!std::regex_match(file, allowed)) throw HttpError(404, "not_found", "no such file");
  std::ifstream in(iconsDir / file, std::ios::binary);
  if (!in) throw HttpError(404, "not_found", "no such file");
  call.response.set_content(std::string(std::istreambuf_iterator<char>(in), {}),
                            file.ends_with(".json") ? "application/json" : "image/png");
}

}  // namespace

void addImages(Service& service) {
  const std::pair<const char*, void (*)(Call&)> actions[] = {
      {"list_custom", listCustom},       {"list_recommended", listRecommended},
      {"list_collection_images", listCollectionImages},
      {"set_custom", setCustom},         {"copy_recommendation", copyRecommendation},
      {"set_type", setType},             {"set_collection_image", setCollectionImage},
      {"delete_custom", deleteCustom},   {"preview_upload", previewUpload},
      {"upload", upload},
  };
  for (const auto& [action, handler] : actions) {
    service.add({{"POST"}, path, std::string(action), Access::signedIn, handler});
  }
  service.add({{"GET"}, uploadsPrefix, std::nullopt, Access::open, serveUpload, true});
  service.add({{"GET"}, iconsPrefix, std::nullopt, Access::open, serveIcon, true});
}

}  // namespace zem::stand_in::endpoints
