// The profile page's whole redraw as a frame does it: clear and rebuild the own page (permissions,
// five results, ten badges and an extension 160 high), then paint it to an off-screen image.
// Target: under 4 ms a frame.
//
// bench_profile --png DIR also writes the frames to look at: the own page, another account's,
// the error state and the badge detail; portrait 360 x 780 and landscape 780 x 360; light and
// dark; and `--locale` en, de or be for the texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <iostream>
#include <string>
#include <vector>

#include "apps/trainer/profile_permissions.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/profile/screen.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace {

using namespace zem;
namespace screen = features::profile::screen;

// Calls the item with 0 to n - 1 at once, so callers may pass lambdas that capture locals by
// reference; n = 0 gives an empty array.
Json repeated(int n, const std::function<Json(int)>& item) {
  Json list = Json::array();
  for (int i = 0; i < n; ++i) list.push_back(item(i));
  return list;
}

// The state is filled in directly and marked ready, so no request has to be answered before the
// page can be drawn.
screen::State ownPage() {
  screen::State state;
  state.status = screen::Status::ready;
  state.profile = {{"login", "athlete@example.org"}, {"name", "Demo Athlete"}};
  state.publicProfile = {{"user_name", "Demo Athlete"}, {"login", "athlete@example.org"}, {"sex_label", "Female"},
                         {"role_label", "Athlete"}, {"role_code", "athlete"}, {"body_weight", 61.5}};
  state.permissions = {{"public_profile_enabled", 1}, {"allow_dm_from_friends", 1}, {"show_progress_to_friends", 1}};
  const char* titles[] = {"Back squat", "Bench press", "Deadlift", "Overhead press", "Pull-up"};
  // One colour for each result, in differing notations: hex, rgb, rgba with an alpha, and a word
  // that is no colour. Must be as long as titles, since both are indexed by the same i.
  const char* colours[] = {"#2e9e5a", "rgb(45, 110, 215)", "#d6961e", "rgba(200, 60, 60, 0.5)", "none"};
  // The day is written after a fixed zero, which holds for up to nine results.
  state.significantResults = repeated(5, [&](int i) {
    return Json{{"title", titles[i]}, {"result", std::to_string(100 + 10 * i) + " kg × 3"},
                {"time", "2026-01-0" + std::to_string(i + 1)}, {"grade_color", colours[i]}};
  });
  state.strengthAchievements = repeated(10, [](int i) {
    return Json{{"disc_key", "squat"}, {"grade_color", i % 2 ? "#c8d8f0" : "#f0dcb8"},
                {"check_img", "/images/achievements/check_" + std::to_string(i % 3 + 1) + ".png"}};
  });
  return state;
}

// Data for the badge dialog. Cells are matched to headers by position, so a norm row's rank and
// three values must fit the four norm headers, and a detail row's four values the four detail
// headers.
Json badgeDetail() {
  Json norms = Json::array();
  const char* ranks[][2] = {{"III", "r3"}, {"II", "r2"}, {"I", "r1"}, {"CMS", "rkms"}, {"MS", "rms"}, {"MSIC", "rmsmk"}};
  for (int i = 0; i < 6; ++i) {
    // The hits thin out as the rank rises: row 0 has all three, row 1 the first two, row 2 only
    // the first, and the remaining rows none.
    norms.push_back({{"rank", ranks[i][0]}, {"rank_key", ranks[i][1]},
                     {"values", {std::to_string(60 + 15 * i), std::to_string(70 + 15 * i), std::to_string(80 + 15 * i)}},
                     {"hits", {i < 3, i < 2, i == 0}}});
  }
  Json details = Json::array();
  for (const char* lift : {"Back squat", "Front squat", "Box squat"}) {
    details.push_back({{"values", {lift, "120", "3", "127"}}, {"total", false}});
  }
  // The total comes last and leaves weight and repetitions empty, keeping its figure in the 1RM
  // column.
  details.push_back({{"values", {"Total", "", "", "127"}}, {"total", true}});
  return {{"modal_title", "Squat, 63 kg class"},
          {"modal_data",
           {{"kind", "discipline"},
            {"norm_headers", {"Rank", "1RM", "×3", "×5"}},
            {"norm_rows", norms},
            {"detail_title", "Related exercises"},
            {"detail_headers", {"Exercise", "Weight", "Reps", "1RM"}},
            {"detail_rows", details},
            {"explanation", "The rank is the best of the related exercises' estimated maxima."}}}};
}

