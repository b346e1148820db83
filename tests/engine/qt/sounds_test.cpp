#include "engine/qt/qt_sounds.hpp"

#include <gtest/gtest.h>

#include <QFile>

#include "tests/engine/qt/qt_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace {

// On a machine without an audio device (the build servers) a cue asked for again while it loads
// neither fails nor loads twice; a missing file is not even opened. The load settles before the
// test ends, as the process must not exit while one runs (see QtSounds::loading).
TEST(QtSounds, CuesPlayOrStaySilentWithoutFailing) {
  zem::test::qtApplication();
  const std::string cue =
      std::string(zem::build_paths::resourceDir()) + "/assets/domains/training/sounds/timer_countdown.wav";
  if (!QFile::exists(QString::fromStdString(cue))) GTEST_SKIP() << "resources not built";
  std::vector<std::string> asked;
  engine::qt::QtSounds sounds([&](const std::string& path, engine::Dir) -> std::optional<std::string> {
    asked.push_back(path);
    if (path == "missing.wav") return std::nullopt;
    return cue;
  });
  sounds.play("missing.wav");
  for (int i = 0; i < 3; ++i) sounds.play("cue.wav");
  EXPECT_EQ(asked, (std::vector<std::string>{"missing.wav", "cue.wav"}));
  EXPECT_TRUE(zem::test::runUntil([&] { return !sounds.loading(); })) << "the cue never finished loading";
}

}  // namespace
