#pragma once
// A last-in-first-out list of closable overlays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zem::navigation::modal_stack {

// Told apart by identity; `close` is expected to remove the modal from its stack.
struct Modal {
  std::function<void(const std::string& reason)> close;
};

class ModalStack {
 public:
  // Throws zem::Error for a modal without a close callback.
  std::shared_ptr<Modal> push(std::shared_ptr<Modal> modal);
  // Removes the topmost occurrence.
  bool remove(const std::shared_ptr<Modal>& modal);
  std::shared_ptr<Modal> top() const;
  // Asks the top modal to close with "back".
  bool back();
  // Empties the stack, then closes every former modal, top first; a failing close does not
  // stop the others.
  void clear(const std::string& reason = "clear");

 private:
  std::vector<std::shared_ptr<Modal>> items_;
};

}  // namespace zem::navigation::modal_stack