// Stands in for an extension of the page through the same two callbacks: layout states the height
// to reserve, build draws into it from top. The card is placed by its centre, so top + 63 with a
// height of 126 covers top to top + 126, leaving 34 of the 160 empty.
std::shared_ptr<screen::Extension> fakeExtension() {
  auto extension = std::make_shared<screen::Extension>();
  extension->layout = [](const screen::State&, double, const screen::Options&) { return screen::ExtensionLayout{160, 2}; };
  extension->build = [](const screen::Options& o, const screen::State&, double top, const screen::ExtensionLayout&) {
    auto card = engine::RoundedRect::create(o.parent, 0, top + 63, o.width - 4, 126, 8);
    card->fill = engine::Paint::solid(ui::design::theme::color(*o.theme, "surface"));
  };
  return extension;
}

// One runtime with the Qt painter and text measurement over a virtual clock.
class Bench {
 public:
  // The runtime has to be installed before the host is made, because the host's group hangs on
  // that runtime's stage.
  Bench() {
    const std::string dir = scratch_.path().toStdString();
    engine::install(std::make_unique<engine::Runtime>(engine::Services{
        std::make_unique<engine::headless::VirtualClock>(), std::make_unique<engine::qt::QtGraphics>(),
        std::make_unique<engine::headless::ScriptedHttp>(),
        std::make_unique<engine::Files>(engine::Files::Roots{dir, dir, dir, zem::build_paths::resourceDir()}),
        std::make_unique<engine::headless::FakeSystem>(), std::make_unique<engine::headless::FakeNative>()}));
    // A borrowed pointer to the graphics the runtime owns, needed because the painter is reached
    // through the Qt type. It is valid until the destructor uninstalls the runtime.
    graphics_ = dynamic_cast<engine::qt::QtGraphics*>(&engine::runtime().graphics());
    host_ = std::make_shared<ui::core::screen_host::ScreenHost>(engine::Group::create(&engine::runtime().stage().root()));
  }
  ~Bench() {
    // The host goes first, as its group belongs to the stage that the next line destroys.
    host_->destroy();
    engine::uninstall().reset();
  }

  void setLocale(const std::string& locale) {
    i18n::runtime::instance().configure({.appId = "trainer",
                                         .owners = std::vector<std::string>{"trainer", "nutrition", "training", "common"},
                                         .locale = locale});
  }

  // Clears the previous drawing and draws the page, scrolled to its top, with the badge dialog when given.
  void draw(const std::string& palette, int width, int height, const screen::State& state,
            const std::optional<Json>& detail = std::nullopt) {
    // Without this, every iteration would add another page to the stage and the frames would grow
    // slower.
    host_->clear();
    auto& rt = engine::runtime();
    // Comes before the screen box is read below, since the layout follows the new size.
    rt.resized(width, height);
    auto& stage = rt.stage();
    const auto theme = ui::design::theme::get(palette, Json::array({20, 133, 94}), -1);
    stage.backgroundColor = ui::design::theme::color(*theme, "background");
    auto page = engine::Group::create(host_->root().get());
    const auto screenBox = stage.screen();
    // Leaves 8 on either side: a box 360 wide gives a page of 344.
    const double contentWidth = screenBox.width() - 16;
    screen::Options o;
    // Copies just the Config base of the options; the fields set below belong to this one drawing.
    static_cast<screen::Config&>(o) = config_;
    o.theme = theme;
    o.width = contentWidth;
    o.parent = page.get();
    o.add = add();
    o.onAvatar = o.onEditName = o.onEditWeight = o.onLogout = [] {};
    // Only another account's page gets a way back.
    if (!state.isSelf) {
      o.onBack = [] {};
    }
    // Measured with the same options as the build, because the page group is placed by its centre
    // and so needs its height beforehand.
    const double pageHeight = screen::height(state, contentWidth, o);
    page->x = (screenBox.xMin + screenBox.xMax) / 2;
    // A page 600 high gets its centre at yMin + 308, which puts its top edge 8 below the top of
    // the screen. The error state is placed around the middle of the screen instead, whatever its
    // height.
    page->y = screenBox.yMin + 8 + (state.status == screen::Status::error ? screenBox.height() / 2 : pageHeight / 2);
    screen::build(o, state);
    if (detail) {
      // A layer of its own beside the page: the dialog is positioned by the whole screen box,
      // whereas the page group is shifted to the page's centre.
      auto layer = engine::Group::create(host_->root().get());
      screen::ModalOptions m{.root = layer.get(), .theme = theme, .add = add(), .onClose = [] {}};
      m.metrics.width = screenBox.width();
      m.metrics.height = screenBox.height();
      m.metrics.centerX = (screenBox.xMin + screenBox.xMax) / 2;
      m.metrics.centerY = (screenBox.yMin + screenBox.yMax) / 2;
      screen::drawStrengthModal(m, *detail);
    }
  }

