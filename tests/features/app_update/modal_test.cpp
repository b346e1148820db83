// The update dialog's texts and panels, and the about page's layout and actions.
#include "src/features/app_update/modal.hpp"
#include "src/features/system_about/screen.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"
#include "tests/features/app_update/update_fixture.hpp"

namespace zem::features::app_update::testing {
namespace {

// Below 1000 bytes the number is shown as it is, kilobytes are whole and megabytes have one
// decimal. Rounding starts from the bytes: 1500 becomes 2 KB, and 2449999 becomes 2.4 MB because
// it is just short of 2.45.
TEST(UpdateTexts, SizesRoundHalfUpAtTheUnitShown) {
  const std::pair<double, const char*> cases[] = {
      {0, "0 B"},          {999, "999 B"},        {1000, "1 KB"},     {1400, "1 KB"},
      {1500, "2 KB"},      {999400, "999 KB"},    {1000000, "1.0 MB"}, {2460000, "2.5 MB"},
      {2500000, "2.5 MB"}, {2449999, "2.4 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(modal::sizeText(bytes), text) << bytes;
}

// Gives the dialog a screen host to draw into. Whatever a build adds goes through host->add, so
// the tests can find it again in host->owned() and need no access to the dialog's inner parts.
struct DialogTest : UpdateFixture {
  DialogTest() {
    root = engine::Group::create(&headless.runtime().stage().root());
    host = ui::core::screen_host::create(root);
  }
  modal::DrawingContext drawing() {
    modal::DrawingContext dialog;
    dialog.root = root.get();
    dialog.theme = context->theme;
    dialog.metrics = ui::core::responsive::metrics();
    // The callback holds the fixture and not the local context, so copies of it work as long as
    // the fixture lives.
    dialog.add = shell::domain::Add([this](const ui::core::component::ComponentPtr& c, engine::Group* parent, double x,
                                           double y) { host->add(c, parent, x, y); });
    return dialog;
  }
  // The components of one type, in the order in which the host lists them; the tests rely on that
  // order when they use an index.
  template <typename C>
  std::vector<std::shared_ptr<C>> drawn() const {
    std::vector<std::shared_ptr<C>> found;
    for (const auto& component : host->owned()) {
      if (auto typed = std::dynamic_pointer_cast<C>(component)) found.push_back(typed);
    }
    return found;
  }
  // Labels come first and button captions after them, so the order is not the one on the screen.
  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    for (const auto& l : drawn<ui::primitives::label::Label>()) found.push_back(l->textObject->text());
    for (const auto& b : drawn<ui::controls::button::Button>()) found.push_back(b->label->text());
    return found;
  }
  // Compares whole texts: a part of a longer label does not count.
  bool shows(const std::string& text) const {
    auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }

  std::shared_ptr<engine::Group> root;
  std::shared_ptr<ui::core::screen_host::ScreenHost> host;
};

// The part before the colon picks the text. install_failed adds its detail in brackets unless it
// is empty, apk_missing leaves it out, and an unknown code is shown whole.
TEST_F(DialogTest, ErrorTextsNameTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"install_failed:x", "Android could not install the update. (x)"},
      {"install_failed:", "Android could not install the update."},
      {"apk_missing:x", "The update APK file was not found."},
      {"", "The update ended with an error."},
      {"mystery", "Unknown update error (mystery)."},
      {"mystery:detail", "Unknown update error (mystery:detail)."},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(modal::errorText(code), text) << code;
}

// Each status must draw exactly one panel, of a fixed height and with its own texts.
TEST_F(DialogTest, EveryStatusHasItsPanel) {
  using controller::Status;
  struct Case {
    const char* shows;
    Status status;
    double height;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"available", Status::available, 246, {"Update size: 12 B", "Later", "Update"}},
      {"downloading", Status::downloading, 196, {"Downloading update…", "6 B / 12 B  ·  50%", "Cancel"}},
      {"preparing", Status::preparing, 164, {"Preparing compact update…"}},
      {"verifying", Status::verifying, 164, {"Verifying downloaded APK…"}},
      // The headless text rule measures "Download full version" wider than half a row: stacked.
      {"fallback", Status::fallback, 286,
       {"The full version is 12 B.", "Reason: Could not apply the compact patch.", "Download full version"}},
      {"installing", Status::installing, 164, {"Opening Android installer…"}},
      {"permission", Status::permission, 220, {"Open settings"}},
      {"error", Status::error, 202, {"Reason: The update ended with an error.", "Close", "Retry"}},
  };
  // With 6 of 12 bytes transferred and a progress of 0.5, the download panel shows "6 B / 12 B"
  // and 50%. The fallback artifact below has the same size for its own text.
  service::Target target{.versionName = "1.0.1", .fileSize = 12};
  for (const auto& c : cases) {
    // Removes the panel of the previous case, or the count of surfaces would grow with each pass.
    host->clear();
    controller::State state{.status = c.status, .visible = true, .progress = 0.5, .bytesTransferred = 6};
    state.target = target;
    state.fallback = service::Artifact{.fileSize = 12};
    ASSERT_TRUE(modal::build(drawing(), state, {})) << c.shows;
    auto panels = drawn<ui::primitives::surface::Surface>();
    ASSERT_EQ(panels.size(), 1u) << c.shows;
    EXPECT_EQ(panels[0]->background->height, c.height) << c.shows;
    for (const auto& text : c.texts) EXPECT_TRUE(shows(text)) << c.shows << ": " << text;
  }
  // A default state is not visible: build() returns false and adds nothing to the host.
  host->clear();
  EXPECT_FALSE(modal::build(drawing(), controller::State{}, {}));
  EXPECT_TRUE(host->owned().empty());
}

// In both languages the two buttons do not share a row. The first one built is Cancel; it has the
// same x as the other and lies above it.
TEST_F(DialogTest, StackedFallbackButtonsAreFullWidthWithCancelAbove) {
  for (const char* locale : {"de", "be"}) {
    i18n::runtime::instance().setLocale(locale);
    host->clear();
    controller::State state{.status = controller::Status::fallback, .visible = true, .error = "download_failed"};
    state.fallback = service::Artifact{.fileSize = 2460000};
    modal::build(drawing(), state, {});
    auto buttons = drawn<ui::controls::button::Button>();
    ASSERT_EQ(buttons.size(), 2u) << locale;
    EXPECT_EQ(buttons[0]->view->x, buttons[1]->view->x) << locale;
    EXPECT_LT(buttons[0]->view->y, buttons[1]->view->y) << locale;
    // That makes 302: the screen width of 360, less 22 for the panel's margins and 36 for the
    // space inside it.
    EXPECT_EQ(buttons[0]->width, 360 - 22 - 36) << locale;  // the panel is the screen less 22
    EXPECT_EQ(buttons[0]->label->text(), mobileT("app_update.cancel")) << locale;
    EXPECT_EQ(drawn<ui::primitives::surface::Surface>()[0]->background->height, 286) << locale;
  }
  // The locale belongs to the whole process, and the other tests here compare English texts.
  i18n::runtime::instance().setLocale("en");
}

// Uses the dialog's host and search helpers for the about page, and records the page's actions in
// place of carrying them out.
struct AboutTest : DialogTest {
  // Describes a page of the given width for the trainer app. The add callback comes from a
  // temporary drawing context, but it holds the fixture, so it outlives that temporary.
  system_about::screen::BuildContext about(double width) {
    return {.parent = root.get(),
            .width = width,
            .contentHeight = system_about::screen::height({}, width),
            .appId = "trainer",
            .theme = context->theme,
            .root = root.get(),
            .add = drawing().add};
  }
  std::vector<std::string> opened;
  std::map<std::string, Json> periods;
  // Links are collected in opened and periods by kind in periods. Nutrition is reported as
  // unavailable, whatever its reminder's own setting says.
  system_about::screen::Actions actions() {
    return {.baseUrl = "https://zembrik.example",
            .openUrl = [this](const std::string& url) { opened.push_back(url); },
            .setReminderPeriod = [this](const std::string& kind, const Json& days) { periods[kind] = days; },
            .reminderAvailable = [](const std::string& kind) { return kind != "nutrition"; }};
  }
};

// The layout changes between 679 and 680: from there on the page is wide enough to be shorter, 580
// in place of 724.
TEST_F(AboutTest, HeightsFollowTheColumns) {
  EXPECT_EQ(system_about::screen::height({}, 679), 724);
  EXPECT_EQ(system_about::screen::height({}, 680), 580);
  EXPECT_EQ(system_about::screen::siteName(), "zembrik.app");
}

TEST_F(AboutTest, TheOtherEditionsOpenTheirLinksAndTheRunningOneIsMarked) {
  system_about::screen::State state;
  state.update.versionName = "1.0.4";
  // A running check turns the update button into a disabled "Checking…", which the loop below
  // keeps apart from the links.
  state.update.checking = true;
  state.reminders = reminders::model::defaults();
  state.reminders["weight"].enabled = false;
  // Moves the page's origin to the middle of its area, 180 being half of the width of 360, so that
  // the buttons lie where taps can reach them.
  root->x = 180;
  root->y = system_about::screen::height(state, 360) / 2;
  system_about::screen::build(about(360), state, actions());
  EXPECT_TRUE(shows("This app"));
  EXPECT_TRUE(shows("Version: 1.0.4"));
  // The state has a version name but no version code, and a dash takes its place.
  EXPECT_TRUE(shows("versionCode: —"));
  std::vector<std::shared_ptr<ui::controls::button::Button>> links;
  for (const auto& b : drawn<ui::controls::button::Button>()) {
    if (b->label->text() == "Checking…") {
      EXPECT_FALSE(b->enabled);
    } else {
      links.push_back(b);
    }
  }
  ASSERT_EQ(links.size(), 3u) << "site, nutrition, training; the trainer card has no button";
  // Button positions are relative to root, while a tap takes stage coordinates, so the origin is
  // added.
  for (const auto& link : links) headless.tap(root->x + link->view->x, root->y + link->view->y);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://zembrik.app", "https://zembrik.example/NutritionZB.apk",
                                               "https://zembrik.example/TrainingZB.apk"}));

  // Nutrition is unavailable: its switch and period field are off; weight is disabled: only its
  // period field is off.
  auto switches = drawn<ui::controls::switch_control::Switch>();
  // Index 2 is nutrition and 3 is weight; index 1 is the reminder with neither limit. The weight
  // switch stays enabled though its value is off, or the reminder could not be turned on again.
  ASSERT_EQ(switches.size(), 4u);
  EXPECT_TRUE(switches[1]->enabled);
  EXPECT_FALSE(switches[2]->enabled);
  EXPECT_TRUE(switches[3]->enabled);
  EXPECT_FALSE(switches[3]->value);
  auto fields = drawn<ui::controls::text_field::TextField>();
  // The first field shows the readiness; the other three are the periods, in the same order as the
  // switches.
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0]->shownText->text(), "Release");
  EXPECT_TRUE(fields[1]->enabled);
  EXPECT_FALSE(fields[2]->enabled);
  EXPECT_FALSE(fields[3]->enabled);
  // The default period of a reminder that the test left as defaults() made it.
  EXPECT_EQ(fields[1]->shownText->text(), "7");
}

}  // namespace
}  // namespace zem::features::app_update::testing
