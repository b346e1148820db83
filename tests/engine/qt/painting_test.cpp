#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <tuple>

#include "engine/headless/headless_runtime.hpp"
#include "engine/picture_key.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "tests/engine/qt/qt_fixture.hpp"

namespace {

using namespace engine;

// The real Qt graphics on a runtime whose other services are the test backend's.
struct PaintFixture : zem::test::WithQtApplication, ::testing::Test {
  PaintFixture() {
    Files::Roots roots{dir.filePath("documents").toStdString(), dir.filePath("caches").toStdString(),
                       dir.filePath("tmp").toStdString(), dir.filePath("resources").toStdString()};
    for (const auto& d : {roots.documents, roots.caches, roots.temporary, roots.resource}) std::filesystem::create_directories(d);
    auto g = std::make_unique<qt::QtGraphics>();
    graphics = g.get();
    install(std::make_unique<Runtime>(Services{std::make_unique<headless::VirtualClock>(), std::move(g),
                                               std::make_unique<headless::ScriptedHttp>(), std::make_unique<Files>(roots),
                                               std::make_unique<headless::FakeSystem>(), std::make_unique<headless::FakeNative>()}));
    stage().backgroundColor = {0, 0, 0, 1};
  }
  ~PaintFixture() override { uninstall().reset(); }

  Stage& stage() { return runtime().stage(); }
  Group* root() { return &stage().root(); }
  QImage render() { return graphics->renderStage(stage()); }
  // The whole window painted as one walk of the tree, with no panel taken to hide what lies under it.
  QImage renderWithoutOccluder() { return graphics->renderArea(stage(), Bounds{0, 0, 360, 780}); }
  // A fresh stage of eight coloured bands, which a layer on transparency must compose over, and
  // a group at `alpha` over them.
  std::shared_ptr<Group> groupOverBands(double alpha) {
    root()->removeChildren();
    for (int band = 0; band < 8; ++band) rect(root(), 180, 50 + band * 100, 360, 100, {0.9, band * 0.12, 0.1, 1});
    auto group = Group::create(root());
    group->alpha = alpha;
    return group;
  }
  std::string tempPath(const std::string& name) { return *runtime().files().pathFor(name, Dir::temporary); }
  // A w x h PNG in the temporary folder, every pixel `color`.
  std::string writeImage(const std::string& name, int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    image.save(QString::fromStdString(tempPath(name)), "PNG");
    return name;
  }
  std::shared_ptr<Rect> rect(Group* parent, double x, double y, double w, double h, Color c) {
    auto r = Rect::create(parent, x, y, w, h);
    r->fill = Paint::solid(c);
    return r;
  }

  QTemporaryDir dir;
  qt::QtGraphics* graphics = nullptr;
};

void expectColor(const QImage& image, int x, int y, QColor want, int tolerance = 3) {
  QColor got = image.pixelColor(x, y);
  EXPECT_NEAR(got.red(), want.red(), tolerance) << "red at " << x << "," << y;
  EXPECT_NEAR(got.green(), want.green(), tolerance) << "green at " << x << "," << y;
  EXPECT_NEAR(got.blue(), want.blue(), tolerance) << "blue at " << x << "," << y;
  EXPECT_NEAR(got.alpha(), want.alpha(), tolerance) << "alpha at " << x << "," << y;
}

// The largest difference of a colour channel between two frames of one size.
int largestDifference(const QImage& one, const QImage& other) {
  int largest = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      const QRgb a = one.pixel(x, y), b = other.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
    }
  }
  return largest;
}

TEST_F(PaintFixture, ContainerClipsItsChildren) {
  auto box = Container::create(root(), 100, 100);
  box->x = 100;
  box->y = 100;
  rect(box.get(), 0, 0, 300, 300, {1, 0, 0, 1});
  QImage image = render();
  expectColor(image, 100, 100, Qt::red);
  expectColor(image, 145, 145, Qt::red);
  expectColor(image, 160, 100, Qt::black);
  expectColor(image, 100, 40, Qt::black);
}