  // Paints whatever the last draw left on the stage, in the window size that draw set, so draw has
  // to be called first.
  QImage paint() {
    const auto& stage = engine::runtime().stage();
    QImage frame(static_cast<int>(stage.windowWidth()), static_cast<int>(stage.windowHeight()),
                 QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    graphics_->painter().paintStage(painter, stage);
    return frame;
  }

  // Made once and copied into the options on every draw. As a member initializer it runs before
  // the constructor body installs the runtime, so nothing here may use engine::runtime(); the
  // extension's callbacks do their engine work only when a page is drawn.
  screen::Config config_ = [] {
    screen::Config c;
    c.permissionGroups = apps::trainer::profile_permissions::groups();
    c.extension = fakeExtension();
    return c;
  }();

 private:
  // The callback holds its own shared pointer to the host, so it does not depend on this object's
  // address.
  features::shell::domain::Add add() {
    return features::shell::domain::Add(
        [host = host_](const ui::core::component::ComponentPtr& c, engine::Group* parent, double x, double y) {
          host->add(c, parent, x, y);
        });
  }
  QTemporaryDir scratch_;
  engine::qt::QtGraphics* graphics_ = nullptr;
  std::shared_ptr<ui::core::screen_host::ScreenHost> host_;
};

// Benchmark functions receive only the state, so the bench reaches them through this pointer. main
// sets it before anything runs; it does not own the object.
Bench* bench = nullptr;

void ProfilePageRedraw(benchmark::State& state) {
  // Locale and page data are prepared outside the loop; the timing covers the rebuild and the
  // painting.
  bench->setLocale("en");
  const auto page = ownPage();
  QImage frame;
  for (auto _ : state) {
    bench->draw("light", 360, 780, page);
    frame = bench->paint();
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(ProfilePageRedraw)->Unit(benchmark::kMillisecond);

// Writes 4 looks in 2 sizes and 2 palettes, 16 images in all, with names such as
// profile-en-own-360x780-light.png.
void writeFrames(const QString& dir, const std::string& locale) {
  bench->setLocale(locale);
  screen::State other = ownPage();
  // This flag is also what makes draw supply the back action.
  other.isSelf = false;
  other.returnRoute = "members";
  other.publicProfile["role_code"] = "trainer";
  other.publicProfile["role_label"] = "Coach";
  other.publicProfile["athletes_count"] = 3;
  screen::State error;
  error.status = screen::Status::error;
  // Two of these capture the local states by reference, so the list must not outlive this
  // function.
  const std::vector<std::pair<const char*, std::function<void(const char*, int, int)>>> looks = {
      {"own", [](const char* p, int w, int h) { bench->draw(p, w, h, ownPage()); }},
      {"other", [&](const char* p, int w, int h) { bench->draw(p, w, h, other); }},
      {"error", [&](const char* p, int w, int h) { bench->draw(p, w, h, error); }},
      {"badge", [](const char* p, int w, int h) { bench->draw(p, w, h, ownPage(), badgeDetail()); }},
  };
  QDir().mkpath(dir);
  for (const auto& [name, draw] : looks) {
    for (const auto& [width, height] : {std::pair{360, 780}, std::pair{780, 360}}) {
      for (const char* palette : {"light", "dark"}) {
        draw(palette, width, height);
        const QString file = dir + QString("/profile-%1-%2-%3x%4-%5.png")
                                       .arg(QString::fromStdString(locale), name)
                                       .arg(width)
                                       .arg(height)
                                       .arg(palette);
        // A failed write is reported and the rest still go ahead; the exit code does not show it.
        if (!bench->paint().save(file, "PNG")) std::cerr << "cannot write " << file.toStdString() << "\n";
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Has to precede the application, which picks its platform when constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::vector<char*> rest;
  QString pngDir;
  std::string locale = "en";
  // Separates this program's options from those of the benchmark library. It starts at 0 so that
  // the program name stays first in rest. With "--png out --locale de", only the name is passed
  // on; an option given last without its value is passed on as well.
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--png" && i + 1 < argc) {
      pngDir = argv[++i];
    } else if (arg == "--locale" && i + 1 < argc) {
      locale = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  // Declared after the application, so it is destroyed before it, while Qt is still usable.
  Bench instance;
  bench = &instance;
  // With a directory given, the program ends after writing the frames and runs no benchmark. The
  // locale matters only here, as the benchmark sets English itself.
  if (!pngDir.isEmpty()) {
    writeFrames(pngDir, locale);
    return 0;
  }
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
