#pragma once
// The one full-screen dialog for entering a value, on top of the stage and outside the screen
// host, so redraws below neither remove nor rebuild it: a text dialog with a native field and
// optional suggestion chips, a numeric dialog with its own input line and keypad (driven by the
// physical keyboard on the desktop), and a compound numeric dialog that edits several named parts
// of one record. While it is open it holds an interaction lease, so background polling waits.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/json.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::controls::input_modal {

// What a compound validator answers for one part.
struct PartVerdict {
  bool accepted = false;
  std::optional<std::string> code;  // shown in the error line (its message, else the code)
  Json value;                       // stored as the part's value when accepted
};

// A further cell of the compound summary: a fixed value, or one computed from the values.
struct SummaryExtra {
  std::string label;
  Json value;
  std::function<Json(const Json& values)> compute;
};

struct Options {
  design::theme::ThemePtr theme;  // required
  bool forceCustom = false;       // open on platforms other than Android
  std::optional<std::string> title;        // default: placeholder, else ""
  std::optional<std::string> placeholder;
  Json value = "";                          // initial text (shown as text)
  std::string inputType = "default";
  bool compact = false;  // shorter panel with rounded corners; keypad right under the compound panel
  bool numeric = false;
  bool integer = false;
  std::optional<double> min, max;
  bool allowEmpty = false;
  // The text dialog keeps OK refused while the trimmed text is longer than this in UTF-8 bytes.
  std::optional<std::size_t> maxBytes;
  // A numeric value is accepted only when it answers exactly true.
  std::function<Json(double number, const std::string& normalised)> validator;
  std::optional<std::string> cancelLabel;  // default "Отмена"
  std::map<std::string, std::string> errorMessages;
  std::optional<std::string> baseUrl;  // for relative suggestion image URLs
  std::function<void(const std::string&)> onInput;
  std::function<void(const std::string&)> onApply;
  std::function<void(const Json& values)> onApplyValues;
  std::function<void()> onCancel;
  // Also enables updateSuggestions.
  std::function<void(const Json& item)> onSuggestion;
  int maxSuggestions = 10;

  bool macro = false;
  std::optional<std::string> macroKey;  // the part active first
  Json macroValues = Json::object();   // copied; the caller's record never changes
  std::vector<std::string> macroOrder;
  std::optional<std::vector<std::string>> macroExpandedOrder;
  std::string macroExpandLabel;
  std::set<std::string> macroIntegerKeys;
  std::map<std::string, std::vector<Json>> macroSelectOptions;  // dropdown entries per part
  bool macroKeepTitle = false;
  std::map<std::string, std::string> macroLabels;
  std::function<PartVerdict(const std::string& key, const std::string& text, const Json& values)> macroValidator;
  std::function<Json(const Json& values)> summaryValue;
  std::string summaryLabel;
  std::vector<SummaryExtra> summaryExtras;
};

// False (nothing shown, nothing called) unless the platform is Android or forceCustom is set.
// A dialog already open is cancelled first. A compound dialog without order, validator or
// summary raises "compound numeric modal contract is incomplete".
bool open(const Options& options);
// Redraws the chips when the open dialog takes suggestions and its query is this one.
bool updateSuggestions(const Json& query, const Json& items);
// Also during the short delayed close.
bool isOpen();
// Cancels the open dialog; nothing when none is open.
void close();

bool isAndroid();
// The Windows desktop: the desktop build on any desktop system, and the simulator running on
// Windows.
bool isWindows();

// Forgets the dialog without touching the runtime; for a fresh runtime (tests).
void reset();

}  // namespace zem::ui::controls::input_modal
