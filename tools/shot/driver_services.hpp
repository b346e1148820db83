#pragma once
// What the step driver puts in front of the backend's services: the system browser is never
// started (the URLs are recorded for `sign-in`), native alerts and file choosers wait for the
// steps that answer them, the wall clock can start on a given day and the network can go away.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace zem::tools::shot {

struct OpenAlert {
  engine::AlertId id = 0;
  std::string title, message;
  std::vector<std::string> buttons;
  std::function<void(int)> done;
};

struct DriverState {
  std::vector<std::string> openedUrls;  // every URL the app asked the system to open
  std::size_t urlsFollowed = 0;         // how many of them `sign-in` has taken
  // The page a refused login left open in the browser: the user may try again on it.
  std::optional<std::string> refusedPage;
  std::vector<OpenAlert> alerts;        // open, oldest first
  bool offline = false;
  // Requests the app sent that have not been answered or cancelled yet.
  std::set<engine::RequestId> requestsInFlight;
  std::int64_t wallOffsetMs = 0;

  // The open file chooser, answered with a file; or the file kept for the next one.
  struct Chooser {
    engine::PhotoRequest request;
    std::function<void(const engine::PhotoResult&)> done;
  };
  std::optional<Chooser> chooser;
  std::optional<std::string> nextChoice;  // absolute path
  // Answers the open chooser with the file (copied where the app asked), or keeps it.
  void choose(const std::string& path);
};

// Wraps the backend's services in `services` so they consult `state`.
void adaptServices(engine::Services& services, std::shared_ptr<DriverState> state);

}  // namespace zem::tools::shot