// Long scrolled content under a container: what lies wholly outside the clip is skipped, and the
// frame is the one painted with everything walked. The parts that sit outside the box yet reach
// into it (strokes, miters, glyph overhang, a word past its wrap width, a turned bar) must stay.
TEST_F(PaintFixture, CulledScrolledContentPaintsAsIfEverythingWerePainted) {
  auto fill = [&](Group* parent) {
    auto content = Group::create(parent);
    content->y = -200;
    for (int row = 0; row < 40; ++row) rect(content.get(), 10, row * 30, 150, 20, {row % 2 * 1.0, 0.5, 1, 1});
    auto ring = Circle::create(content.get(), 100, 436, 30);  // box from 406, the clip ends at 400
    ring->stroke = Paint::solid({1, 1, 0, 1});
    ring->strokeWidth = 16;
    auto frame = RoundedRect::create(content.get(), 100, 180, 120, 20, 4);  // box ends at 190
    frame->stroke = Paint::solid({0, 1, 0, 1});
    frame->strokeWidth = 24;
    auto zigzag = Line::create(content.get(), {{-40, 230}, {-4, 240}, {-40, 250}});  // sharp miter at x = -4
    zigzag->strokeColor = {1, 0, 1, 1};
    zigzag->strokeWidth = 6;
    auto word = Text::create(content.get(), {.text = "Unbreakablewordhere", .x = -60, .y = 300, .width = 40,
                                             .fontSize = 20, .align = TextAlign::center});
    word->color = {1, 1, 1, 1};
    auto bar = rect(content.get(), 100, 420, 300, 10, {1, 0.5, 0, 1});  // below the box until turned upright
    bar->rotation = 90;
    auto nested = Container::create(content.get(), 50, 50);
    nested->y = 700;
    rect(nested.get(), 0, 0, 50, 50, {1, 1, 1, 1});
  };
  auto clipped = Container::create(root(), 200, 200);
  clipped->anchorX = clipped->anchorY = 0;
  clipped->x = 40;
  clipped->y = 200;
  fill(clipped.get());
  QImage culled = render();
  clipped->isVisible = false;
  auto plain = Group::create(root());
  plain->x = 40;
  plain->y = 200;
  fill(plain.get());
  QImage walked = render();

  int differing = 0, inked = 0;
  for (int y = 0; y < culled.height(); ++y) {
    for (int x = 0; x < culled.width(); ++x) {
      bool inside = x >= 40 && x < 240 && y >= 200 && y < 400;
      QRgb want = inside ? walked.pixel(x, y) : qRgb(0, 0, 0);
      if (culled.pixel(x, y) != want) ++differing;
      if (inside && want != qRgb(0, 0, 0)) ++inked;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(inked, 5000);
}

// A keyed group is painted once and then copied: the frames match those painted object by object,
// also after a scroll by whole and by half pixels, and the picture is painted anew only for a
// new key, whatever the group holds meanwhile; moved partly out of the window, it still shows.
TEST_F(PaintFixture, AKeyedGroupPaintsAsItsChildrenDoAndAgainOnlyForANewKey) {
  auto layer = [&](bool keyed, Color color) {
    auto group = Group::create(root());
    group->x = 40;
    group->y = 30;
    auto line = Line::create(group.get(), {{0, 0}, {60, 40}, {120, 5}});
    line->strokeColor = color;
    line->strokeWidth = 2.5;
    rect(group.get(), 70, 60, 6, 30, color);
    if (keyed) group->attachment = PictureKey{}.add(color);
    return group;
  };
  const Color green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  for (double offset : {0.0, 7.0, 7.5}) {
    SCOPED_TRACE(offset);
    auto plain = layer(false, green);
    plain->y += offset;
    const QImage expected = render();
    plain->removeSelf();
    auto keyed = layer(true, green);
    keyed->y += offset;
    const QImage pictured = render();
    keyed->removeSelf();
    if (offset == 7.5) {
      // Moved onto whole pixels: the half pixel shifts the ink by at most one row.
      expectColor(pictured, 40 + 70, static_cast<int>(30 + offset + 60), Qt::green);
      continue;
    }
    EXPECT_LE(largestDifference(expected, pictured), 2) << "the copy matches the frame painted object by object";
  }

  auto stale = layer(true, green);
  for (const auto& child : stale->children()) {
    if (auto* line = dynamic_cast<Line*>(child.get())) line->strokeColor = blue;
    if (auto* bar = dynamic_cast<Rect*>(child.get())) bar->fill = Paint::solid(blue);
  }
  expectColor(render(), 40 + 70, 30 + 60, Qt::green);
  stale->attachment = PictureKey{}.add(blue);
  expectColor(render(), 40 + 70, 30 + 60, Qt::blue);
  // The kept picture, moved partly out of the window, still shows what lies inside it.
  stale->x = -60;
  expectColor(render(), 70 - 60, 30 + 60, Qt::blue);
  stale->x = -400;
  expectColor(render(), 70 - 60, 30 + 60, Qt::black);
  stale->x = 40;
  expectColor(render(), 40 + 70, 30 + 60, Qt::blue);
}

// Tall shapes that blend are painted in bands of device rows: the bands meet without a gap or an
// overlap, cover the stroke's reach, and leave no clip behind for what is painted next.
TEST_F(PaintFixture, TallBlendingShapesPaintAsOnePassDoes) {
  struct Case {
    const char* shows;
    double radius, strokeWidth, groupAlpha;
    Color fill, stroke;
  } cases[] = {
      {"a translucent dimmer", 0, 0, 1, {0, 0, 0, 0.68}, {}},
      {"a translucent panel with a wide translucent frame", 13, 9, 1, {0.2, 0.6, 1, 0.4}, {1, 1, 0, 0.5}},
      {"an opaque card with a thin frame under a faded group", 7, 2, 0.45, {1, 1, 1, 1}, {0, 1, 0, 1}},
  };
  const QRectF box(20.3, 31.6, 300.5, 617.25);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    root()->removeChildren();
    rect(root(), 180, 390, 360, 780, {0.9, 0.3, 0.1, 1});
    auto group = Group::create(root());
    group->alpha = c.groupAlpha;
    auto shape =
        RoundedRect::create(group.get(), box.center().x(), box.center().y(), box.width(), box.height(), c.radius);
    shape->fill = Paint::solid(c.fill);
    if (c.strokeWidth > 0) {
      shape->stroke = Paint::solid(c.stroke);
      shape->strokeWidth = c.strokeWidth;
    }
    rect(root(), 180, 760, 300, 20, {0, 0, 1, 1});  // below the last band
    const QImage banded = render();

    QImage expected(banded.size(), QImage::Format_ARGB32_Premultiplied);
    {
      QPainter painter(&expected);
      painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
      painter.fillRect(expected.rect(), Qt::black);
      painter.setPen(Qt::NoPen);
      painter.setBrush(qt::toQColor({0.9, 0.3, 0.1, 1}));
      painter.drawRect(QRectF(0, 0, 360, 780));
      painter.setOpacity(c.groupAlpha);
      painter.setBrush(qt::toQColor(c.fill));
      if (c.strokeWidth > 0)
        painter.setPen(QPen(qt::toQColor(c.stroke), c.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
      painter.drawRoundedRect(box, c.radius, c.radius);
      painter.setOpacity(1);
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::blue);
      painter.drawRect(QRectF(30, 750, 300, 20));
    }
    // Where a band starts, Qt may round an antialiased edge's coverage a level or two apart.
    EXPECT_LE(largestDifference(banded, expected), 2);
  }
}

// What an opaque panel covers is skipped while a stage is painted, and the frame stays the one
// painted object by object: what reaches past the panel's solid interior, lies in its rounded
// corners or comes after it still shows, and panels that let anything through hide nothing.
TEST_F(PaintFixture, AnOpaquePanelHidesOnlyWhatItCovers) {
  struct Case {
    const char* shows;
    double panelAlpha = 1, groupAlpha = 1, rotation = 0;
    bool keyed = false;
  } cases[] = {
      {"an opaque panel"},
      {"a translucent panel", 0.5},
      {"a panel in a faded group", 1, 0.6},
      {"a turned panel", 1, 1, 8},
      {"a panel in a keyed group", 1, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    root()->removeChildren();
    rect(root(), 180, 390, 360, 780, {0.2, 0.2, 0.3, 1});
    auto page = Group::create(root());
    for (int row = 0; row < 30; ++row) rect(page.get(), 60 + row * 9, 30 + row * 25, 50, 16, {1, row % 3 * 0.5, 0, 1});
    auto word = Text::create(page.get(), {.text = "Covered", .x = 180, .y = 400, .fontSize = 20});
    word->color = {1, 1, 1, 1};
    rect(page.get(), 35, 190, 20, 20, {0, 1, 0, 1});  // in the panel's rounded corner
    rect(page.get(), 180, 600, 40, 40, {0, 1, 1, 1});  // across its lower edge
    rect(root(), 180, 390, 360, 780, {0, 0, 0, 0.4});  // a dialog's dimmer, mostly under the panel
    rect(root(), 185.5, 380.25, 300, 200, {0.5, 0, 0.5, 0.3});  // off the pixel grid
    auto layer = Group::create(root());
    layer->alpha = c.groupAlpha;
    if (c.keyed) layer->attachment = PictureKey{}.add(Color{0.9, 0.9, 0.9, 1});
    auto panel = RoundedRect::create(layer.get(), 180, 390, 320, 430, 40);  // from 165 to 605
    panel->fill = Paint::solid({0.9, 0.9, 0.9, c.panelAlpha});
    panel->rotation = c.rotation;
    rect(layer.get(), 180, 300, 60, 20, {0, 0, 1, 1});  // painted after the panel, over it
    const QImage skipped = render();
    const QImage walked = renderWithoutOccluder();
    ASSERT_EQ(skipped.size(), walked.size());
    EXPECT_EQ(largestDifference(skipped, walked), 0);
  }
}

// Under a dialog the window is copied from the backdrop kept from the frame before; each row
// changes one thing between two frames, and every frame stays the one painted in full.
TEST_F(PaintFixture, TheScreenUnderADialogShowsEveryChangeAndTheDialogOverIt) {
  auto page = Group::create(root());
  auto card = rect(page.get(), 180, 120, 300, 80, {0.2, 0.6, 0.3, 1});
  auto title = Text::create(page.get(), {.text = "Monday", .x = 180, .y = 700, .fontSize = 20});
  title->color = {1, 1, 1, 1};
  auto picture = Image::create(page.get(), writeImage("food.png", 8, 8, Qt::red), Dir::temporary, 40, 40);
  ASSERT_TRUE(picture);
  picture->x = 40;
  picture->y = 40;
  auto dimmer = rect(root(), 180, 390, 360, 780, {0, 0, 0, 0.4});
  auto layer = Group::create(root());
  auto panel = RoundedRect::create(layer.get(), 180, 390, 320, 430, 20);
  panel->fill = Paint::solid({0.9, 0.9, 0.9, 1});
  auto button = rect(layer.get(), 180, 560, 120, 40, {0, 0, 1, 1});
  const struct {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"nothing", [] {}},
      {"a colour under the dialog", [&] { card->fill = Paint::solid({0.8, 0.1, 0.1, 1}); }},
      {"a text under the dialog", [&] { title->setText("Tuesday"); }},
      {"a picture under the dialog written anew", [&] { writeImage("food.png", 9, 9, Qt::green); }},
      {"an object added under the dialog", [&] { rect(page.get(), 300, 60, 40, 40, {1, 1, 0, 1}); }},
      {"the dimmer", [&] { dimmer->fill = Paint::solid({0, 0, 0, 0.6}); }},
      {"what the dialog shows", [&] { button->y = 500; }},
      {"the dialog's place", [&] { layer->y = 40; }},
      {"the dialog's size", [&] { panel->height = 300; }},
      {"nothing after all that", [] {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    const QImage copied = render();
    const QImage painted = renderWithoutOccluder();
    ASSERT_EQ(copied.size(), painted.size());
    EXPECT_EQ(largestDifference(copied, painted), 0);
  }
}

// A solid shape drawn alike again is blitted from the layers it left: every frame stays the one a
// painter that keeps nothing paints, from the first drawing on, whether the layer is opaque,
// translucent, faded, a stroke over a fill, a hairline (always painted in place), a circle or
// tall enough to be painted in bands, and wherever within a pixel it lies.
TEST_F(PaintFixture, AKeptShapePaintsAsItDoesInPlace) {
  struct Case {
    const char* shows;
    DisplayObject::Kind kind;
    double radius, strokeWidth, groupAlpha;
    Color fill, stroke;
    QRectF box;
  } cases[] = {
      {"an opaque card", DisplayObject::Kind::roundedRect, 12, 0, 1, {1, 1, 1, 1}, {}, {20, 40, 300, 90}},
      {"a translucent panel", DisplayObject::Kind::roundedRect, 16, 0, 1, {0.2, 0.6, 1, 0.4}, {}, {20.5, 40.25, 300, 90}},
      {"a framed card in a faded group", DisplayObject::Kind::roundedRect, 7, 2, 0.45, {1, 1, 1, 1}, {0, 0.6, 0.2, 1}, {20.3, 40.6, 200.5, 60.25}},
      {"a translucent wide frame", DisplayObject::Kind::roundedRect, 10, 5, 1, Color{0, 0, 0, 0}, {1, 1, 0, 0.5}, {30, 50, 150, 80}},
      {"a card with a hairline", DisplayObject::Kind::roundedRect, 8, 1, 1, {0.95, 0.95, 0.95, 1}, {0.3, 0.3, 0.3, 0.6}, {20.5, 40.5, 300, 60}},
      {"a framed box", DisplayObject::Kind::rect, 0, 3, 1, {0.1, 0.2, 0.3, 1}, {0.9, 0.9, 0.9, 1}, {40, 60, 120, 80}},
      {"a circle", DisplayObject::Kind::circle, 0, 0, 1, {0.8, 0.1, 0.3, 1}, {}, {100.4, 100.7, 64, 64}},
      {"a ring", DisplayObject::Kind::circle, 0, 3, 1, Color{0, 0, 0, 0}, {0.1, 0.7, 0.3, 0.8}, {100, 100, 90, 90}},
      {"a tall translucent sheet", DisplayObject::Kind::roundedRect, 20, 2, 1, {1, 1, 1, 0.9}, {0, 0, 0, 0.3}, {10.5, 20.5, 340, 700}},
      {"a tall translucent chart corridor", DisplayObject::Kind::polygon, 0, 0, 1, {0.6, 0.3, 0.9, 0.2}, {}, {20.5, 100.25, 320, 400}},
      {"a framed polygon in a faded group", DisplayObject::Kind::polygon, 0, 2, 0.6, {1, 1, 1, 1}, {0.1, 0.2, 0.8, 1}, {40.3, 60.7, 200, 150}},
      {"a chart's trend line", DisplayObject::Kind::line, 0, 2, 1, {}, {0.2, 0.5, 1, 1}, {20.5, 100.25, 320, 200}},
      {"a translucent thick line in a faded group", DisplayObject::Kind::line, 0, 5, 0.7, {}, {0.9, 0.2, 0.2, 0.5}, {30, 80, 250, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    auto group = groupOverBands(c.groupAlpha);
    std::shared_ptr<Shape> shape;
    const QPointF centre = c.box.center();
    // A zigzag across the box, as a chart's series runs.
    std::vector<Point> zigzag;
    for (int step = 0; step <= 6; ++step)
      zigzag.push_back({c.box.left() + step * c.box.width() / 6, step % 2 ? c.box.top() : c.box.bottom() - step * 7.3});
    if (c.kind == DisplayObject::Kind::line) {
      auto line = Line::create(group.get(), zigzag);
      line->strokeColor = c.stroke;
      line->strokeWidth = c.strokeWidth;
    } else if (c.kind == DisplayObject::Kind::polygon) {
      // Vertices around the centre: the zigzag along the top, the box's bottom corners below.
      std::vector<Point> vertices;
      for (const Point& p : zigzag) vertices.push_back({p.x - centre.x(), (p.y - c.box.top()) / 2 - c.box.height() / 2});
      vertices.push_back({c.box.width() / 2, c.box.height() / 2});
      vertices.push_back({-c.box.width() / 2, c.box.height() / 2});
      shape = Polygon::create(group.get(), centre.x(), centre.y(), vertices);
    } else if (c.kind == DisplayObject::Kind::circle) {
      shape = Circle::create(group.get(), centre.x(), centre.y(), c.box.width() / 2);
    } else if (c.kind == DisplayObject::Kind::rect) {
      shape = Rect::create(group.get(), centre.x(), centre.y(), c.box.width(), c.box.height());
    } else {
      shape = RoundedRect::create(group.get(), centre.x(), centre.y(), c.box.width(), c.box.height(), c.radius);
    }
    if (shape) {
      shape->fill = c.fill.a > 0 ? Paint::solid(c.fill) : Paint::none();
      if (c.strokeWidth > 0) {
        shape->stroke = Paint::solid(c.stroke);
        shape->strokeWidth = c.strokeWidth;
      }
    }
    const QImage inPlace = qt::QtGraphics().renderStage(stage());
    for (int drawing = 1; drawing <= 3; ++drawing) {
      SCOPED_TRACE(drawing);
      EXPECT_EQ(largestDifference(render(), inPlace), 0);
    }
  }
}

// A kept layer is not blitted for a shape that shows otherwise: each change below, made once the
// card is kept, paints what a painter that keeps nothing paints.
TEST_F(PaintFixture, AKeptShapeIsPaintedAnewForWhatChangesIt) {
  struct Case {
    const char* change;
    std::function<void(RoundedRect&, Group&)> apply;
  } cases[] = {
      {"the fill", [](RoundedRect& card, Group&) { card.fill = Paint::solid(0.2, 0.4, 0.9); }},
      {"the stroke's colour", [](RoundedRect& card, Group&) { card.stroke = Paint::solid(0.9, 0.1, 0.1); }},
      {"the stroke's width", [](RoundedRect& card, Group&) { card.strokeWidth = 4; }},
      {"the corners", [](RoundedRect& card, Group&) { card.cornerRadius = 3; }},
      {"the size", [](RoundedRect& card, Group&) { card.height = 70; }},
      {"a move by half a pixel", [](RoundedRect& card, Group&) { card.y += 0.5; }},
      {"a move by whole pixels", [](RoundedRect& card, Group&) { card.x += 17; }},
      {"the group's alpha", [](RoundedRect&, Group& group) { group.alpha = 0.5; }},
      {"the group's scale", [](RoundedRect&, Group& group) { group.xScale = group.yScale = 1.5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    root()->removeChildren();
    rect(root(), 180, 390, 360, 780, {0.3, 0.3, 0.35, 1});
    auto group = Group::create(root());
    auto card = RoundedRect::create(group.get(), 150.25, 120.5, 220, 90, 14);
    card->fill = Paint::solid(1, 1, 1);
    card->stroke = Paint::solid(0, 0.6, 0.2);
    card->strokeWidth = 2;
    render();
    render();
    c.apply(*card, *group);
    const QImage inPlace = qt::QtGraphics().renderStage(stage());
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(drawing);
      EXPECT_EQ(largestDifference(render(), inPlace), 0);
    }
  }
}

// A text drawn alike again is blitted from the pixels it left: each frame paints what a painter
// that keeps nothing paints, to a level of rounding where the blit composes the glyphs' edges,
// and a change made once it is kept shows.
TEST_F(PaintFixture, AKeptTextPaintsAsItDoesInPlace) {
  struct Case {
    const char* shows;
    Text::Options options;
    double groupAlpha, groupScale;
    std::function<void(Text&)> change;
  } cases[] = {
      {"a label, then other words", {.text = "Cottage cheese 12", .x = 40, .y = 100}, 1, 1,
       [](Text& text) { text.setText("Cottage cheese 13"); }},
      {"a wrapped centred text, then another colour",
       {.text = "Close the day to count it in the week", .x = 180, .y = 300, .width = 150, .align = TextAlign::center},
       1, 1, [](Text& text) { text.color = {0.8, 0.1, 0.1, 1}; }},
      {"bold at a fraction of a pixel, then moved by half a pixel",
       {.text = "Mjölnir WW", .x = 60.3, .y = 200.7, .font = Font::bold(), .fontSize = 21}, 1, 1,
       [](Text& text) { text.x += 0.5; }},
      {"in a faded, scaled group, then larger", {.text = "Protein 12.5 g", .x = 100, .y = 500, .fontSize = 16}, 0.6,
       0.4615, [](Text& text) { text.setFontSize(18); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    auto group = groupOverBands(c.groupAlpha);
    group->xScale = group->yScale = c.groupScale;
    auto text = Text::create(group.get(), c.options);
    text->color = {0.1, 0.1, 0.2, 1};
    for (int change = 0; change < 2; ++change) {
      if (change) c.change(*text);
      const QImage inPlace = qt::QtGraphics().renderStage(stage());
      for (int drawing = 1; drawing <= 3; ++drawing) {
        SCOPED_TRACE(drawing);
        EXPECT_LE(largestDifference(render(), inPlace), 2);
      }
    }
  }
}

// Lines and polygons are kept by their points, lines also turned by quarters or mirrored: moving
// one, once they are kept, paints what a painter that keeps nothing paints.
TEST_F(PaintFixture, AKeptLineOrPolygonIsPaintedAnewWhenAPointMoves) {
  struct Case {
    const char* shape;
    std::function<std::function<void()>(Group&)> draw;  // answers the change
  } cases[] = {
      {"a line",
       [](Group& group) {
         auto line = Line::create(&group, {{20, 300}, {120, 200}, {220, 260}, {320, 180}});
         line->strokeColor = {0.2, 0.5, 1, 1};
         line->strokeWidth = 2;
         return [line] { line->points[2].y -= 40; };
       }},
      {"a line turned a quarter, as a dropdown's chevron is, then turned the other way",
       [](Group& group) {
         group.x = 200.5;
         group.y = 300.25;
         group.rotation = 90;
         auto line = Line::create(&group, {{-40, -80}, {40, 0}, {-40, 80}});
         line->strokeColor = {0.1, 0.1, 0.2, 1};
         line->strokeWidth = 2.5;
         return [&group] { group.rotation = -90; };
       }},
      {"a mirrored line at half the scale",
       [](Group& group) {
         group.x = 150;
         group.xScale = -0.5;
         group.yScale = 0.5;
         auto line = Line::create(&group, {{20, 300}, {120, 200}, {220, 260}});
         line->strokeColor = {0.9, 0.3, 0.1, 1};
         line->strokeWidth = 3;
         return [line] { line->points[0].y += 20; };
       }},
      {"a translucent polygon",
       [](Group& group) {
         auto polygon = Polygon::create(&group, 180, 300, {{-150, -80}, {0, -120}, {150, -60}, {150, 90}, {-150, 90}});
         polygon->fill = Paint::solid(0.6, 0.3, 0.9, 0.25);
         return [polygon] { polygon->vertices[1].y += 30; };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    root()->removeChildren();
    rect(root(), 180, 390, 360, 780, {0.95, 0.95, 0.97, 1});
    auto group = Group::create(root());
    const auto change = c.draw(*group);
    render();
    render();
    change();
    const QImage inPlace = qt::QtGraphics().renderStage(stage());
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(drawing);
      EXPECT_EQ(largestDifference(render(), inPlace), 0);
    }
  }
}

TEST_F(PaintFixture, AlphaMultipliesDownTheTree) {
  auto outer = Group::create(root());
  outer->alpha = 0.5;
  auto inner = Group::create(outer.get());
  inner->alpha = 0.5;
  rect(inner.get(), 50, 50, 40, 40, {1, 1, 1, 0.8});
  auto invisible = rect(root(), 150, 50, 40, 40, {1, 1, 1, 1});
  invisible->isVisible = false;
  QImage image = render();
  expectColor(image, 50, 50, QColor(51, 51, 51));  // 0.5 x 0.5 x 0.8
  expectColor(image, 150, 50, Qt::black);
}

TEST_F(PaintFixture, TouchTargetsAtAHundredthAlphaLeaveNoInkButFainterShapesStillShow) {
  struct Row {
    double alpha;
    bool inked;
    const char* shows;
  } rows[] = {
      {0.01, false, "a touch target's alpha"},
      {0.014, false, "just under the unseen limit"},
      {0.02, true, "a faint but real shape"},
      {0.12, true, "a background pattern"},
  };
  // The shape's alpha at y 50, its colour's at y 120 (a screen-wide blocker's way).
  double x = 30;
  for (const Row& row : rows) {
    rect(root(), x, 50, 40, 40, {1, 1, 1, 1})->alpha = row.alpha;
    rect(root(), x, 120, 40, 40, {1, 1, 1, row.alpha});
    x += 50;
  }
  // The limit holds for what a group hands down, too.
  auto faded = Group::create(root());
  faded->alpha = 0.1;
  rect(faded.get(), x, 50, 40, 40, {1, 1, 1, 1})->alpha = 0.1;
  QImage image = render();
  x = 30;
  for (const Row& row : rows) {
    EXPECT_EQ(image.pixelColor(static_cast<int>(x), 50).red() > 0, row.inked) << row.shows;
    EXPECT_EQ(image.pixelColor(static_cast<int>(x), 120).red() > 0, row.inked) << row.shows << " in the colour";
    x += 50;
  }
  EXPECT_EQ(image.pixelColor(static_cast<int>(x), 50), QColor(Qt::black)) << "0.1 x 0.1";
}

TEST_F(PaintFixture, RotationAndMirroringPlaceShapesWhereTheTransformSays) {
  auto bar = rect(root(), 180, 390, 100, 10, {0, 1, 0, 1});
  bar->rotation = 90;
  auto mirror = Group::create(root());
  mirror->x = 100;
  mirror->y = 600;
  mirror->xScale = -1;
  rect(mirror.get(), 50, 0, 20, 20, {0, 0, 1, 1});
  QImage image = render();
  expectColor(image, 180, 345, Qt::green);
  expectColor(image, 220, 390, Qt::black);
  expectColor(image, 50, 600, Qt::blue);
  expectColor(image, 150, 600, Qt::black);
}

TEST_F(PaintFixture, LetterboxBarsFrameTheCentredContent) {
  struct Case {
    int width, height;
    QPoint bar, content, otherBar;
  };
  for (const Case& c : {Case{720, 780, {100, 390}, {200, 390}, {600, 390}},
                        Case{360, 1000, {180, 50}, {180, 150}, {180, 950}}}) {
    runtime().resized(c.width, c.height);
    stage().backgroundColor = {0, 0, 1, 1};
    root()->removeChildren();
    rect(root(), 180, 390, 360, 780, {1, 0, 0, 1});
    QImage image = render();
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    expectColor(image, c.bar.x(), c.bar.y(), Qt::blue);
    expectColor(image, c.content.x(), c.content.y(), Qt::red);
    expectColor(image, c.otherBar.x(), c.otherBar.y(), Qt::blue);
  }
}

TEST_F(PaintFixture, ImagesTakeTheirTintAndColourMatrix) {
  auto white = writeImage("white.png", 8, 8, Qt::white);
  auto red = writeImage("red.png", 8, 8, Qt::red);
  auto tinted = Image::create(root(), white, Dir::temporary, 40, 40);
  ASSERT_TRUE(tinted);
  tinted->x = 40;
  tinted->y = 40;
  tinted->tint = {1, 0.5, 0, 1};
  // Red to green, green to blue, blue to red.
  auto hue = Image::create(root(), red, Dir::temporary, 40, 40);
  hue->x = 120;
  hue->y = 40;
  hue->effect = ColorMatrix{0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0};
  QImage image = render();
  expectColor(image, 40, 40, QColor(255, 128, 0));
  expectColor(image, 120, 40, Qt::green);
}

TEST_F(PaintFixture, APictureWrittenAnewShowsItsNewPixelsAndAPackagedOneIsReadOnce) {
  auto picture = writeImage("picture.png", 8, 8, Qt::red);
  const std::string packaged = runtime().files().roots().resource + "/packaged.png";
  QImage red(8, 8, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(packaged), "PNG"));
  for (auto [name, dir, x] : {std::tuple{picture, Dir::temporary, 40}, std::tuple{std::string("packaged.png"), Dir::resource, 120}}) {
    auto image = Image::create(root(), name, dir, 40, 40);
    ASSERT_TRUE(image) << name;
    image->x = x;
    image->y = 40;
  }
  expectColor(render(), 40, 40, Qt::red);
  // A downloaded picture replaced in place (another size, so another stamp) shows anew; the
  // app's own files do not change while it runs, so theirs stays as first read.
  writeImage("picture.png", 9, 9, Qt::green);
  QImage green(9, 9, QImage::Format_ARGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(QString::fromStdString(packaged), "PNG"));
  QImage image = render();
  expectColor(image, 40, 40, Qt::green);
  expectColor(image, 120, 40, Qt::red);
}

TEST_F(PaintFixture, SilhouetteTintKeepsTheImageShape) {
  // An opaque red square in a transparent frame.
  QImage source(20, 20, QImage::Format_ARGB32);
  source.fill(Qt::transparent);
  for (int y = 5; y < 15; ++y) {
    for (int x = 5; x < 15; ++x) source.setPixelColor(x, y, Qt::red);
  }
  source.save(QString::fromStdString(tempPath("shape.png")), "PNG");
  auto image = Image::create(root(), "shape.png", Dir::temporary, 40, 40);
  image->x = 100;
  image->y = 100;
  image->effect = ColorMatrix{0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
  image->tint = {0, 0, 1, 1};
  QImage shot = render();
  expectColor(shot, 100, 100, Qt::blue);
  expectColor(shot, 84, 84, Qt::black);
}

TEST_F(PaintFixture, TheColourMatrixSeesPremultipliedColour) {
  // Half-transparent black; every colour row reads the alpha: white at half alpha, as a
  // silhouette of a soft edge should be (straight colour would give grey at half alpha).
  auto soft = writeImage("soft.png", 8, 8, QColor(0, 0, 0, 128));
  auto image = Image::create(root(), soft, Dir::temporary, 40, 40);
  image->x = 100;
  image->y = 100;
  image->effect = ColorMatrix{0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  expectColor(render(), 100, 100, QColor(128, 128, 128));
}

TEST_F(PaintFixture, ImageFillOfACircleIsClippedToTheCircle) {
  auto green = writeImage("green.png", 4, 4, Qt::green);
  auto avatar = Circle::create(root(), 100, 100, 30);
  avatar->fill = Paint::image(green, Dir::temporary);
  avatar->fillTint = {0.5, 1, 1, 1};
  QImage image = render();
  expectColor(image, 100, 100, Qt::green);
  expectColor(image, 75, 75, Qt::black);
}

// Picture-filled circles are cut once per size and blitted; scaled, turned and stroked ones must
// look the same as when painted through the brush.
TEST_F(PaintFixture, PictureDiscsShowThePictureInsideAndNothingOutside) {
  struct Case {
    const char* what;
    double scale, rotation, stroke;
    int insideX, insideY, outsideX, outsideY;
  };
  const Case cases[] = {
      {"plain circle", 1, 0, 0, 100, 100, 75, 75},
      {"scaled twice: the disc is cut at the device size", 2, 0, 0, 150, 100, 52, 52},
      {"turned: painted through the brush", 1, 45, 0, 100, 100, 66, 100},
      {"stroked: painted through the brush", 1, 0, 2, 100, 100, 75, 75},
  };
  auto green = writeImage("big_green.png", 400, 400, Qt::green);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto avatar = Circle::create(root(), 100, 100, 30);
    avatar->fill = Paint::image(green, Dir::temporary);
    avatar->xScale = avatar->yScale = c.scale;
    avatar->rotation = c.rotation;
    if (c.stroke > 0) {
      avatar->stroke = Paint::solid(0, 0, 1, 1);
      avatar->strokeWidth = c.stroke;
    }
    QImage image = render();
    expectColor(image, c.insideX, c.insideY, Qt::green);
    expectColor(image, c.outsideX, c.outsideY, Qt::black);
    avatar->removeSelf();
  }
}

TEST_F(PaintFixture, PictureDiscShowsAPictureWrittenAnew) {
  auto picture = writeImage("avatar.png", 8, 8, Qt::green);
  auto avatar = Circle::create(root(), 100, 100, 30);
  avatar->fill = Paint::image(picture, Dir::temporary);
  expectColor(render(), 100, 100, Qt::green);
  writeImage("avatar.png", 16, 16, Qt::red);
  expectColor(render(), 100, 100, Qt::red);
}

TEST_F(PaintFixture, PixelsAreStoredRowsWithoutPaddingAndWithoutExifTurn) {
  // A 3 x 2 JPEG whose EXIF says "rotate 90": the pixels stay 3 wide.
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
  }
  const char exif[] = "Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0";
  QByteArray payload(exif, sizeof exif - 1);
  QByteArray segment("\xFF\xE1", 2);
  segment.append(static_cast<char>((payload.size() + 2) >> 8)).append(static_cast<char>((payload.size() + 2) & 0xFF));
  jpeg.insert(2, segment + payload);
  std::string path = tempPath("turned.jpg");
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(jpeg);
  file.close();

  auto size = graphics->imageSize(path);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, std::make_pair(3, 2));
  auto pixels = graphics->loadPixels(path);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 3);
  EXPECT_EQ(pixels->height, 2);
  EXPECT_EQ(pixels->rgb.size(), 18u);
  EXPECT_FALSE(graphics->loadPixels(tempPath("missing.png")));
  EXPECT_FALSE(Image::create(root(), "missing.png", Dir::temporary));
}

TEST_F(PaintFixture, SavedGroupIncludesItsOffScreenPartsOnTransparency) {
  auto group = Group::create(root());
  group->x = -20;
  rect(group.get(), 0, 100, 20, 20, {1, 0, 0, 1});   // content -30..-10: off screen
  rect(group.get(), 60, 100, 20, 20, {0, 1, 0, 1});  // content 30..50
  std::string path = tempPath("group.png");
  ASSERT_TRUE(graphics->saveToPng(*group, path));
  QImage saved(QString::fromStdString(path));
  ASSERT_EQ(saved.size(), QSize(80, 20));
  expectColor(saved, 5, 10, Qt::red);
  expectColor(saved, 75, 10, Qt::green);
  EXPECT_EQ(saved.pixelColor(40, 10).alpha(), 0);

  std::string area = tempPath("area.png");
  ASSERT_TRUE(graphics->captureArea({-30, 90, 50, 130}, area));
  QImage captured(QString::fromStdString(area));
  ASSERT_EQ(captured.size(), QSize(80, 40));
  expectColor(captured, 5, 10, Qt::red);
  expectColor(captured, 40, 20, Qt::black);
}

TEST_F(PaintFixture, MeasurementMatchesTheInkDrawn) {
  auto text = Text::create(root(), {.text = "Mjölnir WW", .x = 20, .y = 100, .font = Font::bold(), .fontSize = 24});
  text->anchorX = 0;
  text->color = {1, 1, 1, 1};
  QImage image = render();
  int right = 0;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 80; y < 120; ++y) {
      if (image.pixelColor(x, y).red() > 100) right = std::max(right, x);
    }
  }
  double measured = text->width();
  EXPECT_NEAR(right, 20 + measured, 3.0);
  auto advances = graphics->advances("Mjölnir WW", Font::bold(), 24);
  ASSERT_EQ(advances.size(), 10u);
  EXPECT_DOUBLE_EQ(advances.back(), measured);
  EXPECT_GT(measured, graphics->measureText("Mjölnir WW", Font::system(), 24, 0).width);
}

TEST_F(PaintFixture, WrappingBreaksAtSpacesAndKeepsLongWordsWhole) {
  double line = graphics->measureText("x", Font::system(), 10, 0).height;
  struct Case {
    std::string text;
    double wrap;
    int lines;
  };
  double word = graphics->measureText("word", Font::system(), 10, 0).width;
  for (const Case& c : {Case{"word word word", word * 2.5, 2}, Case{"word word word", word * 1.1, 3},
                        Case{"word\nword", 0, 2}, Case{"extraordinarily", word, 1}, Case{"word word", 0, 1}}) {
    TextSize size = graphics->measureText(c.text, Font::system(), 10, c.wrap);
    EXPECT_DOUBLE_EQ(size.height, line * c.lines) << c.text << " at " << c.wrap;
  }
  // Linear in the size: the layout does not depend on hinting at small sizes.
  EXPECT_NEAR(graphics->measureText("Wrapped text", Font::system(), 13, 0).width * 2,
              graphics->measureText("Wrapped text", Font::system(), 26, 0).width, 1e-9);
}

TEST_F(PaintFixture, PackagedFontLoadsByResourcePath) {
  std::filesystem::path mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  if (!std::filesystem::exists(mono)) GTEST_SKIP() << "no monospaced test font";
  std::filesystem::create_directories(runtime().files().roots().resource + "/fonts");
  std::filesystem::copy_file(mono, runtime().files().roots().resource + "/fonts/mono.ttf");
  Font packaged = Font::file("fonts/mono.ttf");
  EXPECT_DOUBLE_EQ(graphics->measureText("iiii", packaged, 20, 0).width, graphics->measureText("MMMM", packaged, 20, 0).width);
  EXPECT_LT(graphics->measureText("iiii", Font::system(), 20, 0).width, graphics->measureText("MMMM", Font::system(), 20, 0).width);
  // A font file that is not there falls back to the system font.
  EXPECT_DOUBLE_EQ(graphics->measureText("iiii", Font::file("fonts/none.ttf"), 20, 0).width,
                   graphics->measureText("iiii", Font::system(), 20, 0).width);
}

}  // namespace
