// Every look of every screen the bench draws, in one list: each domain's file adds its screens
// (a name and how to arrange a freshly started shell into that look), and the list crosses them
// with their languages, window sizes and palettes into frames. A frame draws from nothing but
// its record, so a test can walk every frame without the bench.
#pragma once

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "tools/screen_frames/fixture.hpp"
#include "tools/screen_frames/navigations.hpp"
#include "engine/display.hpp"

namespace zem::screen_frames {

// What a screen's arrange works on: the shell just started for one frame.
struct Scene {
  Fixture& fixture;
  app::AuthenticatedApp& shell;
  std::string palette;
  std::string locale;
  // Run once the frame is looked at, for what outlives the shell (a dialog on the stage, timers).
  std::vector<std::function<void()>> cleanups;

  domain::Domain& domain() const { return *shell.domain(); }
};

struct Screen {
  std::string name;  // the frames' file names start with it
  std::function<void(Scene&)> arrange;
  std::vector<WindowSize> sizes = windowSizes();
  const Navigation* navigation = &navigations::trainer;
};

struct Frame {
  const Screen* screen = nullptr;
  std::string locale;
  WindowSize size;
  std::string palette;

  // "<screen>-<locale>-<width>x<height>-<palette>.png"
  std::string fileName() const;
};

const std::vector<std::string>& locales();   // en, de, be
const std::vector<std::string>& palettes();  // light, dark

// Every screen, in the order the domains add them.
const std::vector<Screen>& screens();
// Every screen in each of its languages, window sizes and palettes.
std::vector<Frame> frames();

// What a frame shows: the stage's display tree (alive until the next frame starts) and its
// painted image.
struct Drawn {
  const engine::DisplayObject& root;
  const QImage& image;
};

// Starts a fresh shell, arranges the frame's look, paints it and hands both to `look`.
void draw(Fixture& fixture, const Frame& frame, const std::function<void(const Drawn&)>& look);

}  // namespace zem::screen_frames
