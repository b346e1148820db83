/*
 * Turns the text of a step file into a list of checked steps. Each line is cut into tokens, its
 * first token is looked up as the verb, and the rest must fit one of that verb's argument forms.
 * The first bad line throws with its number, so a caller gets the whole list or nothing, and the
 * code that runs the steps can rely on the count and shape of their arguments.
 */
#include "tools/shot/step_file.hpp"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace zem::tools::shot {

namespace {

// The quotes are gone from text, so the flag alone tells the text "12" from the number 12.
struct Token {
  std::string text;
  bool quoted = false;
};

// Words and "quoted texts" (\" and \\ inside quotes); what follows a "#" outside quotes is a comment.
std::vector<Token> tokenize(const std::string& line, int number) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Reached only where a token would start: in a#b the sign stays part of the word.
      break;
    } else if (c == '"') {
      Token token{"", true};
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // A backslash takes the next character as it is, so "a\"b" reads as a"b. The bound keeps a
        // backslash at the end of the line from reading past it; that line then fails for its
        // missing quote.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        token.text += line[i];
      }
      if (i >= line.size()) throw std::runtime_error("line " + std::to_string(number) + ": a text without its closing quote");
      ++i;
      tokens.push_back(token);
    } else {
      Token token;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.text += line[i++];
      tokens.push_back(token);
    }
  }
  return tokens;
}

// The forms of each step: "q" a quoted text, "n" a number, "w" a word, "d" a date, or a literal.
const std::map<std::string, std::vector<std::vector<std::string>>>& forms() {
  // {{}} is one form that takes no arguments; an empty list of forms would refuse every use of the
  // verb.
  static const std::map<std::string, std::vector<std::vector<std::string>>> table = {
      {"wait", {{"n"}}},          {"expect", {{"q"}}},       {"absent", {{"q"}}},
      {"tap", {{"q"}, {"n", "n"}, {"image", "q"}}},          {"alert", {{"q"}}},
      {"drag", {{"n", "n", "n", "n"}}},                      {"type", {{"q"}}},
      {"wheel", {{"n", "n", "n"}}},
      {"key", {{"w"}}},           {"open", {{"q"}}},         {"sign-in", {{"w", "w"}}},
      {"sign-in-refused", {{"w", "w"}}},                     {"choose", {{"q"}}},
      {"date", {{"d"}}},          {"offline", {{}}},         {"online", {{}}},
      {"restart", {{}}},          {"kill", {{}}},            {"shot", {{"w"}}},         {"texts", {{}}},
  };
  return table;
}

bool fits(const std::vector<std::string>& form, const std::vector<Token>& args) {
  if (form.size() != args.size()) return false;
  // regex_match needs the whole word, so -1.5 is a number while .5 and 1e3 are not.
  static const std::regex numberPattern(R"(-?\d+(\.\d+)?)"), datePattern(R"(\d{4}-\d{2}-\d{2})");
  for (std::size_t i = 0; i < form.size(); ++i) {
    const auto& kind = form[i];
    const auto& arg = args[i];
    bool ok = kind == "q"   ? arg.quoted
              : kind == "n" ? !arg.quoted && std::regex_match(arg.text, numberPattern)
              : kind == "d" ? !arg.quoted && std::regex_match(arg.text, datePattern)
              : kind == "w" ? !arg.quoted && !arg.text.empty()
                            : !arg.quoted && arg.text == kind;
    if (!ok) return false;
  }
  return true;
}

}  // namespace

StepFile parseSteps(const std::string& text) {
  StepFile file;
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are counted too, so the number is the one an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    auto tokens = tokenize(line, number);
    if (tokens.empty()) continue;
    std::string where = "line " + std::to_string(number) + ": ";
    Step step{number, line.substr(0, line.find_last_not_of(" \t\r") + 1), tokens.front().text};
    auto form = forms().find(step.verb);
    if (tokens.front().quoted || form == forms().end()) throw std::runtime_error(where + "no such step: " + line);
    std::vector<Token> args(tokens.begin() + 1, tokens.end());
    bool known = false;
    for (const auto& candidate : form->second) known = known || fits(candidate, args);
    if (!known) throw std::runtime_error(where + "wrong arguments: " + line);
    for (const auto& arg : args) {
      step.args.push_back(arg.text);
      // True for tap "X" and tap image "X", false for tap 10 20; the runner chooses the kind of
      // tap by it.
      step.quoted = step.quoted || arg.quoted;
    }
    if (step.verb == "date") {
      // Comments and blank lines may come before it, as they add no step. A second date fails here
      // as well, because the first one stays in the list.
      if (!file.steps.empty()) throw std::runtime_error(where + "date must be the first step");
      file.date = step.args.front();
    }
    file.steps.push_back(std::move(step));
  }
  return file;
}

StepFile readStepFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return parseSteps(text.str());
}

}  // namespace zem::tools::shot
