/*
 * Maps a graph kind's text to the two operations of the page that draws it.
 */
#include "domains/training/graphs/pages.hpp"

#include <map>

#include "domains/training/graphs/group/screen.hpp"
#include "domains/training/graphs/muscle/screen.hpp"
#include "domains/training/graphs/one_rm/screen.hpp"
#include "domains/training/graphs/power/screen.hpp"
#include "domains/training/graphs/progress_window/screen.hpp"
#include "domains/training/graphs/wave/screen.hpp"

namespace zem::domains::training::graphs::pages {

using page_callbacks::Page;

const Page* find(const std::string& kind) {
  // Built on the first call and never changed afterwards, so the returned pointers stay valid for
  // later calls and callers need not copy the page.
  static const std::map<std::string, Page> table{
      {"group", {group::screen::height, group::screen::build}},
      {"muscle", {muscle::screen::height, muscle::screen::build}},
      {"one_rm", {one_rm::screen::height, one_rm::screen::build}},
      {"wave", {wave::screen::height, wave::screen::build}},
      {"power", {power::screen::height, power::screen::build}},
      {"progress_window", {progress_window::screen::height, progress_window::screen::build}},
  };
  const auto found = table.find(kind);
  // The match is exact, case included; an unknown kind gives null, which the caller must check.
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace zem::domains::training::graphs::pages
