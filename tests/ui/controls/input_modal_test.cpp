/*
 * Drives the input dialog through its keypad, its native text field and desktop keys, and checks
 * what reaches the callbacks. Only one dialog is open at a time, and it lives in the input_modal
 * namespace, so a new open acts on whatever an earlier step left there. Applying from the keypad
 * is delayed, so tests advance the headless clock before reading results. The compound tests reuse
 * the same recorders for a dialog that edits several named values.
 */
#include <gtest/gtest.h>

#include "engine/error.hpp"
#include "src/ui/controls/input_acceptance.hpp"
#include "tests/ui/controls/text_entry_fixture.hpp"

namespace zem::ui::testing {
namespace {

namespace input_modal = controls::input_modal;
using input_modal::Options;

// The recorders add up over a whole test and aren't cleared between dialogs, so later counts
// include earlier ones.
struct InputModalTest : TextEntryFixture {
  std::vector<std::string> applied, inputs;
  std::vector<Json> appliedValues, suggestionsTaken;
  int cancels = 0;
  std::vector<std::string> order;  // callbacks in order

  // Forces the dialog open on the desktop too and replaces these three callbacks. A test that
  // needs its own onCancel must set it on the returned options, because one passed in is
  // overwritten.
  Options recording(Options options) {
    if (!options.theme) options.theme = theme;
    options.forceCustom = true;
    options.onApply = [this](const std::string& text) { applied.push_back(text); order.push_back("apply"); };
    options.onInput = [this](const std::string& text) { inputs.push_back(text); };
    options.onCancel = [this] { ++cancels; order.push_back("cancel"); };
    return options;
  }
  // Taps one key for each byte, so this works for digits only; keys with longer names, such as OK
  // or the backspace sign, go through pressKey.
  void press(const std::string& keys) {
    for (char key : keys) tapOn("input_modal.key." + std::string(1, key));
  }
  void pressKey(const std::string& key) { tapOn("input_modal.key." + key); }
  // The line is drawn as one text object for each character, so the shown text is put together
  // again from the glyphs in child order.
  std::string line() {
    std::string text;
    for (const auto& glyph : object<engine::Group>("input_modal.glyphs").children()) {
      text += static_cast<engine::Text*>(glyph.get())->text();
    }
    return text;
  }
  double caretX() { return centerOf(object("input_modal.caret")).x; }
  // Tells whether the key was consumed, which is not the same as whether it changed the line.
  bool key(const std::string& name) { return rt.key("down", name); }
};

// A refused request leaves the open dialog alone and doesn't cancel it; only a request that is
// granted replaces it.
TEST_F(InputModalTest, OpensOnlyOnAndroidOrWhenForced) {
  Options plain{.theme = theme};
  EXPECT_FALSE(input_modal::open(plain));
  EXPECT_FALSE(input_modal::isOpen());
  EXPECT_TRUE(input_modal::open(recording({})));
  EXPECT_FALSE(input_modal::open(plain));  // refused: the open one stays
  EXPECT_TRUE(input_modal::isOpen());
  EXPECT_EQ(cancels, 0);
  onPlatform("android");
  EXPECT_TRUE(input_modal::open(plain));
  EXPECT_EQ(cancels, 1);  // the first was cancelled before the second was drawn
  // A compound dialog asked for without its parts or the numeric flag throws, where an unsuitable
  // platform only returns false.
  EXPECT_THROW(input_modal::open({.theme = theme, .forceCustom = true, .macro = true}), Error);
}

// Opening the second dialog cancels the first, whose callback opens another one in the middle of
// that call. The outer request must still win, and the dialog opened in between has to give back
// its group, native field and polling lease.
TEST_F(InputModalTest, ADialogOpenedByTheCancelOfTheReplacedOneLeavesNothingBehind) {
  Options first = recording({});
  first.onCancel = [this] {
    ++cancels;
    input_modal::open(recording({.title = "reopened"}));
  };
  input_modal::open(first);
  input_modal::open(recording({.title = "second"}));
  auto* group = static_cast<engine::Group*>(find("input_modal"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(static_cast<engine::Text*>(group->child(2).get())->text(), "second");
  // A second field here would belong to the dialog opened in between.
  EXPECT_EQ(headless.native().fields().size(), 1u);
  input_modal::close();
  EXPECT_EQ(find("input_modal"), nullptr);
  EXPECT_TRUE(headless.native().fields().empty());
  headless.advance(200);
  EXPECT_FALSE(pollingBlocked());  // no lease left with a dialog nobody sees
}

// A partial check asks whether the text may still grow into a valid one, the other check whether
// it can be applied now. So "1" passes partially under a minimum of 20, but "501" fails at once
// over a maximum of 500, since more digits can't lower it.
TEST_F(InputModalTest, AcceptanceRules) {
  using controls::input_acceptance::accepts;
  using controls::input_acceptance::Rules;
  struct Case {
    Rules rules;
    const char* text;
    bool partial;
    bool accepted;
  };
  Rules decimal{.numeric = true};
  Rules bounded{.numeric = true, .min = 20, .max = 500};
  Rules whole{.numeric = true, .integer = true, .max = 99};
  // The validator accepts only with a boolean true; the string "yes" counts as a refusal.
  Rules checked{.numeric = true, .validator = [](double n, const std::string&) -> Json { return n == 3 ? Json(true) : Json("yes"); }};
  // Names limited to 4 bytes: counted in UTF-8 bytes after trimming, and only when applied.
  Rules short4{.maxBytes = 4};
  // In the byte cases each "ж" takes two bytes, so two of them fill the limit of 4 and three make
  // 6. The spaces around "abcd" are trimmed before counting.
  const Case cases[] = {
      {{}, " ", true, true},           {{}, " ", false, false},
      {{.allowEmpty = true}, "", false, true},
      {decimal, "", true, true},       {decimal, "", false, false},
      {decimal, "12,5", false, true},  {decimal, ".", true, true},
      {decimal, ".", false, false},    {decimal, "12.", true, true},
      {decimal, "1.2.3", true, false}, {decimal, "-1", true, false},
      {decimal, "1e3", false, false},  {decimal, ".5", false, true},
      {bounded, "1", true, true},      {bounded, "1", false, false},
      {bounded, "20", false, true},    {bounded, "500", false, true},
      {bounded, "501", true, false},   {bounded, "500.5", false, false},
      {whole, "42", false, true},      {whole, "4.2", false, false},
      {whole, "100", true, false},     {checked, "3", false, true},
      {checked, "4", false, false},
      {short4, "  abcd  ", false, true},  {short4, "abcde", false, false},
      {short4, "abcde", true, true},      {short4, "жж", false, true},
      {short4, "жжж", false, false},      {short4, "   ", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(accepts(c.rules, c.text, c.partial), c.accepted) << '"' << c.text << "\" partial " << c.partial;
  }
}

// The last 1 of "5001" would make 5001, over the maximum, so that key changes nothing and reports
// no input. The minimum is checked only on OK, otherwise 199 could never be typed, as it starts
// with 1.
TEST_F(InputModalTest, TheKeypadKeepsTheTextWithinItsBounds) {
  input_modal::open(recording({.numeric = true, .min = 20, .max = 500}));
  press("5001");
  EXPECT_EQ(line(), "500");
  EXPECT_EQ(inputs, (std::vector<std::string>{"5", "50", "500"}));
  pressKey("⌫");
  pressKey("⌫");
  pressKey("⌫");
  press("1");
  pressKey("OK");  // below the minimum: nothing, no message
  headless.advance(200);
  EXPECT_TRUE(input_modal::isOpen());
  EXPECT_FALSE(object("input_modal").isRemoved());
  press("99");
  pressKey("OK");
  EXPECT_TRUE(input_modal::isOpen());  // the 90 ms close
  // The text is handed over at the end of the 90 ms, not when OK is pressed: 89 ms is still too
  // early, 91 ms is past it.
  headless.advance(89);
  EXPECT_TRUE(applied.empty());
  headless.advance(2);
  EXPECT_EQ(applied, std::vector<std::string>{"199"});
  EXPECT_FALSE(input_modal::isOpen());
}

TEST_F(InputModalTest, SeparatorsAndApplyingADecimalComma) {
  input_modal::open(recording({.numeric = true}));
  press("12");
  pressKey(",");
  // The line already holds a separator, so this second one is dropped, even though it is a
  // different sign.
  pressKey(".");
  press("5");
  EXPECT_EQ(line(), "12,5");
  pressKey("OK");
  headless.advance(90);
  // The line shows the comma as typed, but the applied text carries a point.
  EXPECT_EQ(applied, std::vector<std::string>{"12.5"});
  // Closing quarantines 250 ms and gives polling back.
  EXPECT_TRUE(quarantined());
  headless.advance(249);
  EXPECT_TRUE(quarantined());
  headless.advance(2);
  EXPECT_FALSE(quarantined());
  EXPECT_FALSE(pollingBlocked());
}

// A stored zero in any of these spellings gives an empty line, so the user needn't delete it
// before typing. OK on the empty line does nothing, and close then counts as a cancel, once for
// each of the three values.
TEST_F(InputModalTest, AZeroStartsEmptyAndAnEmptyLineIsNotApplied) {
  for (const char* zero : {"0", "0.0", "0,00"}) {
    input_modal::open(recording({.value = zero, .numeric = true}));
    EXPECT_EQ(line(), "") << zero;
    pressKey("OK");
    headless.advance(100);
    EXPECT_TRUE(input_modal::isOpen()) << zero;
    input_modal::close();
  }
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(cancels, 3);
}

// The caret opens after the last of three glyphs, so the line begins 3 * 11 = 33 to its left. That
// start stays put as the text changes, which lets one value serve all the taps below.
TEST_F(InputModalTest, TheCaretMovesToTheNearestCharacterBoundary) {
  input_modal::open(recording({.value = "123", .numeric = true}));
  // Headless glyphs of bold 22 advance 11 each.
  double start = caretX() - 33;
  EXPECT_EQ(line(), "123");
  double y = centerOf(object("input_modal.box")).y;
  // Boundaries lie at 0, 11, 22 and 33; 12 is 1 away from 11 and 10 away from 22.
  headless.tap(start + 12, y);  // nearer the boundary after "1"
  EXPECT_EQ(caretX(), start + 11);
  headless.tap(start + 5.5, y);  // a tie goes to the first boundary
  EXPECT_EQ(caretX(), start);
  press("9");
  EXPECT_EQ(line(), "9123");
  // Offset 22 lies behind "91" in "9123", so the backspace removes the 1 and the caret falls back
  // to 11.
  headless.tap(start + 22, y);
  pressKey("⌫");
  EXPECT_EQ(line(), "923");
  EXPECT_EQ(caretX(), start + 11);
  headless.tap(start, y);
  pressKey("⌫");  // at 0 nothing happens
  EXPECT_EQ(line(), "923");
}

// The line grows to "421" with the two numPad spellings, the separators add nothing, and
// deleteBack leaves "42". An unknown key such as "a" isn't consumed, so other listeners may still
// have it.
TEST_F(InputModalTest, DesktopKeysDriveTheKeypad) {
  input_modal::open(recording({.numeric = true, .integer = true}));
  EXPECT_TRUE(key("4"));
  EXPECT_TRUE(key("numPad2"));
  EXPECT_TRUE(key("NUMPAD7") == false);  // only the N and P change case
  EXPECT_TRUE(key("Numpad1"));
  EXPECT_TRUE(key("period"));  // consumed, yet ignored for whole numbers
  EXPECT_TRUE(key("comma"));
  EXPECT_TRUE(key("deleteBack"));
  EXPECT_FALSE(key("a"));
  EXPECT_EQ(line(), "42");
  // Dimmed separators take no touch.
  EXPECT_LT(object("input_modal.key..").alpha, 1);
  pressKey(".");
  EXPECT_EQ(line(), "42");
  EXPECT_TRUE(key("numPadEnter"));
  headless.advance(100);
  EXPECT_EQ(applied, std::vector<std::string>{"42"});

  input_modal::open(recording({.numeric = true}));
  key("3");
  // The keypad's decimal key enters a point, and it counts here because this dialog isn't limited
  // to whole numbers.
  key("numPadDecimal");
  key("5");
  EXPECT_EQ(line(), "3.5");
  key("escape");
  headless.advance(100);
  EXPECT_EQ(cancels, 1);

  onPlatform("android");
  input_modal::open(recording({.numeric = true}));
  EXPECT_FALSE(key("4"));  // the keyboard drives the keypad only on the desktop
}

// The selection lasts for one key: "7" replaces "42.5", and a following "5" is added to give "75".
// Each case ends with escape and a wait, so the next dialog starts with the closing finished.
TEST_F(InputModalTest, SelectAllLetsTheNextKeyReplaceTheLine) {
  struct Case {
    const char* shows;
    std::vector<std::string> keys;  // after select all
    std::string line;
  };
  const Case cases[] = {
      {"a digit replaces the whole line", {"7"}, "7"},
      {"a backspace clears it", {"deleteBack"}, ""},
      {"only the first key replaces, the next ones add", {"7", "5"}, "75"},
      {"a separator starts a fresh number", {"period", "5"}, ".5"},
  };
  for (const auto& c : cases) {
    input_modal::open(recording({.value = "42.5", .numeric = true}));
    EXPECT_TRUE(key("selectAll")) << c.shows;
    EXPECT_NE(find("input_modal.selection"), nullptr) << c.shows;
    for (const auto& name : c.keys) key(name);
    EXPECT_EQ(line(), c.line) << c.shows;
    EXPECT_EQ(find("input_modal.selection"), nullptr) << c.shows;
    key("escape");
    headless.advance(100);
  }
  // A tap on the line puts the caret there and lets the selection go.
  input_modal::open(recording({.value = "42", .numeric = true}));
  key("selectAll");
  tapOn("input_modal.caret");
  EXPECT_EQ(find("input_modal.selection"), nullptr);
  key("7");
  // The tap put the caret at the end of the line, so 7 is added and doesn't replace "42".
  EXPECT_EQ(line(), "427");
}

// The first OK decides the outcome. Cancel and a digit that arrive during the 90 ms close must
// neither report a cancel nor change the applied "7".
TEST_F(InputModalTest, ASecondRequestWhileClosingIsIgnored) {
  input_modal::open(recording({.value = "7", .numeric = true}));
  pressKey("OK");
  pressKey("cancel");
  key("5");
  headless.advance(100);
  EXPECT_EQ(applied, std::vector<std::string>{"7"});
  EXPECT_EQ(cancels, 0);
}

// Adds a dialog with several named parts, each checked by a validator, and a summary computed from
// all the values.
struct CompoundTest : InputModalTest {
  // These settings overwrite the same fields in extra, so tests change parts, values and order on
  // the result. "rir" has a value but no place in the normal order, so it stays hidden until a
  // longer order is chosen.
  Options compound(Options extra = {}) {
    Options options = recording(std::move(extra));
    options.numeric = true;
    options.macro = true;
    options.macroKey = "reps";
    options.macroValues = {{"reps", 8}, {"weight", 60}, {"rir", 2}};
    options.macroOrder = {"reps", "weight"};
    options.macroLabels = {{"reps", "Reps"}, {"weight", "Weight"}};
    options.macroIntegerKeys = {"reps"};
    options.errorMessages = {{"too_many", "At most 30"}};
    // A verdict carries whether the part is accepted, an error code and the value to store. Only
    // "too_many" has a message; another code is shown as it is.
    options.macroValidator = [](const std::string& key, const std::string& text, const Json&) {
      auto number = controls::input_acceptance::numberOf(text);
      if (!number) return input_modal::PartVerdict{false, "empty", {}};
      if (key == "reps" && *number > 30) return input_modal::PartVerdict{false, "too_many", {}};
      if (key == "weight" && *number > 300) return input_modal::PartVerdict{false, "heavy", {}};
      return input_modal::PartVerdict{true, std::nullopt, *number};
    };
    options.summaryValue = [](const Json& values) { return values["reps"].get<double>() * values["weight"].get<double>(); };
    options.summaryLabel = "Volume";
    options.onApplyValues = [this](const Json& values) { appliedValues.push_back(values); };
    return options;
  }
  // Finds the error line as the first visible text of size 11 directly in the dialog, and returns
  // an empty string when none is shown. Another visible text of that size placed earlier would be
  // taken for it.
  std::string errorText() {
    for (const auto& child : object<engine::Group>("input_modal").children()) {
      if (auto* text = dynamic_cast<engine::Text*>(child.get()); text && text->isVisible && text->fontSize() == 11) {
        return text->text();
      }
    }
    return {};
  }
  std::string summary() {
    auto& cell = object<engine::Group>("input_modal.summary.0");
    return static_cast<engine::Text*>(cell.child(2).get())->text();
  }
};

// The summary follows accepted values: 8 * 60 = 480 at first, then 8 * 62 = 496. The refused 80
// and 605 stay on the line to be corrected, and while 80 is refused neither tab nor OK leaves the
// part.
TEST_F(CompoundTest, ARefusedPartKeepsItsTextShowsItsMessageAndStays) {
  Json callerValues = {{"reps", 8}, {"weight", 60}};
  Options options = compound();
  options.macroValues = callerValues;
  input_modal::open(options);
  EXPECT_EQ(line(), "8");
  EXPECT_EQ(summary(), "480.0");
  press("0");  // 80 reps
  EXPECT_EQ(line(), "80");
  EXPECT_EQ(errorText(), "At most 30");
  key("tab");
  headless.advance(5);
  EXPECT_EQ(line(), "80");  // not moved on
  pressKey("OK");
  headless.advance(100);
  EXPECT_TRUE(input_modal::isOpen());

  pressKey("⌫");  // 8 again: accepted, the summary follows 1 ms later
  EXPECT_EQ(errorText(), "");
  key("tab");
  headless.advance(5);
  EXPECT_EQ(line(), "60");
  press("5");  // 605 kg: a code without a message shows the code
  EXPECT_EQ(errorText(), "heavy");
  pressKey("⌫");
  // The first backspace turns 605 back into 60, the second leaves 6, so the next digit makes 62.
  pressKey("⌫");
  press("2");
  headless.advance(5);
  EXPECT_EQ(summary(), "496.0");
  pressKey("OK");
  headless.advance(100);
  ASSERT_EQ(appliedValues.size(), 1u);
  EXPECT_EQ(appliedValues[0]["reps"], 8.0);
  EXPECT_EQ(appliedValues[0]["weight"], 62.0);
  EXPECT_EQ(callerValues["weight"], 60);  // the caller's record never changes
}

TEST_F(CompoundTest, TappingAPartSelectsItAndTheTitleFollows) {
  input_modal::open(compound());
  // The title is the dialog's third child. The pointer is read again after each switch, so the
  // switch must change this text and not build a new one.
  auto* title = static_cast<engine::Text*>(object<engine::Group>("input_modal").child(2).get());
  EXPECT_EQ(title->text(), "Reps");
  EXPECT_LT(object("input_modal.key.,").alpha, 1);  // reps are whole numbers
  tapOn("input_modal.part.weight");
  headless.advance(5);
  EXPECT_EQ(title->text(), "Weight");
  EXPECT_EQ(object("input_modal.key.,").alpha, 1);
  // Weight is the last part in the order, so tab goes round to reps.
  key("tab");  // cyclic
  headless.advance(5);
  EXPECT_EQ(title->text(), "Reps");
}

TEST_F(CompoundTest, TheExpandButtonSwitchesToTheLongerOrder) {
  Options options = compound();
  options.macroExpandedOrder = std::vector<std::string>{"reps", "weight", "rir"};
  options.macroExpandLabel = "More";
  input_modal::open(options);
  EXPECT_EQ(find("input_modal.part.rir"), nullptr);
  headless.advance(20);
  // The expand button is reached as the last child of the group that holds the OK key; anything
  // added after it would be tapped in its place.
  auto* keypad = object("input_modal.key.OK").parent();
  auto* expand = static_cast<engine::Group*>(keypad)->children().back().get();
  tapOn(*expand);
  headless.advance(5);
  EXPECT_NE(find("input_modal.part.rir"), nullptr);
}

// While a part has choices, the line, the caret and the digit keys are out of use, and the list is
// the way to set it. Rows count from 0, so row 2 of 5, 8 and 12 is 12.
TEST_F(CompoundTest, AChoiceListReplacesTypingForItsPart) {
  Options options = compound();
  options.macroSelectOptions = {{"reps", {5, 8, 12}}};
  input_modal::open(options);
  EXPECT_FALSE(object("input_modal.box").isVisible);
  EXPECT_LT(object("input_modal.key.5").alpha, 1);
  EXPECT_TRUE(key("5"));  // consumed, yet suppressed
  EXPECT_EQ(object("input_modal.caret").isVisible, false);
  auto* frame = find("text_field.frame");
  ASSERT_NE(frame, nullptr);
  tapOn(*frame);
  headless.advance(200);
  ASSERT_NE(find("text_field.list.row.2"), nullptr);
  tapOn("text_field.list.row.2");
  headless.advance(200);  // past the choice's quarantine
  pressKey("OK");
  headless.advance(100);
  ASSERT_EQ(appliedValues.size(), 1u);
  EXPECT_EQ(appliedValues[0]["reps"], 12.0);
}

// Without the numeric flag the text is edited in a native field. Submitting there applies at once,
// so no clock step comes before the check, unlike OK on the keypad.
TEST_F(InputModalTest, TheTextDialogEditsInItsNativeField) {
  input_modal::open(recording({.title = "Name", .value = "Jo", .inputType = "email"}));
  auto native = nativeField();
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->text(), "Jo");
  EXPECT_EQ(native->inputType, "email");
  EXPECT_EQ(native->height, 58);
  EXPECT_EQ(native->fontSize, 20);
  EXPECT_TRUE(native->hasFocus());
  native->userTypes("Joe");
  EXPECT_EQ(inputs, std::vector<std::string>{"Joe"});
  native->userSubmits();
  EXPECT_EQ(applied, std::vector<std::string>{"Joe"});
  EXPECT_TRUE(native->removed);

  // Submitting an empty text keeps the dialog and the focus.
  input_modal::open(recording({}));
  native = nativeField();
  // Two spaces count as empty, so the submit below is refused and has to give the focus back for
  // typing to go on.
  native->userTypes("  ");
  native->setFocus(false);
  native->userSubmits();
  EXPECT_TRUE(input_modal::isOpen());
  EXPECT_TRUE(native->hasFocus());
}

// The end of native editing cancels the dialog one clock step later. On the desktop a finger held
// on the dialog prevents that, and lifting it returns the focus; on Android the same touch doesn't
// keep the dialog open.
TEST_F(InputModalTest, LosingTheKeyboardCancelsUnlessTheClickWasOnTheDialog) {
  input_modal::open(recording({}));
  auto native = nativeField();
  // On the desktop a click on the dialog itself takes the focus away for the click only.
  headless.advance(5);
  rt.touch("began", 1, 180, 700);
  native->userEnds();
  headless.advance(5);
  EXPECT_TRUE(input_modal::isOpen());
  rt.touch("ended", 1, 180, 700);
  EXPECT_TRUE(native->hasFocus());
  headless.advance(5);

  native->userEnds();  // the focus went elsewhere
  EXPECT_TRUE(input_modal::isOpen());
  headless.advance(1);
  EXPECT_FALSE(input_modal::isOpen());
  EXPECT_EQ(cancels, 1);

  onPlatform("android");
  input_modal::open(recording({}));
  rt.touch("began", 1, 180, 700);
  nativeField()->userEnds();
  headless.advance(2);
  EXPECT_FALSE(input_modal::isOpen());
  rt.touch("ended", 1, 180, 700);
}

// An answer is shown only if its query equals the text now in the field. The late answer for "a"
// is refused while the field holds "ap", and the one for "ap" is refused after typing "apr".
TEST_F(InputModalTest, SuggestionsFollowTheQueryAndATapCancelsFirst) {
  Options options = recording({.value = "ap"});
  options.baseUrl = "https://svc.example";
  options.onSuggestion = [this](const Json& item) { suggestionsTaken.push_back(item); order.push_back("suggestion"); };
  input_modal::open(options);
  Json items = Json::array({{{"name", "apple"}, {"image_url", "/img/apple.png"}}, {{"title", "apricot"}}});
  EXPECT_FALSE(input_modal::updateSuggestions("a", items));
  EXPECT_EQ(find("input_modal.chip.0"), nullptr);
  EXPECT_TRUE(input_modal::updateSuggestions("ap", items));
  ASSERT_NE(find("input_modal.chip.1"), nullptr);
  ASSERT_FALSE(headless.http().requests().empty());  // the chip's picture, resolved against the base
  EXPECT_EQ(headless.http().last().url, "https://svc.example/img/apple.png");
  nativeField()->userTypes("apr");
  EXPECT_FALSE(input_modal::updateSuggestions("ap", items));
  EXPECT_TRUE(input_modal::updateSuggestions("apr", Json::array({items[1]})));
  EXPECT_EQ(find("input_modal.chip.1"), nullptr);
  tapOn("input_modal.chip.0");
  // The cancel comes first, so the suggestion callback runs when the dialog has already reported
  // its end.
  EXPECT_EQ(order, (std::vector<std::string>{"cancel", "suggestion"}));
  EXPECT_EQ(suggestionsTaken[0]["title"], "apricot");

  input_modal::open(recording({}));
  // The query matches the empty field, so this refusal comes from the missing callback and not
  // from a late answer.
  EXPECT_FALSE(input_modal::updateSuggestions("", items));  // no onSuggestion
}

TEST_F(InputModalTest, ChipsWrapAndStopAboveTheInputField) {
  Options options = recording({});
  options.onSuggestion = [](const Json&) {};
  input_modal::open(options);
  Json items = Json::array();
  for (int i = 0; i < 40; ++i) items.push_back({{"name", "item " + std::to_string(i)}});
  input_modal::updateSuggestions("", items);
  int shown = 0;
  while (find("input_modal.chip." + std::to_string(shown))) ++shown;
  EXPECT_EQ(shown, 10);  // maxSuggestions
  auto* first = &object("input_modal.chip.0");
  auto* last = &object("input_modal.chip.9");
  EXPECT_GT(centerOf(*last).y, centerOf(*first).y);  // wrapped to later rows
  // The lowest row has to end more than 18 units above the field's centre, or chips would cover
  // what the user types.
  EXPECT_LT(last->contentBounds().yMax, nativeField()->centerY - 18);
}

// The polling lease ends after about a minute, even though the dialog stays open, so a forgotten
// dialog can't hold polling back for good. Turning from portrait to landscape cancels the dialog
// at once, as does suspending the app; a larger portrait size doesn't.
TEST_F(InputModalTest, RotationSuspendAndTheLeaseWatchdog) {
  input_modal::open(recording({.numeric = true}));
  EXPECT_TRUE(pollingBlocked());
  headless.advance(60001);
  EXPECT_TRUE(input_modal::isOpen());
  headless.advance(200);
  EXPECT_FALSE(pollingBlocked());  // the watchdog ended the lease
  rt.resized(720, 1560);  // a resize that keeps the orientation

  EXPECT_TRUE(input_modal::isOpen());
  rt.resized(1560, 720);
  EXPECT_FALSE(input_modal::isOpen());
  EXPECT_EQ(cancels, 1);

  rt.resized(360, 780);
  input_modal::open(recording({.numeric = true}));
  rt.systemEvent("applicationSuspend");
  EXPECT_FALSE(input_modal::isOpen());
  EXPECT_EQ(cancels, 2);
}

TEST_F(InputModalTest, LandscapeAndCompactPlacement) {
  input_modal::open(recording({.compact = true, .numeric = true}));
  auto* box = &object("input_modal.box");
  // Without a compound panel the keypad starts 180 under the inner top; the line 22 lower.
  engine::Bounds area = rt.stage().safeArea();
  // The panel is at most 620 high and centred. For a safe area from 0 to 780 its inner top is 390
  // - 310 + 4 = 84, which puts the line's centre at 84 + 180 + 22 = 286.
  double panelHeight = std::min(area.height() - 12, 620.0);
  double innerTop = area.yMin + area.height() / 2 - panelHeight / 2 + 4;
  EXPECT_DOUBLE_EQ(centerOf(*box).y, innerTop + 180 + 22);
  input_modal::close();

  rt.resized(1560, 720);
  input_modal::open(recording({.numeric = true}));
  area = rt.stage().safeArea();
  // In landscape the line starts 58 percent across the safe area, for example at 904.8 when the
  // area runs from 0 to 1560.
  EXPECT_NEAR(object("input_modal.box").contentBounds().xMin, area.xMin + 0.58 * area.width(), 1e-9);
}

}  // namespace
}  // namespace zem::ui::testing
