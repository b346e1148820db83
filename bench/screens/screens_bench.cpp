// The main screen's whole redraw as a frame does it: clear and rebuild the drawing from the
// trainer navigation and the placeholder domain, then paint the stage to an off-screen image.
// Target: under 4 ms a frame.
//
// The composed main screen is the trainer's with its bars: the coach's subject list loaded as
// the first route load does, so the subject bar and the level tabs show over the placeholder.
//
// bench_screens --png DIR also writes the frames to look at: the trainer and the one-section
// navigation; loading and error placeholders, the drawer open, a frame marked modal, the
// preferences route with the trainer schema, the members table, the busiest diary, the
// collection recipe, the diary under the food image sheet, the food library and the nutrition
// settings; portrait 360 x 780 and landscape 780 x 360; light and dark.
//
// The preferences route, the busiest of the shell's own pages (14 rows of switches and arrows),
// is drawn by the shell itself, as the route shows it.
//
// The week page's redraw runs over a full week (6 workouts x 8 exercises x 5 sets) with both
// views on and the guide open, and the target dialog over 60 variants; --png adds the week's
// states, footers and dialogs in English, German and Belarusian.
//
// The plans page's redraw runs over the current section of three lessons of eight rows with its
// narrow preview, the weights page's over 40 ranges; --png adds the plans sections (ready in
// one, two and three columns, the coach's plans) and the weights page with its two dialogs.
// The smart section's redraw runs over five days in two columns with the per-group targets and
// the preview; --png adds it narrow and wide, with and without the groups, and its number dialog.
//
// The exercise list's redraw runs over 150 cards under its filter header; --png adds the list in
// one and two columns, the header in two rows, and its filter, reps, card-menu and plan dialogs.
//
// The diary's redraw runs over a day of 30 items (10 hand-entered with five similar foods each,
// 10 with barcodes), 8 food results, the totals and both rings, in portrait and in landscape.
// The collections page's redraw runs over a recipe of 20 rows on three levels with its totals and
// both charts, in the narrow and in the wide layout. The food library's redraw runs over a page
// of 100 rows (every third with a barcode, every fifth archived, the ethanol column shown) under
// four subscribed collections, in both layouts, building the rows near the viewport; the recipe
// editor's over twelve components of every kind with four suggestions shown, the repeated search
// and the totals, in both layouts.
// The settings page's redraw runs with strength training on training days, in both layouts.
// The nutrition chart's redraw runs over 365 days with all four series, the weight and balance
// chart and the summary table, in the narrow and in the wide layout.
// The social hub's redraw shows a chat of 60 messages of one to three lines, building the bubbles
// near the viewport over the dumbbells painted once into a kept picture.
//
// The 1RM page's redraw runs over the union of 40 exercises (24 of them in the plan), each with
// 24 sessions of three sets, in five chart columns in landscape, drawn through the graphs route
// (which builds the cards near the viewport); --png adds the 1RM and wave pages (graphs-*) in both
// layouts, with every card and with none.
//
// The strength results' redraw runs over a table of 60 own rows with the sortable header; --png
// adds the own results and both ratings (results-*).
// The muscle map's redraw runs over an exercise that loads all 45 muscles, so every layer of both
// figures is shown, one of them blinking.
//
// The progress window's redraw runs over a plan of four exercises per cluster with twelve changes
// each and every cluster's exercise charts open, its model computed anew every frame; --png adds
// the index page and the progress window at its top and at its clusters (graphs-*).
//
// The rest timer's frames (rest_timer-*) show the floating button idle, running, compact above a
// footer and left of the social button, and the dialog's minute grid, running, paused, in
// landscape and in a compact landscape area.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "apps/trainer/bootstrap.hpp"
#include "apps/trainer/composition.hpp"
#include "apps/trainer/placeholder_slots.hpp"
#include "domains/nutrition/features/images/picker.hpp"
#include "src/ui/data/image_cache.hpp"
#include "src/ui/data/remote_image.hpp"
#include "domains/trainer/console_screen.hpp"
#include "domains/nutrition/features/collections/screen.hpp"
#include "domains/nutrition/features/foods/screen.hpp"
#include "domains/nutrition/features/graph/screen.hpp"
#include "domains/nutrition/features/settings/draft.hpp"
#include "domains/nutrition/features/settings/screen.hpp"
#include "domains/nutrition/features/today/screen.hpp"
#include "domains/training/exercises/muscle_map.hpp"
#include "domains/training/rest_timer/screen.hpp"
#include "domains/training/strength_results/screen_route.hpp"
#include "domains/training/plans/screen_route.hpp"
#include "domains/training/week/screen_route.hpp"
#include "domains/training/weights/screen_route.hpp"
#include "domains/training/exercises/screen_route.hpp"
#include "domains/training/graphs/one_rm/screen.hpp"
#include "domains/training/graphs/screen_route.hpp"
#include "domains/training/graphs/wave/screen.hpp"
#include "domains/training/week/screen_set_entry.hpp"
#include "domains/training/graphs/power/screen.hpp"
#include "domains/training/graphs/progress_window/screen.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/local_settings.hpp"
#include "apps/trainer/local_settings.hpp"
#include "apps/trainer/navigation_schema.hpp"
#include "src/features/shell/navigation_config.hpp"
#include "src/features/shell/placeholder_domain.hpp"
#include "src/features/social/hub.hpp"
#include "src/features/system_about/screen.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/core/scroll_window.hpp"
#include "src/ui/navigation/drawer.hpp"
#include "src/features/members/controller.hpp"
#include "src/navigation/preferences.hpp"
#include "src/ui/primitives/surface.hpp"

namespace {

using namespace zem;
namespace app = features::shell::authenticated_app;
namespace domain = features::shell::domain;

using MakeOptions = std::function<app::Options(const core::app_context::AppContext&)>;

// One runtime with the Qt painter and text measurement over a virtual clock, the built
// resources and a scratch documents folder.
class Bench {
 public:
  Bench() {
    const std::string dir = scratch_.path().toStdString();
    auto clock = std::make_unique<engine::headless::VirtualClock>();
    auto graphics = std::make_unique<engine::qt::QtGraphics>();
    clock_ = clock.get();
    graphics_ = graphics.get();
    engine::install(std::make_unique<engine::Runtime>(engine::Services{
        std::move(clock), std::move(graphics), std::make_unique<engine::headless::ScriptedHttp>(),
        std::make_unique<engine::Files>(engine::Files::Roots{dir, dir, dir, ZEM_RESOURCE_DIR}),
        std::make_unique<engine::headless::FakeSystem>(), std::make_unique<engine::headless::FakeNative>()}));
  }
  ~Bench() {
    ui::controls::input_modal::reset();
    if (context_) context_->destroy();
    // The shell's domain holds week controllers, whose timers need the runtime to go.
    shell_.reset();
    engine::uninstall().reset();
  }

  // A fresh shell in the main mode.
  app::AuthenticatedApp& start(const MakeOptions& makeOptions, const std::string& palette, int width, int height,
                               const std::string& locale = "en") {
    if (context_) context_->destroy();
    engine::runtime().resized(width, height);
    settings_.configure({.appId = "trainer",
                         .defaults = apps::trainer::local_settings::defaults(),
                         .openTables = apps::trainer::local_settings::openTables()});
    settings_.update({{"onboardingCompleted", true}, {"locale", "en"}, {"theme", palette}}, false);
    auto& lookup = i18n::runtime::instance();
    lookup.configure({.appId = "trainer",
                      .owners = std::vector<std::string>{"trainer", "nutrition", "training", "common"},
                      .locale = locale});
    core::app_context::Options o;
    o.appId = "trainer";
    o.environment = "production";
    o.serverBaseUrl = "https://zembrik.app";
    o.manifest = {{"id", "trainer"}, {"short_name", "ZT"}, {"theme", {{"accent", {20, 133, 94}}}}};
    o.settings = &settings_;
    o.theme = ui::design::theme::get(palette, Json::array({20, 133, 94}), -1);
    context_ = core::app_context::create(std::move(o));
    context_->i18n = &lookup;
    context_->navigationPreferences =
        std::make_shared<navigation::preferences::Preferences>(&settings_, apps::trainer::navigation_schema::schema());
    shell_ = app::create(context_, makeOptions(*context_));
    shell_->enterMain();
    advance(100);
    return *shell_;
  }

  const core::app_context::AppContextPtr& context() const { return context_; }

  void advance(double ms) {
    auto& rt = engine::runtime();
    for (const double end = clock_->now + ms; clock_->now < end;) {
      clock_->now += engine::Runtime::frameIntervalMs;
      rt.timers().runDue(clock_->now);
      rt.frame();
    }
  }

  // The virtual clock in whole epoch-like seconds.
  double seconds() const { return std::floor(clock_->now / 1000); }

  void paintInto(QImage& frame) {
    QPainter painter(&frame);
    graphics_->painter().paintStage(painter, engine::runtime().stage());
  }

  // What a benchmark measures: the started shell's whole redraw, rebuilt and painted.
  void measureRedraws(benchmark::State& state) {
    const auto& stage = engine::runtime().stage();
    QImage frame(static_cast<int>(stage.windowWidth()), static_cast<int>(stage.windowHeight()),
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
      shell_->redraw();
      paintInto(frame);
      benchmark::DoNotOptimize(frame.constBits());
    }
  }

  QImage paint() {
    const auto& stage = engine::runtime().stage();
    QImage frame(static_cast<int>(stage.windowWidth()), static_cast<int>(stage.windowHeight()),
                 QImage::Format_ARGB32_Premultiplied);
    paintInto(frame);
    return frame;
  }

