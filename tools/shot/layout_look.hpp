#pragma once
// Holds the screens a walk shows to the layout check, as a user looks at them: once the picture
// has stood still for `settledMs`, so a page sliding in or a list still moving is not taken for a
// fault. On a screen in another language than English the app's texts left in English count too.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/layout_check/layout_check.hpp"

namespace zem::tools::shot {

class LayoutLook {
 public:
  static constexpr double settledMs = 300;

  // language: the app's language now ("en" and "" turn the English check off); findings: those
  // of the walk so far, from before a restart.
  explicit LayoutLook(std::function<std::string()> language, std::vector<std::string> findings = {});

  // Called at every tick: notes when the picture last changed.
  void watch();
  bool settled() const;

  // Checks the stage as it is now. Answers whether it found a fault not seen before in the walk;
  // each such fault is kept as "WHERE (WxH): finding".
  bool look(const std::string& where);
  const std::vector<std::string>& findings() const { return findings_; }

 private:
  const layout_check::Catalogs* catalogsFor(const std::string& language);

  std::function<std::string()> language_;
  std::map<std::string, layout_check::Catalogs> catalogs_;
  std::uint64_t picture_ = 0;
  double changedAt_ = -1;
  std::set<std::string> seen_;  // findings without where, so a screen looked at twice counts once
  std::vector<std::string> findings_;
};

}  // namespace zem::tools::shot
