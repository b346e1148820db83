/*
 * Exercises a modal stack through push, back, remove and clear, and reads the outcome from a log
 * that the close callbacks write. Modals built by the fixture append "name:reason" and then take
 * themselves off the stack, so the stack changes from inside its own closing calls. The expected
 * logs therefore fix both the order of closing and the reason handed to each modal.
 */
#include "src/navigation/modal_stack.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/error.hpp"

namespace zem::navigation::modal_stack {
namespace {

class ModalStackTest : public ::testing::Test {
 protected:
  // A modal that records its closing and removes itself, as owners do.
  std::shared_ptr<Modal> modal(const std::string& name) {
    auto record = std::make_shared<Modal>();
    // The callback holds its own record weakly, because a shared pointer here would form a cycle
    // and keep the modal alive.
    record->close = [this, name, weak = std::weak_ptr<Modal>(record)](const std::string& reason) {
      closed.push_back(name + ":" + reason);
      stack.remove(weak.lock());
    };
    return record;
  }

  ModalStack stack;
  std::vector<std::string> closed;
};

TEST_F(ModalStackTest, BackClosesTheTopOnly) {
  auto lower = stack.push(modal("lower"));
  auto upper = stack.push(modal("upper"));
  EXPECT_EQ(stack.top(), upper);
  EXPECT_TRUE(stack.back());
  EXPECT_EQ(stack.top(), lower);
  EXPECT_TRUE(stack.back());
  EXPECT_FALSE(stack.back());
  EXPECT_EQ(closed, (std::vector<std::string>{"upper:back", "lower:back"}));
}

TEST_F(ModalStackTest, RemoveTakesTheTopmostOccurrence) {
  auto twice = modal("twice");
  auto other = modal("other");
  stack.push(twice);
  stack.push(other);
  stack.push(twice);
  // If the lower occurrence were taken instead, "twice" would still be on top.
  EXPECT_TRUE(stack.remove(twice));
  EXPECT_EQ(stack.top(), other);
  EXPECT_FALSE(stack.remove(modal("stranger")));
}

TEST_F(ModalStackTest, ClearClosesEveryModalTopFirstDespiteFailures) {
  stack.push(modal("bottom"));
  auto failing = std::make_shared<Modal>();
  failing->close = [this](const std::string& reason) {
    closed.push_back("failing:" + reason);
    throw std::runtime_error("close failed");
  };
  // This modal throws and never removes itself, so clear has to drop it and still reach "bottom".
  stack.push(failing);
  stack.push(modal("top"));
  stack.clear("logout");
  EXPECT_EQ(closed, (std::vector<std::string>{"top:logout", "failing:logout", "bottom:logout"}));
  EXPECT_EQ(stack.top(), nullptr);
  stack.push(modal("again"));
  stack.clear();
  EXPECT_EQ(closed.back(), "again:clear");
}

TEST_F(ModalStackTest, PushRequiresACloseCallback) {
  EXPECT_THROW(stack.push(nullptr), Error);
  EXPECT_THROW(stack.push(std::make_shared<Modal>()), Error);
  EXPECT_EQ(stack.top(), nullptr);
}

}  // namespace
}  // namespace zem::navigation::modal_stack
