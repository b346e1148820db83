/*
 * Parses JSON while following the parser's events, because the finished value no longer shows that
 * a name was repeated. A stack of frames mirrors the open objects and arrays and gives each fault
 * its path.
 */
#include "strict_json.hpp"

#include <fstream>
#include <set>
#include <sstream>

namespace zem::tests::catalogs {

namespace {

struct Frame {
  bool isObject = false;
  // Names seen so far in this one object; the same name in a sibling or nested object is no
  // repeat.
  std::set<std::string> names;
  std::string current;
};

std::string pathOf(const std::vector<Frame>& frames) {
  std::string path;
  for (const auto& frame : frames) {
    if (!path.empty()) path += '.';
    // For {"l":[{"k":1,"k":2}]} the frames give l, [] and k, so the path is l.[].k; list positions
    // are not told apart.
    path += frame.isObject ? frame.current : "[]";
  }
  return path;
}

}  // namespace

StrictJson parseStrict(const std::string& text) {
  StrictJson result;
  std::vector<Frame> frames;
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: frames.push_back({true, {}, {}}); break;
      case Json::parse_event_t::array_start: frames.push_back({false, {}, {}}); break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end: frames.pop_back(); break;
      case Json::parse_event_t::key: {
        auto& frame = frames.back();
        // Set before pathOf runs, which reads the last part of the path from it.
        frame.current = parsed.get<std::string>();
        if (!frame.names.insert(frame.current).second) result.faults.push_back("repeated key " + pathOf(frames));
        break;
      }
      case Json::parse_event_t::value: break;
    }
    // Returning false would drop the element from the parsed value.
    return true;
  };
  try {
    result.value = Json::parse(text, watch);
  } catch (const Json::parse_error& error) {
    // Repeats found before the error stay in the list, ahead of this entry.
    result.faults.push_back(std::string("not valid JSON: ") + error.what());
  }
  return result;
}

StrictJson readStrict(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, {"cannot be read"}};
  std::ostringstream text;
  text << in.rdbuf();
  return parseStrict(text.str());
}

}  // namespace zem::tests::catalogs
