// Painting one 360 x 780 screen of 500 mixed objects to an off-screen image, as a frame does.
// Target: well under 4 ms a frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>

#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"

namespace {

using namespace engine;

// Places ten objects to a row, 36 apart, in 50 rows 15.6 apart. Object 23 is a line (23 % 6 = 5)
// at x = 3 * 36 + 18 = 126 and y = 2 * 15.6 + 8 = 39.2; the last row is at 772.4, still within the
// height of 780.
void buildScreen(Group& root, const std::string& image) {
  for (int i = 0; i < 500; ++i) {
    double x = (i % 10) * 36.0 + 18, y = (i / 10) * 15.6 + 8;
    switch (i % 6) {
      case 0: Rect::create(&root, x, y, 32, 12)->fill = Paint::solid(0.2, 0.4, 0.8, 0.9); break;
      case 1: {
        auto r = RoundedRect::create(&root, x, y, 32, 12, 4);
        r->fill = Paint::linear({{1, 1, 1, 1}, {0.5, 0.5, 0.6, 1}});
        r->stroke = Paint::solid(0, 0, 0);
        r->strokeWidth = 1;
        break;
      }
      case 2: Circle::create(&root, x, y, 6)->fill = Paint::solid(0.9, 0.5, 0.1); break;
      case 3: {
        auto t = Text::create(&root, {.text = "Set " + std::to_string(i), .x = x, .y = y, .font = i % 2 ? Font::bold() : Font::system(), .fontSize = 11});
        t->color = {1, 1, 1, 1};
        break;
      }
      case 4: {
        auto img = Image::create(&root, image, Dir::temporary, 12, 12);
        img->x = x;
        img->y = y;
        img->tint = {0.5, 1, 0.5, 1};
        break;
      }
      default: {
        auto line = Line::create(&root, {{x - 12, y - 4}, {x, y + 4}, {x + 12, y - 4}});
        line->strokeWidth = 2;
        break;
      }
    }
  }
}

void PaintScreen(benchmark::State& state) {
  int argc = 1;
  // QApplication keeps using argc and argv as long as it lives, so they are locals declared before
  // it, and the name is a writable array.
  char name[] = "bench_paint";
  char* argv[] = {name, nullptr};
  // Qt reads this when the application is constructed, so it has to be set first; the benchmark
  // then needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  // All four roots are the scratch directory, which is how Dir::temporary finds the icon saved
  // below.
  Files::Roots roots{dir.path().toStdString(), dir.path().toStdString(), dir.path().toStdString(), dir.path().toStdString()};
  auto owned = std::make_unique<qt::QtGraphics>();
  // Taken before ownership moves into the runtime; valid only until the uninstall at the end.
  qt::QtGraphics* graphics = owned.get();
  install(std::make_unique<Runtime>(Services{std::make_unique<headless::VirtualClock>(), std::move(owned),
                                             std::make_unique<headless::ScriptedHttp>(), std::make_unique<Files>(roots),
                                             std::make_unique<headless::FakeSystem>(), std::make_unique<headless::FakeNative>()}));
  QImage icon(48, 48, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  // Written before buildScreen creates the images that name it.
  icon.save(dir.filePath("icon.png"), "PNG");
  buildScreen(runtime().stage().root(), "icon.png");

  QImage frame(360, 780, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&frame);
    graphics->painter().paintStage(painter, runtime().stage());
    // Finishes the painting before the pixels are read.
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
  // Destroys the runtime while the application and the scratch directory still exist. The library
  // may call this function several times to settle the iteration count, so no runtime may be left
  // installed.
  uninstall().reset();
}
BENCHMARK(PaintScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
