#pragma once
// The nutrition achievements on the profile page: the profile screen's extension. The service
// computes the achievements and their ranks and sends them with the profile; this module picks
// them out of the reply, files them under the five known codes (a missing one at rank 0) and
// draws a card of five tiles under the page's own sections, and the detail dialog of a tile with
// its six levels.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/features/profile/screen.hpp"

namespace zem::domains::nutrition::profile_achievements {

namespace profile_screen = ::zem::features::profile::screen;

inline constexpr std::array<const char*, 5> codes{"nutrition_stability", "nutrition_max_streak", "nutrition_closed_days",
                                                  "nutrition_weight_moved", "nutrition_average_break"};
inline constexpr double cardHeight = 126, hintHeight = 34;

// A rank of 0 to 6 from a number or a text that reads as one; anything else is 0.
int rankOf(const Json& value);
engine::Color rankColor(int rank);
// "gray" .. "orange" for ranks 1 to 6, empty for 0.
std::string levelName(int rank);
// "ch_3" .. "ch_msmk" for ranks 1 to 6, empty for 0.
std::string badgeName(int rank);

// The five achievements in tile order, each with `code`, `current_rank` and `best_rank`; a later
// entry of a code replaces an earlier one, entries of other codes are left out.
std::vector<Json> normalise(const Json& extensionData);

double tileSide(double contentWidth);
double panelSide(double frameSide);
// The shown value of an achievement by its code.
std::string valueText(const std::string& code, const Json& value);
// The level's threshold text, level 1 to 6.
std::string threshold(const std::string& code, int level);
// The marks of a level's row, joined by " · ".
std::string marks(const Json& achievement, int level);

// The path of a picture named without folder: through the context's asset function when it has
// one, else under the common achievements folder.
std::string achievementImage(const std::function<std::string(const std::string&)>& asset, const std::string& name);
void picture(engine::Group* parent, const std::string& path, double side, double x, double y);

// The profile screen's extension hook.
std::shared_ptr<const profile_screen::Extension> extension();

void build(const profile_screen::Options& options, const profile_screen::State& state, double top,
           const profile_screen::ExtensionLayout& layout);
void drawModal(const profile_screen::ModalOptions& options, const Json& achievement);

}  // namespace zem::domains::nutrition::profile_achievements