 private:
  QTemporaryDir scratch_;
  engine::headless::VirtualClock* clock_ = nullptr;
  engine::qt::QtGraphics* graphics_ = nullptr;
  core::local_settings::LocalSettings settings_;
  core::app_context::AppContextPtr context_;
  app::AuthenticatedAppPtr shell_;
};

Bench* bench = nullptr;

app::Options trainerOptions(const core::app_context::AppContext& context) {
  return apps::trainer::bootstrap::shellOptions(apps::trainer::bootstrap::navigationRuntime(context));
}

// The composition over the placeholders, with a training reference that needs no request.
app::Options composedOptions(const core::app_context::AppContext& context) {
  auto runtime = apps::trainer::bootstrap::navigationRuntime(context);
  app::Options options = apps::trainer::bootstrap::shellOptions(runtime);
  options.domainFactory = [runtime](const core::app_context::AppContextPtr& appContext) {
    apps::trainer::composition::Options parts;
    parts.navigation = runtime;
    parts.training = [](const core::app_context::AppContextPtr& trainingContext) {
      auto training = apps::trainer::placeholder_slots::training(trainingContext);
      training->prepareReference = [](domain::LoadCallback done) { done(domain::cachedOk()); };
      return training;
    };
    return apps::trainer::composition::create(appContext, parts);
  };
  return options;
}

// The coach, an athlete sharing their diary and a friend, loaded by the current route's load.
void loadSubjects(app::AuthenticatedApp& shell) {
  const Json subjects = Json::array(
      {{{"user_id", 2}, {"kind", "self"}, {"display_label", "Demo Coach"}},
       {{"user_id", 1},
        {"kind", "athlete"},
        {"display_label", "Demo Athlete"},
        {"permissions", {{"can_view_graphs", 1}, {"can_view_nutrition", 1}, {"can_view_week", 1}}}},
       {{"user_id", 3}, {"kind", "friend"}, {"display_label", "Demo Friend"}, {"permissions", {{"can_view_graphs", 1}}}}});
  dynamic_cast<engine::headless::ScriptedHttp&>(engine::runtime().http())
      .always("POST", "/trainer_mobile_context_api.php",
              {200, Json({{"ok", true}, {"subjects", subjects}, {"revision", "1"}}).dump()});
  shell.startRouteLoad(shell.currentRoute(), false);
  bench->advance(100);
}

app::Options oneSectionOptions(const core::app_context::AppContext& context) {
  app::Options options = trainerOptions(context);
  features::shell::placeholder_domain::Options section;
  section.id = "nutrition";
  section.route = "nutrition.today";
  section.tabTitle = section.sectionTitle = "common.nav.nutrition";
  section.tabIcon = section.sectionIcon = "assets/domains/nutrition/images/ui/tab_nutrition_diary.png";
  auto placeholder = features::shell::placeholder_domain::create(section);
  options.navigation =
      std::make_shared<Json>(features::shell::navigation_config::create(&placeholder->section, options.commonAsset));
  options.domain = placeholder;
  options.domainFactory = nullptr;
  return options;
}

// The busiest diary: every kind of card, the results and the totals with both rings.
std::shared_ptr<domains::nutrition::features::today::diary_state::DiaryState> busyDiary() {
  auto diary = std::make_shared<domains::nutrition::features::today::diary_state::DiaryState>();
  Json items = Json::array();
  for (int i = 0; i < 30; ++i) {
    Json item = {{"id", i + 1},       {"source_code", i < 10 ? "manual" : "food"},
                 {"name", "Food " + std::to_string(i + 1)},
                 {"mass_g", 50 + i * 5},  {"protein_g_100", 12.5},
                 {"fat_g_100", 4},        {"carb_g_100", 30.25},
                 {"ethanol_g_100", i == 29 ? 10 : 0},
                 {"effective_kcal_100", 207}};
    if (i < 10) {
      Json chips = Json::array();
      for (const char* name : {"Buckwheat", "Rye bread", "Greek yogurt", "Apple", "Cottage cheese"})
        chips.push_back({{"name", name}, {"image_url", ""}});
      item["_similarFoods"] = chips;
    } else if (i < 20) {
      item["barcode"] = "4006381333931";
    }
    items.push_back(item);
  }
  diary->status = "ready";
  diary->payload = domains::nutrition::features::today::diary_state::DiaryPayload::fromJson(Json{
      {"day",
       {{"log_date", "2026-01-01"},
        {"revision", 3},
        {"status_code", "draft"},
        {"items", items},
        {"target", {{"target_protein_g", 100}, {"target_fat_g", 60}, {"target_carb_g", 250}, {"target_kcal", 2000}}}}},
      {"body_weight_kg", 80}});
  for (int i = 1; i <= 8; ++i) diary->foods.push_back({{"id", i}, {"name", "Cottage cheese " + std::to_string(i)}});
  diary->showSavedMacros = diary->showEthanol = true;
  return diary;
}

// The shell's route drawn by the diary screen over the state, as the nutrition domain will.
void drawDiary(domain::Domain& d, std::shared_ptr<domains::nutrition::features::today::diary_state::DiaryState> diary) {
  namespace screen = domains::nutrition::features::today::screen;
  d.height = [diary](const std::string&, double width, double viewportHeight, const ui::core::responsive::Metrics& m) {
    diary->isLandscape = m.orientation == "landscape" || m.width > m.height;
    diary->viewportHeight = viewportHeight;
    return screen::height(*diary, width, viewportHeight);
  };
  d.build = [diary](const domain::BuildContext& context) {
    domains::nutrition::features::today::controller::DiaryBuildContext diaryContext;
    diaryContext.theme = context.theme;
    diaryContext.width = context.width;
    diaryContext.parent = context.parent;
    diaryContext.contentHeight = context.contentHeight;
    diaryContext.viewportHeight = context.viewportHeight;
    diaryContext.add = [add = context.add](const ui::core::component::ComponentPtr& component, engine::Group* parent,
                                           double x, double y) { add(component, parent, x, y); };
    diaryContext.baseUrl = context.baseUrl;
    diaryContext.uiImage = [](const std::string& name) {
      const bool shared = name == "btn_qr" || name == "btn_scanner";
      return (shared ? "assets/common/images/ui/" : "assets/domains/nutrition/images/ui/") + name + ".png";
    };
    screen::build(diaryContext, *diary);
  };
}

// A full week: six workouts of eight exercises of five sets, the first sets done.
Json fullWeek() {
  Json trainings = Json::array();
  for (int t = 1; t <= 6; ++t) {
    Json exercises = Json::array();
    for (int e = 1; e <= 8; ++e) {
      Json sets = Json::array();
      for (int s = 1; s <= 5; ++s)
        sets.push_back(s <= 2 ? Json{{"rep", 8 + s}, {"weight", 60 + 2.5 * e}, {"cheat_rep", s - 1}, {"dropset", 0}}
                              : Json{{"rep", 0}, {"weight", 0}});
      exercises.push_back({{"name", e % 2 ? "bench_press" : "squat"}, {"capt", "Exercise " + std::to_string(e)},
                           {"target_rep", 9}, {"target_weight", 60 + 2.5 * e}, {"prev_rep", 8},
                           {"prev_weight", 57.5 + 2.5 * e}, {"sets", sets}});
    }
    trainings.push_back({{"caption", "Workout " + std::to_string(t)}, {"exercises", exercises}});
  }
  return {{"week_code", "2026-W52"}, {"rir_shift", 1}, {"trainings", trainings}};
}

namespace week = domains::training::week;

// A week controller holding the full week in a state, without a request.
week::controller::ControllerPtr heldWeek(const std::string& state, const std::string& sync = "saved") {
  auto held = week::controller::Controller::create(week::service::create(*bench->context()));
  held->week = fullWeek();
  held->state = state;
  held->sync = sync;
  held->planningExercises = {{"bench_press", {{"name", "bench_press"}, {"steps", {2.5, 5, 10}}}}};
  return held;
}

// The shell's week route drawn by the week page through its route, as the training domain will.
std::shared_ptr<week::screen_route::WeekRoute> drawWeek(app::AuthenticatedApp& shell, week::controller::ControllerPtr held,
                                                        week::screen::View view, bool socialFab = false) {
  auto route = week::screen_route::WeekRoute::create(held, {.invalidate = [&shell] { shell.redraw(); }});
  route->view = view;
  auto& d = *shell.domain();
  d.height = [route](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return route->height(width);
  };
  d.build = [route](const domain::BuildContext& context) { route->build(context); };
  d.fixedFooterHeight = [route](const std::string&, double width) { return route->footerHeight(width); };
  d.fixedFooter = [route, socialFab](const domain::FooterContext& context) {
    domain::FooterContext forced = context;
    forced.socialFabVisible = forced.socialFabVisible || socialFab;
    route->footer(forced);
  };
  d.overlay = [route](const domain::OverlayContext& context) { route->overlay(context); };
  shell.redraw();
  return route;
}

week::screen::TargetDialogPtr targetWith(int variants) {
  auto dialog = std::make_shared<week::screen::TargetDialog>();
  dialog->ei = 1;
  dialog->exercise = fullWeek()["trainings"][0]["exercises"][0];
  dialog->name = "Bench press";
  dialog->data.rir = 1;
  dialog->data.minRm = 80;
  dialog->data.maxRm = 86;
  dialog->data.previous = week::variant_model::Pair{8, 60};
  dialog->data.planRep = 9;
  dialog->data.planWeight = 62.5;
  dialog->data.planRm = 83.3;
  const char* tags[] = {"red", "green", "green", "frozen", "violet"};
  for (int i = 0; i < variants; ++i) {
    week::variant_model::Variant item;
    item.rep = 6 + i % 8;
    item.weight = 50 + 2.5 * (i / 8);
    item.rm = week::variant_model::estimateOneRm(item.rep, item.weight, Json::object(), 0);
    item.tag = tags[i % 5];
    item.alternative = i % 7 == 3;
    item.currentOnly = i == 10;
    item.key = week::variant_model::variantKey(item.rep, item.weight);
    dialog->data.items.push_back(item);
  }
  dialog->data.currentKey = dialog->selectedKey = dialog->data.items[std::min(variants - 1, 12)].key;
  return dialog;
}

// The planning records of the week: the options after a merge, and its preview of a full week
// planned from it (some targets carried, one exercise out of weight steps, one new).
week::screen::PlanningOptionsPtr planningOptions(bool preview) {
  auto options = std::make_shared<week::screen::PlanningOptions>();
  options->rir = 1;
  options->progressReady = true;
  Json entry = {{"name", "bench_press"}, {"capt", "Bench press"}, {"status", "new"}, {"volume", 1762.5},
                {"sets", {{{"count", 3}, {"rep", 8}, {"weight", 60}, {"dirty", 2}}, {{"rep", 6}, {"weight", 55}, {"DS", 3}}}}};
  Json updated = entry;
  updated["status"] = "updated";
  updated["capt"] = "Squat";
  options->summary = {{"loadedInPlan", {entry, updated}}, {"loadedNotInPlan", {entry}}, {"planNoData", Json::array()}};
  if (!preview) return options;
  options->kind = "planning_preview";
  options->week = fullWeek();
  for (auto& training : options->week["trainings"])
    for (std::size_t e = 0; e < training["exercises"].size(); ++e) {
      Json& exercise = training["exercises"][e];
      if (e % 3 == 1) exercise["carried_target"] = true;
      if (e == 5) exercise["weight_range_exhausted"] = true;
      if (e == 7) exercise["target_rep"] = 0;
    }
  options->planningExercises = {{"bench_press", {{"name", "bench_press"}, {"reps", {6, 12}}, {"steps", {50, 55, 60, 62.5, 65, 70, 75, 80}}}},
                                {"squat", {{"name", "squat"}, {"reps", {5, 8}}, {"steps", {60, 80, 100, 110, 120}}}}};
  options->config = {{"min_progress", 0.01}, {"max_progress", 0.025}};
  return options;
}

void WeekPageRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  drawWeek(shell, heldWeek("ready"), {.progress = true, .advanced = true, .guide = true});
  bench->measureRedraws(state);
}
BENCHMARK(WeekPageRedraw)->Unit(benchmark::kMillisecond);

void TargetDialogRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  // Over the page in its default view.
  auto route = drawWeek(shell, heldWeek("ready"), {.progress = true});
  auto dialog = targetWith(60);
  dialog->showOther = true;
  route->dialog = dialog;
  bench->measureRedraws(state);
}
BENCHMARK(TargetDialogRedraw)->Unit(benchmark::kMillisecond);

// The planning preview of a 6 x 8 week over the page: one variant list per card.
void PlanningPreviewRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  auto route = drawWeek(shell, heldWeek("ready"), {.progress = true});
  route->dialog = planningOptions(true);
  bench->measureRedraws(state);
}
BENCHMARK(PlanningPreviewRedraw)->Unit(benchmark::kMillisecond);

// Texts a frame must not show: a missing catalog text anywhere, Cyrillic outside Belarusian.
void reportMissingTexts(const engine::DisplayObject& object, const std::string& locale, const QString& file) {
  if (!object.isVisible) return;
  if (const auto* text = dynamic_cast<const engine::Text*>(&object)) {
    const std::string& shown = text->text();
    const bool cyrillic = shown.find('\xD0') != std::string::npos || shown.find('\xD1') != std::string::npos;
    if (shown.find("NO_TEXT") != std::string::npos || (cyrillic && locale != "be"))
      std::cerr << file.toStdString() << ": " << shown << "\n";
  }
  if (const auto* group = dynamic_cast<const engine::Group*>(&object))
    for (const auto& child : group->children()) reportMissingTexts(*child, locale, file);
}

