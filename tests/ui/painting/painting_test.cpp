// The toolkit drawn by the Qt painter: colour transforms against expected pixels, and a gallery
// of the primitives and buttons and one of the selection controls and data widgets written to
// ui_gallery.png and ui_controls_gallery.png in the pictures folder for a look.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>

#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/avatar.hpp"
#include "src/ui/controls/hue_slider.hpp"
#include "src/ui/controls/icon_text_button.hpp"
#include "src/ui/controls/radio_group.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/controls/tabs.hpp"
#include "src/ui/data/donut_chart.hpp"
#include "src/ui/data/paged_card_list.hpp"
#include "src/ui/data/remote_image.hpp"
#include "src/ui/feedback/route_loading.hpp"
#include "src/ui/design/hue_shift.hpp"
#include "src/ui/design/raster_tint.hpp"
#include "src/ui/primitives/divider.hpp"
#include "src/ui/primitives/icon.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"
#include "tests/engine/qt/qt_runtime.hpp"
#include "tests/support/pictures.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace theme = zem::ui::design::theme;
using engine::Color;

// Installs a Qt runtime as the process-wide engine runtime, with its resources in a temporary
// folder. Tests write the pictures they need, build images or components on the stage, then draw
// it once with graphics and read pixels from the result.
struct PaintingTest : ::testing::Test {
  PaintingTest() {
    zem::ui::testing::resetProcessState();
    // The runtime gets a resources folder inside the temporary one, the same that writeImage
    // fills. The graphics pointer is borrowed and must not be used once the runtime is gone.
    graphics = zem::test::installQtRuntime(dir.path().toStdString(), dir.filePath("resources").toStdString()).graphics;
    // QImage::save does not create folders, so the icons folder must exist before a test writes to
    // it.
    std::filesystem::create_directories(dir.filePath("resources/icons").toStdString());
    // Over black, a half-transparent pixel is simply its colour times its alpha, which makes the
    // expected values easy to work out.
    stage().backgroundColor = {0, 0, 0, 1};
  }
  ~PaintingTest() override {
    kept.clear();  // components go before the runtime they live in
    zem::ui::testing::resetProcessState();
    // Destroying the runtime here, in the body, ends it while the temporary folder still exists;
    // dir and the other members are destroyed after the body.
    engine::uninstall().reset();
  }

  engine::Stage& stage() { return engine::runtime().stage(); }
  // A w x h resource image, every pixel `color`.
  std::string writeImage(const std::string& name, QColor color, int w = 8, int h = 8) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    image.save(dir.filePath(QString::fromStdString("resources/" + name)), "PNG");
    // Returns the path relative to the resources folder, the form that imageAt and the widgets'
    // image options take, so the call can be nested.
    return name;
  }
  std::shared_ptr<engine::Image> imageAt(const std::string& name, double x, double y) {
    auto image = engine::Image::create(&stage().root(), name, engine::Dir::resource, 20, 20);
    image->x = x;
    image->y = y;
    return image;
  }

  // Places a component's centre on the stage and keeps it alive for the test.
  void put(zem::ui::core::component::ComponentPtr component, double x, double y) {
    stage().root().insert(component->view);
    component->view->x = x;
    component->view->y = y;
    // The stage is given only the view. Without this handle the component would be released once
    // put returns, as the callers pass temporaries.
    kept.push_back(std::move(component));
  }

  QTemporaryDir dir;
  engine::qt::QtGraphics* graphics = nullptr;
  std::vector<zem::ui::core::component::ComponentPtr> kept;
};

// Compares red, green and blue within the tolerance and leaves alpha out. Each channel is checked
// on its own, so a failure names the channel and the pixel.
void expectPixel(const QImage& image, int x, int y, QColor want, int tolerance = 2) {
  QColor got = image.pixelColor(x, y);
  EXPECT_NEAR(got.red(), want.red(), tolerance) << "red at " << x << "," << y;
  EXPECT_NEAR(got.green(), want.green(), tolerance) << "green at " << x << "," << y;
  EXPECT_NEAR(got.blue(), want.blue(), tolerance) << "blue at " << x << "," << y;
}

