#pragma once
// The record of the open input dialog, shared by the files that draw its parts: the frame and
// events here and in input_modal.cpp, the keypad, the compound panel and the suggestion chips.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/ui/controls/input_acceptance.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/core/component.hpp"

namespace zem::ui::controls::input_modal {

class Dialog : public std::enable_shared_from_this<Dialog> {
 public:
  explicit Dialog(const Options& options);

  // Geometry, in content units.
  double left = 0, safeTop = 0, width = 0, height = 0, cx = 0, inputY = 0;
  double panelBottom = 0;
  bool landscape = false, compact = false;
  std::string orientation;
  std::optional<double> macroBottom;
  double valueStart = 0;
  std::vector<double> caretPositions;

  // Display objects.
  std::shared_ptr<engine::Group> group;
  std::shared_ptr<engine::Text> title, error;
  std::shared_ptr<engine::NativeTextField> field;
  engine::ListenerHandle fieldListener;
  std::shared_ptr<engine::Group> keypad, compoundPanel, glyphs, suggestionGroup;
  std::shared_ptr<engine::Rect> caret, selection;
  // Controls drawn inside the dialog (the part's choice list, the expand button), per layer.
  std::vector<core::component::ComponentPtr> keypadControls, suggestionControls;

  Options options;
  input_acceptance::Rules rules;
  Json values = Json::object();
  std::vector<std::string> order;
  bool expanded = true;
  std::string activeKey;
  bool customKeypad = false;

  // Edit state.
  std::string rawValue;
  std::size_t cursor = 0;  // characters before the caret
  bool allSelected = false;  // the whole line is selected: the next key replaces it
  std::string accepted, query;
  Json suggestions = Json::array();
  bool integerActive = false, selectOptionsActive = false, closing = false;

  engine::TimerHandle pendingRedraw = 0, delayedClose = 0, endedCheck = 0;
  bool pendingKeypad = false;
  zem::core::polling_coordinator::Lease lock;

  // Frame: backdrop, panel, title and error line; the native field of a text dialog.
  void drawFrame();
  void drawNativeField();
  void handleFieldInput(const engine::Event& event);
  void showError(const std::optional<std::string>& code);
  void refreshActiveFlags();
  std::string partLabel(const std::string& key) const;
  // The part's value as the input line shows it: a zero starts empty.
  std::string partText(const std::string& key) const;

  // Keypad and input line (input_modal_keypad.cpp).
  struct KeypadArea {
    double left = 0, top = 0, width = 0, bottom = 0;
  };
  KeypadArea keypadArea() const;
  void drawKeypad();
  void drawInputLine();
  void pressKey(const std::string& key);
  void moveCursorToX(double x);
  void selectAll();

  // Compound panel (input_modal_compound.cpp).
  void drawCompoundPanel();
  // The compound validator on a text for the active part: shows its code, stores the value it
  // answers when it accepts, and tells whether it did.
  bool takePart(const std::string& text);
  bool commitActive();
  void selectPart(const std::string& key);
  void nextPart();
  void expand();
  // Panel and keypad again 1 ms later, replacing a pending redraw.
  void scheduleRedraw(bool withKeypad);

  // Suggestion chips (input_modal_suggestions.cpp).
  void drawSuggestions();

  // Keypad OK and cancel: closes 90 ms later if still current.
  void startDelayedClose(bool applied, const std::string& text = {});
};

// Whether this is the open dialog.
bool isCurrent(const Dialog& dialog);
// Closes the dialog, when it is the open one, and then tells its owner.
void finish(Dialog& dialog, bool applied, const std::string& text = {});

}  // namespace zem::ui::controls::input_modal
