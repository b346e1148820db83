#pragma once
// Everything the `weights` route draws: one card per working-weight range with its values on one
// line, and the two dialogs, the exercises linked to a range and the range editor. No state of
// its own: the ranges come from the weights controller, the editor's typed texts from the draft
// the training domain keeps for the open dialog, and every press goes to an action.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/features/shell/domain.hpp"

namespace zem::domains::training::weights::screen {

using features::shell::domain::BuildContext;
using features::shell::domain::OverlayContext;

inline constexpr const char* uiFolder = "assets/domains/training/images/ui/";
inline constexpr double wideWidth = 680;

struct Actions {
  std::function<void(const Json& range)> onLinks, onEdit, onDelete;
  std::function<void()> onAdd;
};

// The editor's texts as typed, kept across redraws while the dialog is open.
struct EditDraft {
  std::string caption, values, start, end, step, error;
  bool saving = false;  // a save awaits its reply: Save does nothing meanwhile
};

// What onSave may show its failure on.
struct ErrorLine {
  std::function<void(const std::string& text)> setText;
};

using SaveCallback =
    std::function<void(const std::string& caption, const std::vector<double>& values, const ErrorLine& error)>;

// A weight as shown: two decimals at most, no trailing zeros or point.
std::string weightText(double value);
// The weights joined by ", ", as the editor's values field holds them.
std::string valuesFieldText(const Json& values);
// The weights joined by " · ", shortened around "…" until the measured text fits.
std::string compactValues(const std::vector<double>& values, std::optional<double> maximumWidth,
                          const std::function<double(const std::string&)>& measure);

double height(const Json& ranges, double width);
void build(const BuildContext& context, const Actions& actions, const Json& ranges);

void linksModal(const OverlayContext& context, const Json& range, std::function<void()> onClose);
// The draft starts from the range (or empty for a new one) when the domain opens the dialog;
// onRedraw shows a generated values text.
void editModal(const OverlayContext& context, const Json* range, const std::shared_ptr<EditDraft>& draft,
               SaveCallback onSave, std::function<void()> onClose, std::function<void()> onRedraw);

// The editor's Save checks in order: the values read, a name that is not blank, a value at all.
struct SaveCheck {
  std::optional<std::vector<double>> values;  // none with the error to show
  std::string error;
};
SaveCheck checkSave(const EditDraft& draft);

// The draft of a dialog opened on the range (or on none).
EditDraft draftOf(const Json* range);

}  // namespace zem::domains::training::weights::screen
