// The screens' whole redraws as a frame does them: clear and rebuild the drawing, then paint the
// stage to an off-screen image. Target: under 4 ms a frame. Each domain's file measures its
// busiest pages (*_bench.cpp); the frames they draw are listed in frames/.
//
// bench_screens --png DIR also writes every frame of the registry to look at, named
// "<screen>-<language>-<width>x<height>-<palette>.png", and names on the error output the
// texts a frame must not show.
#include <QApplication>
#include <QDir>

#include <iostream>
#include <string>
#include <vector>

#include "tools/screen_frames/registry.hpp"
#include "bench/screens/measure.hpp"

namespace zem::screen_frames {

namespace {

Fixture* stage = nullptr;

// Texts a frame must not show: a missing catalog text anywhere, Cyrillic outside Belarusian.
void reportUnexpectedTexts(const engine::DisplayObject& object, const std::string& locale, const QString& file) {
  if (!object.isVisible) return;
  if (const auto* text = dynamic_cast<const engine::Text*>(&object)) {
    const std::string& shown = text->text();
    const bool cyrillic = shown.find('\xD0') != std::string::npos || shown.find('\xD1') != std::string::npos;
    if (shown.find("NO_TEXT") != std::string::npos || (cyrillic && locale != "be"))
      std::cerr << file.toStdString() << ": " << shown << "\n";
  }
  if (const auto* group = dynamic_cast<const engine::Group*>(&object))
    for (const auto& child : group->children()) reportUnexpectedTexts(*child, locale, file);
}

void writeFrames(const QString& dir) {
  QDir().mkpath(dir);
  for (const Frame& frame : frames()) {
    draw(*stage, frame, [&](const Drawn& drawn) {
      const QString file = dir + "/" + QString::fromStdString(frame.fileName());
      if (!drawn.image.save(file, "PNG")) std::cerr << "cannot write " << file.toStdString() << "\n";
      reportUnexpectedTexts(drawn.root, frame.locale, file);
    });
  }
}

}  // namespace

Fixture& fixture() { return *stage; }

}  // namespace zem::screen_frames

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
  zem::screen_frames::Fixture fixture;
  zem::screen_frames::stage = &fixture;
  if (!pngDir.isEmpty()) zem::screen_frames::writeFrames(pngDir);
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
