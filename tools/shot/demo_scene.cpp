/*
 * Builds a fixed demo scene on the runtime's stage and leaves one piece of it moving.
 * buildDemoScene places the shapes and texts from top to bottom through the engine's create calls,
 * with label as a shortcut for texts. The row of pictures needs a file, so writeSwatch paints one
 * and saves it before the pictures are created from it. The two matrix helpers supply the effects
 * for that row. After the function returns, the enterFrame listener carries on turning the
 * spinner.
 */
#include "tools/shot/demo_scene.hpp"

#include <QImage>
#include <QPainter>
#include <QString>

namespace zem::tools::shot {

namespace {

using namespace engine;

// A small colourful picture written to the temporary folder, to show tint and colour matrix.
std::string writeSwatch(Runtime& runtime) {
  std::string path = *runtime.files().pathFor("demo_swatch.png", Dir::temporary);
  QImage image(64, 64, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, so without this the area around the discs would be
  // random instead of clear.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(230, 60, 50));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(4, 4, 56, 56);
  painter.setBrush(QColor(250, 210, 40));
  painter.drawEllipse(20, 14, 24, 24);
  // Painting has to end before the image is saved; the painter would otherwise stay active on it
  // until the function returns.
  painter.end();
  image.save(QString::fromStdString(path), "PNG");
  // Returns the bare name, not the full path, because Image::create is given the name together
  // with Dir::temporary.
  return "demo_swatch.png";
}

// Each group of five numbers yields one output channel: the weights of red, green, blue and alpha,
// then a constant. The swatch's red disc (230, 60, 50) therefore comes out as (50, 230, 60).
ColorMatrix hueRotation120() {
  // Moves red to green, green to blue and blue to red.
  return {0, 0, 1, 0, 0,  1, 0, 0, 0, 0,  0, 1, 0, 0, 0,  0, 0, 0, 1, 0};
}

// Red, green and blue ignore the input and take the constant 1, while alpha is passed through, so
// the shape's outline survives in plain white.
ColorMatrix whiteSilhouette() { return {0, 0, 0, 0, 1,  0, 0, 0, 0, 1,  0, 0, 0, 0, 1,  0, 0, 0, 1, 0}; }

std::shared_ptr<Text> label(Group* parent, const std::string& text, double x, double y, double size,
                            Font font = Font::system(), Color color = {0.9, 0.92, 0.95, 1}) {
  auto t = Text::create(parent, {.text = text, .x = x, .y = y, .font = font, .fontSize = size});
  t->color = color;
  return t;
}

}  // namespace

void buildDemoScene(Runtime& runtime) {
  Stage& stage = runtime.stage();
  stage.backgroundColor = {0.09, 0.1, 0.13, 1};
  Group* root = &stage.root();

  auto header = Rect::create(root, 180, 40, 360, 80);
  header->fill = Paint::linear({{0.2, 0.35, 0.8, 1}, {0.1, 0.15, 0.35, 1}, Gradient::Direction::down});
  label(root, "Zembrik engine demo", 180, 34, 22, Font::bold());
  label(root, "Start-up is not wired yet", 180, 60, 12, Font::system(), {0.8, 0.85, 1, 0.8});

  auto card = RoundedRect::create(root, 180, 160, 330, 120, 14);
  card->fill = Paint::solid(0.16, 0.18, 0.23);
  card->stroke = Paint::solid(0.35, 0.4, 0.5);
  card->strokeWidth = 1.5;
  auto paragraph = label(root, "Wrapped text keeps to its width and breaks between words, "
                               "in the system font. Кириллица × ⌫ ↔ ↶ — ● −", 180, 160, 14);
  paragraph->setWrapWidth(300);
  paragraph->align = TextAlign::center;

  auto button = RoundedRect::create(root, 100, 270, 150, 44, 22);
  button->fill = Paint::solid(0.2, 0.75, 0.45);
  label(root, "Primary", 100, 270, 16, Font::bold(), {0.05, 0.1, 0.08, 1});
  auto ghost = RoundedRect::create(root, 260, 270, 150, 44, 8);
  ghost->fill = Paint::solid(1, 1, 1, 0.08);
  ghost->stroke = Paint::solid(0.9, 0.9, 0.95, 0.6);
  ghost->strokeWidth = 2;
  label(root, "Secondary", 260, 270, 16);

  auto circle = Circle::create(root, 60, 360, 30);
  circle->fill = Paint::solid(0.95, 0.55, 0.2);
  auto hexagon = Polygon::regular(root, 140, 360, 6, 30);
  hexagon->fill = Paint::solid(0.55, 0.4, 0.95);
  auto triangle = Polygon::regular(root, 220, 362, 3, 32);
  triangle->fill = Paint::solid(0.2, 0.7, 0.95);
  auto chevron = Line::create(root, {{280, 340}, {305, 360}, {280, 380}});
  chevron->strokeColor = {0.95, 0.95, 0.95, 1};
  chevron->strokeWidth = 5;

  // Children use coordinates relative to the container's centre. The circle at (50, 30) with
  // radius 60 reaches x = 110 and y = 90, well past the edges at 70 and 40, so there is something
  // to cut off.
  auto clip = Container::create(root, 140, 80);
  clip->x = 90;
  clip->y = 460;
  auto clipBackground = Rect::create(clip.get(), 0, 0, 140, 80);
  clipBackground->fill = Paint::solid(0.12, 0.3, 0.3);
  auto big = Circle::create(clip.get(), 50, 30, 60);
  big->fill = Paint::solid(0.3, 0.85, 0.8, 0.8);
  label(clip.get(), "clipped", -30, -25, 14, Font::bold());

  auto tilted = Rect::create(root, 250, 460, 90, 40);
  tilted->rotation = 20;
  tilted->fill = Paint::solid(0.9, 0.3, 0.45);
  // Shares the centre and the 20 degree rotation of the rectangle above, so the flipped text lies
  // along it.
  auto mirrored = label(root, "mirrored", 250, 460, 14, Font::bold());
  mirrored->xScale = -1;
  mirrored->rotation = 20;

  std::string swatch = writeSwatch(runtime);
  double x = 50;
  // x takes the values 50, 135, 220 and 305, which the captions below the loop repeat by hand;
  // change both together.
  for (int i = 0; i < 4; ++i, x += 85) {
    auto image = Image::create(root, swatch, Dir::temporary, 64, 64);
    if (!image) break;
    image->x = x;
    image->y = 570;
    if (i == 1) image->tint = {0.4, 0.7, 1, 1};
    if (i == 2) image->effect = hueRotation120();
    if (i == 3) {
      image->effect = whiteSilhouette();
      image->tint = {1, 0.8, 0.2, 1};
    }
  }
  label(root, "plain", 50, 615, 11);
  label(root, "tint", 135, 615, 11);
  label(root, "hue", 220, 615, 11);
  label(root, "silhouette", 305, 615, 11);

  // The children have opaque colours; the transparency comes from the group's alpha alone.
  auto faded = Group::create(root);
  faded->alpha = 0.5;
  auto fadedRect = RoundedRect::create(faded.get(), 180, 690, 300, 50, 10);
  fadedRect->fill = Paint::solid(1, 1, 1);
  label(faded.get(), "Half-transparent group", 180, 690, 16, Font::bold(), {0, 0, 0, 1});

  // The frame loop keeps a spinner turning, so the shot shows a moment of a live scene.
  auto spinner = Polygon::regular(root, 330, 740, 4, 14);
  spinner->fill = Paint::solid(0.9, 0.9, 0.3);
  // The angle is computed from the event time, not added up per frame, so the speed doesn't depend
  // on the frame rate: one full turn takes 360 / 0.18 = 2000 time units. The captured pointer
  // keeps the spinner alive as long as the listener.
  runtime.addEventListener("enterFrame", [spinner](const Event& event) {
    spinner->rotation = event.time * 0.18;
    return false;
  });
}

}  // namespace zem::tools::shot
