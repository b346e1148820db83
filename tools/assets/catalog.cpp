#include "tools/assets/catalog.hpp"

#include "tools/assets/achievement_pictures.hpp"
#include "tools/assets/brand.hpp"
#include "tools/assets/chart_icons.hpp"
#include "tools/assets/common_icons.hpp"
#include "tools/assets/collection_pictures.hpp"
#include "tools/assets/library_pictures.hpp"
#include "tools/assets/diary_pictures.hpp"
#include "tools/assets/exercise_pictures.hpp"
#include "tools/assets/flags.hpp"
#include "tools/assets/nutrition_icons.hpp"
#include "tools/assets/rest_timer_pictures.hpp"
#include "tools/assets/plans_pictures.hpp"
#include "tools/assets/muscle_pictures.hpp"
#include "tools/assets/results_pictures.hpp"
#include "tools/assets/social_icons.hpp"
#include "tools/assets/trainer_icons.hpp"
#include "tools/assets/training_icons.hpp"
#include "tools/assets/week_pictures.hpp"

namespace zem::tools::assets::catalog {

namespace {

// Route icons show at 24 in the drawer and smaller in the tabs; the app tints them.
constexpr int iconPixels = 72;
constexpr double iconGrid = 24;

Asset icon(std::string path, Drawing draw) { return {std::move(path), iconPixels, iconGrid, white, std::move(draw)}; }

// The language list shows its flags at 26 x 18.
constexpr int flagPixels = 90;

std::vector<Asset> build() {
  const std::string common = "assets/common/images/";
  const std::string ui = common + "ui/";
  const std::string training = "assets/domains/training/images/ui/";
  const std::string nutrition = "assets/domains/nutrition/images/ui/";
  const std::string trainer = "assets/domains/trainer/images/ui/";
  // The members table's action icons come from the service and are shown untinted.
  const std::string members = common + "members/";
  const QColor invite(20, 133, 94), decline(201, 54, 54), coaching(40, 100, 200);
  std::vector<Asset> assets{
      // The menu button is 34 wide and never tinted, so each palette has its own ink.
      {ui + "btn_menu_light.png", 102, iconGrid, darkInk, common_icons::menu},
      {ui + "btn_menu_dark.png", 102, iconGrid, lightInk, common_icons::menu},
      {ui + "pic_save.png", 60, iconGrid, white, common_icons::save},
      // Shown untinted up to 64 wide, on the scanner's dark blocker as on the light page.
      {ui + "loading.png", 192, iconGrid, accent, common_icons::loading},
      // The warning keeps the palettes' danger red in both palettes.
      {ui + "warning.png", 192, iconGrid, QColor(201, 54, 54), common_icons::warning},
      {common + "noava.png", 192, iconGrid, white, common_icons::noAvatar},
      {ui + "btn_edit.png", 96, iconGrid, white, common_icons::edit},
      // The logout sign is one of the colour assets the app never tints: red on both palettes.
      {ui + "btn_logoff.png", 144, iconGrid, QColor(201, 54, 54), common_icons::logoff},
      // The check marks the service names for strength badges, shown untinted.
      {common + "achievements/check_1.png", 96, iconGrid, QColor(46, 160, 90), common_icons::checkMark},
      {common + "achievements/check_2.png", 96, iconGrid, QColor(45, 110, 215), common_icons::checkMark},
      {common + "achievements/check_3.png", 96, iconGrid, QColor(214, 150, 30), common_icons::checkMark},
      {common + "app_icons/sitelogo.png", 144, 100, white, brand::logo},
      {common + "app_icons/trainer.png", 144, 100, white, brand::trainerApp},
      {common + "app_icons/nutrition.png", 144, 100, white, brand::nutritionApp},
      {common + "app_icons/training.png", 144, 100, white, brand::trainingApp},
      {"assets/apps/trainer/images/trainer-launch.png", 864, 100, white, brand::launch},
      icon(ui + "tab_members.png", common_icons::members),
      icon(ui + "tab_communication.png", common_icons::communication),
      icon(ui + "tab_profile.png", common_icons::profile),
      icon(ui + "pic_settings.png", common_icons::settings),
      // The floating button is drawn untinted: a filled disc with a light bubble.
      {ui + "tab_communication2.png", 120, iconGrid, accent, social_icons::floatingChat},
      // Full-colour pictures the app never tints (the tabs, the send arrow).
      {ui + "btn_chat.png", iconPixels, iconGrid, QColor(40, 110, 210), social_icons::chat},
      {ui + "b_friend.png", iconPixels, iconGrid, QColor(226, 120, 30), social_icons::friends},
      {ui + "tab_whatsnew.png", iconPixels, iconGrid, QColor(214, 160, 20), social_icons::news},
      {ui + "btn_feedback.png", iconPixels, iconGrid, QColor(140, 80, 200), social_icons::feedback},
      {ui + "pic_send2.png", iconPixels, iconGrid, accent, social_icons::send},
      icon(ui + "pic_attach.png", social_icons::attach),
      icon(ui + "btn_delete.png", social_icons::remove),
      // Drawn faintly behind chat threads of both palettes, so a mid grey that shows on each.
      {ui + "pic_dumbbell.png", iconPixels, iconGrid, QColor(128, 136, 146), social_icons::dumbbell},
      {members + "friend_invite.png", iconPixels, iconGrid, invite, social_icons::personPlus},
      {members + "friend_accept.png", iconPixels, iconGrid, invite, social_icons::personTick},
      {members + "friend_decline.png", iconPixels, iconGrid, decline, social_icons::personCross},
      {members + "coach_request.png", iconPixels, iconGrid, coaching, social_icons::coachAsk},
      {members + "coach_invite.png", iconPixels, iconGrid, coaching, social_icons::personPlus},
      {members + "coach_accept.png", iconPixels, iconGrid, coaching, social_icons::personTick},
      {members + "coach_decline.png", iconPixels, iconGrid, decline, social_icons::personCross},
      icon(trainer + "b_trainer.png", trainer_icons::console),
      icon(training + "tab_zem.png", training_icons::week),
      icon(training + "tab_plans.png", training_icons::plans),
      icon(training + "tab_exercises.png", training_icons::exercises),
      icon(training + "tab_weights.png", training_icons::weights),
      icon(training + "tab_rating.png", training_icons::results),
      icon(training + "tab_graphs.png", training_icons::graphs),
      // The rest timer's silhouettes: the floating icon and the dialog's buttons show at up to
      // 54, its keys at up to 92.
      {training + "btn_timer.png", 162, iconGrid, white, rest_timer_pictures::stopwatch},
      {training + "tm_pause.png", 162, iconGrid, white, rest_timer_pictures::pause},
      {training + "tm_play.png", 162, iconGrid, white, rest_timer_pictures::play},
      {training + "tm_stop.png", 162, iconGrid, white, rest_timer_pictures::stop},
      {training + "tm_cancel.png", 162, iconGrid, white, rest_timer_pictures::cancel},
      {training + "tm_round.png", 276, iconGrid, white, rest_timer_pictures::keyFace},
      icon(nutrition + "tab_nutrition_diary.png", nutrition_icons::diary),
      icon(nutrition + "tab_myfood.png", nutrition_icons::foods),
      icon(nutrition + "tab_collect.png", nutrition_icons::collections),
      icon(nutrition + "tab_nutrisettings.png", nutrition_icons::settings),
      icon(nutrition + "tab_history.png", nutrition_icons::history),
      // Also a chart tab, which shows it untinted.
      {nutrition + "pic_graph_nutrition.png", iconPixels, iconGrid, chart_icons::chartInk, nutrition_icons::balance},
      icon(training + "tab_week.png", training_icons::currentWeek),
      // The chart tabs and the subject bar's permissions button show their pictures untinted.
      {training + "pic_ggroup.png", iconPixels, iconGrid, chart_icons::chartInk, chart_icons::muscleGroups},
      {training + "pic_gmusc.png", iconPixels, iconGrid, chart_icons::chartInk, chart_icons::singleMuscle},
      {training + "pic_gpower.png", iconPixels, iconGrid, chart_icons::chartInk, chart_icons::tensionIndex},
      {training + "pic_g1pm.png", iconPixels, iconGrid, chart_icons::chartInk, chart_icons::oneRepMaximum},
      {training + "pic_gwave.png", iconPixels, iconGrid, chart_icons::chartInk, chart_icons::wave},
      {training + "pic_gwndprg.png", iconPixels, iconGrid, chart_icons::chartInk, chart_icons::progressWindow},
      {ui + "tab_permissions.png", iconPixels, iconGrid, chart_icons::chartInk, trainer_icons::permissions},
      // The delete badge of the food image sheet's own pictures.
      icon(nutrition + "btn_delete.png", social_icons::remove),
      // The navigation table's order arrows, shown at 20 and tinted.
      {ui + "cb_up.png", 60, iconGrid, white, common_icons::up},
      {ui + "cb_down.png", 60, iconGrid, white, common_icons::down},
      {ui + "cb_toend.png", 60, iconGrid, white, common_icons::toEnd},
      {ui + "cb_tobegin.png", 60, iconGrid, white, common_icons::toBegin},
  };
  for (const auto& flag : flags::all()) {
    assets.push_back({common + "flags/" + flag.code + ".png", flagPixels, flags::gridWidth, white, flag.draw,
                      flags::gridHeight});
  }
  return assets;
}

}  // namespace

const std::vector<Asset>& all() {
  static const std::vector<Asset> assets = [] {
    std::vector<Asset> list = build();
    for (auto& asset : diary_pictures::assets()) list.push_back(std::move(asset));
    for (auto& asset : collection_pictures::assets()) list.push_back(std::move(asset));
    for (auto& asset : week_pictures::assets()) list.push_back(std::move(asset));
    for (auto& asset : library_pictures::assets()) list.push_back(std::move(asset));
    for (auto& asset : plans_pictures::assets()) list.push_back(std::move(asset));
    for (auto& asset : achievement_pictures::assets()) list.push_back(std::move(asset));
    for (auto& asset : muscle_pictures::assets()) list.push_back(std::move(asset));
    for (auto& asset : exercise_pictures::assets()) list.push_back(std::move(asset));
    for (auto& asset : results_pictures::assets()) list.push_back(std::move(asset));
    return list;
  }();
  return assets;
}

}  // namespace zem::tools::assets::catalog