// The week's looks: each arranges a fresh shell; portrait and landscape, light and dark, en, de, be.
void writeWeekFrames(const QString& dir) {
  using week::screen::View;
  struct WeekLook {
    const char* name;
    std::function<void(app::AuthenticatedApp&, const std::string& palette)> arrange;
    std::vector<std::pair<int, int>> sizes = {{360, 780}, {780, 360}};
  };
  const View both{.progress = true, .advanced = true, .guide = true};
  auto welcome = [](const char* state, Json trainer) {
    return [state, trainer](app::AuthenticatedApp& shell, const std::string&) {
      auto held = heldWeek(state);
      held->week = nullptr;
      held->trainer = trainer;
      drawWeek(shell, held, {});
    };
  };
  auto conflict = [](bool social) {
    return [social](app::AuthenticatedApp& shell, const std::string&) { drawWeek(shell, heldWeek("conflict", "conflict"), {}, social); };
  };
  auto withDialog = [](std::function<week::screen::WeekDialogPtr()> make) {
    return [make](app::AuthenticatedApp& shell, const std::string&) {
      auto route = drawWeek(shell, heldWeek("ready"), {.progress = true});
      route->dialog = make();
      shell.redraw();
    };
  };
  auto setEntry = [](bool advanced) {
    return [advanced](app::AuthenticatedApp& shell, const std::string& palette) {
      auto held = heldWeek("ready");
      auto route = drawWeek(shell, held, {.progress = true, .advanced = advanced});
      View view{.advanced = advanced};
      auto options = week::screen::setEntryOptions(
          {.week = *held, .view = view, .exercise = 1, .set = 1, .field = "weight",
           .theme = ui::design::theme::get(palette, Json::array({20, 133, 94}), -1), .apply = [](const Json&) {}});
      ui::controls::input_modal::open(*options);
      bench->advance(400);
    };
  };
  const WeekLook looks[] = {
      {"week-ready", [both](auto& shell, auto&) { drawWeek(shell, heldWeek("ready"), both); }},
      {"week-readonly", [](auto& shell, auto&) { drawWeek(shell, heldWeek("readonly"), {.progress = true}); }},
      {"week-offline", [](auto& shell, auto&) { drawWeek(shell, heldWeek("ready", "offline"), {}); }},
      {"week-conflict", conflict(false), {{360, 780}, {700, 780}}},
      {"week-conflict-social", conflict(true), {{360, 780}, {700, 780}}},
      {"week-no-plan", welcome("no_plan", {{"is_trainer_mode", 0}})},
      {"week-no-plan-coach", welcome("no_plan", {{"is_trainer_mode", 1}})},
      {"week-no-week", welcome("no_week", {{"is_trainer_mode", 0}})},
      {"week-no-week-coach", welcome("no_week", {{"is_trainer_mode", 1}, {"can_edit_plan", 1}})},
      {"week-target", withDialog([] {
         auto dialog = targetWith(24);
         dialog->showOther = true;
         dialog->data.weightRangeExhausted = true;
         return dialog;
       })},
      {"week-manual-reps", withDialog([] {
         auto parent = targetWith(12);
         parent->data.rir = 4;
         return week::screen::manualTarget(parent, false);
       })},
      {"week-manual-weights", withDialog([] {
         auto parent = targetWith(12);
         Json steps = Json::array();
         for (int i = 1; i <= 48; ++i) steps.push_back(2.5 * i);
         parent->data.meta = {{"own_weight", true}, {"steps", steps}};
         auto manual = week::screen::manualTarget(parent, false);
         manual->mode = "weight";
         return manual;
       })},
      {"week-reserve", withDialog([] { return std::make_shared<week::screen::WeekDialog>("rir"); })},
      {"week-planning-load", withDialog([] { return planningOptions(false); })},
      {"week-planning-advanced", withDialog([] {
         auto options = planningOptions(false);
         options->advanced = true;
         options->mode = "high";
         options->delta = 2;
         options->size = 1;
         return options;
       })},
      {"week-planning-loading", withDialog([] {
         auto options = planningOptions(false);
         options->progressReady = false;
         options->progressLoading = true;
         return options;
       })},
      {"week-planning-error", withDialog([] {
         auto options = planningOptions(false);
         options->progressReady = false;
         options->progressError = webT("main.status.saving");
         return options;
       })},
      {"week-planning-summary", withDialog([] {
         auto summary = std::make_shared<week::screen::PlanningSummary>();
         summary->parent = planningOptions(false);
         summary->summary = summary->parent->summary;
         return summary;
       })},
      {"week-planning-reps", withDialog([] {
         auto options = planningOptions(false);
         options->kind = "planning_rep_range";
         return options;
       })},
      {"week-planning-window", withDialog([] {
         auto window = std::make_shared<week::screen::ProgressWindowDialog>();
         window->parent = planningOptions(false);
         window->values = heldWeek("ready")->progressWindow();
         window->values["freeze_progress"] = true;
         return window;
       })},
      {"week-planning-window-split", withDialog([] {
         auto window = std::make_shared<week::screen::ProgressWindowDialog>();
         window->parent = planningOptions(false);
         window->values = heldWeek("ready")->progressWindow();
         window->values["custom_type_progress"] = true;
         window->values["freeze_progress_legs"] = true;
         window->error = "progress_window_edit_forbidden";
         return window;
       })},
      {"week-planning-range", withDialog([] {
         auto window = std::make_shared<week::screen::ProgressWindowDialog>();
         window->parent = planningOptions(false);
         window->values = heldWeek("ready")->progressWindow();
         window->rangeSuffix = "";
         return window;
       })},
      {"week-planning-settings", withDialog([] {
         auto settings = std::make_shared<week::screen::PlanningExerciseSettings>();
         settings->parent = planningOptions(true);
         settings->ti = settings->ei = 1;
         settings->name = "Bench press";
         settings->mode = "low";
         settings->delta = -2;
         return settings;
       })},
      {"week-planning-preview", withDialog([] { return planningOptions(true); })},
      {"week-planning-preview-scrolled", withDialog([] {
         auto options = planningOptions(true);
         options->previewScroll = 1500;
         return options;
       })},
      {"week-planning-first", withDialog([] {
         auto options = planningOptions(true);
         options->firstWeek = true;
         options->error = "pending_sets";
         return options;
       })},
      {"week-set-basic", setEntry(false)},
      {"week-set-advanced", setEntry(true)},
  };
  for (const WeekLook& look : looks) {
    for (const char* locale : {"en", "de", "be"}) {
      for (const auto& [width, height] : look.sizes) {
        for (const char* palette : {"light", "dark"}) {
          auto& shell = bench->start(trainerOptions, palette, width, height, locale);
          look.arrange(shell, palette);
          const QString file = dir + QString("/%1-%2-%3x%4-%5.png").arg(look.name, locale).arg(width).arg(height).arg(palette);
          if (!bench->paint().save(file, "PNG")) std::cerr << "cannot write " << file.toStdString() << "\n";
          reportMissingTexts(engine::runtime().stage().root(), locale, file);
          // The set entry dialog lives on the stage, outside the shell: it goes with its close.
          ui::controls::input_modal::close();
          bench->advance(400);
        }
      }
    }
  }
}

namespace plans = domains::training::plans;
namespace weights = domains::training::weights;

// A plans controller holding a catalogue of 24 exercises over 10 groups of 45 muscles and plans
// of three lessons of eight rows, without a request.
plans::controller::ControllerPtr heldPlans(std::size_t planCount = 2) {
  auto held = plans::controller::create(plans::service::create(*bench->context()));
  const char* groupNames[] = {"Shoulders", "Upper back", "Lower back", "Chest", "Biceps",
                              "Triceps", "Abs", "Front thighs", "Back thighs", "Calves"};
  Json muscleGroups = Json::array(), muscles = Json::array(), exercises = Json::array();
  for (int g = 0; g < 10; ++g) muscleGroups.push_back({{"caption", groupNames[g]}, {"count", g < 5 ? 5 : 4}});
  for (int m = 0; m < 45; ++m) muscles.push_back({{"caption", "Muscle " + std::to_string(m + 1)}});
  for (int e = 0; e < 24; ++e) {
    Json vector = Json::array(), parts = Json::array();
    for (int g = 0; g < 10; ++g) vector.push_back(g == e % 10 ? 1.0 : (g == (e + 3) % 10 ? 0.4 : 0.0));
    for (int m = 0; m < 3; ++m) parts.push_back({{"index", (e * 2 + m * 7) % 45}, {"value", 1.0 - 0.3 * m}});
    exercises.push_back({{"key", "ex" + std::to_string(e)}, {"caption", "Exercise number " + std::to_string(e + 1)},
                         {"group_vector", vector}, {"muscles", parts}});
  }
  Json plansList = Json::array();
  for (std::size_t p = 0; p < planCount; ++p) {
    Json lessons = Json::array();
    for (int l = 0; l < 3; ++l) {
      Json rows = Json::array();
      for (int r = 0; r < 8; ++r) {
        const int e = (l * 8 + r) % 24;
        rows.push_back({{"key", "ex" + std::to_string(e)}, {"caption", exercises[e]["caption"]}, {"sets", 1 + r % 4},
                        {"current", r % 3 == 0 ? Json("80 x 8") : Json(nullptr)}});
      }
      lessons.push_back(rows);
    }
    plansList.push_back({{"caption", "Plan " + std::to_string(p + 1)}, {"lessons", lessons}});
  }
  Json days = Json::array();
  for (int d = 0; d < 4; ++d) {
    Json day = Json::array();
    for (int r = 0; r < 6; ++r)
      day.push_back({{"key", "ex" + std::to_string(d * 6 + r)}, {"caption", exercises[d * 6 + r]["caption"]},
                     {"sets", {{"junior", 2}, {"middle", 3}, {"profi", 4}}}});
    days.push_back(day);
  }
  held->exercises = exercises;
  held->muscleGroups = muscleGroups;
  held->muscles = muscles;
  held->plans = plansList;
  held->basePlans = plansList;
  held->planCount = static_cast<std::int64_t>(planCount);
  held->templates = Json::array({{{"key", "base"}, {"caption", "Full body"}, {"days", days}}});
  held->templateKey = "base";
  held->level = "middle";
  held->mine.status = "ready";
  held->mine.plans = plansList;
  held->mine.exercises = exercises;
  held->mine.muscleGroups = muscleGroups;
  held->mine.muscles = muscles;
  held->mineEnabled = true;
  return held;
}

std::shared_ptr<plans::screen_route::PlansRoute> drawPlans(app::AuthenticatedApp& shell,
                                                           plans::controller::ControllerPtr held,
                                                           const std::string& section = "current") {
  auto route = plans::screen_route::PlansRoute::create(held, {.invalidate = [&shell] { shell.redraw(); }});
  route->section = section;
  auto& d = *shell.domain();
  d.height = [route](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return route->height(width);
  };
  d.build = [route](const domain::BuildContext& context) { route->build(context); };
  d.secondaryTabs = [route](const std::string&) { return std::optional<domain::TabLevel>(route->secondaryTabs()); };
  d.overlay = [route](const domain::OverlayContext& context) { route->overlay(context); };
  shell.redraw();
  return route;
}

// The held plans with a catalogue grown to `count` exercises over their groups, for the picker.
plans::controller::ControllerPtr heldCatalogue(std::size_t count) {
  auto held = heldPlans();
  Json groups = Json::array();
  for (int g = 0; g < 10; ++g) groups.push_back({{"key", "g" + std::to_string(g)}, {"caption", held->muscleGroups[g]["caption"]}});
  held->groups = groups;
  for (std::size_t e = 0; e < held->exercises.size(); ++e) held->exercises[e]["group"] = "g" + std::to_string(e % 10);
  for (std::size_t e = held->exercises.size(); e < count; ++e) {
    Json copy = held->exercises[e % 24];
    copy["key"] = "more" + std::to_string(e);
    copy["caption"] = "Another exercise " + std::to_string(e + 1);
    held->exercises.push_back(std::move(copy));
  }
  return held;
}

// The picker over 400 exercises, replacing a row: every candidate ranked and tinted.
void PlansPickerRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  auto route = drawPlans(shell, heldCatalogue(400));
  route->openReplace(1, 1, false);
  bench->measureRedraws(state);
}
BENCHMARK(PlansPickerRedraw)->Unit(benchmark::kMillisecond);

