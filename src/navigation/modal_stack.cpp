#include "src/navigation/modal_stack.hpp"

#include <algorithm>
#include <utility>

#include "engine/error.hpp"

namespace zem::navigation::modal_stack {

std::shared_ptr<Modal> ModalStack::push(std::shared_ptr<Modal> modal) {
  if (!modal || !modal->close) throw Error("modal close callback is required");
  items_.push_back(modal);
  return modal;
}

bool ModalStack::remove(const std::shared_ptr<Modal>& modal) {
  auto found = std::find(items_.rbegin(), items_.rend(), modal);
  if (found == items_.rend()) return false;
  items_.erase(std::next(found).base());
  return true;
}

std::shared_ptr<Modal> ModalStack::top() const { return items_.empty() ? nullptr : items_.back(); }

bool ModalStack::back() {
  if (items_.empty()) return false;
  // The modal removes itself while closing; keep it alive until its close returns.
  std::shared_ptr<Modal> modal = items_.back();
  modal->close("back");
  return true;
}

void ModalStack::clear(const std::string& reason) {
  std::vector<std::shared_ptr<Modal>> closing = std::exchange(items_, {});
  for (auto modal = closing.rbegin(); modal != closing.rend(); ++modal) {
    try {
      (*modal)->close(reason);
    } catch (...) {
      // One overlay failing to close must not keep the others open.
    }
  }
}

}  // namespace zem::navigation::modal_stack
