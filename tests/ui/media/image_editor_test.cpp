/*
 * Opens the image editor on a headless stage and works it through its buttons, switches and drags.
 * The editor hands each preview or finished picture to a callback together with an answer
 * function; the fixture stores both, so a test decides when and how the answer comes, even late or
 * twice. Captures, preview delays and held resizes depend on the clock, which the tests advance in
 * exact steps. Avatar and chat stand for the plain form with zoom, food for the one with steppers,
 * switches and previews.
 */
#include "src/ui/media/image_editor.hpp"

#include <functional>

#include "engine/error.hpp"
#include "src/core/app_context.hpp"
#include "src/util/base64.hpp"
#include "tests/ui/media/media_fixture.hpp"

namespace {

namespace image_editor = zem::ui::media::image_editor;
namespace base64 = zem::util::base64;
using image_editor::EditFlags;

// What one callback received, kept so that it can be checked after the press.
struct Request {
  std::string dataUrl;
  EditFlags flags;
};

struct ImageEditorTest : zem::ui::testing::MediaFixture {
  std::vector<Request> previews, applies;
  // Entry i answers entry i of the requests above; both lists must be cleared together to keep
  // them in step.
  std::vector<image_editor::PreviewAnswer> previewAnswers;
  std::vector<image_editor::ApplyAnswer> applyAnswers;
  int closes = 0;

  // Without a photo the initial picture stays unset, which makes the editor start the picker as it
  // opens.
  image_editor::Options options(image_editor::Mode mode, bool withPhoto = true) {
    image_editor::Options o{.parent = layer, .theme = theme, .mode = mode};
    if (withPhoto) o.initialPhoto = loaded("start.png");
    o.onApply = [this](const std::string& url, const EditFlags& flags, image_editor::ApplyAnswer answer) {
      applies.push_back({url, flags});
      applyAnswers.push_back(std::move(answer));
    };
    o.onPreview = [this](const std::string& url, const EditFlags& flags, image_editor::PreviewAnswer answer) {
      previews.push_back({url, flags});
      previewAnswers.push_back(std::move(answer));
    };
    o.onClose = [this] { ++closes; };
    return o;
  }
  // Written before a test body runs, since the options load this file by name.
  ImageEditorTest() { picture("start.png", 1200, 800); }