// The smart section over a generated week of five days of six rows, per-group targets on, its
// number dialog open when asked.
std::shared_ptr<plans::screen_route::PlansRoute> drawSmart(app::AuthenticatedApp& shell, bool perGroup = true,
                                                           bool numberDialog = false) {
  auto held = heldPlans();
  held->smart.metaStatus = "ready";
  held->smart.meta = {{"weight_ranges", Json::parse(R"([{"key": "s1", "caption": "Barbell"},
                                                       {"key": "s2", "caption": "Dumbbells"}])")},
                      {"default_allowed_steps", {"s1"}}};
  held->setSmartSetting("per_group", perGroup);
  const char* tags[] = {"upper", "lower", "push", "chest", "full"};
  for (int d = 0; d < 5; ++d) {
    Json day = Json::array();
    for (int r = 0; r < 6; ++r) {
      const int e = (d * 5 + r) % 24;
      day.push_back({{"key", "ex" + std::to_string(e)}, {"caption", held->exercises[e]["caption"]}, {"sets", 2 + r % 2}});
    }
    held->smart.lessons.push_back(day);
    held->smart.dayTags.push_back(tags[d]);
  }
  auto route = drawPlans(shell, held, "smart");
  if (numberDialog) route->smart().number = plans::smart_screen::NumberRequest{"group", 10, "Calves", 6, "number:group:10"};
  shell.redraw();
  return route;
}

void PlansSmartRedraw(benchmark::State& state) {
  // The narrowest window whose content takes two columns of days.
  auto& shell = bench->start(trainerOptions, "light", 700, 780);
  drawSmart(shell);
  bench->measureRedraws(state);
}
BENCHMARK(PlansSmartRedraw)->Unit(benchmark::kMillisecond);

weights::controller::ControllerPtr heldWeights(std::size_t count) {
  auto held = weights::controller::Controller::create(weights::service::create(*bench->context()));
  for (std::size_t i = 0; i < count; ++i) {
    Json values = Json::array(), links = Json::array();
    for (std::size_t v = 0; v < 4 + i % 20; ++v) values.push_back(2.5 * static_cast<double>(v + 1) + (i % 3) * 0.25);
    for (std::size_t l = 0; l < i % 3; ++l) links.push_back({{"caption", "Exercise " + std::to_string(l + 1)}, {"id", 10 + l}});
    held->items.push_back({{"key", "u" + std::to_string(i + 1)}, {"caption", "Dumbbells " + std::to_string(i + 1)},
                           {"values", values}, {"links", links}, {"source", i % 2 ? "custom" : "system"},
                           {"can_delete", i % 2 == 1}});
  }
  return held;
}

std::shared_ptr<weights::screen_route::WeightsRoute> drawWeights(app::AuthenticatedApp& shell,
                                                                 weights::controller::ControllerPtr held) {
  auto route = weights::screen_route::WeightsRoute::create(held, {.invalidate = [&shell] { shell.redraw(); }});
  auto& d = *shell.domain();
  d.height = [route](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return route->height(width);
  };
  d.build = [route](const domain::BuildContext& context) { route->build(context); };
  d.overlay = [route](const domain::OverlayContext& context) { route->overlay(context); };
  shell.redraw();
  return route;
}

// A reference of the service's muscle groups: 45 muscles in ten groups.
Json muscleMapReference() {
  Json names = Json::array(), levels = Json::array(), types = Json::array();
  for (int i = 0; i < 45; ++i) {
    names.push_back("Muscle " + std::to_string(i));
    levels.push_back(1 + i % 3);
  }
  for (int g = 0; g < 10; ++g) types.push_back("Group " + std::to_string(g));
  return {{"MUSCLES", names}, {"MUSCLE_LEVELS", levels}, {"MUSCLE_GROUP_TYPES", types},
          {"MUSCLE_GROUP_COUNTS", {4, 10, 2, 4, 8, 2, 4, 5, 4, 2}}};
}

void MuscleMapRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  namespace muscle_map = domains::training::exercises::muscle_map;
  muscle_map::configure(muscleMapReference());
  Json muscles = Json::array();
  for (int i = 0; i < 45; ++i) muscles.push_back({{"index", i}, {"value", 0.1 + 0.02 * i}});
  const muscle_map::State shown{{{"caption", "Every muscle"}, {"muscles", muscles}}, "muscles", 17, std::nullopt};
  shell.domain()->overlay = [shown](const domain::OverlayContext& context) {
    muscle_map::modal(context, shown, [](const std::string&) {}, [](const std::string&, int) {}, [] {});
  };
  shell.redraw();
  bench->measureRedraws(state);
  muscle_map::unconfigure();
}
BENCHMARK(MuscleMapRedraw)->Unit(benchmark::kMillisecond);

void PlansCurrentRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  drawPlans(shell, heldPlans());
  bench->measureRedraws(state);
}
BENCHMARK(PlansCurrentRedraw)->Unit(benchmark::kMillisecond);

void WeightsPageRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  drawWeights(shell, heldWeights(40));
  bench->measureRedraws(state);
}
BENCHMARK(WeightsPageRedraw)->Unit(benchmark::kMillisecond);

namespace exercises = domains::training::exercises;

// An exercises controller holding a catalogue of `count` exercises over the six groups, 45
// muscles in ten groups and three ranges, without a request.
exercises::controller::ControllerPtr heldExercises(std::size_t count) {
  auto held = exercises::controller::create(exercises::service::create(*bench->context()));
  const char* groupKeys[] = {"shoulders", "back", "chest", "arms", "press", "legs"};
  for (const char* key : groupKeys) held->groups.push_back({{"key", key}, {"caption", std::string(key)}});
  for (int g = 0; g < 10; ++g) held->muscleGroups.push_back({{"caption", "Muscle group " + std::to_string(g + 1)}});
  for (int m = 0; m < 45; ++m)
    held->muscles.push_back({{"index", m}, {"caption", "Muscle " + std::to_string(m + 1)}, {"group_index", m / 5 % 10}});
  held->weightRanges = Json::parse(R"([{"key": "steps_2", "caption": "Barbell"}, {"key": "steps_4", "caption": "Dumbbells"},
                                       {"key": "steps_1", "caption": "Weight-stack machine"}])");
  held->currentPlan = Json{{"caption", "Upper and lower"}, {"lesson_count", 4}};
  for (std::size_t e = 0; e < count; ++e) {
    Json lessons = e % 3 == 0 ? Json::array({0, 2}) : Json::array();
    held->items.push_back(std::make_shared<Json>(Json{
        {"key", "ex" + std::to_string(e)}, {"caption", "Exercise number " + std::to_string(e + 1) + " with a long name"},
        {"group", groupKeys[e % 6]}, {"favorite", e % 4 == 0}, {"in_plan_count", lessons.size()},
        {"plan_lessons", lessons}, {"step_key", e % 2 ? "steps_2" : "steps_4"}, {"reps_min", 6 + e % 4},
        {"reps_max", 10 + e % 5}, {"muscles", Json::array({{{"index", e % 45}, {"value", 1}}})}}));
  }
  for (const Json& group : held->groups) held->filter.selectedGroups.insert(group["key"].get<std::string>());
  return held;
}

std::shared_ptr<exercises::screen_route::ExercisesRoute> drawExercises(app::AuthenticatedApp& shell,
                                                                       exercises::controller::ControllerPtr held) {
  auto route = exercises::screen_route::ExercisesRoute::create(held, {.invalidate = [&shell] { shell.redraw(); }});
  auto& d = *shell.domain();
  d.height = [route](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return route->height(width);
  };
  d.build = [route](const domain::BuildContext& context) { route->build(context); };
  d.fixedHeader = [route](const domain::HeaderContext& context) -> std::optional<double> {
    return route->header(context);
  };
  d.overlay = [route](const domain::OverlayContext& context) { route->overlay(context); };
  shell.redraw();
  return route;
}

void ExercisesListRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  drawExercises(shell, heldExercises(150));
  bench->measureRedraws(state);
}
BENCHMARK(ExercisesListRedraw)->Unit(benchmark::kMillisecond);

// The exercise list's looks; portrait and landscape, light and dark, en, de, be.
void writeExercisesFrames(const QString& dir) {
  using Arrange = std::function<void(exercises::screen_route::ExercisesRoute&)>;
  struct ExercisesLook {
    const char* name;
    Arrange arrange;
  };
  auto item = [](exercises::screen_route::ExercisesRoute& route, std::size_t at) { return route.exercises().items[at]; };
  const ExercisesLook looks[] = {
      {"exercises", [](auto&) {}},
      {"exercises-filtered", [](auto& route) {
         route.exercises().filter.selectedGroups = {"back"};
         route.exercises().filter.selectedMuscles = {1, 2};
         route.exercises().filter.favorite = true;
       }},
      {"exercises-none", [](auto& route) { route.exercises().filter.selectedGroups.clear(); }},
      {"exercises-groups", [](auto& route) { route.headerOptions().onGroup(); }},
      {"exercises-muscles", [](auto& route) { route.headerOptions().onMuscle(); }},
      {"exercises-other", [](auto& route) { route.headerOptions().onOther(); }},
      {"exercises-reps", [item](auto& route) { route.cardOptions().onReps(item(route, 0)); }},
      {"exercises-menu", [item](auto& route) { route.cardOptions().onMenu(item(route, 0)); }},
      {"exercises-plan", [item](auto& route) {
         route.cardOptions().onMenu(item(route, 0));
         route.cardMenu->kind = "plan";
       }},
  };
  for (const ExercisesLook& look : looks) {
    for (const char* locale : {"en", "de", "be"}) {
      for (const auto& [width, height] : {std::pair{360, 780}, std::pair{780, 360}}) {
        for (const char* palette : {"light", "dark"}) {
          auto& shell = bench->start(trainerOptions, palette, width, height, locale);
          auto route = drawExercises(shell, heldExercises(12));
          look.arrange(*route);
          shell.redraw();
          const QString file = dir + QString("/%1-%2-%3x%4-%5.png").arg(look.name, locale).arg(width).arg(height).arg(palette);
          if (!bench->paint().save(file, "PNG")) std::cerr << "cannot write " << file.toStdString() << "\n";
          reportMissingTexts(engine::runtime().stage().root(), locale, file);
        }
      }
    }
  }
}

// The plans and weights looks; portrait and landscape, light and dark, en, de, be.
void writePlansFrames(const QString& dir) {
  using Arrange = std::function<void(app::AuthenticatedApp&)>;
  struct PlansLook {
    const char* name;
    Arrange arrange;
    std::vector<std::pair<int, int>> sizes = {{360, 780}, {780, 360}};
  };
  auto scrolledTo = [](double offset) {
    return [offset](app::AuthenticatedApp& shell) {
      auto route = drawPlans(shell, heldPlans());
      shell.domain()->scrollOptions = [offset](const std::string&) {
        return std::optional<domain::ScrollOptions>(domain::ScrollOptions{offset, {}});
      };
      shell.redraw();
    };
  };
  auto withDialog = [](const char* kind, bool withItem) {
    return [kind, withItem](app::AuthenticatedApp& shell) {
      auto held = heldWeights(6);
      auto route = drawWeights(shell, held);
      const Json item = held->items[2];
      if (std::string(kind) == "links") route->actions().onLinks(item);
      else if (withItem) route->actions().onEdit(item);
      else route->actions().onAdd();
      shell.redraw();
    };
  };
  auto planDialog = [](std::function<void(plans::screen_route::PlansRoute&)> open) {
    return [open](app::AuthenticatedApp& shell) {
      auto held = heldCatalogue(60);
      held->smart.lessons = held->plans[0]["lessons"];
      auto route = drawPlans(shell, held);
      open(*route);
      shell.redraw();
    };
  };
  const PlansLook looks[] = {
      {"plans-current", [](auto& shell) { drawPlans(shell, heldPlans()); }},
      {"plans-current-preview", scrolledTo(900)},
      {"plans-current-dirty", [](auto& shell) {
         auto held = heldPlans(1);
         held->dirty = true;
         drawPlans(shell, held);
       }},
      {"plans-empty", [](auto& shell) { drawPlans(shell, heldPlans(0)); }},
      {"plans-ready", [](auto& shell) { drawPlans(shell, heldPlans(0), "ready"); }, {{360, 780}, {780, 360}, {1100, 700}}},
      {"plans-mine", [](auto& shell) { drawPlans(shell, heldPlans(), "mine"); }},
      {"plans-create-current", planDialog([](auto& route) { route.openCreate("current"); })},
      {"plans-create-save-as", planDialog([](auto& route) { route.openCreate("save_as"); })},
      {"plans-create-ready", planDialog([](auto& route) { route.openCreate("ready"); })},
      {"plans-create-mine", planDialog([](auto& route) { route.openCreate("mine"); })},
      {"plans-create-smart", planDialog([](auto& route) { route.openCreate("smart"); })},
      {"plans-picker-add", planDialog([](auto& route) { route.openAdd(1); })},
      {"plans-picker-replace", planDialog([](auto& route) {
         route.openReplace(1, 2, false);
         route.pickerActions().select("ex3");
       })},
      {"plans-picker-groups", planDialog([](auto& route) {
         route.openAdd(1);
         route.pickerActions().openFilter("groups");
       })},
      {"plans-picker-muscles", planDialog([](auto& route) {
         route.openReplace(1, 1, false);
         route.pickerActions().openFilter("muscles");
       })},
      {"plans-move", planDialog([](auto& route) {
         route.openMove(1, 3);
         route.chooseMoveLesson(2);
       })},
      {"plans-swap", planDialog([](auto& route) { route.openSwap(2); })},
      {"plans-smart", [](auto& shell) { drawSmart(shell, false); }, {{360, 780}, {700, 780}}},
      {"plans-smart-groups", [](auto& shell) { drawSmart(shell, true); }, {{360, 780}, {700, 780}}},
      {"plans-smart-number", [](auto& shell) { drawSmart(shell, true, true); }},
      {"weights", [](auto& shell) { drawWeights(shell, heldWeights(9)); }},
      {"weights-empty", [](auto& shell) { drawWeights(shell, heldWeights(0)); }},
      {"weights-links", withDialog("links", true)},
      {"weights-edit", withDialog("edit", true)},
      {"weights-add", withDialog("edit", false)},
  };
  for (const PlansLook& look : looks) {
    for (const char* locale : {"en", "de", "be"}) {
      for (const auto& [width, height] : look.sizes) {
        for (const char* palette : {"light", "dark"}) {
          auto& shell = bench->start(trainerOptions, palette, width, height, locale);
          look.arrange(shell);
          const QString file = dir + QString("/%1-%2-%3x%4-%5.png").arg(look.name, locale).arg(width).arg(height).arg(palette);
          if (!bench->paint().save(file, "PNG")) std::cerr << "cannot write " << file.toStdString() << "\n";
          reportMissingTexts(engine::runtime().stage().root(), locale, file);
        }
      }
    }
  }
}

