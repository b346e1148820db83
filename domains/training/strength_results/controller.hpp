#pragma once
// The strength results table's state: the rows of the last good load of one mode, shown in the
// order of that mode's sort state, and one sort state per mode that outlives loads of the
// others. Loads are numbered: a load overtaken by a newer one or a reset changes nothing and
// is still answered, with its own result.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/strength_results/service.hpp"
#include "domains/training/strength_results/sorting.hpp"

namespace zem::domains::training::strength_results::controller {

using sorting::SortState;

inline constexpr const char* invalidRowCode = "invalid_strength_result_row";

// A row the table can show for the mode: a record with text `name` and `capt` and the mode's
// required fields.
bool isValidRow(const Json& row, Mode mode);

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  explicit Controller(service::StrengthResultsServicePtr service);

  std::vector<Json> items;

  // The mode's state, made with its default on first use; no mode is the loaded one.
  SortState sortState(std::optional<Mode> mode = std::nullopt);
  // True when the rows were sorted again: only a sortable column of the loaded mode.
  bool sort(int column, std::optional<Mode> mode = std::nullopt);
  void prepare(request_client::Callback callback, Mode mode = Mode::yours);
  void reset();
  void destroy() { reset(); }

  Mode loadedMode() const { return loadedMode_; }

 private:
  service::StrengthResultsServicePtr service_;
  std::vector<Json> rows_;
  Mode loadedMode_ = Mode::yours;
  std::map<Mode, SortState> states_;
  unsigned generation_ = 0;
};

using ControllerPtr = std::shared_ptr<Controller>;

ControllerPtr create(service::StrengthResultsServicePtr service);

}  // namespace zem::domains::training::strength_results::controller
