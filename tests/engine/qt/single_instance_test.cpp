/*
 * Checks how a second start of a program hands its URL to the instance already running.
 * forwardToRunningInstance sends it under a shared name, SingleInstance listens there and raises
 * applicationOpen in its runtime, and the fixture records that as text. Sending may return before
 * the event is raised, so the event loop has to turn in between.
 */
#include "engine/qt/single_instance.hpp"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/headless/headless_runtime.hpp"
#include "tests/engine/qt/qt_fixture.hpp"

namespace {

using zem::test::runUntil;

struct SingleInstanceFixture : zem::test::WithQtApplication, ::testing::Test {
  SingleInstanceFixture() {
    headless.runtime().addEventListener("system", [this](const engine::Event& e) {
      opened.push_back(e.type + " " + e.url);
      return false;
    });
  }
  QTemporaryDir folder;
  // A path inside the test's own temporary folder, so one test's instance cannot answer another's.
  QString name = folder.filePath("zembrik-trainer.instance");
  engine::headless::HeadlessRuntime headless;
  std::vector<std::string> opened;
};

TEST_F(SingleInstanceFixture, ASecondStartHandsItsUrlToTheRunningInstance) {
  EXPECT_FALSE(engine::qt::forwardToRunningInstance(name, "zembrik-trainer://auth?code=a")) << "nobody listens yet";

  engine::qt::SingleInstance running(name, headless.runtime());
  ASSERT_TRUE(running.isListening());
  ASSERT_TRUE(engine::qt::forwardToRunningInstance(name, "zembrik-trainer://auth?code=a&state=s"));
  ASSERT_TRUE(runUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened, (std::vector<std::string>{"applicationOpen zembrik-trainer://auth?code=a&state=s"}));
}

TEST_F(SingleInstanceFixture, ALaterInstanceLeavesTheNameToTheRunningOne) {
  engine::qt::SingleInstance running(name, headless.runtime());
  // The first instance still answers on the name, so this one must not take it over; the URL then
  // arrives once.
  engine::qt::SingleInstance later(name, headless.runtime());
  EXPECT_TRUE(running.isListening());
  EXPECT_FALSE(later.isListening());
  ASSERT_TRUE(engine::qt::forwardToRunningInstance(name, "zembrik-trainer://one"));
  ASSERT_TRUE(runUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SingleInstanceFixture, ASocketLeftBehindIsTakenOver) {
  // A plain file plays a dead instance's socket: it occupies the path, but nobody answers there.
  QFile leftover(name);
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  engine::qt::SingleInstance running(name, headless.runtime());
  EXPECT_TRUE(running.isListening());
}

TEST_F(SingleInstanceFixture, AnOversizedMessageIsDroppedAndTheNextUrlStillArrives) {
  engine::qt::SingleInstance running(name, headless.runtime());
  std::string huge(engine::qt::SingleInstance::maxUrlBytes + 10, 'a');
  // The result is not checked: what counts is that no event comes of it.
  engine::qt::forwardToRunningInstance(name, huge);
  ASSERT_TRUE(engine::qt::forwardToRunningInstance(name, "zembrik-trainer://two"));
  ASSERT_TRUE(runUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened, (std::vector<std::string>{"applicationOpen zembrik-trainer://two"}));
}

}  // namespace