TEST_F(PaintingTest, SilhouetteTakesTheTintColourAndKeepsSoftAlpha) {
  // The files are green and the tint is orange, so file colour left in the result would show. Tint
  // channels of 0.9, 0.3 and 0.1 become 230, 77 and 26.
  auto opaque = imageAt(writeImage("icons/solid.png", QColor(25, 180, 50, 255)), 50, 50);
  auto soft = imageAt(writeImage("icons/soft.png", QColor(25, 180, 50, 128)), 100, 50);
  for (const auto& image : {opaque, soft}) zem::ui::design::raster_tint::apply(image.get(), Color{0.9, 0.3, 0.1, 1});
  // For the soft image red should be 230 x 128 / 255, about 115; applying the alpha twice would
  // give about 58.
  QImage shot = graphics->renderStage(stage());
  expectPixel(shot, 50, 50, QColor(230, 77, 26));
  // Half alpha over black: the tint colour at half strength, not darkened twice.
  expectPixel(shot, 100, 50, QColor(115, 38, 13));
}

TEST_F(PaintingTest, HueShiftTurnsRedTowardsGreenAndKeepsGrey) {
  auto red = imageAt(writeImage("red.png", QColor(255, 0, 0)), 50, 50);
  auto grey = imageAt(writeImage("grey.png", QColor(128, 128, 128)), 100, 50);
  // The red file loses its red and gains green: 0.443 of 255 is 113. The changed flag is asserted
  // first, so an image that was never shifted stops the test before its pixels are compared.
  ASSERT_TRUE(zem::ui::design::hue_shift::apply(red.get(), 0, 120).changed);
  zem::ui::design::hue_shift::apply(grey.get(), 0, 120);
  QImage shot = graphics->renderStage(stage());
  // Row sums of the rotation matrix at 120 degrees: red ends at (0, 0.443, 0) after clamping.
  expectPixel(shot, 50, 50, QColor(0, 113, 0));
  // Grey has no hue to turn, so equal channels must come out equal and at the same strength.
  expectPixel(shot, 100, 50, QColor(128, 128, 128));
}

TEST_F(PaintingTest, GalleryOfPrimitivesAndButtons) {
  namespace button = zem::ui::controls::button;
  writeImage("icons/plus.png", QColor(255, 255, 255));
  auto t = theme::get("dark", nullptr, -1);
  stage().backgroundColor = t->colors.at("background");
  put(zem::ui::primitives::surface::create({.theme = t, .width = 340, .height = 120, .strokeColor = "border"}), 180, 80);
  // A label starts at its placement point, so x 24 is the left edge of the text, while the surface
  // and the divider are placed by their centres.
  put(zem::ui::primitives::label::create({.theme = t, .text = "Primitives", .fontSize = t->tokens.fontSize.title}), 24, 45);
  put(zem::ui::primitives::divider::create({.theme = t, .width = 310}), 180, 70);
  double x = 40;
  for (const char* kind : {"menu", "chevron", "double_chevron", "user", "plus", "chart", "dot"}) {
    // Seven glyphs 46 apart run from x 40 to 316, inside the surface, which spans 10 to 350.
    put(zem::ui::primitives::icon::create({.theme = t, .kind = kind}), x, 105);
    x += 46;
  }
  double y = 180;
  for (const char* variant : {"primary", "secondary", "ghost", "flat", "danger", "info", "blue", "gold", "success"}) {
    // Nine variants 52 apart fill the left column from y 180 down to 596. At 150 wide and centred
    // on 95 it covers x 20 to 170, clear of the 150-wide buttons on the right, which start at 190.
    put(button::create({.theme = t, .text = variant, .width = 150, .variant = variant}), 95, y);
    y += 52;
  }
  put(button::create({.theme = t, .text = "With image", .width = 150, .image = "icons/plus.png"}), 265, 180);
  put(button::create({.theme = t, .text = "", .width = 40, .variant = "secondary", .image = "icons/plus.png"}), 265, 232);
  put(button::create({.theme = t, .text = "A text far too long to fit", .width = 150, .fitText = true}), 265, 284);
  put(button::create({.theme = t, .text = "Disabled", .width = 150, .enabled = false}), 265, 336);
  put(zem::ui::controls::icon_text_button::create({.button = {.theme = t, .text = "Add", .width = 150}, .icon = "plus"}),
      265, 388);
  put(zem::ui::controls::icon_button::create({.theme = t, .icon = "menu"}), 215, 448);
  put(zem::ui::controls::icon_button::create({.theme = t, .strokeColor = "border", .image = "icons/plus.png"}), 265, 448);
  put(zem::ui::controls::icon_button::create({.theme = t, .background = false, .icon = "chevron"}), 315, 448);
  put(zem::ui::controls::action_button::create({.theme = t, .text = "Apply", .image = "icons/plus.png"}), 265, 508);
  put(zem::ui::controls::action_button::create({.theme = t, .text = "Save changes", .variant = "secondary"}), 265, 560);

  QImage shot = graphics->renderStage(stage());
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(zem::testing::picturePathText("ui_gallery.png"), "PNG"));
  // The primary button's fill, left of its text.
  Color primary = t->colors.at("primary");
  // The button centred on 95 starts at x 20, so x 30 is 10 inside its edge. This is the one spot
  // the test checks; the rest of the picture is for the eye.
  expectPixel(shot, 30, 180, QColor::fromRgbF(static_cast<float>(primary.r), static_cast<float>(primary.g),
                                              static_cast<float>(primary.b)));
}

