/*
 * Drives text fields through taps, keys, wheel turns and a fake native field, and checks what they
 * draw, hold and report. A tap leads to a native field over the frame, a drop-down list or the
 * input dialog, depending on options and platform. During an edit the value follows the typing and
 * onInput fires; onChange waits until the edit is taken. Later tests redraw whole forms in
 * mid-edit and follow where the edit goes. Fades, quarantines and frame work need
 * headless.advance() to progress.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/error.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "tests/ui/controls/text_entry_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::ui::testing {
namespace {

using controls::text_field::Options;
using controls::text_field::TextField;

// What the callbacks of recording() were told, in order of arrival. A test that loops over cases
// clears it by assigning an empty value, so that one case's reports do not count for the next.
struct Recorded {
  std::vector<Json> changes;
  std::vector<std::string> inputs, invalid;
  int presses = 0;
};

struct TextFieldTest : TextEntryFixture {
  Recorded seen;
  // Replaces the four callbacks set here, whatever the caller put there, and leaves the other
  // options alone. The lambdas write to the fixture's seen, so several fields made in one test
  // share one record.
  Options recording(Options options) {
    options.onChange = [this](const Json& value, TextField&) { seen.changes.push_back(value); };
    options.onInput = [this](const std::string& text, TextField&) { seen.inputs.push_back(text); };
    options.onInvalid = [this](const std::string& text, TextField&) { seen.invalid.push_back(text); };
    options.onPress = [this](TextField&) { ++seen.presses; };
    return options;
  }
  engine::Color stroke(const TextField& f) { return f.frame->stroke.color; }
  // A dropdown near the top with the options 0 to 29, its list open and faded in.
  std::shared_ptr<TextField> openListOfThirty() {
    // The options are numbers, not strings, and the field sits high on the stage so that the list
    // has room to open below it. The wait of 200 lets the fade finish before a test touches the
    // rows.
    std::vector<Json> options;
    for (int i = 0; i < 30; ++i) options.push_back(i);
    auto f = field({.options = options, .arrow = true}, 180, 100);
    headless.tap(180, 100);
    headless.advance(200);
    return f;
  }
};

TEST_F(TextFieldTest, TypingAndSubmittingEditsNativelyOverTheFrame) {
  auto f = field(recording({.value = "ab", .fontSize = 17}), 180, 300);
  EXPECT_EQ(nativeField(), nullptr);
  headless.tap(180, 300);
  auto native = nativeField();
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->text(), "ab");
  EXPECT_EQ(native->centerY, 300);
  EXPECT_EQ(native->width, 300);
  EXPECT_EQ(native->fontSize, 17);
  EXPECT_TRUE(native->hasFocus());
  // Start and end are both 2, the length of "ab": the cursor opens behind the text with nothing
  // selected.
  EXPECT_EQ(native->selection, std::make_pair(2, 2));

  native->userTypes("abc");
  EXPECT_EQ(f->value, "abc");
  EXPECT_EQ(seen.inputs, std::vector<std::string>{"abc"});
  EXPECT_EQ(f->shownText->text(), "ab");  // redrawn once the edit is taken
  native->userSubmits();
  EXPECT_TRUE(native->removed);
  EXPECT_FALSE(native->hasFocus());
  EXPECT_EQ(f->shownText->text(), "abc");
  ASSERT_EQ(seen.changes.size(), 1u);
  EXPECT_EQ(seen.changes[0], "abc");
}

TEST_F(TextFieldTest, TheNativeFieldFollowsTheFrameWhileItScrolls) {
  auto f = field({}, 180, 300);
  headless.tap(180, 300);
  f->view->y = 250;
  // The native field does not move with the drawing by itself; it is put in place again as frames
  // pass, so the new position shows after an advance and not straight after the assignment.
  headless.advance(20);
  EXPECT_EQ(nativeField()->centerY, 250);
}

TEST_F(TextFieldTest, ATouchOutsideCommitsTheEditThroughTheFocusManager) {
  auto f = field(recording({}), 180, 300);
  headless.tap(180, 300);
  auto native = nativeField();
  native->userTypes("kept");
  // The wait separates the typing from the tap, and the one after the tap gives the commit time to
  // run before the checks.
  headless.advance(5);
  headless.tap(180, 700);
  headless.advance(2);
  EXPECT_TRUE(native->removed);
  EXPECT_EQ(seen.changes, std::vector<Json>{"kept"});
}

TEST_F(TextFieldTest, ARefusedTextTurnsTheFrameRedAndTheValueBackToTheLastAcceptedOne) {
  // A truthy answer that is not exactly true refuses too.
  auto f = field(recording({.value = "12", .validator = [](const std::string& text) -> Json {
                              return text.size() <= 3 ? Json(true) : Json(1);
                            }}));
  headless.tap(180, 300);
  auto native = nativeField();
  native->userTypes("12345");
  // The validator does not hold back live typing: the value is "12345" until the edit ends, and
  // the verdict is reached then. On refusal onInvalid gets the refused text, onChange stays silent
  // and the value returns to "12".
  EXPECT_EQ(f->value, "12345");
  native->userEnds();
  EXPECT_EQ(seen.invalid, std::vector<std::string>{"12345"});
  EXPECT_TRUE(seen.changes.empty());
  EXPECT_EQ(f->value, "12");
  EXPECT_EQ(f->shownText->text(), "12");
  EXPECT_EQ(stroke(*f), design::theme::color(*theme, "danger"));
  EXPECT_TRUE(native->removed);

  // A second edit shows that the refusal leaves no trace: an accepted text becomes the value and
  // the frame goes back to its normal colour.
  headless.tap(180, 300);
  nativeField()->userTypes("123");
  nativeField()->userSubmits();
  EXPECT_EQ(f->value, "123");
  EXPECT_EQ(stroke(*f), design::theme::color(*theme, "border"));
}

// A choice is shown by the text of the option that matches the value, and the value itself is
// shown where no option matches. Several choices are joined in the order of the options, not in
// the order chosen, so "c" and "a" read "a, c". The placeholder stands in for an empty result, in
// the muted colour, but a summary callback is asked even with nothing chosen and gives "0/1".
TEST_F(TextFieldTest, ShownTextFollowsTheOptionsValueAndPlaceholder) {
  struct Case {
    const char* name;
    Options options;
    std::string shown;
    const char* color;
  };
  std::vector<Case> cases{
      {"number value matches number option", {.value = 7, .options = {3, 7, 14}, .arrow = true}, "7", "text"},
      {"record option shows its text", {.value = "b", .options = {Json{{"value", "b"}, {"text", "Bee"}}}}, "Bee", "text"},
      {"no match shows the value", {.value = "x", .options = {"a"}}, "x", "text"},
      {"empty shows the placeholder", {.placeholder = "Name"}, "Name", "textMuted"},
      {"multiple without choice", {.options = {"a", "b"}, .multiple = true, .placeholder = "Pick"}, "Pick", "textMuted"},
      {"multiple in option order", {.values = std::vector<Json>{"c", "a"}, .options = {"a", "b", "c"}, .multiple = true}, "a, c", "text"},
      {"summary even for none",
       {.options = {"a"}, .multiple = true, .multipleSummary = [](const Json& chosen, std::size_t count) -> Json {
          return std::to_string(chosen.size()) + "/" + std::to_string(count);
        }},
       "0/1", "text"},
  };
  for (auto& c : cases) {
    auto f = field(c.options);
    EXPECT_EQ(f->shownText->text(), c.shown) << c.name;
    EXPECT_EQ(f->shownText->color, design::theme::color(*theme, c.color)) << c.name;
    f->destroy();
  }
  // With multiple set, an array given as value becomes the list of choices and the text value
  // stays empty. A later setValue with a number is stored as text, so 5 reads back as "5".
  auto f = field({.value = Json::array({1, 2}), .options = {1, 2, 3}, .multiple = true});
  EXPECT_EQ(f->value, "");
  EXPECT_EQ(f->getValues(), Json::array({1, 2}));
  f->setValue(5);
  EXPECT_EQ(f->value, "5");
}

TEST_F(TextFieldTest, AChoiceTooLongForItsFieldEndsInAnEllipsisClearOfTheArrow) {
  struct Case {
    const char* name;
    std::string text;
    bool arrow;
  };
  for (const auto& c : {Case{"latin, beside the arrow", "Standing reverse-grip barbell wrist extension", true},
                        Case{"cyrillic, cut between letters", "Разгінанне запясцяў са штангай зваротным хватам", true},
                        Case{"no arrow, to the frame's edge", "Standing reverse-grip barbell wrist extension", false}}) {
    auto f = field({.width = 160, .value = "x", .options = {Json{{"value", "x"}, {"text", c.text}}}, .arrow = c.arrow});
    const std::string shown = f->shownText->text();
    ASSERT_TRUE(shown.ends_with("…")) << c.name;
    // The ellipsis is one character but three bytes in UTF-8, so its own size() is what has to
    // come off the end before the rest is compared with the full text.
    EXPECT_TRUE(c.text.starts_with(shown.substr(0, shown.size() - std::string("…").size()))) << c.name;
    // The room is the width less 14 on the left and, on the right, 34 beside an arrow or 4
    // without: 112 or 142 units for a field of 160.
    EXPECT_LE(f->shownText->width(), 160 - 14 - (c.arrow ? 34 : 4)) << c.name;
    f->destroy();
  }
  auto fits = field({.width = 300, .value = "Squat", .arrow = true});
  EXPECT_EQ(fits->shownText->text(), "Squat");
  // A mass in a narrow centred field runs into the insets rather than turn into "…".
  auto narrow = field({.width = 44, .value = "150", .fontSize = 15, .align = "center"});
  EXPECT_EQ(narrow->shownText->text(), "150");
}

TEST_F(TextFieldTest, ChoosingFromTheListReportsTextAndQuarantines180Ms) {
  auto f = field(recording({.value = 7, .options = {3, 7, 14}, .arrow = true}), 180, 200);
  headless.tap(180, 200);
  ASSERT_NE(find("text_field.list"), nullptr);
  headless.advance(200);  // faded in
  // Row names count from 0, so row 2 is the third option, 14. It is reported as the string "14"
  // although the option is a number.
  tapOn("text_field.list.row.2");
  EXPECT_EQ(seen.changes, std::vector<Json>{"14"});
  EXPECT_EQ(f->value, "14");
  EXPECT_EQ(f->shownText->text(), "14");
  EXPECT_TRUE(quarantined());
  // The blocker must still be there at 179 and gone at 179 + 2 = 181, which pins the 180 from both
  // sides.
  headless.advance(179);
  EXPECT_TRUE(quarantined());
  headless.advance(2);
  EXPECT_FALSE(quarantined());
  EXPECT_EQ(find("text_field.list"), nullptr);  // faded out and removed
}

TEST_F(TextFieldTest, TheListClosesOnItsBackdropOnTheFieldAndForAnotherPopup) {
  auto f = field(recording({.options = {"a", "b"}, .arrow = true}), 180, 200);
  headless.tap(180, 200);
  headless.advance(200);
  headless.tap(180, 700);  // the catcher
  EXPECT_TRUE(quarantined());
  headless.advance(200);
  EXPECT_EQ(find("text_field.list"), nullptr);
  EXPECT_TRUE(seen.changes.empty());

  // Opening another owner's popup closes this list at once.
  headless.tap(180, 200);
  headless.advance(200);
  bool otherClosed = false;
  // The address of a local stands for another owner. Activating it makes the focus manager close
  // the popup that was active before.
  core::focus_manager::activate(&otherClosed, [&] { otherClosed = true; });
  // The panel is still on the stage while it fades out, but it must stop taking touches at once,
  // or a tap during the fade could still choose a row.
  EXPECT_TRUE(object("text_field.list.panel").hitTestEnabled == false);
  headless.advance(200);
  EXPECT_EQ(find("text_field.list"), nullptr);
  EXPECT_TRUE(seen.changes.empty());
}

TEST_F(TextFieldTest, AMultipleListReportsOnlyWhatItShowedChosen) {
  // Taps on rows flip choices and redraw the field straight away, but nothing is reported until
  // the confirm button is tapped. Closing the list in another way restores the choices it opened
  // with, so the owner's state and the drawing stay in step.
  auto f = field(recording({.options = {"a", "b", "c"}, .multiple = true, .arrow = true}), 180, 200);
  headless.tap(180, 200);
  headless.advance(200);
  tapOn("text_field.list.row.1");
  tapOn("text_field.list.row.2");
  EXPECT_EQ(f->shownText->text(), "b, c");
  EXPECT_NE(find("text_field.list"), nullptr);  // stays open
  headless.tap(180, 700);  // closed without a change: the flips go back
  EXPECT_TRUE(seen.changes.empty());
  EXPECT_TRUE(f->selected.empty());
  EXPECT_EQ(f->shownText->text(), "");
  // The wait outlasts both the fade and the 180 of quarantine; a tap made earlier would meet the
  // blocker instead of the field.
  headless.advance(300);

  headless.tap(180, 200);
  headless.advance(200);
  tapOn("text_field.list.row.0");
  tapOn("text_field.list.confirm");
  ASSERT_EQ(seen.changes.size(), 1u);
  // A multiple list reports an array of the chosen values, even when there is just one.
  EXPECT_EQ(seen.changes[0], Json::array({"a"}));
  EXPECT_EQ(f->shownText->text(), "a");
  EXPECT_TRUE(quarantined());
}

TEST_F(TextFieldTest, ALongListShowsTenRowsScrollsAndOpensAboveWhenOnlyThatFits) {
  auto f = openListOfThirty();
  auto* rows = object("text_field.list.row.0").parent();
  auto* panel = &object<engine::Group>("text_field.list.panel");
  EXPECT_LT(f->view->localToContent({0, 24}).y, panel->contentBounds().yMin);  // below the field
  double viewport = static_cast<engine::Container*>(rows->parent())->height;
  EXPECT_EQ(viewport, 10 * 27);
  // The panel's last child is the bar that hints at rows hidden below. The test finds it by
  // position, so adding a child behind it would break this check.
  auto* bottomBar = panel->child(panel->numChildren() - 1).get();
  EXPECT_TRUE(bottomBar->isVisible);
  double before = rows->y;
  auto start = centerOf(object("text_field.list.row.5"));
  headless.drag(start.x, start.y, start.x, start.y - 100);
  EXPECT_EQ(rows->y, before - 100);
  EXPECT_EQ(f->value, "");  // a drag chooses nothing
  f->destroy();
  EXPECT_EQ(find("text_field.list"), nullptr);

  // Five rows of 27 need 135 units, more than is left below a field this low. The list therefore
  // opens upwards, and its lower edge has to stay above 740 - 24 = 716.
  auto low = field({.options = {1, 2, 3, 4, 5}, .arrow = true}, 180, 740);
  headless.tap(180, 740);
  headless.advance(200);
  EXPECT_LT(object("text_field.list.panel").contentBounds().yMax, 740 - 24);
}

// The wheel over an open list moves its rows as a drag of the same length would, between the
// same two rests, and a finger on the rows holds them.
TEST_F(TextFieldTest, TheWheelOverALongListScrollsItsRows) {
  auto f = openListOfThirty();
  auto* rows = object("text_field.list.row.0").parent();
  // Ten of the thirty rows show at a time, so the rows can travel 20 x 27 = 540 from the top rest
  // to the lowest one.
  const double top = rows->y, lowest = top - (30 - 10) * 27;
  auto at = centerOf(object("text_field.list.row.5"));
  // deltaY is one turn of the wheel, and a negative one moves down the list. rowsY is the position
  // after that step and those before it: -60, then -40, makes top - 100. The two oversized turns
  // check that the rows stop at their rests.
  struct Step {
    const char* shows;
    double deltaY, rowsY;
  } steps[] = {
      {"a turn down the list moves the rows up", -60, top - 60},
      {"further turns add up", -40, top - 100},
      {"a turn back moves them down again", 30, top - 70},
      {"past the top the rows rest at the top", 500, top},
      {"past the end they rest at the last row", -5000, lowest},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.shows);
    EXPECT_TRUE(rt.wheel(at.x, at.y, step.deltaY));
    EXPECT_EQ(rows->y, step.rowsY);
  }
  auto& bars = object<engine::Group>("text_field.list.panel");
  EXPECT_FALSE(bars.child(bars.numChildren() - 1)->isVisible);  // nothing hidden below

  rt.touch("began", 1, at.x, at.y);
  rt.touch("moved", 1, at.x, at.y + 40);
  rt.wheel(at.x, at.y, -30);
  // The finger has pulled the rows 40 past their rest, and the turn of -30 is ignored while it
  // holds them. After the lift the turn of 25 counts again, from there: 40 + 25 = 65.
  EXPECT_EQ(rows->y, lowest + 40);
  rt.touch("ended", 1, at.x, at.y + 40);
  rt.wheel(at.x, at.y, 25);  // the finger gone, the wheel moves them again
  EXPECT_EQ(rows->y, lowest + 65);
  EXPECT_EQ(f->value, "");  // neither chose anything
  EXPECT_NE(find("text_field.list"), nullptr);
  f->destroy();
}

TEST_F(TextFieldTest, PressStepsForDropdownReadOnlyTravelAndDisabledFields) {
  // An arrow without options opens no list, yet the press is still reported, so an owner can show
  // something of its own. The read-only field works alike: the press counts and no editor appears.
  auto empty = field(recording({.arrow = true}), 180, 100);
  headless.tap(180, 100);
  EXPECT_EQ(seen.presses, 1);
  auto readOnly = field(recording({.readOnly = true}), 180, 200);
  headless.tap(180, 200);
  EXPECT_EQ(seen.presses, 2);
  EXPECT_EQ(nativeField(), nullptr);

  // 13 units up and back is no tap.
  auto text = field(recording({}), 180, 400);
  rt.touch("began", 1, 180, 400);
  rt.touch("moved", 1, 180, 387);
  rt.touch("ended", 1, 180, 400);
  EXPECT_EQ(nativeField(), nullptr);

  auto disabled = field(recording({.enabled = false}), 180, 500);
  headless.tap(180, 500);
  EXPECT_EQ(nativeField(), nullptr);
}

TEST_F(TextFieldTest, DragsOnAFieldScrollTheEnclosingScroller) {
  auto scroller = core::scroll_container::create({.width = 360, .height = 400, .contentHeight = 1000});
  stage.insert(scroller->view);
  scroller->view->x = 180;
  scroller->view->y = 400;
  auto f = controls::text_field::create({.theme = theme, .enabled = false});
  scroller->content->insert(f->view);
  headless.drag(180, 400, 180, 300);
  EXPECT_GT(scroller->getOffset(), 50);
  EXPECT_EQ(nativeField(), nullptr);
}

TEST_F(TextFieldTest, PlatformDecidesBetweenDialogAndNativeField) {
  controls::input_modal::Options numeric{.numeric = true};
  // dialog is whether the input dialog opens. Android uses it for plain text as well; the Linux
  // and Windows cases use it for numeric input, and the macOS simulator edits natively even then.
  struct Case {
    const char* platform;
    bool simulator;
    const char* name;
    bool numericModal;
    bool dialog;
  };
  const Case cases[] = {
      {"android", false, "Android", false, true},  {"linux", false, "Linux", false, false},
      {"linux", false, "Linux", true, true},       {"win32", false, "Win", true, true},
      {"macos", true, "Mac OS X", true, false},    {"win32", true, "Win", true, true},
  };
  for (const auto& c : cases) {
    onPlatform(c.platform, c.simulator, c.name);
    Options options{.androidModal = true};
    if (c.numericModal) options.modal = numeric;
    auto f = field(options);
    headless.tap(180, 300);
    EXPECT_EQ(controls::input_modal::isOpen(), c.dialog) << c.platform << " " << c.numericModal;
    // A text dialog edits in a native field of its own; the numeric one draws its keypad.
    EXPECT_EQ(nativeField() != nullptr, !c.dialog || !c.numericModal) << c.platform;
    EXPECT_EQ(find("input_modal.key.OK") != nullptr, c.dialog && c.numericModal) << c.platform;
    // Closing comes before destroying because a dialog survives its field. Cases that edited
    // natively have no dialog, and there destroy() removes the native field. The wait then lets
    // the old case fade before the next tap at the same point.
    controls::input_modal::close();
    f->destroy();
    headless.advance(300);
  }
}

TEST_F(TextFieldTest, TheDialogFillsTheFieldAndReportsTheChange) {
  onPlatform("android");
  auto f = field(recording({.value = "Ann", .placeholder = "Name", .androidModal = true}));
  headless.tap(180, 300);
  auto native = nativeField();
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->text(), "Ann");
  native->userTypes("Anna");
  EXPECT_EQ(f->value, "Anna");  // onInput forwards each keystroke
  EXPECT_EQ(seen.inputs, std::vector<std::string>{"Anna"});
  native->userSubmits();
  EXPECT_FALSE(controls::input_modal::isOpen());
  EXPECT_EQ(f->shownText->text(), "Anna");
  EXPECT_EQ(seen.changes, std::vector<Json>{"Anna"});

  // The dialog outlives the field: a field destroyed meanwhile still tells its owner.
  headless.advance(300);
  headless.tap(180, 300);
  // The test's shared pointer keeps the object readable after destroy(). The edit in the dialog
  // still reaches onChange and the value, although the field is no longer drawn.
  f->destroy();
  nativeField()->userTypes("Anne");
  nativeField()->userSubmits();
  EXPECT_EQ(seen.changes, (std::vector<Json>{"Anna", "Anne"}));
  EXPECT_EQ(f->value, "Anne");
}

TEST_F(TextFieldTest, ADialogEndedWithoutApplyingPutsTheOpeningValueBack) {
  // Each row is one way to end a dialog without applying it. The typing has already reached the
  // field and its owner live, so ending has to undo both: the field shows "42" again, onInput
  // tells "42" last, and onChange stays silent.
  struct Case {
    const char* way;
    const char* platform;
    bool numeric;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"cancel key", "linux", true, [&] { tapOn("input_modal.key.cancel"); }},
      {"escape", "linux", true, [&] { rt.key("down", "escape"); }},
      {"suspend", "linux", true, [&] { rt.systemEvent("applicationSuspend"); }},
      {"rotation", "linux", true, [&] { rt.resized(1560, 720); }},
      {"another dialog", "linux", true,
       [&] {
         // Opening a second dialog is what ends the first. It is closed again at once, because the
         // loop goes on to check that none is open.
         controls::input_modal::open({.theme = theme, .forceCustom = true});
         controls::input_modal::close();
       }},
      {"outside tap", "android", false,
       [&] {
         // The native field loses focus between the start and the end of the same touch. That loss
         // must not be taken as a submit, as it would be for a field edited in place.
         rt.touch("began", 1, 180, 60);
         nativeField()->userEnds();
         rt.touch("ended", 1, 180, 60);
       }},
  };
  controls::input_modal::Options bounded{.numeric = true, .min = 20};
  for (const auto& c : cases) {
    seen = {};
    // Undoes the rotation case, which leaves the stage at 1560 x 720.
    rt.resized(360, 780);
    onPlatform(c.platform);
    Options options = recording({.value = "42", .androidModal = true});
    if (c.numeric) options.modal = bounded;
    auto f = field(options);
    headless.tap(180, 300);
    ASSERT_TRUE(controls::input_modal::isOpen()) << c.way;
    if (c.numeric) {
      tapOn("input_modal.key.⌫");
      tapOn("input_modal.key.⌫");
      tapOn("input_modal.key.1");
      // Two deletions and a 1 turn 42 into 1. OK is refused because the minimum is 20, so the
      // dialog stays open while the field already holds the unaccepted text.
      tapOn("input_modal.key.OK");  // below the minimum: refused
      headless.advance(100);
      ASSERT_TRUE(controls::input_modal::isOpen()) << c.way;
    } else {
      nativeField()->userTypes("4x");
    }
    // Without this check the later ones would pass even if the typing had not reached the field,
    // since "42" would simply have stayed.
    ASSERT_NE(f->value, "42") << c.way;  // the typing reached the field live
    c.end();
    headless.advance(100);
    EXPECT_FALSE(controls::input_modal::isOpen()) << c.way;
    EXPECT_EQ(f->value, "42") << c.way;
    EXPECT_EQ(f->shownText->text(), "42") << c.way;
    // Asserted and not just expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(seen.inputs.empty()) << c.way;
    EXPECT_EQ(seen.inputs.back(), "42") << c.way;  // live views go back too
    EXPECT_TRUE(seen.changes.empty()) << c.way;
    f->destroy();
    headless.advance(300);
  }
}

TEST_F(TextFieldTest, CompoundValuesReportEachChangedPart) {
  onPlatform("android");
  std::vector<std::pair<std::string, Json>> parts;
  controls::input_modal::Options modal{
      .numeric = true,
      .macro = true,
      .macroKey = "fat",
      .macroValues = {{"protein", 10}, {"fat", 2}},
      .macroOrder = {"protein", "fat"},
      .macroValidator = [](const std::string&, const std::string& text, const Json&) {
        // std::stod throws on an empty string, and a part may be empty after its digits are
        // deleted, so empty text counts as 0.
        return controls::input_modal::PartVerdict{true, std::nullopt, std::stod(text.empty() ? "0" : text)};
      },
      .summaryValue = [](const Json&) { return Json(); }};
  auto f = field({.androidModal = true,
                  .modal = modal,
                  .onMacroChange = [&](const std::string& key, const Json& value) { parts.emplace_back(key, value); }});
  headless.tap(180, 300);
  ASSERT_TRUE(controls::input_modal::isOpen());
  tapOn("input_modal.key.⌫");
  tapOn("input_modal.key.5");
  tapOn("input_modal.key.OK");
  headless.advance(100);
  // The edit opens on fat and replaces its 2 by 5. protein keeps its 10 and is not reported.
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].first, "fat");
  EXPECT_EQ(parts[0].second, 5.0);
}

// The shipped catalogs as the resource folder, and the lookup set to German.
struct TextFieldCatalogTest : ::testing::Test {
  TextFieldCatalogTest() {
    resetProcessState();
    controls::input_modal::reset();
    headless.system().info().platform = "android";
    i18n::runtime::instance().configure({std::string("trainer"), std::nullopt, "de", false});
  }
  ~TextFieldCatalogTest() override {
    controls::input_modal::reset();
    zem::core::polling_coordinator::instance().resetInteractions();
    // The lookup is one instance for the process. Left configured, it would give German texts to
    // tests that run later.
    i18n::runtime::instance() = {};
    resetProcessState();
  }
  engine::headless::HeadlessRuntime headless{zem::build_paths::sourceDir()};
  design::theme::ThemePtr theme = design::theme::get("dark", nullptr, -1);
};

TEST_F(TextFieldCatalogTest, TheHandOffCarriesTheCancelTextOfTheCurrentLanguage) {
  auto& stage = headless.runtime().stage().root();
  auto f = controls::text_field::create({.theme = theme, .androidModal = true, .modal = controls::input_modal::Options{.numeric = true}});
  stage.insert(f->view);
  f->view->x = 180;
  f->view->y = 300;
  headless.tap(180, 300);
  auto* key = TextEntryFixture::find(stage, "input_modal.key.cancel");
  ASSERT_NE(key, nullptr);
  // The label is taken as the key group's second child and the casts are unchecked, so a change in
  // how a key is drawn has to be followed here.
  auto* label = static_cast<engine::Text*>(static_cast<engine::Group*>(key)->child(1).get());
  EXPECT_EQ(label->text(), "Abbrechen");
  controls::input_modal::close();
  f->destroy();
}

TEST_F(TextFieldTest, StandardOwnsItsGeometry) {
  auto f = controls::text_field::standard({.theme = theme});
  EXPECT_EQ(f->height, theme->tokens.formField.height);
  EXPECT_EQ(f->shownText->fontSize(), theme->tokens.formField.fontSize);
  // The inner try checks the message and throws again, so that EXPECT_THROW still sees the
  // exception and checks its type. A height is refused as such; it does not matter that 40 would
  // be a usable one.
  EXPECT_THROW(
      {
        try {
          controls::text_field::standard({.theme = theme, .height = 40});
        } catch (const Error& e) {
          EXPECT_STREQ(e.what(), "TextField.standard owns height/fontSize");
          throw;
        }
      },
      Error);
  EXPECT_THROW(controls::text_field::standard({.theme = theme, .multiline = true}), Error);
  EXPECT_THROW(controls::text_field::create({}), Error);
}

TEST_F(TextFieldTest, ATapOnAFieldBeingEditedKeepsItsOneNativeField) {
  auto f = field(recording({}));
  headless.tap(180, 300);
  auto native = nativeField();
  headless.tap(180, 300);
  // The same object, not an equal one: a second tap must not replace the native field, or the text
  // typed so far and the focus would go with it.
  EXPECT_EQ(nativeField(), native);
  native->userTypes("x");
  native->userSubmits();
  EXPECT_TRUE(native->removed);
  EXPECT_TRUE(headless.native().fields().empty());
  EXPECT_EQ(seen.changes, std::vector<Json>{"x"});
}

TEST_F(TextFieldTest, DestroyingAnEditingFieldTakesTheNativeFieldAway) {
  auto f = field({});
  headless.tap(180, 300);
  auto native = nativeField();
  f->destroy();
  // The wait lets frames pass, so a follower still running after destroy() would get the chance to
  // act on the field that is gone.
  headless.advance(50);  // no field is drawn in its place; the frame follower is gone too
  EXPECT_TRUE(native->removed);
  EXPECT_FALSE(native->hasFocus());
}

// A form whose owner redraws the whole drawing on every change, as screens do: one click on the
// second field ends the first one's edit, and the field drawn anew in the second one's place
// edits at once.
TEST_F(TextFieldTest, OneTapMovesTheEditToAnotherFieldOfARedrawnForm) {
  // The owner's data outlives the fields, which are thrown away and built from it on each redraw.
  std::map<std::string, std::string> values{{"name", ""}, {"search", ""}};
  std::vector<std::shared_ptr<TextField>> drawn;
  std::function<void()> redraw = [&] {
    for (auto& f : drawn) f->destroy();
    drawn.clear();
    double y = 200;
    for (const char* key : {"name", "search"}) {
      Options options;
      options.value = values[key];
      // The callback keeps its own copy of the key, as the loop variable is gone by the time it
      // runs.
      options.onChange = [&, key = std::string(key)](const Json& value, TextField&) {
        values[key] = value.get<std::string>();
        // Comes last in the callback: redraw() destroys the very field that is reporting and drops
        // the test's hold on it.
        redraw();
      };
      drawn.push_back(field(std::move(options), 180, y));
      y += 100;
    }
  };
  redraw();
  headless.tap(180, 200);
  nativeField()->userTypes("Lentil pilaf");
  headless.tap(180, 300);
  headless.advance(5);
  EXPECT_EQ(values["name"], "Lentil pilaf");
  auto native = nativeField();
  ASSERT_NE(native, nullptr);
  // Exactly one native field, centred at 300, shows that the first edit was removed and that the
  // new one belongs to the second field, although that field was drawn anew around the same tap.
  EXPECT_EQ(headless.native().fields().size(), 1u);
  EXPECT_EQ(native->centerY, 300);
  EXPECT_TRUE(native->hasFocus());
  native->userTypes("Greek");
  native->userSubmits();
  EXPECT_EQ(values["search"], "Greek");
  EXPECT_EQ(drawn[1]->shownText->text(), "Greek");
  for (auto& f : drawn) f->destroy();
}

// A form of two columns, drawn anew on every change as the screens draw theirs, made in an order
// other than its reading order; a read-only and a disabled field are no stops.
TEST_F(TextFieldTest, TabAndShiftTabMoveTheEditThroughTheFormInReadingOrder) {
  struct Spot {
    std::string key;
    double x, y;
    bool readOnly = false, enabled = true;
  };
  // Listed out of order on purpose. Sorted by row and then column the stops are name, brand,
  // protein and fat; code is read-only and salt is disabled, so Tab passes over the whole middle
  // row.
  const std::vector<Spot> spots{{"fat", 260, 300},  {"name", 100, 200},  {"brand", 260, 200},
                                {"code", 100, 250, true}, {"salt", 260, 250, false, false}, {"protein", 100, 300}};
  std::map<std::string, std::string> values;
  std::vector<std::shared_ptr<TextField>> drawn;
  std::function<void()> redraw = [&] {
    for (auto& f : drawn) f->destroy();
    drawn.clear();
    for (const auto& spot : spots) {
      Options options;
      // Columns centred at 100 and 260 reach from 25 to 175 and from 185 to 335, so the fields of
      // a row do not overlap.
      options.width = 150;
      options.value = values[spot.key];
      options.readOnly = spot.readOnly;
      options.enabled = spot.enabled;
      options.onChange = [&, key = spot.key](const Json& value, TextField&) {
        values[key] = value.get<std::string>();
        redraw();
      };
      drawn.push_back(field(std::move(options), spot.x, spot.y));
    }
  };
  redraw();
  // Gives a point that matches no field when nothing is being edited, so a lost edit fails the
  // comparison instead of reading through a null pointer.
  auto editedAt = [&]() -> std::pair<double, double> {
    auto native = nativeField();
    if (!native || !native->hasFocus()) return {-1, -1};
    return {native->centerX, native->centerY};
  };
  headless.tap(100, 200);
  nativeField()->userTypes("Oats");
  // The fourth Tab wraps from fat, the last stop, to name, and the first Shift+Tab wraps back the
  // other way.
  const struct {
    const char* key;
    std::pair<double, double> lands;
  } steps[] = {{"tab", {260, 200}}, {"tab", {100, 300}}, {"tab", {260, 300}}, {"tab", {100, 200}},
               {"shiftTab", {260, 300}}, {"shiftTab", {100, 300}}};
  for (const auto& step : steps) {
    EXPECT_TRUE(rt.key("down", step.key));
    headless.advance(5);
    EXPECT_EQ(editedAt(), step.lands) << step.key << " to " << step.lands.first << "," << step.lands.second;
    EXPECT_EQ(headless.native().fields().size(), 1u);
  }
  EXPECT_EQ(values["name"], "Oats");  // the edit left was taken
  // Without an edit in place, Tab is not the field's.
  nativeField()->userSubmits();
  // False means the key was not consumed and is left to others.
  EXPECT_FALSE(rt.key("down", "tab"));
  for (auto& f : drawn) f->destroy();
}

TEST_F(TextFieldTest, TheNativeTextStartsWhereTheShownTextDid) {
  const struct {
    const char* shows;
    Options options;
    std::pair<double, double> insets;
  } cases[] = {
      {"a plain field", {.value = "Oats"}, {14, 4}},
      {"a choice with an icon", {.value = "x", .options = {Json{{"value", "x"}, {"icon", "chevron"}}}}, {38, 4}},
      {"a text box", {.value = "Oats", .multiline = true}, {14, 14}},
  };
  for (const auto& c : cases) {
    auto f = field(c.options, 180, 300);
    headless.tap(180, 300);
    auto native = nativeField();
    ASSERT_NE(native, nullptr) << c.shows;
    EXPECT_EQ(native->textInsets, c.insets) << c.shows;
    // The shown text is placed relative to the field's centre; adding half the width turns that
    // into a distance from the left edge, the same measure as the native inset. For the icon case
    // that is 38, which is 24 more than for plain text.
    EXPECT_EQ(native->textInsets.first, f->shownText->x + f->width / 2) << c.shows;
    f->destroy();
  }
}

// A screen redraws while the search field is edited (a poll answer, the suggestions arriving):
// the owner builds the form anew, or a part of it, and keys typed before the next frame land in
// the native field all the same. Only the field drawn for the same thing takes the edit over;
// where none does, the owner hears what was typed.
TEST_F(TextFieldTest, ARedrawMidEditKeepsTheEditInTheFieldDrawnForTheSameThing) {
  enum class Redraw {
    whole, otherFieldOnly, movedUp, withoutTheField, dropdownThere, changedUnderneath, anotherIdentityThere,
    drawnTwice, withoutIdentities, onATapOutside
  };
  // goesOn means the same native field serves the field drawn anew. lost means the edit ends and
  // onEditLost gets the text. committed means the edit ends as a normal change through onChange.
  enum class Outcome { goesOn, lost, committed };
  struct Case {
    const char* shows;
    Redraw redraw;
    Outcome outcome;
  } cases[] = {
      {"the field drawn anew takes the edit with its text, cursor and focus", Redraw::whole, Outcome::goesOn},
      {"a redraw of another field leaves the edit alone", Redraw::otherFieldOnly, Outcome::goesOn},
      {"the field drawn a row higher, its row above gone, takes the edit there", Redraw::movedUp, Outcome::goesOn},
      {"a redraw that draws no field for it ends the edit and tells the owner", Redraw::withoutTheField,
       Outcome::lost},
      {"a dropdown drawn for it takes no edit", Redraw::dropdownThere, Outcome::lost},
      {"the same thing drawn with a text changed elsewhere takes no edit", Redraw::changedUnderneath, Outcome::lost},
      {"another thing's field of the same size, type and text at the old point takes no edit",
       Redraw::anotherIdentityThere, Outcome::lost},
      {"the same thing drawn twice: neither field takes the edit", Redraw::drawnTwice, Outcome::lost},
      {"fields that name nothing hand no edit on", Redraw::withoutIdentities, Outcome::lost},
      {"a tap outside that redraws: the field drawn for the same thing takes the edit, and the tap ends it there",
       Redraw::onATapOutside, Outcome::committed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    std::map<std::string, std::string> values{{"name", "Pilaf"}, {"search", ""}};
    std::map<std::string, std::vector<std::string>> changes, lost;
    std::map<std::string, std::shared_ptr<TextField>> drawn;
    std::vector<std::shared_ptr<TextField>> extra;
    bool identified = true;
    // Says how a redraw differs from the plain one. An empty part and a y of 0 mean the key's own,
    // so neither can be asked for as a real value.
    struct Drawing {
      std::string part;  // the identity's part; the key's own by default
      double y = 0;      // the key's own row by default
      bool dropdown = false;
    };
    auto draw = [&](const std::string& key, Drawing how = {}) {
      // The old field goes before its successor exists, so for a moment an edit in progress has no
      // field at all. The hand-over has to survive that gap.
      if (drawn[key]) drawn[key]->destroy();
      Options options;
      options.value = values[key];
      options.arrow = how.dropdown;
      if (identified) options.identity = {nullptr, how.part.empty() ? key : how.part};
      // Typing is stored at once, so a field drawn in mid-edit starts with the same text as the
      // native one. The changedUnderneath case breaks that match on purpose.
      options.onInput = [&, key](const std::string& text, TextField&) { values[key] = text; };
      options.onChange = [&, key](const Json& value, TextField&) { changes[key].push_back(value.get<std::string>()); };
      options.onEditLost = [&, key](const std::string& text) { lost[key].push_back(text); };
      drawn[key] = field(std::move(options), 180, how.y ? how.y : key == "name" ? 200 : 300);
    };
    auto button = engine::Rect::create(&stage, 180, 700, 300, 48);
    button->addEventListener("touch", [&](const engine::Event& event) {
      // Redraws within the same touch that ends the edit, so the edit changes hands and is
      // committed in one tap.
      if (event.phase == "ended") draw("search");
      return true;
    });
    // Set before the first drawing, because the field being edited and its successor both need to
    // be without an identity in that case.
    identified = c.redraw != Redraw::withoutIdentities;
    draw("name");
    draw("search");
    auto edited = drawn["search"];
    headless.tap(180, 300);
    headless.advance(5);
    auto native = nativeField();
    native->userTypes("Gre");
    // A selection away from the end of the text shows later whether the native field was kept or
    // just made again with the same text.
    native->setSelection(1, 2);

    switch (c.redraw) {
      case Redraw::whole:
      case Redraw::withoutIdentities: draw("search"); draw("name"); break;
      case Redraw::otherFieldOnly: draw("name"); break;
      case Redraw::movedUp:
        drawn["name"]->destroy();
        drawn.erase("name");
        // The search field now lands on the row where name was. Position therefore cannot be what
        // matches a field to its edit.
        draw("search", {.y = 200});
        break;
      case Redraw::withoutTheField: drawn["search"]->destroy(); drawn.erase("search"); break;
      case Redraw::dropdownThere: draw("search", {.dropdown = true}); break;
      case Redraw::changedUnderneath: values["search"] = "Oats"; draw("search"); break;
      case Redraw::anotherIdentityThere: draw("search", {.part = "search of another list"}); break;
      case Redraw::drawnTwice: {
        draw("search");
        Options twin;
        twin.identity = {nullptr, "search"};
        // The twin carries the same identity at another point, so there are two candidates for one
        // edit and neither gets it.
        extra.push_back(field(std::move(twin), 180, 400));
        break;
      }
      case Redraw::onATapOutside: headless.tap(180, 700); break;
    }
    // The fate of the edit is still open here: even in the lost cases the owner later hears
    // "Greek", not the "Gre" typed before the redraw.
    native->userTypes("Greek");  // before the next frame
    headless.advance(20);

    if (c.outcome == Outcome::goesOn) {
      auto successor = drawn["search"];
      // The same object remains where just the other field was redrawn; in the other cases the
      // edit has moved to a new one.
      EXPECT_EQ(successor == edited, c.redraw == Redraw::otherFieldOnly);
      EXPECT_EQ(headless.native().fields().size(), 1u);
      EXPECT_FALSE(native->removed);
      EXPECT_TRUE(native->hasFocus());
      EXPECT_EQ(native->selection, std::make_pair(1, 2));
      EXPECT_EQ(native->drawnUnder.lock(), successor->view);
      EXPECT_EQ(native->centerY, successor->view->localToContent({0, 0}).y);
      EXPECT_EQ(successor->value, "Greek");
      EXPECT_EQ(values["search"], "Greek");
      native->userTypes("Greek yo");
      EXPECT_EQ(values["search"], "Greek yo");
      // The point at 500 misses both fields and the button at 700, which would redraw once more.
      headless.tap(180, 500);  // a touch outside ends the edit taken over, as the field's own
      headless.advance(2);
      EXPECT_TRUE(native->removed);
      EXPECT_EQ(changes["search"], std::vector<std::string>{"Greek yo"});
      EXPECT_EQ(successor->shownText->text(), "Greek yo");
      EXPECT_TRUE(lost["search"].empty());
    } else {
      EXPECT_TRUE(native->removed);
      EXPECT_FALSE(native->hasFocus());
      EXPECT_TRUE(headless.native().fields().empty());
      // Whether the last typing still reached onInput is left open; what counts is that text typed
      // into the removed native field changes nothing more.
      const std::string heard = values["search"];
      native->userTypes("Greek yo");
      EXPECT_EQ(values["search"], heard);
      if (c.outcome == Outcome::committed) {
        EXPECT_EQ(changes["search"], std::vector<std::string>{"Greek"});
        EXPECT_EQ(drawn["search"]->shownText->text(), "Greek");
        EXPECT_TRUE(lost["search"].empty());
      } else {
        EXPECT_TRUE(changes["search"].empty());
        EXPECT_EQ(lost["search"], std::vector<std::string>{"Greek"});
      }
    }
    // The name field was redrawn in some cases but not edited, so it must not report a change.
    EXPECT_TRUE(changes["name"].empty());
    for (auto& [key, f] : drawn) {
      if (f) f->destroy();
    }
    for (auto& f : extra) f->destroy();
    // The listener refers to variables of this case, so the button has to leave the stage before
    // they go out of scope.
    button->removeSelf();
    headless.advance(20);
  }
}

}  // namespace
}  // namespace zem::ui::testing
