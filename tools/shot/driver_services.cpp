/*
 * Wraps the backend's clock, system, HTTP and native services so that a step walk can steer what
 * the app sees of the outside world. Each wrapper owns the service it replaces and shares one
 * DriverState with the others and with the step driver. Most calls pass straight through; the rest
 * are recorded in the state, held there until a step answers them, or failed on purpose.
 * adaptServices puts the wrappers in place, and DriverState::choose completes a photo request from
 * either side, whichever comes first.
 */
#include "tools/shot/driver_services.hpp"

#include <algorithm>
#include <optional>

namespace zem::tools::shot {

namespace {

// Only the wall clock is shifted. nowMs stays as the backend gives it, so measured intervals are
// the same with any offset. An offset of 86,400,000 makes the app believe it is a day later.
class DriverClock : public engine::Clock {
 public:
  DriverClock(std::unique_ptr<engine::Clock> inner, std::shared_ptr<DriverState> state)
      : inner_(std::move(inner)), state_(std::move(state)) {}
  double nowMs() override { return inner_->nowMs(); }
  std::int64_t wallMs() override { return inner_->wallMs() + state_->wallOffsetMs; }

 private:
  std::unique_ptr<engine::Clock> inner_;
  std::shared_ptr<DriverState> state_;
};

class DriverSystem : public engine::System {
 public:
  DriverSystem(std::unique_ptr<engine::System> inner, std::shared_ptr<DriverState> state)
      : inner_(std::move(inner)), state_(std::move(state)) {}
  const engine::SystemInfo& info() const override { return inner_->info(); }
  bool openUrl(const std::string& url) override {
    // Appended and never replaced here, since urlsFollowed counts how many entries from the front
    // have been taken. The app is told that opening succeeded.
    state_->openedUrls.push_back(url);
    return true;
  }
  void vibrate() override { inner_->vibrate(); }
  void playSound(const std::string& path) override { inner_->playSound(path); }
  void requestExit() override { inner_->requestExit(); }
  void log(const std::string& line) override { inner_->log(line); }

 private:
  std::unique_ptr<engine::System> inner_;
  std::shared_ptr<DriverState> state_;
};

// Offline, every request fails as with no network: a transport error from the event loop.
class DriverHttp : public engine::Http {
 public:
  DriverHttp(std::unique_ptr<engine::Http> inner, std::shared_ptr<DriverState> state)
      : inner_(std::move(inner)), state_(std::move(state)) {}
  engine::RequestId request(const engine::HttpRequest& request,
                            std::function<void(const engine::HttpResponse&)> done) override {
    // The flag is read when a request is sent, so going offline later leaves requests already with
    // the backend to finish normally.
    if (state_->offline) return fail(std::move(done));
    return track([&](auto answered) { return inner_->request(request, answered(std::move(done))); });
  }
  engine::RequestId download(const engine::DownloadRequest& request,
                             std::function<void(const engine::DownloadProgress&)> progress,
                             std::function<void(const engine::HttpResponse&)> done) override {
    if (state_->offline) return fail(std::move(done));
    return track([&](auto answered) { return inner_->download(request, std::move(progress), answered(std::move(done))); });
  }
  void cancel(engine::RequestId id) override {
    // A request of our own is only forgotten here: its pending timer finds the id gone and does
    // not call back. The backend never hears of such an id.
    if (failing_.erase(id) > 0) return;
    state_->requestsInFlight.erase(id);
    inner_->cancel(id);
  }

 private:
  // Far above the backend's own numbers, so cancel knows whose a handle is.
  static constexpr engine::RequestId firstOwnId = engine::RequestId(1) << 62;

  // Hands out an id at once and reports the error later from the event loop, so the caller has its
  // handle before done runs, as with a real request.
  engine::RequestId fail(std::function<void(const engine::HttpResponse&)> done) {
    engine::RequestId id = nextId_++;
    failing_.insert(id);
    engine::runtime().performWithDelay(0, [this, id, done = std::move(done)] {
      if (failing_.erase(id) == 0) return;
      engine::HttpResponse response;
      response.isError = true;
      response.errorText = "the network is unreachable (offline step)";
      done(response);
    });
    return id;
  }