TEST_F(PaintingTest, GalleryOfSelectionControlsAndDataWidgets) {
  writeImage("icons/plus.png", QColor(255, 255, 255));
  writeImage("noava.png", QColor(120, 130, 140));
  writeImage("loading.png", QColor(255, 255, 255, 160), 30, 30);
  auto t = theme::get("dark", nullptr, -1);
  stage().backgroundColor = t->colors.at("background");
  namespace switch_control = zem::ui::controls::switch_control;
  put(switch_control::standard({.theme = t, .value = true}), 40, 30);
  put(switch_control::standard({.theme = t}), 110, 30);
  put(switch_control::standard({.theme = t, .value = true, .enabled = false}), 180, 30);
  put(zem::ui::controls::hue_slider::create({.theme = t, .width = 150, .value = 200}), 280, 30);
  put(zem::ui::controls::radio_group::create(
          {.theme = t, .width = 170, .items = {"Dark", "Light", "System"}, .title = "Theme", .selected = 2}),
      95, 120);
  put(zem::ui::controls::radio_group::create({.theme = t, .width = 170, .items = {"Off", "On"}, .hideTitle = true,
                                               .layout = "horizontal"}),
      265, 80);
  namespace tabs = zem::ui::controls::tabs;
  put(tabs::create({.theme = t, .width = 340,
                    .items = {{.text = "Week", .icon = "chart"}, {.text = "Plans"}, {.text = "Exercises"},
                              {.text = "Weights", .image = "icons/plus.png"}, {.text = "Charts"}}}),
      180, 215);
  put(tabs::create({.theme = t, .width = 340, .items = {{.text = "One"}, {.text = "Two"}, {.iconOnly = true}},
                    .selected = 3, .level = 3}),
      180, 262);
  put(zem::ui::controls::avatar::create({.theme = t, .placeholder = "noava.png"}), 40, 320);
  put(zem::ui::data::remote_image::create({.theme = t}), 110, 320);
  // Values 3, 2 and 1 add up to 6, so the slices stand for a half, a third and a sixth of the
  // whole, with one colour each.
  put(zem::ui::data::donut_chart::create(
          {.theme = t, .values = {3, 2, 1},
           .colors = {t->colors.at("primary"), t->colors.at("tabLevel2"), t->colors.at("gold")}}),
      250, 350);
  // No values are given here, so this is the chart without data, with an icon in its middle.
  put(zem::ui::data::donut_chart::create({.theme = t, .size = 80, .centerIcon = "weight"}), 70, 420);
  std::vector<zem::ui::data::paged_card_list::Card> cards;
  // The number in each title and subtitle lets the picture show which cards are on the visible
  // page.
  for (int i = 1; i <= 7; ++i) cards.push_back({"Card " + std::to_string(i), "Subtitle of card " + std::to_string(i)});
  put(zem::ui::data::paged_card_list::create({.theme = t, .width = 340, .items = cards}), 180, 530);
  put(zem::ui::feedback::route_loading::create({.theme = t, .width = 340, .height = 140, .loadingImage = "loading.png",
                                                .loadingText = "Loading..."}),
      180, 700);

  QImage shot = graphics->renderStage(stage());
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(zem::testing::picturePathText("ui_controls_gallery.png"), "PNG"));
  // The switch that is on: its track in the accent, right of its thumb.
  Color primary = t->colors.at("primary");
  // x 20 is 20 left of the switch's centre at 40 and on its middle line, so the sample falls on
  // the track and not on the thumb.
  expectPixel(shot, 20, 30, QColor::fromRgbF(static_cast<float>(primary.r), static_cast<float>(primary.g),
                                             static_cast<float>(primary.b)));
}

}  // namespace
