#pragma once
// JSON reading that reports a repeated member name instead of silently keeping the last one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zem::tests::catalogs {

using Json = nlohmann::ordered_json;
using Faults = std::vector<std::string>;

struct StrictJson {
  std::optional<Json> value;  // absent when the text is not valid JSON (or not UTF-8)
  Faults faults;              // the parse error, and each repeated member with its path
};

StrictJson parseStrict(const std::string& text);
StrictJson readStrict(const std::filesystem::path& file);

}  // namespace zem::tests::catalogs