  // Sends through the backend, counting the request in flight until it is answered.
  template <typename Send>
  engine::RequestId track(Send send) {
    // Links the answer callback with the id, which is known only once the send call has returned.
    // The two can happen in either order.
    struct Tracked {
      std::optional<engine::RequestId> id;
      bool answered = false;
    };
    auto tracked = std::make_shared<Tracked>();
    auto answered = [this, tracked](std::function<void(const engine::HttpResponse&)> done) {
      // Captures the shared state and not this wrapper, so the bookkeeping in a late answer does
      // not depend on the wrapper.
      return [state = state_, tracked, done = std::move(done)](const engine::HttpResponse& response) {
        tracked->answered = true;
        if (tracked->id) state->requestsInFlight.erase(*tracked->id);
        done(response);
      };
    };
    engine::RequestId id = send(answered);
    // If the answer came during the send call, there was no id to erase yet. Inserting it now
    // would leave the request counted as in flight for good.
    if (!tracked->answered) {
      tracked->id = id;
      state_->requestsInFlight.insert(id);
    }
    return id;
  }

  std::unique_ptr<engine::Http> inner_;
  std::shared_ptr<DriverState> state_;
  std::set<engine::RequestId> failing_;
  engine::RequestId nextId_ = firstOwnId;
};

class DriverNative : public engine::Native {
 public:
  DriverNative(std::unique_ptr<engine::Native> inner, std::shared_ptr<DriverState> state)
      : inner_(std::move(inner)), state_(std::move(state)) {}
  std::shared_ptr<engine::NativeTextField> newTextField(double centerX, double centerY, double width,
                                                        double height, bool multiline) override {
    return inner_->newTextField(centerX, centerY, width, height, multiline);
  }
  engine::AlertId showAlert(const std::string& title, const std::string& message,
                            const std::vector<std::string>& buttons, std::function<void(int)> done) override {
    // Alerts never reach the backend, so they are numbered here. The first id is 1, which keeps 0,
    // the default of OpenAlert, out of use.
    engine::AlertId id = ++lastAlert_;
    state_->alerts.push_back({id, title, message, buttons, std::move(done)});
    return id;
  }
  // Drops the alert without calling its done callback; an id that is no longer open changes
  // nothing.
  void cancelAlert(engine::AlertId id) override {
    auto& alerts = state_->alerts;
    alerts.erase(std::remove_if(alerts.begin(), alerts.end(), [id](const OpenAlert& a) { return a.id == id; }),
                 alerts.end());
  }
  std::shared_ptr<engine::WebView> newWebView(double centerX, double centerY, double width, double height) override {
    return inner_->newWebView(centerX, centerY, width, height);
  }
  bool hasCamera() const override { return inner_->hasCamera(); }
  engine::CameraStatus cameraStatus() const override { return inner_->cameraStatus(); }
  bool canRequestPermission() const override { return inner_->canRequestPermission(); }
  bool requestPermission(const std::string& permission, const std::string& urgency,
                         std::function<void()> done) override {
    return inner_->requestPermission(permission, urgency, std::move(done));
  }
  void choosePhoto(const engine::PhotoRequest& request, std::function<void(const engine::PhotoResult&)> done) override {
    state_->chooser = DriverState::Chooser{request, std::move(done)};
    // The chooser must be stored first, or choose would just keep the path again. The exchange
    // empties nextChoice before the call, so a kept file answers one chooser only.
    if (auto next = std::exchange(state_->nextChoice, std::nullopt)) state_->choose(*next);
  }
  std::shared_ptr<engine::NativePlugin> requirePlugin(const std::string& name) override {
    return inner_->requirePlugin(name);
  }

 private:
  std::unique_ptr<engine::Native> inner_;
  std::shared_ptr<DriverState> state_;
  engine::AlertId lastAlert_ = 0;
};

}  // namespace

// With no chooser open the path is kept, replacing one kept earlier, and choosePhoto picks it up.
void DriverState::choose(const std::string& path) {
  if (!chooser) {
    nextChoice = path;
    return;
  }
  // The chooser is taken out and cleared before done runs, so a callback that opens another
  // chooser doesn't have it wiped afterwards.
  auto open = std::move(*chooser);
  chooser.reset();
  engine::PhotoResult photo;
  auto& files = engine::runtime().files();
  auto target = files.pathFor(open.request.filename, open.request.dir);
  auto data = files.read(path);
  // When there is no target path, or reading or writing fails, the result keeps its default values
  // and done is still called with it.
  if (target && data.ok && files.write(*target, data.data).ok) {
    photo.completed = true;
    photo.path = *target;
  }
  if (open.done) open.done(photo);
}

// Call this once on filled-in services: each wrapper takes over the pointer it replaces, and a
// second call would wrap the wrappers, adding the wall clock offset twice.
void adaptServices(engine::Services& services, std::shared_ptr<DriverState> state) {
  services.clock = std::make_unique<DriverClock>(std::move(services.clock), state);
  services.system = std::make_unique<DriverSystem>(std::move(services.system), state);
  services.http = std::make_unique<DriverHttp>(std::move(services.http), state);
  services.native = std::make_unique<DriverNative>(std::move(services.native), state);
}

}  // namespace zem::tools::shot
