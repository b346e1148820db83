#include "tools/stand_in/test_switches.hpp"

#include <memory>

#include "tools/stand_in/service.hpp"

namespace zem::stand_in {

void applyTestSwitches(const TestSwitches& switches, Service& service) {
  if (!switches.refuseSetOnce) return;
  auto refused = std::make_shared<bool>(false);
  service.around("/week_set_update.php", [refused](Call& call, const std::function<void(Call&)>& serve) {
    if (!*refused && call.action() == "set") {
      *refused = true;
      throw HttpError(423, "set_locked", "This set cannot be stored just now.");
    }
    serve(call);
  });
}

}  // namespace zem::stand_in
