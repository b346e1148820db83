#pragma once
// The one form control: a single- or multi-line text input, a dropdown with single or multiple
// choice, or a read-only field that reports a press. It draws its own frame and shown text and
// never keeps a native field on screen while idle: a tap opens its option list, hands editing to
// the input dialog, or lays a native field over its frame for the time of the edit.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/display.hpp"
#include "engine/json.hpp"
#include "engine/services.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::controls::option_list { class OptionList; }

namespace zem::ui::controls::text_field {

class TextField;

// A dropdown entry after normalising: a record keeps its icon and image; its value is its own
// `value`, else its `text`, and its text the other way round; any other entry is its own value.
struct Choice {
  Json value;
  std::string text;
  std::optional<std::string> icon;
  std::optional<std::string> image;
};

// What a field edits, as its owner names it: the record (this very object) and the part of it
// ("name", "mass_g"), or a name alone for a field that stands for one thing on its screen. An
// edit in place that a redraw takes away goes on only in a field drawn with the same identity.
struct EditIdentity {
  std::shared_ptr<const void> subject;
  std::string part;

  bool empty() const { return !subject && part.empty(); }
  bool operator==(const EditIdentity& other) const { return subject == other.subject && part == other.part; }
};

struct Options {
  design::theme::ThemePtr theme;  // required
  std::optional<double> width;    // default 300
  std::optional<double> height;   // default 48
  // The initial text; an array or object gives "" and is read as the chosen values.
  Json value = "";
  std::optional<std::vector<Json>> values;  // initial chosen values of a multiple field
  std::vector<Json> options;                // dropdown entries
  bool multiple = false;
  // The one text a multiple field shows, from (chosen values, number of options).
  std::function<Json(const Json& chosen, std::size_t optionCount)> multipleSummary;
  std::string confirmText = "Done";
  int maxVisibleOptions = 10;
  engine::Group* overlayParent = nullptr;  // default: the stage
  std::string placeholder;
  engine::Font font = engine::Font::system();
  std::optional<double> fontSize;  // default 15
  std::string align = "left";      // "center" centres the shown text
  std::optional<engine::Color> textColor;  // default: theme text
  std::optional<engine::Color> fillColor;  // default: surfaceRaised; given, the native field has no background
  std::optional<engine::Color> nativeTextColor;
  bool multiline = false;
  bool arrow = false;      // dropdown field
  bool showArrow = true;
  bool readOnly = false;
  std::string inputType = "default";
  // A typed text is taken only when it answers exactly true (in-place editing).
  std::function<Json(const std::string& text)> validator;
  bool androidModal = false;
  // Dialog options handed on (numeric bounds, compound values and their texts).
  std::optional<input_modal::Options> modal;
  std::optional<std::string> modalTitle;  // default: placeholder
  bool modalCommitOnly = false;
  std::optional<std::string> baseUrl;
  std::function<void(const Json& item)> onSuggestion;
  std::optional<int> maxSuggestions;
  std::function<void(const Json& value, TextField&)> onChange;
  std::function<void(const std::string& text, TextField&)> onInput;
  std::function<void(const std::string& text, TextField&)> onInvalid;
  std::function<void(TextField&)> onPress;
  std::function<void(const std::string& key, const Json& value)> onMacroChange;
  bool enabled = true;
  std::optional<double> disabledOpacity;
  // Without one, a redraw mid-edit ends the edit in place and nothing takes it over.
  EditIdentity identity;
  // A redraw took the edit in place away and no field of the same identity, showing what the
  // edit began with, took it over: the owner hears the text typed, which went nowhere.
  std::function<void(const std::string& text)> onEditLost;
};

class TextField : public core::component::Component {
 public:
  // Keeps the options it is given: a caller done with its record moves it in.
  explicit TextField(Options options);

  // The values of the chosen options, in option order (the options' own values).
  Json getValues() const;
  // Fills the field from a computed value; calls no callback.
  void setValue(const Json& value);
  void destroy() override;

  std::string value;
  std::set<std::string> selected;  // text forms of the chosen values
  std::vector<Choice> choices;

  std::shared_ptr<engine::RoundedRect> frame;
  std::shared_ptr<engine::Text> shownText;
  std::shared_ptr<engine::NativeTextField> nativeField;  // while editing in place
  double width = 300, height = 48;

  // Used by the option list.
  const Options& options() const { return options_; }
  void redrawShownText();
  void listClosed(bool changed);

 private:
  bool handleTouch(const engine::Event& event);
  void press();
  void toggleList();
  void handOff();
  bool editsInPlace() const;
  void editInPlace();
  void startEditing();
  std::function<void()> closeAction();
  // A redraw taking the field away mid-edit leaves the native field open for the field drawn anew
  // with the same identity, wherever it now lies, which takes the edit over on the next frame
  // with its text, cursor and focus.
  struct ParkedEdit;
  void parkEdit();
  bool resumeEdit(ParkedEdit& edit);
  void handleNativeInput(const engine::Event& event);
  // Tab and Shift+Tab during an edit in place: the edit goes on in the next (previous) field of
  // the screen in reading order, the fields behind a dialog left out.
  bool handleKey(const engine::Event& event);
  void moveEdit(bool forward);
  double textStart() const;  // where the shown text starts, from the frame's left edge
  void finishEdit();
  void closeNativeField();
  void clearLeading();
  const Choice* choiceFor(const std::string& text) const;

  Options options_;
  tap_tracker::TapTracker tap_;
  core::component::ComponentPtr leadingIcon, chevron;
  std::shared_ptr<engine::Image> leadingImage;
  std::shared_ptr<option_list::OptionList> list_;
  engine::ListenerHandle nativeInput_, follower_, keys_;
  // The value before the edit: a refused text goes back to it.
  std::string acceptedValue_;
  engine::Point editCenter_;  // where the native field lies, in content units
  bool editing_ = false;
};

// `new`: raises "text field theme is required" without a theme.
std::shared_ptr<TextField> create(Options options);
// The form-row variant with the tokens' height and font size. Raises "TextField.standard owns
// height/fontSize" and "TextField.standard is for single-line fields and ComboBox controls".
std::shared_ptr<TextField> standard(Options options);

}  // namespace zem::ui::controls::text_field
