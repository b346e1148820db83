#pragma once
// The members directory's state and its two operations: loading the table (a load asked while
// one runs waits for it) and sending or answering an invitation from a row (one at a time).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"
#include "src/core/load_status.hpp"
#include "src/features/members/service.hpp"
#include "src/net/request_result.hpp"

namespace zem::features::members::controller {

// Where the members list stands; idle is to be loaded.
using Status = core::LoadStatus;

// One record for the shell's whole life; the screen and the controller keep references to it.
struct State {
  Status status = Status::idle;
  std::string heading;
  Json columns = Json::object();  // column key -> title
  Json legend = Json::array();    // {icon, label}
  Json items = Json::array();     // member rows
  std::string empty;
  bool actionSaving = false;
  std::string actionError;  // not drawn
  std::optional<std::string> errorText, retryText;
};

using Callback = service::Callback;

struct Options {
  std::shared_ptr<State> state;                // required
  std::shared_ptr<service::Service> service;  // required
  std::function<void()> invalidate;            // required
  std::function<bool()> isAlive;               // default: always alive
};

class Controller {
 public:
  // Raises "members state is required", "members service is required" or "members invalidate
  // is required".
  explicit Controller(Options options);
  // Answers every callback of the load exactly once; without any, redraws instead.
  void load(Callback callback = {});
  // Logout: the state record is emptied in place and takes its first fields again. Answers still
  // on their way belong to the account before: they change nothing, though a load still answers
  // its callbacks.
  void reset();
  // Ignored while an action runs. The rows stay on screen; a successful action loads the table
  // again at once (redrawn when it answers), a failed one redraws with its code kept.
  void action(const Json& row, const Json& memberAction);

  // The two operations without a callback, for the screen.
  struct Ui {
    std::function<void()> load;
    std::function<void(const Json& row, const Json& memberAction)> action;
  } ui;

  const std::shared_ptr<State>& state() const { return options_.state; }

 private:
  // One load on the wire: the account it was asked for and the callbacks waiting for it.
  struct Load {
    std::uint64_t generation = 0;
    std::vector<Callback> waiting;
  };
  void finishLoad(Load& load, const net::RequestResult& result);
  Options options_;
  std::shared_ptr<Load> running_;
  std::uint64_t generation_ = 0;
};

}  // namespace zem::features::members::controller