namespace graphs = domains::training::graphs;

// The signed-in user's charts: a plan of three workouts of eight exercises, and a history of
// `sessions` sessions for each of `exercises` exercises, with a reserve, a cheat and a drop set.
graphs::controller::ControllerPtr heldGraphs(int exercises, int sessions) {
  Json catalog = Json::array(), lessons = Json::array(), progress = Json::object();
  for (int e = 0; e < exercises; ++e) {
    const std::string name = "exercise_" + std::to_string(e);
    catalog.push_back({{"name", name}, {"capt", "Exercise with a longer name " + std::to_string(e + 1)},
                       {"reps", {6 + e % 3, 10 + e % 5}}, {"own_weight", e % 7 == 0}});
    if (e < 24) {
      if (e % 8 == 0) lessons.push_back(Json::object());
      lessons.back()[name] = 3;
    }
    Json history = Json::array();
    for (int i = 0; i < sessions; ++i) {
      const double load = 40 + e + 1.25 * (i - i / 4) + (i % 5 == 4 ? -6 : 0);
      history.push_back({{{"rep", 8 + i % 3}, {"weight", load}, {"rir", i % 4}, {"count", 2}},
                         {{"rep", 7}, {"weight", load}, {"dirty", i % 2}},
                         {{"rep", 10}, {"weight", load * 0.7}, {"DS", 2}}});
    }
    progress[name] = history;
  }
  Json reference = {{"MUSCLES", Json::array()}, {"MUSCLE_LEVELS", Json::array()},
                    {"MUSCLE_GROUP_TYPES", Json::array()}, {"MUSCLE_GROUP_COUNTS", Json::array()},
                    {"EXERCISES", catalog}};
  Json cfg = {{"PLANS_EXERCISES", {{{"name", "Strength block"}, {"lessons", lessons}}}}, {"CURRENT_PLAN", 0},
              {"body_weight", 72}, {"progress", progress}};
  auto held = graphs::controller::create(graphs::service::create(*bench->context()));
  held->context = std::make_shared<graphs::context_model::GraphContext>(graphs::context_model::build(
      cfg, reference, {{"id", 1}, {"login", "athlete@example.org"}, {"role_code", "athlete"}, {"is_self", 1}}, 1));
  return held;
}

// The graphs route's page drawn by the shell through the route, as the training domain does: the
// route builds the chart cards near the viewport.
void drawGraphPage(app::AuthenticatedApp& shell, const graphs::controller::ControllerPtr& held, bool wave) {
  auto route = graphs::screen_route::GraphsRoute::create(held, {.invalidate = [&shell] { shell.redraw(); }, .navigate = {}});
  route->selectKind(wave ? "wave" : "one_rm", true);
  auto& d = *shell.domain();
  d.height = [route](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return route->height(width);
  };
  d.build = [route](const domain::BuildContext& context) { route->build(context); };
  d.scrollOptions = [route](const std::string&) { return std::optional<domain::ScrollOptions>(route->scrollOptions()); };
  shell.redraw();
}

void OneRmPageRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 780, 360);
  auto held = heldGraphs(40, 24);
  held->oneRmSource = "union";
  held->oneRmCols = "5";
  drawGraphPage(shell, held, false);
  bench->measureRedraws(state);
}
BENCHMARK(OneRmPageRedraw)->Unit(benchmark::kMillisecond);

// Both pages with four exercises and with none (an exercise mode without a name); portrait and
// landscape, light and dark, en, de, be.
void writeGraphFrames(const QString& dir) {
  for (const char* page : {"one_rm", "wave"}) {
    for (const bool empty : {false, true}) {
      for (const char* locale : {"en", "de", "be"}) {
        for (const auto& [width, height] : {std::pair{360, 780}, std::pair{780, 360}}) {
          for (const char* palette : {"light", "dark"}) {
            auto& shell = bench->start(trainerOptions, palette, width, height, locale);
            auto held = heldGraphs(4, 14);
            held->waveShowTotal = true;
            if (empty) held->oneRmDetail = held->waveDetail = "exercise";
            drawGraphPage(shell, held, std::string(page) == "wave");
            const QString file = dir + QString("/graphs-%1%2-%3-%4x%5-%6.png")
                                           .arg(page, empty ? "-empty" : "", locale)
                                           .arg(width)
                                           .arg(height)
                                           .arg(palette);
            if (!bench->paint().save(file, "PNG")) std::cerr << "cannot write " << file.toStdString() << "\n";
            reportMissingTexts(engine::runtime().stage().root(), locale, file);
          }
        }
      }
    }
  }
}

namespace results = domains::training::strength_results;

