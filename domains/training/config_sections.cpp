/*
 * Wraps the two configuration calls and sorts their replies into usable answers and failures. A
 * read goes out as a form request, and answerOf unpacks the reply: find the Base64 text, decode
 * it, parse it, then take the revision. An upload packs its document the opposite way and hands
 * the reply to the callback unexamined; isRevisionConflict and refusedUnlessAccepted are there to
 * judge it.
 */
#include "domains/training/config_sections.hpp"

#include <cmath>

#include "src/util/base64.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::config_sections {

namespace {

const Json* textMember(const Json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  return it != record.end() && it->is_string() ? &*it : nullptr;
}

RequestResult failure(const RequestResult& reply, const char* code) {
  RequestResult result;
  result.status = reply.status;
  result.code = code;
  result.message = code;
  return result;
}

ReadAnswer answerOf(RequestResult reply) {
  ReadAnswer answer;
  if (!reply.ok) {
    answer.result = std::move(reply);
    return answer;
  }
  static const Json none;
  const Json& data = reply.data ? *reply.data : none;
  const Json* encoded = textMember(data, "cfg_b64");
  // `cfg_b64` wins when both are text; `config_b64` is tried when the first is absent or not text.
  if (!encoded) encoded = textMember(data, "config_b64");
  if (!encoded) {
    answer.result = failure(reply, "missing_config");
    return answer;
  }
  // With exceptions off, unparsable text gives a discarded value, which is no object and so ends
  // as "invalid_config".
  Json document = Json::parse(util::base64::decode(encoded->get_ref<const std::string&>()), nullptr, false);
  if (!document.is_object()) {
    answer.result = failure(reply, "invalid_config");
    return answer;
  }
  if (data.contains("config_rev")) {
    // An unreadable revision leaves the field empty and the read still succeeds; 12.7 becomes 12.
    if (auto revision = util::lenient_number::readDouble(data["config_rev"])) {
      answer.revision = static_cast<std::int64_t>(std::floor(*revision));
    }
  }
  answer.document = std::move(document);
  // Moved last because `data` refers into the reply.
  answer.result = std::move(reply);
  return answer;
}

}  // namespace

void read(const Road& road, const std::string& sections, std::function<void(ReadAnswer)> callback) {
  Json fields = {{"target_scope", "self"}, {"sections", sections}, {"locale", road.locale}};
  road.client->requestForm(road.baseUrl, "/cget.php", fields, [callback = std::move(callback)](RequestResult reply) {
    callback(answerOf(std::move(reply)));
  });
}

void upload(const Road& road, const std::string& action, const std::string& sections, const Json& document,
            std::int64_t revision, request_client::Callback callback) {
  // A text cut inside a multi-byte character must not keep the save from being answered.
  std::string text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
  Json fields = {{"cfg_action", action},   {"document_scope", "partial"},
                 {"sections", sections},   {"cfg_b64", util::base64::encode(text)},
                 {"config_rev", revision}, {"locale", road.locale}};
  road.client->requestForm(road.baseUrl, "/cupload.php", fields, std::move(callback));
}

bool isRevisionConflict(const RequestResult& upload) {
  // The document's own `code` is preferred; the result's code serves when the document has none as
  // text.
  const Json* code = upload.data ? textMember(*upload.data, "code") : nullptr;
  return (code ? code->get_ref<const std::string&>() : upload.code) == "config_revision_conflict";
}

RequestResult refusedUnlessAccepted(RequestResult upload) {
  // The object test comes first because value() throws on anything else. A missing `ok` counts as
  // false.
  bool accepted = upload.data && upload.data->is_object() && upload.data->value("ok", Json(false)) == true;
  // The result's code already names the document's `code`, else "http_error", and its message
  // the document's `error`.
  if (upload.ok && !accepted) upload.ok = false;
  return upload;
}

}  // namespace zem::domains::training::config_sections
