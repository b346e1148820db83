/*
 * Collects the screens once, crosses them with languages, sizes and palettes into frames, and
 * draws a single frame on request. Frames point into the one static screen list, which is not
 * changed after it is built. Drawing goes from a fresh shell through the screen's arrange and the
 * paint to the caller's look, then to the cleanups.
 */
#include "tools/screen_frames/registry.hpp"

#include "tools/screen_frames/screen_lists.hpp"

namespace zem::screen_frames {

std::string Frame::fileName() const {
  return screen->name + "-" + locale + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + "-" +
         palette + ".png";
}

const std::vector<std::string>& locales() {
  static const std::vector<std::string> all = {"en", "de", "be"};
  return all;
}

const std::vector<std::string>& palettes() {
  static const std::vector<std::string> all = {"light", "dark"};
  return all;
}

void addOnEveryNavigation(std::vector<Screen>& screens, const std::string& look,
                          const std::function<void(Scene&)>& arrange) {
  // The same arrange is stored in several screens and runs again for each of their frames, so it
  // must not rely on anything left from an earlier run. Sizes keep their default.
  for (const Navigation* navigation : navigations::all()) {
    screens.push_back({.name = navigation->name + "-" + look,
                       .arrange = arrange,
                       .navigation = navigation});
  }
}

const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = [] {
    std::vector<Screen> list;
    for (auto add : {addShellScreens, addNutritionScreens, addWeekScreens, addRestTimerScreens, addPlansScreens,
                     addExercisesScreens, addResultsScreens, addGraphScreens, addConsoleScreens,
                     addLongTextScreens}) {
      add(list);
    }
    return list;
  }();
  return all;
}

std::vector<Frame> frames() {
  std::vector<Frame> list;
  for (const Screen& screen : screens()) {
    for (const std::string& locale : locales()) {
      for (const WindowSize& size : screen.sizes) {
        // The palette changes fastest, then the size, then the language; a screen with two sizes
        // gives 3 × 2 × 2 = 12 frames.
        for (const std::string& palette : palettes()) list.push_back({&screen, locale, size, palette});
      }
    }
  }
  return list;
}

void draw(Fixture& fixture, const Frame& frame, const std::function<void(const Drawn&)>& look) {
  const Screen& screen = *frame.screen;
  Scene scene{fixture, fixture.start(*screen.navigation, frame.palette, frame.size, frame.locale), frame.palette,
              frame.locale, {}};
  screen.arrange(scene);
  const QImage image = fixture.paint();
  look({engine::runtime().stage().root(), image});
  // Runs after look, since the tree and the image handed over must stay intact while it reads
  // them.
  for (const auto& cleanup : scene.cleanups) cleanup();
}

}  // namespace zem::screen_frames
