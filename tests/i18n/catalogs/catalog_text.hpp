#pragma once
// Reading catalog tables and their texts: entries by path, placeholders and forbidden characters.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "strict_json.hpp"

namespace zem::tests::catalogs {

struct Entry {
  const std::string& path;  // the keys from the table down to this member, joined by "."
  const std::string& key;   // the member's own key
  int depth;                // 1 for the members of the table itself
  const Json& value;
};
// Visits every member of a table and of its nested tables.
void forEachEntry(const Json& table, const std::function<void(const Entry&)>& visit);

// Path to text of every text the table holds; list items are keyed by their position.
std::map<std::string, std::string> textsOf(const Json& table);

std::set<std::string> placeholderNames(const std::string& text);
bool hasStrayBrace(const std::string& text);
bool hasLineBreak(const std::string& text);
bool hasSpecialWhitespace(const std::string& text);
bool hasMarkup(const std::string& text);
bool isLowerSnake(const std::string& key);

// What shapes a text that runs over lines or holds markup, in order: each line break, each tag
// as written and a "•" for each bullet ("• ") that opens a line, at the start or after a line
// break or a line-break tag.
std::vector<std::string> layoutMarks(const std::string& text);
// The white space a text begins and ends with; callers join texts on the strength of it.
std::string leadingWhitespace(const std::string& text);
std::string trailingWhitespace(const std::string& text);

}  // namespace zem::tests::catalogs
