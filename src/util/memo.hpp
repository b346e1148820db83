#pragma once
// A result kept with copies of what it was worked out from. Screens are rebuilt on every redraw,
// most of them with nothing changed: comparing the inputs costs far less than working the result
// out again, and no caller has to remember which change makes it stale.
#include <optional>
#include <tuple>
#include <utility>

namespace zem::util {

template <typename Result, typename... Inputs>
class Memo {
 public:
  // The kept result when every input equals its kept copy, else `compute()`, kept with copies of
  // the inputs. The reference holds until the next call.
  template <typename Compute>
  const Result& get(Compute&& compute, const Inputs&... inputs) {
    if (!kept_ || !(kept_->first == std::tie(inputs...))) kept_.emplace(std::tuple<Inputs...>(inputs...), compute());
    return kept_->second;
  }

 private:
  std::optional<std::pair<std::tuple<Inputs...>, Result>> kept_;
};

}  // namespace zem::util
