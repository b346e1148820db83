// Looks at a drawn display tree as a user would: a text wider than the box it is given, a text
// or control crossing its card's or the screen's edge, two texts or controls that overlap, and
// on a translated screen a text of the app's catalogs left in English. What counts as a box and
// which layering a design means are read from the tree's structure in one place (the rules in
// layout_check.cpp), so every screen is held to the same rules.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/stage.hpp"

namespace zem::tools::layout_check {

struct Finding {
  std::string rule;  // "wider than its box", "crosses its box", "off screen", "overlap", "too small", "English"
  std::string what;  // the text, or what the control shows
  std::string other; // the box or the object it collides with, when there is one
  engine::Bounds at; // in content units
};

// English texts of the app's catalogs that a language's own catalog says differently.
struct Catalogs {
  // English text -> the translated texts its keys have in the language.
  std::map<std::string, std::set<std::string>> translated;
  // Every text the language's catalogs hold, so a word spelt alike in both is not a finding.
  std::set<std::string> own;

  // Reads every catalog of `language` beside its English one under the resource folder's i18n/.
  static Catalogs load(const std::string& i18nDir, const std::string& language);
};

struct Options {
  engine::Bounds screen;                 // the window in content units
  engine::Bounds content{0, 0, engine::Stage::contentWidth, engine::Stage::contentHeight};
  const Catalogs* catalogs = nullptr;    // none: the English check is off
};

std::vector<Finding> check(const engine::DisplayObject& root, const Options& options);

// "rule: what [other] at x,y wxh", one line.
std::string describe(const Finding& finding);

}  // namespace zem::tools::layout_check
