/*
 * Checks how the photo picker asks the engine's chooser for a picture and turns its result into
 * one answer. The fake native layer holds the request until the test supplies a path or nothing,
 * and the fixture collects the answers in a list, so a missing or repeated answer shows in the
 * count.
 */
#include "src/ui/media/photo_picker.hpp"

#include "tests/ui/media/media_fixture.hpp"

namespace {

namespace photo_picker = zem::ui::media::photo_picker;

struct PhotoPickerTest : zem::ui::testing::MediaFixture {
  struct Answer {
    std::shared_ptr<engine::Image> image;
    std::string error;
  };
  std::vector<Answer> answers;
  void select() {
    photo_picker::select([this](std::shared_ptr<engine::Image> image, const std::string& error) {
      answers.push_back({std::move(image), error});
    });
  }
};

TEST_F(PhotoPickerTest, AsksTheEnginesChooserForTheLibraryIntoTheTemporaryFolder) {
  select();
  ASSERT_EQ(headless.native().photoRequests.size(), 1u);
  const auto& request = headless.native().photoRequests[0];
  EXPECT_EQ(request.source, engine::PhotoRequest::Source::library);
  // The name is the same for each pick, which is why a file left by an earlier one matters below.
  EXPECT_EQ(request.filename, "zem-selected-image.png");
  EXPECT_EQ(request.dir, engine::Dir::temporary);
  EXPECT_TRUE(answers.empty());  // nothing blocks: the answer comes when the user has chosen
}

TEST_F(PhotoPickerTest, AnswersOnceWithTheImageOrACode) {
  struct Case {
    const char* name;
    // A function, not a path, so that the file is written when its round runs.
    std::function<std::optional<std::string>(PhotoPickerTest&)> source;
    const char* error;
  };
  for (const auto& c : {Case{"chosen", [](PhotoPickerTest& t) { return std::optional(t.picture("a.png", 40, 30)); }, ""},
                        Case{"cancelled", [](PhotoPickerTest&) { return std::optional<std::string>(); },
                             "file_picker_cancelled"},
                        Case{"not an image", [](PhotoPickerTest& t) { return std::optional(t.notAPicture()); },
                             "image_load_failed"}}) {
    SCOPED_TRACE(c.name);
    answers.clear();
    select();
    headless.native().pickPhoto(c.source(*this));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, c.error);
    // Exactly one of the two is set: an image with an empty error, or a code without an image.
    EXPECT_EQ(bool(answers[0].image), std::string(c.error).empty());
    if (answers[0].image) {
      EXPECT_EQ(answers[0].image->naturalWidth, 40);
      EXPECT_EQ(answers[0].image->naturalHeight, 30);
      // The image comes back without a parent, so the caller decides where it goes.
      EXPECT_EQ(answers[0].image->parent(), nullptr);
    }
  }
}

TEST_F(PhotoPickerTest, AStaleChoiceOfAnEarlierPickNeverPassesForANewOne) {
  auto output = headless.files().pathFor("zem-selected-image.png", engine::Dir::temporary);
  // A real picture is left at the output path, one that would load without error if it were
  // mistaken for the new choice.
  headless.files().write(*output, headless.files().read(picture("old.png", 10, 10)).data);
  select();
  // The old file must go when the pick starts, before the chooser answers; cancelling then finds
  // nothing to load.
  EXPECT_FALSE(headless.files().exists(*output));
  headless.native().pickPhoto(std::nullopt);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].error, "file_picker_cancelled");
}

}  // namespace