  std::shared_ptr<zem::ui::controls::button::Button> control(const image_editor::ImageEditor& editor,
                                                               const std::string& name) {
    // Buttons are looked up by the name they are listed under; an unknown name gives null, which
    // press reports as a failure.
    for (const auto& [key, button] : editor.controls)
      if (key == name) return button;
    return nullptr;
  }
  std::string status(const image_editor::ImageEditor& editor) { return editor.status->text(); }
};

TEST_F(ImageEditorTest, ParentAndThemeAreRequired) {
  EXPECT_THROW(image_editor::open({.theme = theme}), zem::Error);
  EXPECT_THROW(image_editor::open({.parent = layer}), zem::Error);
}

TEST_F(ImageEditorTest, ThePictureIsFittedToCoverTheSquare) {
  auto editor = image_editor::open(options(image_editor::Mode::avatar));
  EXPECT_DOUBLE_EQ(editor->geometry.cropSide, 304);
  ASSERT_TRUE(editor->picture);
  EXPECT_EQ(editor->picture->parent(), editor->crop.get());
  // The shorter side decides: 304 / 800 = 0.38, so the width becomes 456 and reaches past the
  // square on both sides.
  EXPECT_DOUBLE_EQ(editor->picture->xScale, 0.38);
  EXPECT_DOUBLE_EQ(editor->picture->yScale, 0.38);
  // The dialog is 700 high around the middle at 390, so its top is at 40; 58 more and half of the
  // 304 side give 250.
  EXPECT_DOUBLE_EQ(editor->crop->y, 390 - 350 + 58 + 152);
}

TEST_F(ImageEditorTest, OpeningWithoutAPictureStartsThePickerAndApplyStartsItAgain) {
  auto editor = image_editor::open(options(image_editor::Mode::avatar, false));
  ASSERT_EQ(headless.native().photoRequests.size(), 1u);
  headless.native().pickPhoto(std::nullopt);
  // Cancelling is not an error, so no message is shown.
  EXPECT_EQ(status(*editor), "");
  EXPECT_FALSE(editor->picture);

  // With no picture there is nothing to apply, so the button opens the picker instead. The count
  // is one again because the answered request has left the list.
  press(editor->applyButton);
  ASSERT_EQ(headless.native().photoRequests.size(), 1u);
  headless.native().pickPhoto(notAPicture());
  EXPECT_EQ(status(*editor), "image_load_failed");

  press(editor->chooseButton);
  // A second request would make the count two. Starting the new pick also clears the earlier
  // error.
  press(editor->chooseButton);  // a pick is running already
  ASSERT_EQ(headless.native().photoRequests.size(), 1u);
  EXPECT_EQ(status(*editor), "");
  headless.native().pickPhoto(picture("new.png", 400, 1000));
  ASSERT_TRUE(editor->picture);
  // Here the width is the shorter side, so the scale comes from 400 and not from 1000.
  EXPECT_DOUBLE_EQ(editor->transform.base, 304.0 / 400);
  EXPECT_TRUE(applies.empty());
}

TEST_F(ImageEditorTest, WithoutChoosingApplyStandsAloneInTheCentre) {
  auto o = options(image_editor::Mode::chat);
  o.allowChoose = false;
  auto editor = image_editor::open(o);
  EXPECT_FALSE(editor->chooseButton);
  // 180 is the middle of the 360-unit stage.
  EXPECT_DOUBLE_EQ(editor->applyButton->view->x, 180);

  auto both = image_editor::open(options(image_editor::Mode::chat));
  EXPECT_LT(both->chooseButton->view->x, 180);
  EXPECT_GT(both->applyButton->view->x, 180);
  // The pair stands clear above Cancel.
  const double actionHeight = theme->tokens.actionButton->height;
  EXPECT_GE(both->cancelButton->view->y - both->applyButton->view->y, actionHeight);
}

TEST_F(ImageEditorTest, ApplyHandsOverTheCapturedSquareAsAPngDataUrl) {
  auto editor = image_editor::open(options(image_editor::Mode::avatar));
  press(editor->applyButton);
  // The first press disables the button until an answer comes, so this one must add no request.
  press(editor->applyButton);  // one request however quickly pressed again
  ASSERT_EQ(applies.size(), 1u);
  EXPECT_EQ(status(*editor), "Saving…");
  EXPECT_FALSE(editor->applyButton->enabled);
  EXPECT_TRUE(applies[0].flags.removeBackground);
  EXPECT_TRUE(applies[0].flags.removeIslands);

  const std::string prefix = "data:image/png;base64,";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix check.
  ASSERT_EQ(applies[0].dataUrl.rfind(prefix, 0), 0u);
  const std::string png = base64::decode(applies[0].dataUrl.substr(prefix.size()));
  // The first byte of a PNG signature is not a letter; the three after it spell the name.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  ASSERT_EQ(headless.graphics().saved.size(), 1u);
  const std::string saved = headless.graphics().saved[0];
  const std::string name = saved.substr(saved.rfind('/') + 1);
  EXPECT_EQ(name.rfind("zem-image-edit-1767225600-", 0), 0u) << name;
  // Just the prefix and the length are compared, so the last five characters before the extension
  // may vary between runs.
  EXPECT_EQ(name.size(), std::string("zem-image-edit-1767225600-12345.png").size());
  // The data URL must carry exactly the bytes of the saved capture.
  EXPECT_EQ(headless.files().read(saved).data, png);

  // A success leaves the dialog open for its caller to close.
  applyAnswers[0](true, "");
  EXPECT_FALSE(editor->closed);
}

TEST_F(ImageEditorTest, AFailedApplyEnablesApplyAgainWithTheErrorOrTheDefaultText) {
  // The text is chosen in order: the answer's own error, then the caller's save text, then the
  // built-in one.
  struct Case {
    std::string error, saveErrorText, shown;
  };
  for (const auto& c : {Case{"too_large", "Save failed", "too_large"}, Case{"", "Could not save", "Could not save"},
                        Case{"", "", "Save failed"}}) {
    // The lists outlive a round, and index 0 below must mean the editor of this round.
    applies.clear();
    applyAnswers.clear();
    auto o = options(image_editor::Mode::avatar);
    o.saveErrorText = c.saveErrorText;
    auto editor = image_editor::open(o);
    press(editor->applyButton);
    ASSERT_EQ(applyAnswers.size(), 1u);
    applyAnswers[0](false, c.error);
    // Were it taken, the status would change to this text.
    applyAnswers[0](false, "again");  // a second answer is ignored
    EXPECT_EQ(status(*editor), c.shown);
    EXPECT_TRUE(editor->applyButton->enabled);
    press(editor->applyButton);
    EXPECT_EQ(applies.size(), 2u);
    editor->close();
  }
}

TEST_F(ImageEditorTest, ACaptureThatCannotBeReadBackEndsInTheSaveErrorAfterTwentyReads) {
  headless.graphics().failSaves = true;
  auto editor = image_editor::open(options(image_editor::Mode::avatar));
  press(editor->applyButton);
  EXPECT_EQ(status(*editor), "Preparing…");
  // The first read comes at once and the others 50 ms apart, so the twentieth falls at 19 * 50 =
  // 950 ms. After 900 ms the editor must still be trying.
  headless.advance(50 * 18);
  EXPECT_EQ(status(*editor), "Preparing…");
  headless.advance(50);
  EXPECT_EQ(status(*editor), "Save failed");
  EXPECT_TRUE(editor->applyButton->enabled);
  EXPECT_TRUE(applies.empty());
}

TEST_F(ImageEditorTest, FoodStepsAskForOneDebouncedPreviewAndShowTheAnswer) {
  auto editor = image_editor::open(options(image_editor::Mode::food));
  headless.advance(300);  // the preview of the new picture
  ASSERT_EQ(previews.size(), 1u);
  // Emptied so that index 0 below is the first preview asked for by the steps.
  previewAnswers.clear();
  previews.clear();

  press(control(*editor, "XY-"));
  headless.advance(100);
  // Each press restarts the 250 ms wait. Had the first press kept its own timer, a preview would
  // appear 150 ms after these and fail the check at 249.
  press(control(*editor, "XY-"));
  press(control(*editor, "XY-"));
  // 80% is the lower limit of this stepper, so further presses would not shrink the picture.
  EXPECT_EQ(editor->stepperValues[2]->text(), "80%");
  EXPECT_DOUBLE_EQ(editor->picture->xScale, 0.38 * 0.8);
  headless.advance(249);
  EXPECT_TRUE(previews.empty());
  headless.advance(1);
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(status(*editor), "Preparing…");
  EXPECT_TRUE(previews[0].flags.removeBackground);
  EXPECT_TRUE(previews[0].flags.removeIslands);

  const std::string previewUrl = "data:image/png;base64," + base64::encode(headless.files().read(picture("cut.png", 20, 20)).data);
  previewAnswers[0](true, previewUrl, "");
  EXPECT_EQ(status(*editor), "");
  ASSERT_TRUE(editor->preview);
  // The 20-unit answer is stretched to the crop side. The picture beneath is hidden, not removed,
  // so the next step can show it again.
  EXPECT_DOUBLE_EQ(editor->preview->width, 304);
  EXPECT_FALSE(editor->picture->isVisible);

  // Another step drops the shown preview, and the answer of a superseded one is ignored.
  press(control(*editor, "°+"));
  EXPECT_FALSE(editor->preview);
  EXPECT_TRUE(editor->picture->isVisible);
  EXPECT_EQ(editor->stepperValues[3]->text(), "15°");
  headless.advance(260);
  ASSERT_EQ(previews.size(), 2u);
  // Pressed after the second request went out and before its answer, which makes that answer out
  // of date. Mirroring turns the sign of the horizontal scale and keeps its size.
  press(control(*editor, "↔"));
  EXPECT_DOUBLE_EQ(editor->picture->xScale, -0.38 * 0.8);
  previewAnswers[1](true, previewUrl, "");
  EXPECT_FALSE(editor->preview);
}

TEST_F(ImageEditorTest, FoodPreviewFailuresAndTheSwitchesReachTheFlags) {
  auto editor = image_editor::open(options(image_editor::Mode::food));
  headless.advance(300);
  ASSERT_EQ(previewAnswers.size(), 1u);
  // A failure without an error text shows the default message.
  previewAnswers[0](false, "", "");
  EXPECT_EQ(status(*editor), "Save failed");

  // The switches sit 29 from the panel's left edge: background removal first, islands below.
  const double left = 180 - 172;
  std::vector<double> switchYs;
  for (const auto& child : editor->view->children()) {
    // The switches are recognised by being groups at this x; the order of the children then tells
    // which is which.
    if (child->kind() == engine::DisplayObject::Kind::group && std::abs(child->x - (left + 29)) < 1e-9)
      switchYs.push_back(child->y);
  }
  ASSERT_EQ(switchYs.size(), 2u);
  headless.tap(left + 29, switchYs[1]);  // islands off: a new preview
  headless.advance(300);
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_FALSE(previews[1].flags.removeIslands);
  headless.tap(left + 29, switchYs[0]);  // background removal off: no previews
  // This step would ask for a third preview if background removal were still on.
  press(control(*editor, "X+"));
  headless.advance(300);
  EXPECT_EQ(previews.size(), 2u);

  press(editor->applyButton);
  ASSERT_EQ(applies.size(), 1u);
  EXPECT_FALSE(applies[0].flags.removeBackground);
  EXPECT_FALSE(applies[0].flags.removeIslands);
}

TEST_F(ImageEditorTest, DraggingMovesThePictureWithoutLimit) {
  auto editor = image_editor::open(options(image_editor::Mode::chat));
  const double cy = editor->crop->y;
  // The picture is 456 wide over a 304 square, so it covers the square sideways up to a shift of
  // 76 and has no spare height. Moving by 200 and 10 uncovers part of it, and that must be
  // allowed.
  headless.drag(180, cy, 180 + 200, cy + 10);
  EXPECT_NEAR(editor->picture->x, 200, 1e-9);
  EXPECT_NEAR(editor->picture->y, 10, 1e-9);
  press(control(*editor, "↶"));
  EXPECT_DOUBLE_EQ(editor->picture->x, 0);
}

TEST_F(ImageEditorTest, TheOtherFormsZoomBetweenOneAndFourWithoutPreviews) {
  auto editor = image_editor::open(options(image_editor::Mode::avatar));
  press(control(*editor, "-"));
  EXPECT_DOUBLE_EQ(editor->transform.zoom, 1);
  // Thirty steps of 0.1 lead from 1 to 4; the other five press against the limit.
  for (int i = 0; i < 35; ++i) press(control(*editor, "+"));
  EXPECT_DOUBLE_EQ(editor->transform.zoom, 4);
  EXPECT_DOUBLE_EQ(editor->picture->xScale, 0.38 * 4);
  headless.advance(300);
  EXPECT_TRUE(previews.empty());
}

TEST_F(ImageEditorTest, CloseIsIdempotentAndLaterAnswersAreIgnored) {
  auto editor = image_editor::open(options(image_editor::Mode::food, false));
  // The picker opened at the start is still waiting here, so its answer arrives after the editor
  // has closed.
  press(editor->cancelButton);
  editor->close();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(editor->view->isRemoved());
  headless.native().pickPhoto(picture("late.png", 10, 10));
  EXPECT_FALSE(editor->picture);
}

// However its owner lets it go, the editor holds resizes back only while it stands.
TEST_F(ImageEditorTest, TheEditorHoldsResizesBackUntilItClosesOrIsDropped) {
  struct Case {
    const char* how;
    // Taken by reference, so that a reset drops the test's own pointer and not a copy.
    std::function<void(std::shared_ptr<image_editor::ImageEditor>&)> leave;
    int closes;
  };
  const Case cases[] = {
      {"closed", [](auto& editor) { editor->close(); }, 1},
      {"dropped without a close", [](auto& editor) { editor.reset(); }, 0},
  };
  zem::core::app_context::AppContext context(
      {.appId = "trainer", .environment = "development", .manifest = zem::Json::object()});
  int runs = 0;
  zem::ui::core::responsive::observe(context, [&](const auto&) { ++runs; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    closes = 0;
    runs = 0;
    auto editor = image_editor::open(options(image_editor::Mode::avatar));
    // Held separately, because the editor may be gone when the view is checked.
    auto view = editor->view;
    rt.resized(800, 400);
    headless.advance(10);
    // The observer must stay silent while the editor stands; the held resize is then delivered
    // once, not lost.
    EXPECT_EQ(runs, 0);
    c.leave(editor);
    headless.advance(10);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(view->isRemoved());
    EXPECT_EQ(closes, c.closes);
    // Turns the stage back, so that 800 x 400 is a change again in the next round.
    rt.resized(400, 800);
    headless.advance(10);
  }
}

}  // namespace
