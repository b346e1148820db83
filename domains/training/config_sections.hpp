#pragma once
// The configuration read "/cget.php" and upload "/cupload.php": the user's training config lives
// on the service as one document with the revision `config_rev`, and these calls move named
// sections of it (each a set of top-level keys) as Base64 of their JSON. The progress-window
// saves and the progress sync share them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "domains/training/request_client.hpp"

namespace zem::domains::training::config_sections {

using request_client::RequestResult;

// Where a call goes: the client it is sent through, the base URL and the language it names.
struct Road {
  request_client::RequestClientPtr client;
  std::string baseUrl;
  std::string locale;
};

struct ReadAnswer {
  // `ok` with the document below, or the failure to hand on: the read's own, "missing_config"
  // (an answer without a Base64 document) or "invalid_config" (one that is no JSON object).
  RequestResult result;
  Json document = Json::object();
  std::optional<std::int64_t> revision;  // the answer's `config_rev`, when it holds a number
};

// sections: the names joined by "," without blanks ("progress", "progress_policy").
void read(const Road& road, const std::string& sections, std::function<void(ReadAnswer)> callback);

// Sends the complete new keys of the sections in `document`, under the revision last read.
void upload(const Road& road, const std::string& action, const std::string& sections, const Json& document,
            std::int64_t revision, request_client::Callback callback);

// The upload was refused because the revision sent is no longer current.
bool isRevisionConflict(const RequestResult& upload);

// An upload answered 2xx whose document does not say `ok` true is a refusal, never a save.
RequestResult refusedUnlessAccepted(RequestResult upload);

}  // namespace zem::domains::training::config_sections
