/*
 * Works on parsed tables and single texts without changing them. The walk over nested members is
 * shared: textsOf builds its map through forEachEntry. The checks on a text search its bytes or
 * match patterns, and layoutMarks reuses the tag pattern of hasMarkup, so both agree on what a tag
 * is.
 */
#include "catalog_text.hpp"

#include <algorithm>
#include <regex>
#include <string_view>

namespace zem::tests::catalogs {

namespace {

// A name is made of ASCII letters, digits and underscores; {a-b} does not match, so hasStrayBrace
// reports its braces.
const std::regex kPlaceholder(R"(\{([A-Za-z0-9_]+)\})");
// Kept as a string because layoutMarks joins it with a line break into one pattern. It must stand
// before kTag, which is built from it at start-up in order of definition.
const std::string kTagPattern = R"(<\s*/?\s*[A-Za-z][^<>]*>)";
const std::regex kTag(kTagPattern);
constexpr std::string_view kBullet = "• ";
constexpr std::string_view kWhitespace = " \t\n\r\v\f";

bool containsAny(const std::string& text, std::initializer_list<std::string_view> needles) {
  for (auto needle : needles)
    if (text.find(needle) != std::string::npos) return true;
  return false;
}

void visitMembers(const Json& table, const std::string& prefix, int depth,
                  const std::function<void(const Entry&)>& visit) {
  for (const auto& [key, value] : table.items()) {
    const auto path = prefix.empty() ? key : prefix + "." + key;
    // The entry refers to the local path, so a visitor must copy what it wants to keep. A parent
    // comes before its members: {"a":{"b":"x"}} visits a at depth 1, then a.b at depth 2.
    visit({path, key, depth, value});
    if (value.is_object()) visitMembers(value, path, depth + 1, visit);
  }
}

}  // namespace

void forEachEntry(const Json& table, const std::function<void(const Entry&)>& visit) {
  if (table.is_object()) visitMembers(table, "", 1, visit);
}

std::map<std::string, std::string> textsOf(const Json& table) {
  std::map<std::string, std::string> texts;
  if (table.is_array()) {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (table[i].is_string()) texts[std::to_string(i)] = table[i].get<std::string>();
    return texts;
  }
  // A list inside an object is visited as one member and is no string, so its items do not appear
  // in the result.
  forEachEntry(table, [&](const Entry& entry) {
    if (entry.value.is_string()) texts[entry.path] = entry.value.get<std::string>();
  });
  return texts;
}

std::set<std::string> placeholderNames(const std::string& text) {
  std::set<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), kPlaceholder), end; it != end; ++it)
    names.insert((*it)[1].str());
  return names;
}

bool hasStrayBrace(const std::string& text) {
  // Whole placeholders go first, so what is left is unpaired or badly named: "{{n}}" leaves "{}"
  // and is reported.
  const auto rest = std::regex_replace(text, kPlaceholder, "");
  return rest.find_first_of("{}") != std::string::npos;
}

bool hasLineBreak(const std::string& text) { return containsAny(text, {"\n", "\r", "\u0085", "\u2028", "\u2029"}); }

bool hasSpecialWhitespace(const std::string& text) {
  return containsAny(text, {"\t",     "\v",     "\f",     "\u00A0", "\u1680", "\u2000", "\u2001",
                            "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
                            "\u2009", "\u200A", "\u200B", "\u202F", "\u205F", "\u3000", "\uFEFF"});
}

bool hasMarkup(const std::string& text) {
  // The closing semicolon is required, so "&amp;" counts as markup and the ampersand in "a & b"
  // does not.
  static const std::regex entity(R"(&([A-Za-z]+|#[0-9]+|#x[0-9A-Fa-f]+);)");
  return std::regex_search(text, kTag) || std::regex_search(text, entity);
}

bool isLowerSnake(const std::string& key) {
  static const std::regex form("[a-z0-9_]+");
  // The whole key must match, so an empty key fails, while one made of digits alone passes.
  return std::regex_match(key, form);
}

// "• one\n• two<br/>three" gives "•", "\n", "•" and "<br/>": the text after the tag opens with no
// bullet. Other tags are listed too, but a bullet behind them is not counted.
std::vector<std::string> layoutMarks(const std::string& text) {
  static const std::regex mark("\n|" + kTagPattern);
  static const std::regex lineBreakTag(R"(<\s*br\s*/?\s*>)", std::regex::icase);
  // A match ends at the text's size at the latest, where substr gives an empty view and does not
  // throw.
  const auto opensBullet = [&](std::size_t at) { return std::string_view(text).substr(at).starts_with(kBullet); };
  std::vector<std::string> marks;
  if (opensBullet(0)) marks.emplace_back("•");
  for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it) {
    marks.push_back(it->str());
    const bool breaksLine = marks.back() == "\n" || std::regex_match(marks.back(), lineBreakTag);
    if (breaksLine && opensBullet(it->position() + it->length())) marks.emplace_back("•");
  }
  return marks;
}

std::string leadingWhitespace(const std::string& text) {
  // For a text of white space alone the search gives npos, which min cuts to the size, so the
  // whole text is returned; trailingWhitespace returns it whole as well.
  return text.substr(0, std::min(text.find_first_not_of(kWhitespace), text.size()));
}

std::string trailingWhitespace(const std::string& text) {
  const auto last = text.find_last_not_of(kWhitespace);
  return last == std::string::npos ? text : text.substr(last + 1);
}

}  // namespace zem::tests::catalogs