// Rows of the results table: own best results, or a rating's rows with every fourth the viewer's.
std::vector<Json> heldResults(std::size_t count, const std::string& mode) {
  std::vector<Json> rows;
  for (std::size_t i = 0; i < count; ++i) {
    const double value = 40 + static_cast<double>((i * 37) % 120) + 0.5 * static_cast<double>(i % 2);
    Json row = {{"name", "ex" + std::to_string(i)}, {"capt", "Exercise with a longer name " + std::to_string(i + 1)},
                {"dt", "1" + std::to_string(i % 9) + ".03.26"}, {"ts", 1'770'000'000 + static_cast<int>(i) * 86'400}};
    if (mode == "yours") {
      row.update({{"best1_raw", value * 1.2}, {"bestw_raw", value}, {"rk1_text", "#" + std::to_string(i % 7 + 1)},
                  {"rkw_text", i % 3 ? "#2" : "—"}, {"is_self", true}});
    } else {
      row.update({{"value_1rm", value}, {"user_label", "Member " + std::to_string(i % 11)},
                  {"value_text", results::screen::numberText(value)}, {"workset", "8@" + std::to_string(i % 50 + 40)},
                  {"rank_text", "1 / " + std::to_string(i % 5 + 1)}, {"is_self", i % 4 == 0}});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::shared_ptr<results::screen_route::ResultsRoute> drawResults(app::AuthenticatedApp& shell, std::size_t count,
                                                                 const std::string& mode) {
  static std::string shownMode;
  shownMode = mode;
  auto route = results::screen_route::ResultsRoute::create(*bench->context(), shownMode,
                                                           {.invalidate = [&shell] { shell.redraw(); }, .navigate = {}});
  route->controller().items = heldResults(count, mode);
  auto& d = *shell.domain();
  d.height = [route](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return route->height(width);
  };
  d.build = [route](const domain::BuildContext& context) { route->build(context); };
  d.fixedHeader = [route](const domain::HeaderContext& context) { return std::optional<double>(route->header(context)); };
  d.secondaryTabs = [route](const std::string&) { return std::optional<domain::TabLevel>(route->secondaryTabs()); };
  shell.redraw();
  return route;
}

void StrengthResultsRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  auto route = drawResults(shell, 60, "yours");
  bench->measureRedraws(state);
}
BENCHMARK(StrengthResultsRedraw)->Unit(benchmark::kMillisecond);

// Own results and both ratings; portrait and landscape, light and dark, en, de, be.
void writeResultsFrames(const QString& dir) {
  const std::pair<const char*, const char*> looks[] = {
      {"results-yours", "yours"}, {"results-one_rm", "one_rm"}, {"results-weight", "weight"}};
  for (const auto& [name, mode] : looks) {
    for (const char* locale : {"en", "de", "be"}) {
      for (const auto& [width, height] : {std::pair{360, 780}, std::pair{780, 360}}) {
        for (const char* palette : {"light", "dark"}) {
          auto& shell = bench->start(trainerOptions, palette, width, height, locale);
          drawResults(shell, 12, mode);
          const QString file = dir + QString("/%1-%2-%3x%4-%5.png").arg(name, locale).arg(width).arg(height).arg(palette);
          if (!bench->paint().save(file, "PNG")) std::cerr << "cannot write " << file.toStdString() << "\n";
          reportMissingTexts(engine::runtime().stage().root(), locale, file);
        }
      }
    }
  }
}

namespace graph_pages = domains::training::graphs;

// The progress charts' context: a plan of four exercises per cluster, each with fourteen sessions
// (twelve changes, as many as a corridor keeps): push rising by about 2 % a session (a window to
// apply), pull by about 7 % (active adaptation), legs standing still or slipping (a weak trend).
std::shared_ptr<graph_pages::context_model::GraphContext> busyGraphContext() {
  Json lesson = Json::object(), progress = Json::object(), clusters = Json::object();
  const char* keys[] = {"push", "pull", "legs"};
  for (int c = 0; c < 3; ++c) {
    for (int e = 0; e < 4; ++e) {
      const std::string name = std::string(keys[c]) + "_exercise_" + std::to_string(e + 1);
      lesson[name] = 3;
      clusters[name] = keys[c];
      Json sessions = Json::array();
      double weight = 40 + 10 * e;
      for (int s = 0; s < 14; ++s) {
        const double trend[] = {1.5, 6, -1};
        weight *= 1 + (trend[c] + 0.5 * ((s * 7 + e * 3) % 3)) / 100;
        sessions.push_back({{{"rep", 8}, {"weight", weight}, {"count", 3}, {"time", 1'770'000'000 + s * 259'200}}});
      }
      progress[name] = sessions;
    }
  }
  const Json cfg = {{"PLANS_EXERCISES", {{{"name", "Base"}, {"lessons", {lesson}}}}},
                    {"CURRENT_PLAN", 0},
                    {"progress", progress},
                    {"body_weight", 64}};
  const Json user = {{"id", 1}, {"login", "athlete@example.org"}, {"role_code", "athlete"}, {"is_self", 1}};
  return std::make_shared<graph_pages::context_model::GraphContext>(
      graph_pages::context_model::build(cfg, {{"PULL_PUSH_LEGS", clusters}}, user, 3));
}

using ArrangeGraphs = std::function<void(graph_pages::controller::Controller&)>;

// A chart page drawn as the graphs route draws it, over a fresh controller at every redraw, so
// the page's model is computed anew each time (as after a load or a save). Answers the content
// width it was drawn at.
double drawGraphPage(app::AuthenticatedApp& shell, const graph_pages::page_callbacks::Page& page,
                     const ArrangeGraphs& arrange = {}, double offset = 0) {
  auto graphs = std::make_shared<graph_pages::controller::ControllerPtr>();
  auto context = busyGraphContext();
  auto drawnWidth = std::make_shared<double>(0);
  auto& d = *shell.domain();
  d.height = [=](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    *drawnWidth = width;
    *graphs = graph_pages::controller::create(graph_pages::service::create(*bench->context()));
    (*graphs)->context = context;
    if (arrange) arrange(**graphs);
    return page.height(**graphs, width);
  };
  d.build = [=](const domain::BuildContext& build) { page.build(build, **graphs, {}); };
  d.scrollOptions = [offset](const std::string&) {
    return std::optional<domain::ScrollOptions>(domain::ScrollOptions{offset, {}});
  };
  shell.redraw();
  return *drawnWidth;
}

const graph_pages::page_callbacks::Page powerPage{graph_pages::power::screen::height,
                                                  graph_pages::power::screen::build};
const graph_pages::page_callbacks::Page progressWindowPage{graph_pages::progress_window::screen::height,
                                                           graph_pages::progress_window::screen::build};

void openClusters(graph_pages::controller::Controller& graphs) {
  for (const char* key : graph_pages::progress_window::model::clusterKeys) graphs.setProgressWindowExercisesVisible(key, true);
}

void ProgressWindowRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  drawGraphPage(shell, progressWindowPage, openClusters);
  bench->measureRedraws(state);
}
BENCHMARK(ProgressWindowRedraw)->Unit(benchmark::kMillisecond);

// The index page at its top and at its chart, and the progress window at its top, at push's
// recommendation (push's charts open, its apply button enabled, then disabled by a running save)
// and at legs; portrait and landscape, light and dark, en, de, be.
void writeGraphPageFrames(const QString& dir) {
  auto pushOpen = [](graph_pages::controller::Controller& graphs) {
    graphs.setProgressWindowExercisesVisible("push", true);
  };
  auto saving = [pushOpen](graph_pages::controller::Controller& graphs) {
    pushOpen(graphs);
    graphs.progressWindowSaving = true;
  };
  // Where a look is scrolled to, for a controller and a content width.
  using Offset = std::function<double(graph_pages::controller::Controller&, double width)>;
  auto atCluster = [](const char* key) {
    return [key](graph_pages::controller::Controller& graphs, double width) {
      for (const auto& block : graph_pages::progress_window::screen::layout(graphs, width).blocks) {
        if (block.key == key) return block.top + 332 - 80;
      }
      return 0.0;
    };
  };
  auto atIndexChart = [](graph_pages::controller::Controller& graphs, double width) {
    return graph_pages::power::screen::layout(graphs, width).chartTop - 8;
  };
  struct Look {
    const char* name;
    const graph_pages::page_callbacks::Page* page;
    ArrangeGraphs arrange;
    Offset offset;  // none: the top
  };
  const Look looks[] = {{"graphs-power", &powerPage, {}, {}},
                        {"graphs-power-chart", &powerPage, {}, atIndexChart},
                        {"graphs-window", &progressWindowPage, {}, {}},
                        {"graphs-window-push", &progressWindowPage, pushOpen, atCluster("push")},
                        {"graphs-window-saving", &progressWindowPage, saving, atCluster("push")},
                        {"graphs-window-legs", &progressWindowPage, pushOpen, atCluster("legs")}};
  for (const Look& look : looks) {
    for (const char* locale : {"en", "de", "be"}) {
      for (const auto& [width, height] : {std::pair{360, 780}, std::pair{780, 360}}) {
        for (const char* palette : {"light", "dark"}) {
          auto& shell = bench->start(trainerOptions, palette, width, height, locale);
          const double contentWidth = drawGraphPage(shell, *look.page, look.arrange);
          if (look.offset) {
            auto graphs = graph_pages::controller::create(graph_pages::service::create(*bench->context()));
            graphs->context = busyGraphContext();
            if (look.arrange) look.arrange(*graphs);
            drawGraphPage(shell, *look.page, look.arrange, look.offset(*graphs, contentWidth));
          }
          const QString file = dir + QString("/%1-%2-%3x%4-%5.png").arg(look.name, locale).arg(width).arg(height).arg(palette);
          if (!bench->paint().save(file, "PNG")) std::cerr << "cannot write " << file.toStdString() << "\n";
          reportMissingTexts(engine::runtime().stage().root(), locale, file);
        }
      }
    }
  }
}

// A collection recipe of 20 rows: eight at the top, two of which nest four each, one of each
// four nesting two more.
std::shared_ptr<domains::nutrition::features::collections::collections_state::CollectionsState> busyRecipe() {
  auto component = [](const std::string& name, double mass, Json nested = nullptr) {
    Json c = {{"source_code", nested.is_null() ? "collection" : "collection_recipe"},
              {"name", name},
              {"mass_g", mass},
              {"protein_g_100", "6.4"},
              {"fat_g_100", 3.2},
              {"carb_g_100", 21.75},
              {"ethanol_g_100", 0},
              {"effective_kcal_100", 141.4}};
    if (!nested.is_null()) c["recipe"] = nested;
    return c;
  };
  auto recipeOf = [&](const std::string& stem, int count, Json first = nullptr) {
    Json items = Json::array();
    for (int i = 1; i <= count; ++i) {
      items.push_back(component(stem + " " + std::to_string(i), 20.0 * i, i == 1 ? first : Json()));
    }
    return Json{{"output_mass_g", 180}, {"items", items}};
  };
  Json top = recipeOf("Component", 8);
  top["items"][0] = {{"source_code", "water"}, {"mass_g", -30}};
  top["items"][1] = component("Water", 120);
  top["items"][1]["source_code"] = "water";
  for (int at : {2, 5}) {
    top["items"][at] = component("Compote " + std::to_string(at), 80, recipeOf("Berry", 4, recipeOf("Syrup", 2)));
  }
  auto state = std::make_shared<domains::nutrition::features::collections::collections_state::CollectionsState>();
  state->mode = "recipe";
  state->recipeName = "Overnight oats";
  state->recipeStatus = "ready";
  state->richTotals = true;
  state->recipe = top;
  return state;
}

// The shell's route drawn by the collections screen over the state, as the nutrition domain will.
void drawCollections(domain::Domain& d,
                     std::shared_ptr<domains::nutrition::features::collections::collections_state::CollectionsState> shown) {
  namespace screen = domains::nutrition::features::collections::screen;
  d.height = [shown](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return screen::height(*shown, width);
  };
  d.build = [shown](const domain::BuildContext& context) {
    screen::BuildContext page;
    page.theme = context.theme;
    page.width = context.width;
    page.parent = context.parent;
    page.add = [add = context.add](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                                   double y) { add(component, parent, x, y); };
    page.baseUrl = context.baseUrl;
    page.uiImage = [](const std::string& name) { return "assets/domains/nutrition/images/ui/" + name + ".png"; };
    screen::build(page, *shown);
  };
}

// A food library page of 100 rows of every kind.
std::shared_ptr<domains::nutrition::features::foods::foods_state::FoodsState> busyLibrary() {
  auto state = std::make_shared<domains::nutrition::features::foods::foods_state::FoodsState>();
  const char* types[] = {"food", "recipe", "collection", "collection_recipe"};
  state->status = "ready";
  state->showEthanol = true;
  state->pageSize = 100;
  for (int i = 1; i <= 100; ++i) {
    const std::string type = types[i % 4];
    Json row = {{"item_type", type}, {"id", i}, {"name", "Library item " + std::to_string(i)},
                {"protein_g_100", 12.6}, {"fat_g_100", 3.3}, {"carb_g_100", 62.04}, {"ethanol_g_100", i % 7 ? 0 : 4.5},
                {"effective_kcal_100", 343}, {"archived", i % 5 == 0}, {"recipe", type.find("recipe") != std::string::npos},
                {"personal", type == "food" || type == "recipe"}, {"collection", type.rfind("collection", 0) == 0}};
    if (i % 3 == 0) row["barcode"] = "40063813339" + std::to_string(10 + i % 90);
    state->rows.push_back(std::move(row));
  }
  for (int i = 1; i <= 4; ++i) {
    state->sources.push_back({{"id", i}, {"title", "Collection " + std::to_string(i)}, {"display_enabled", i % 2}});
  }
  state->meta = Json{{"page", 2}, {"page_count", 4}, {"total", 347}};
  return state;
}

// The shell's route drawn by the food library screen over the state, as the foods controller will.
void drawLibrary(domain::Domain& d, std::shared_ptr<domains::nutrition::features::foods::foods_state::FoodsState> shown) {
  namespace screen = domains::nutrition::features::foods::screen;
  d.height = [shown](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return screen::height(*shown, width);
  };
  // The list's rows near the viewport at the top of the page, as the nutrition domain builds them.
  auto rows = std::make_shared<ui::core::scroll_window::Window>();
  d.build = [shown, rows](const domain::BuildContext& context) {
    screen::BuildContext page;
    page.theme = context.theme;
    page.width = context.width;
    page.parent = context.parent;
    page.contentHeight = context.contentHeight;
    page.add = [add = context.add](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                                   double y) { add(component, parent, x, y); };
    rows->place(0, context.viewportHeight, context.contentHeight);
    page.rows = rows->built();
    page.baseUrl = context.baseUrl;
    page.overlayParent = context.root;
    page.uiImage = [](const std::string& name) {
      const bool shared = name == "btn_qr" || name == "btn_delete";
      return std::string(shared ? "assets/common/images/ui/" : "assets/domains/nutrition/images/ui/") + name + ".png";
    };
    screen::build(page, *shown);
  };
}

// The recipe editor with twelve components of every kind besides the water row (so the search
// repeats below them), four suggestions shown of five and the totals with their failed-save line.
std::shared_ptr<domains::nutrition::features::foods::foods_state::FoodsState> busyRecipeEditor() {
  auto state = std::make_shared<domains::nutrition::features::foods::foods_state::FoodsState>();
  const char* kinds[] = {"food", "recipe", "collection", "collection_recipe", "manual"};
  state->status = "ready";
  state->mode = "recipe";
  state->editorMode = "edit";
  Json items = Json::array({{{"source_code", "water"}, {"name", "Water"}, {"mass_g", 200}}});
  for (int i = 1; i <= 12; ++i) {
    Json component = {{"source_code", kinds[i % 5]}, {"name", "Component " + std::to_string(i)},
                      {"mass_g", 40 + 10 * i},        {"protein_g_100", 12.6},
                      {"fat_g_100", 3.3},            {"carb_g_100", 62.04},
                      {"ethanol_g_100", i % 6 ? 0 : 4.5}};
    if (i % 4 == 0) component["image_url"] = "/media/nutrition/component_" + std::to_string(i) + ".png";
    items.push_back(std::move(component));
  }
  state->recipeDraft = Json{{"id", 4}, {"version_no", 3}, {"name", "Lentil pilaf"}, {"output_mass_g", 900},
                            {"items", std::move(items)}};
  state->recipeDirty = true;
  state->recipeError = true;
  state->recipeQuery = "Ric";
  for (int i = 1; i <= 5; ++i) {
    state->recipeSuggestions.push_back(
        {{"item_type", i == 2 ? "recipe" : "food"}, {"id", i}, {"name", "Rice " + std::to_string(i)}});
  }
  return state;
}

// The settings of a date with strength training on training days, every block edited.
std::shared_ptr<domains::nutrition::features::settings::controller::State> busySettings() {
  namespace settings = domains::nutrition::features::settings;
  auto state = std::make_shared<settings::controller::State>();
  state->status = "ready";
  state->draft = settings::draft::fill(
      Json{{"energy",
            {{"settings",
              {{"strength_enabled", 1}, {"strength_distribution_mode", "training_days"}, {"body_fat_percent", 18}}},
             {"training_week", {1, 0, 1, 0, 1, 0, 0}}}}},
      "2026-01-01");
  settings::controller::recalculateTargets(state->draft, 2450);
  state->baseline = state->draft;
  state->dirty = {true, true, true};
  return state;
}

// The shell's route drawn by the settings screen over the state, as the nutrition domain will.
void drawSettings(domain::Domain& d, std::shared_ptr<domains::nutrition::features::settings::controller::State> shown) {
  namespace screen = domains::nutrition::features::settings::screen;
  d.height = [shown](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return screen::height(*shown, width);
  };
  d.build = [shown](const domain::BuildContext& context) {
    screen::BuildContext page;
    page.theme = context.theme;
    page.width = context.width;
    page.parent = context.parent;
    page.contentHeight = screen::height(*shown, context.width);
    page.add = [add = context.add](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                                   double y) { add(component, parent, x, y); };
    page.uiImage = [](const std::string& name) {
      const bool shared = name == "st_1" || name == "st_2" || name == "st_3";
      return (shared ? "assets/common/images/ui/" : "assets/domains/nutrition/images/ui/") + name + ".png";
    };
    screen::build(page, *shown);
  };
}

// A year of recorded days with every series shown and a weight measured on two days of three.
std::shared_ptr<domains::nutrition::features::graph::graph_state::GraphState> busyChart() {
  auto state = std::make_shared<domains::nutrition::features::graph::graph_state::GraphState>();
  state->status = "ready";
  state->period = 365;
  state->visible = {{"calories", true}, {"protein", true}, {"fat", true}, {"carb", true}};
  Json points = Json::array(), body = Json::array();
  for (int i = 0; i < 365; ++i) {
    const double wave = (i * 37 % 11) - 5;
    points.push_back({{"actual_kcal", 2100 + wave * 60}, {"target_kcal", 2200}, {"average_7d_kcal", 2150 + wave * 10},
                      {"protein_g", 130 + wave * 4}, {"target_protein_g", 140}, {"fat_g", 70 + wave * 3},
                      {"target_fat_g", 75}, {"carb_g", 240 + wave * 8}, {"target_carb_g", 250}});
    Json point = {{"calculated_balance_kcal", -300 + wave * 90}, {"expected_weight_kg", 90 - i * 0.03}};
    if (i % 3 != 1) point["weight_kg"] = 90.3 - i * 0.035 + wave * 0.1;
    body.push_back(point);
  }
  state->data = Json{{"period", {{"start", "2025-01-02"}, {"end", "2026-01-01"}}},
                     {"points", points},
                     {"body_points", body},
                     {"energy_readiness", {{"ready", 1}}}};
  return state;
}

// The shell's route drawn by the nutrition chart screen over the state, as the nutrition domain will.
void drawChart(domain::Domain& d, std::shared_ptr<domains::nutrition::features::graph::graph_state::GraphState> shown) {
  namespace screen = domains::nutrition::features::graph::screen;
  d.height = [shown](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return screen::height(*shown, width);
  };
  d.build = [shown](const domain::BuildContext& context) {
    screen::BuildContext page;
    page.theme = context.theme;
    page.width = context.width;
    page.parent = context.parent;
    page.contentHeight = context.contentHeight;
    page.add = [add = context.add](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                                   double y) { add(component, parent, x, y); };
    screen::build(page, *shown);
  };
}

// The one-section shell's redraw with its route drawn by `arrange`; argument 1 is landscape.
void RouteRedraw(benchmark::State& state, const std::function<void(domain::Domain&)>& arrange) {
  const bool landscape = state.range(0) == 1;
  auto& shell = bench->start(oneSectionOptions, "light", landscape ? 780 : 360, landscape ? 360 : 780);
  arrange(*shell.domain());
  shell.redraw();
  bench->measureRedraws(state);
  state.SetLabel(landscape ? "landscape" : "portrait");
}

void DiaryRedraw(benchmark::State& state) {
  RouteRedraw(state, [](domain::Domain& d) { drawDiary(d, busyDiary()); });
}
BENCHMARK(DiaryRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The diary under the food image sheet of 60 tiles (20 own images with their delete badges, 40
// types), which the overlay draws again at every redraw as the image flow does. Every picture is
// in the image cache already, as after the sheet's first showing.
void drawDiaryUnderImageSheet(domain::Domain& d) {
  namespace picker = domains::nutrition::features::images::picker;
  drawDiary(d, busyDiary());
  Json data = {{"custom", Json::array()}, {"types", Json::array()}};
  for (int i = 0; i < 20; ++i) data["custom"].push_back("media/nutrition/" + std::to_string(i) + ".png");
  for (int i = 0; i < 40; ++i) {
    data["types"].push_back({{"code", "t" + std::to_string(i)}, {"image_url", "images/nutrition_icons/types/apple.png"}});
  }
  const std::string baseUrl = "https://zembrik.example";
  auto& files = engine::runtime().files();
  const auto picture = files.read(files.pathFor("assets/domains/nutrition/images/ui/pic_kcal.png", engine::Dir::resource).value_or(""));
  for (const auto& section : picker::sections({}, data)) {
    for (const auto& tile : section.tiles) {
      const auto name = ui::data::remote_image::cacheName(ui::data::image_cache::absoluteUrl(baseUrl, tile.imageUrl));
      files.write(ui::data::image_cache::cachePath(name), picture.data);
    }
  }
  auto sheet = std::make_shared<picker::Handle>();
  d.overlay = [data, sheet, baseUrl](const domain::OverlayContext& context) {
    picker::Options options;
    options.parent = context.root;
    options.theme = context.theme;
    options.data = data;
    options.baseUrl = baseUrl;
    options.frame = context.metrics;
    options.onDelete = [](const std::string&, std::function<void(const Json&)>) {};
    *sheet = picker::reopen(*sheet, std::move(options));
  };
}

void DiaryUnderImageSheet(benchmark::State& state) { RouteRedraw(state, drawDiaryUnderImageSheet); }
BENCHMARK(DiaryUnderImageSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CollectionsRecipeRedraw(benchmark::State& state) {
  RouteRedraw(state, [](domain::Domain& d) { drawCollections(d, busyRecipe()); });
}
BENCHMARK(CollectionsRecipeRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void NutritionChartRedraw(benchmark::State& state) {
  RouteRedraw(state, [](domain::Domain& d) { drawChart(d, busyChart()); });
}
BENCHMARK(NutritionChartRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SettingsRedraw(benchmark::State& state) {
  RouteRedraw(state, [](domain::Domain& d) { drawSettings(d, busySettings()); });
}
BENCHMARK(SettingsRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FoodLibraryRedraw(benchmark::State& state) {
  RouteRedraw(state, [](domain::Domain& d) { drawLibrary(d, busyLibrary()); });
}
BENCHMARK(FoodLibraryRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RecipeEditorRedraw(benchmark::State& state) {
  RouteRedraw(state, [](domain::Domain& d) { drawLibrary(d, busyRecipeEditor()); });
}
BENCHMARK(RecipeEditorRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The social hub's panel open on a chat of 60 messages, half of them the user's own.
void openBusyChat(features::social::hub::Hub& hub) {
  const char* bodies[] = {"See you at six?", "Squats went well today, three sets of five at 100 and the last felt light.",
                          "Rest day tomorrow. Remember to eat enough protein and sleep at least eight hours, the "
                          "deload week starts on Monday."};
  Json messages = Json::array();
  for (int i = 0; i < 60; ++i) {
    const bool own = i % 2 == 1;
    messages.push_back({{"id", i + 1},
                        {"sender_user_id", own ? 1 : 2},
                        {"body", bodies[i % 3]},
                        {"created_at", "2026-01-0" + std::to_string(1 + i / 10) + " 18:0" + std::to_string(i % 10)},
                        {"can_edit", own ? 1 : 0},
                        {"can_delete", own ? 1 : 0}});
  }
  hub.social = Json{{"current_user", {{"id", 1}}}};
  hub.peer = std::make_shared<Json>(Json{{"user_id", 2}, {"display_short", "Anna"}, {"is_friend", 1}});
  hub.chat = Json{{"messages", messages}};
  hub.tab = "messages";
  hub.openState = true;
}

void SocialChatRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  openBusyChat(*bench->context()->socialHub);
  shell.redraw();
  bench->measureRedraws(state);
}
BENCHMARK(SocialChatRedraw)->Unit(benchmark::kMillisecond);

// Before the athlete context is loaded, and with it: the subject bar and the level tabs.
void MainScreenRedraw(benchmark::State& state) {
  const bool composed = state.range(0) == 1;
  auto& shell = bench->start(composed ? composedOptions : trainerOptions, "light", 360, 780);
  if (composed) loadSubjects(shell);
  bench->measureRedraws(state);
  state.SetLabel(composed ? "with its bars" : "no context yet");
}
BENCHMARK(MainScreenRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The about page rebuilt and painted over the main screen, as its route redraws.
void AboutPageRedraw(benchmark::State& state) {
  bench->start(trainerOptions, "light", 360, 780);
  auto theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
  auto root = engine::Group::create(&engine::runtime().stage().root());
  auto host = ui::core::screen_host::create(root);
  features::system_about::screen::State page;
  page.reminders = features::reminders::model::defaults();
  const double height = features::system_about::screen::height(page, 360);
  root->x = 180;
  root->y = height / 2;
  features::shell::domain::Add add([&host](const ui::core::component::ComponentPtr& c, engine::Group* parent, double x,
                                           double y) { host->add(c, parent, x, y); });
  QImage frame(360, 780, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    host->clear();
    features::system_about::screen::build(
        {.parent = root.get(), .width = 360, .contentHeight = height, .appId = "trainer", .theme = theme,
         .root = root.get(), .add = add},
        page, {.baseUrl = "https://zembrik.app"});
    bench->paintInto(frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
  host->destroy();
}
BENCHMARK(AboutPageRedraw)->Unit(benchmark::kMillisecond);

// The preferences route over the trainer schema: the training group reduced to its week (a
// struck parent) and the nutrition tab hidden (its rows' switches disabled).
void openPreferences(app::AuthenticatedApp& shell) {
  bench->context()->navigationPreferences->replace({{"groups",
                    {{"top", {{"visibility", {{"nutrition.today", false}}}}},
                     {"training", {{"visibility", {{"training.plans", false}}}}}}}});
  shell.navigate("preferences", "bench");
  bench->advance(100);
}

// The members table of a busy club: every kind of row, with statuses and actions.
void openMembers(app::AuthenticatedApp& shell) {
  auto& members = *shell.members();
  const char* icons = "/media/member_icons/";
  auto action = [icons](const char* code) { return Json{{"action", code}, {"icon", std::string(icons) + code + ".png"}}; };
  members.status = "ready";
  members.heading = "Members";
  members.columns = {{"number", "#"}, {"participant", "Member"}, {"role", "Role"}, {"status", "Status"}, {"actions", "Actions"}};
  members.legend = Json::array({{{"icon", std::string(icons) + "friend_invite.png"}, {"label", "Add friend"}},
                                {{"icon", std::string(icons) + "coach_request.png"}, {"label", "Ask to coach"}}});
  members.items = Json::array();
  for (int i = 1; i <= 24; ++i) {
    Json statuses = i % 3 == 0 ? Json::array({"Friend"}) : Json::array();
    Json actions = i % 2 == 0 ? Json::array({action("friend_invite"), action("coach_request")}) : Json::array();
    members.items.push_back({{"number", std::to_string(i)},
                             {"user_id", i},
                             {"login", "member" + std::to_string(i) + "@example.org"},
                             {"name", "Member " + std::to_string(i)},
                             {"avatar_src", ""},
                             {"role_code", i % 5 == 0 ? "trainer" : "athlete"},
                             {"role", i % 5 == 0 ? "Coach" : "Athlete"},
                             {"status", i % 4 == 0 ? "With a coach" : "Free"},
                             {"social_statuses", statuses},
                             {"actions", actions}});
  }
  shell.navigate("members", "bench");
  bench->advance(100);
}

// A shell route's whole redraw: the preferences (0) or the members table (1).
void ShellRouteRedraw(benchmark::State& state) {
  auto& shell = bench->start(trainerOptions, "light", 360, 780);
  state.range(0) == 0 ? openPreferences(shell) : openMembers(shell);
  bench->measureRedraws(state);
  state.SetLabel(state.range(0) == 0 ? "preferences" : "members");
}
BENCHMARK(ShellRouteRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The coach console of 40 athletes, compact (0) and wide (1): no plan, frozen and running
// chips, the "9+" badge, four and five buttons, names that wrap and unfolded signals.
Json consoleAthletes() {
  Json athletes = Json::array();
  for (int i = 1; i <= 40; ++i) {
    Json sessions = Json::array();
    for (int s = 0; s < i % 4; ++s)
      sessions.push_back({{"progress_percent", 20 * s + i}, {"is_frozen", s == 1 ? 1 : 0}, {"is_active", s == 0 ? 1 : 0}});
    Json alerts = Json::array();
    for (int s = 0; s < i % 3; ++s) alerts.push_back({{"code", s ? "weight" : "training"}, {"date", "01.12.2026"}});
    athletes.push_back({{"user_id", i},
                        {"display_name", i % 5 == 0 ? "Alexandra Konstantinopolskaya-Wright" : "Athlete " + std::to_string(i)},
                        {"login", "athlete" + std::to_string(i) + "@example.org"},
                        {"avatar_src", ""},
                        {"week_complete", i % 2},
                        {"signals", alerts},
                        {"training_sessions", sessions},
                        {"training_state", {{"has_plan", i % 7 ? 1 : 0}, {"has_week", 1}}},
                        {"nutrition_summary", {{"logged_days_7", i % 8}, {"logged_days_30", i % 31}}},
                        {"weight_summary", {{"weight_kg", 60 + i}, {"delta_30_kg", i % 2 ? 1.5 : -0.7}}},
                        {"allow_trainer_nutrition_access", i % 2},
                        {"unread_messages", i % 12}});
  }
  return athletes;
}

void ConsoleRedraw(benchmark::State& state) {
  const bool wide = state.range(0) == 1;
  const double width = wide ? 780 : 360, screenHeight = wide ? 360 : 780;
  bench->start(trainerOptions, "light", width, screenHeight);
  auto theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
  auto console = domains::trainer::console_controller::create(
      domains::trainer::console_service::create(*bench->context()), *bench->context()->settings, nullptr);
  console->status = "ready";
  console->athletes = consoleAthletes();
  console->expanded = {{"1", true}, {"5", true}};
  auto root = engine::Group::create(&engine::runtime().stage().root());
  auto host = ui::core::screen_host::create(root);
  features::shell::domain::Add add([&host](const ui::core::component::ComponentPtr& c, engine::Group* parent, double x,
                                           double y) { host->add(c, parent, x, y); });
  QImage frame(static_cast<int>(width), static_cast<int>(screenHeight), QImage::Format_ARGB32_Premultiplied);
  // Scrolled to the middle, as the domain builds it: the cards near the viewport on both sides.
  ui::core::scroll_window::Window near;
  double offset = domains::trainer::console_screen::height(*console, width) / 2;
  for (auto _ : state) {
    host->clear();
    features::shell::domain::BuildContext context;
    context.theme = theme;
    context.add = add;
    context.route = "trainer.console";
    context.width = width;
    context.contentHeight = domains::trainer::console_screen::height(*console, width);
    offset = near.place(offset, screenHeight, context.contentHeight);
    const auto band = near.built();
    root->x = width / 2;
    root->y = context.contentHeight / 2 - offset;
    context.parent = root.get();
    context.root = root.get();
    context.viewportHeight = screenHeight;
    domains::trainer::console_screen::build(context, *console, {}, band);
    bench->paintInto(frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
  host->destroy();
  state.SetLabel(wide ? "wide" : "compact");
}
BENCHMARK(ConsoleRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The states worth looking at, each reached from a freshly started shell.
struct Look {
  const char* name;
  std::function<void(app::AuthenticatedApp&, domain::Domain&, const std::string& palette)> arrange;
};

void writeFrames(const QString& dir) {
  const Look looks[] = {
      {"main", [](auto&, auto&, auto&) {}},
      {"loading",
       [](app::AuthenticatedApp& shell, domain::Domain& d, const std::string&) {
         d.prepareRoute = [](const std::string&, domain::LoadCallback) {};  // never answers
         shell.startRouteLoad(shell.currentRoute(), false);
       }},
      {"error",
       [](app::AuthenticatedApp& shell, domain::Domain& d, const std::string&) {
         d.prepareRoute = [](const std::string&, domain::LoadCallback done) { done({}); };
         shell.startRouteLoad(shell.currentRoute(), false);
       }},
      {"drawer",
       [](app::AuthenticatedApp& shell, domain::Domain&, const std::string&) {
         for (const auto& component : shell.host()->owned()) {
           if (auto drawer = std::dynamic_pointer_cast<ui::navigation::Drawer>(component)) drawer->setOpen(true);
         }
         bench->advance(700);
       }},
      {"modal",
       [](app::AuthenticatedApp& shell, domain::Domain& d, const std::string&) {
         d.overlay = [](const domain::OverlayContext& overlay) {
           overlay.markModal();
           auto dim = engine::Rect::create(overlay.root, overlay.metrics.centerX, overlay.metrics.centerY,
                                           overlay.metrics.width, overlay.metrics.height);
           dim->fill = engine::Paint::solid(0, 0, 0, 0.45);
           overlay.add(ui::primitives::surface::create({.theme = overlay.theme, .width = 280, .height = 160}),
                       overlay.root, overlay.metrics.centerX, overlay.metrics.centerY);
         };
         shell.redraw();
       }},
      {"diary",
       [](app::AuthenticatedApp& shell, domain::Domain& d, const std::string&) {
         drawDiary(d, busyDiary());
         shell.redraw();
       }},
      {"diary_image_sheet",
       [](app::AuthenticatedApp& shell, domain::Domain& d, const std::string&) {
         drawDiaryUnderImageSheet(d);
         shell.redraw();
       }},
      {"collections",
       [](app::AuthenticatedApp& shell, domain::Domain& d, const std::string&) {
         drawCollections(d, busyRecipe());
         shell.redraw();
       }},
      {"preferences", [](app::AuthenticatedApp& shell, domain::Domain&, const std::string&) { openPreferences(shell); }},
      {"members", [](app::AuthenticatedApp& shell, domain::Domain&, const std::string&) { openMembers(shell); }},
      {"social_chat",
       [](app::AuthenticatedApp& shell, domain::Domain&, const std::string&) {
         openBusyChat(*bench->context()->socialHub);
         shell.redraw();
       }},
      {"food_library",
       [](app::AuthenticatedApp& shell, domain::Domain& d, const std::string&) {
         drawLibrary(d, busyLibrary());
         shell.redraw();
       }},
      {"recipe_editor",
       [](app::AuthenticatedApp& shell, domain::Domain& d, const std::string&) {
         drawLibrary(d, busyRecipeEditor());
         shell.redraw();
       }},
      {"nutrition_chart",
       [](app::AuthenticatedApp& shell, domain::Domain& d, const std::string&) {
         drawChart(d, busyChart());
         shell.redraw();
       }},
      {"settings",
       [](app::AuthenticatedApp& shell, domain::Domain& d, const std::string&) {
         drawSettings(d, busySettings());
         shell.redraw();
       }},
  };
  const std::pair<const char*, MakeOptions> navigations[] = {
      {"trainer", trainerOptions}, {"one_section", oneSectionOptions}, {"composed", composedOptions}};
  QDir().mkpath(dir);
  for (const auto& [navigationName, makeOptions] : navigations) {
    for (const Look& look : looks) {
      for (const auto& [width, height] : {std::pair{360, 780}, std::pair{780, 360}}) {
        for (const char* palette : {"light", "dark"}) {
          auto& shell = bench->start(makeOptions, palette, width, height);
          if (std::string(navigationName) == "composed") loadSubjects(shell);
          look.arrange(shell, *shell.domain(), palette);
          const QString file = dir + QString("/%1-%2-%3x%4-%5.png")
                                         .arg(navigationName, look.name)
                                         .arg(width)
                                         .arg(height)
                                         .arg(palette);
          if (!bench->paint().save(file, "PNG")) std::cerr << "cannot write " << file.toStdString() << "\n";
        }
      }
    }
  }
}

// The rest timer drawn by its views on the week route, as the training domain will.
struct TimerLook {
  const char* name;
  int width, height;
  std::function<void(domains::training::rest_timer::controller::Controller&)> arrange;
  double footerHeight = 0;
  bool social = false;
  // The stage keeps 780 units of height in landscape, so a compact, landscape panel shows only
  // where the overlay is smaller; the frame draws the dialog into such an area.
  std::optional<ui::core::responsive::Metrics> overlayMetrics;
};

void writeRestTimerFrames(const QString& dir) {
  namespace rest_timer = domains::training::rest_timer;
  using Timer = rest_timer::controller::Controller;
  const auto idle = [](Timer&) {};
  const auto running = [](Timer& timer) {
    timer.start(3);
    bench->advance(20000);
  };
  // A start opens the dialog; the button's frames close it again.
  const auto runningClosed = [running](Timer& timer) {
    running(timer);
    timer.close(false);
  };
  const auto paused = [running](Timer& timer) {
    running(timer);
    timer.togglePause();
  };
  const auto open = [](auto arrange) {
    return [arrange](Timer& timer) {
      arrange(timer);
      timer.open();
    };
  };
  const TimerLook looks[] = {
      {"button_idle", 360, 780, idle},
      {"button_running", 360, 780, runningClosed},
      {"button_compact", 360, 780, runningClosed, 60},
      {"button_social", 360, 780, runningClosed, 0, true},
      {"dialog_grid", 360, 780, open(idle)},
      {"dialog_running", 360, 780, open(running)},
      {"dialog_paused", 360, 780, open(paused)},
      {"dialog_landscape", 780, 360, open(running)},
      {"dialog_compact_landscape", 780, 360, open(running), 0, false, ui::core::responsive::metricsOf(0, 0, 780, 360)},
  };
  for (const TimerLook& look : looks) {
    for (const char* palette : {"light", "dark"}) {
      auto& shell = bench->start(trainerOptions, palette, look.width, look.height);
      rest_timer::controller::Options options;
      options.clock = [] { return bench->seconds(); };
      options.signal = [](const std::string&) {};
      auto timer = std::make_shared<Timer>(*bench->context(), options);
      timer->setAppActive(true);
      bench->context()->socialHub->setFab(look.social);
      auto& d = *shell.domain();
      d.floating = [timer, look](const domain::FloatingContext& context) {
        domain::FloatingContext week = context;
        week.route = "week";
        week.footerHeight = look.footerHeight;
        week.socialFabVisible = look.social;
        rest_timer::screen::floating(week, *timer);
      };
      d.overlay = [timer, look](const domain::OverlayContext& context) {
        domain::OverlayContext week = context;
        week.route = "week";
        if (look.overlayMetrics) week.metrics = *look.overlayMetrics;
        rest_timer::screen::modal(week, *timer);
      };
      look.arrange(*timer);
      shell.redraw();
      bench->advance(100);
      const QString file =
          dir + QString("/rest_timer-%1-%2x%3-%4.png").arg(look.name).arg(look.width).arg(look.height).arg(palette);
      if (!bench->paint().save(file, "PNG")) std::cerr << "cannot write " << file.toStdString() << "\n";
      d.floating = nullptr;
      d.overlay = nullptr;
      timer->destroy();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::vector<char*> rest;
  QString pngDir;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--png" && i + 1 < argc) {
      pngDir = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  Bench instance;
  bench = &instance;
  if (!pngDir.isEmpty()) {
    writeFrames(pngDir);
    writeWeekFrames(pngDir);
    writeRestTimerFrames(pngDir);
    writePlansFrames(pngDir);
    writeExercisesFrames(pngDir);
    writeResultsFrames(pngDir);
    writeGraphFrames(pngDir);
    writeGraphPageFrames(pngDir);
  }
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
