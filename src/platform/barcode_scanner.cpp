/*
 * Runs one barcode scanning session at a time, from the camera permission through capture to a
 * result, a cancel or an error. Live frames are decoded here in small timed steps, while codes
 * read by the plug-in arrive ready made; both pass through accept to the owner's onLiveCode. A
 * finished photo goes to a PhotoView instead, which reports back through its link. Callbacks hold
 * the session weakly, so a late one finds it gone or closed, and closing releases the camera,
 * files and locks before the owner is told.
 */
#include "src/platform/barcode_scanner.hpp"

#include <cmath>
#include <cstdint>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/platform/native_camera.hpp"
#include "src/platform/plugin_slot.hpp"

namespace zem::platform::barcode_scanner {

namespace {

constexpr double kLiveTickMs = 1;
constexpr int kLiveLinesPerTick = 4;

// The one open session. This reference keeps it alive between callbacks, which hold only weak
// ones, and closeWith drops it.
std::shared_ptr<Session>& current() {
  static std::shared_ptr<Session> session;
  return session;
}

// Whole seconds plus a five-digit random number, so that names made within the same second still
// tend to differ: at 12345 ms the stem is followed by 12-, then for instance 54321 and the
// extension.
std::string temporaryName(const std::string& stem, const std::string& extension) {
  auto& runtime = engine::runtime();
  auto seconds = static_cast<std::int64_t>(std::floor(static_cast<double>(runtime.wallMs()) / 1000));
  return stem + std::to_string(seconds) + "-" + std::to_string(runtime.randomInt(10000, 99999)) + extension;
}

std::optional<std::string> temporaryPath(const std::string& name) {
  return engine::runtime().files().pathFor(name, engine::Dir::temporary);
}

void removeTemporary(const std::string& name) {
  if (auto path = temporaryPath(name); path && engine::runtime().files().exists(*path)) {
    engine::runtime().files().remove(*path);
  }
}

// The plug-in names frame files by path; only their last component is trusted, and only inside
// the temporary directory.
std::optional<std::string> frameFileName(const std::string& path) {
  // Both separators count, whatever the platform: "a/b\c.png" gives "c.png". A path that ends in a
  // separator leaves an empty name and is refused below.
  auto slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

}  // namespace

// Members initialise in the order of their declaration, so options_ has to be declared before
// browse_, which reads it, and browse_ before acceptance_, which takes its cooldown from it.
Session::Session(Options options)
    : options_(std::move(options)),
      browse_(options_.mode == Mode::browse),
      acceptance_(browse_ ? live_acceptance::kBrowseCooldownMs : live_acceptance::kAddCooldownMs) {}

// The previous session ends before the new options are checked, so a call that throws still closes
// it. begin is separate from the constructor because shared_from_this needs a shared_ptr that
// already owns the session. It can also fail at once, for instance without a camera; onError has
// then run before open returns, and the returned session is already closed.
std::shared_ptr<Session> open(Options options) {
  if (current()) current()->close("replaced");
  if (!options.parent) throw Error("barcode scanner parent is required");
  if (!options.theme) throw Error("barcode scanner theme is required");
  auto session = std::make_shared<Session>(std::move(options));
  session->begin();
  return session;
}

bool isOpen() { return current() != nullptr; }

void close() {
  if (auto session = current()) session->close("external");
}

void Session::begin() {
  photoName_ = temporaryName("zem-barcode-photo-", ".jpg");
  visibleName_ = temporaryName("zem-barcode-visible-", ".png");
  layoutLock_ = ui::core::responsive::acquireLayoutLock();
  lease_ = core::polling_coordinator::instance().acquire(kLeaseOwner, kLeaseWatchdogMs);
  current() = shared_from_this();
  engine::runtime().multitouch = true;
  startCapture();
}

void Session::close(const std::string& reason) { closeWith(reason, std::nullopt, nullptr); }

// The single way to end a session. Later calls return at once, so a close triggered by the
// teardown itself does nothing.
void Session::closeWith(const std::string& reason, const std::optional<std::string>& code, const ScanRecord* record) {
  if (closed_) return;
  closed_ = true;
  // Resetting current() below may drop the last other reference, and options_ is still read after
  // that.
  auto keep = shared_from_this();
  auto& runtime = engine::runtime();
  stopLiveDecode();
  if (photoView_) photoView_->remove();
  photoView_.reset();
  runtime.stage().setFocus(nullptr);
  native_camera::close();
  runtime.multitouch = false;
  removeTemporary(photoName_);
  removeTemporary(visibleName_);
  layoutLock_.release();
  if (lease_) lease_->release();
  // Compared first, so that closing this session cannot clear the slot of another one.
  if (current().get() == this) current().reset();

  // Runs last, when the slot is free and the camera closed, so the owner may open a new scanner
  // from inside the callback. Reasons such as "replaced", "external" and "live" call neither of
  // the two.
  if (code && record && options_.onResult) {
    options_.onResult(*code, *record);
  } else if (reason == "cancel" && options_.onCancel) {
    options_.onCancel();
  }
}

void Session::fail(const std::string& reason) {
  // closeWith holds its own reference only until it returns, and options_ is needed after it.
  auto keep = shared_from_this();
  closeWith("error", std::nullopt, nullptr);
  if (options_.onError) options_.onError(reason);
}

// Goes on to capture when the camera is usable, asks for permission where that can help, and fails
// otherwise. busy_ stays set while a prompt or a capture is pending, so a second call in that time
// does nothing.
void Session::startCapture() {
  if (closed_ || busy_) return;
  auto& native = engine::runtime().native();
  engine::CameraStatus status = native.cameraStatus();
  if (!status.hasCapture) return fail("camera_unavailable");
  if (status.usable) return capture();
  if ((status.permissionMissing || plugin_slot::isAndroid()) && native.canRequestPermission()) {
    busy_ = true;
    std::weak_ptr<Session> weak = weak_from_this();
    bool shown = native.requestPermission("Camera", "Normal", [weak] {
      auto self = weak.lock();
      if (!self) return;
      self->busy_ = false;
      // The callback brings no answer with it, so the camera status is read again a moment later
      // to learn what was granted. The session may close in between, hence the second check.
      engine::runtime().performWithDelay(1, [weak] {
        auto session = weak.lock();
        if (!session || session->closed_) return;
        if (engine::runtime().native().cameraStatus().usable) {
          session->capture();
        } else {
          session->fail("camera_permission_denied");
        }
      });
    });
    // Without a prompt no callback will clear busy_.
    if (!shown) {
      busy_ = false;
      fail("camera_permission_denied");
    }
    return;
  }
  fail(status.permissionMissing ? "camera_permission_denied" : "camera_unavailable");
}

// Prefers the native camera on Android and falls back to the system's photo chooser, except in
// browse mode, which fails instead. After a successful opening busy_ stays set until a photo, a
// cancel or an error comes back.
void Session::capture() {
  if (closed_) return;
  busy_ = true;
  // A retake uses the same name, so a photo left from before would pass the size check in
  // photoTaken even if nothing new was written.
  removeTemporary(photoName_);
  if (plugin_slot::isAndroid() && native_camera::isAvailable()) {
    std::weak_ptr<Session> weak = weak_from_this();
    native_camera::CaptureOptions camera;
    camera.path = temporaryPath(photoName_).value_or("");
    camera.mode = browse_ ? "scanner" : "capture";
    camera.description = options_.descriptionText;
    camera.mask = {.enabled = true, .widthShortRatio = 0.7, .heightShortRatio = 0.5, .dimAlpha = 0.48};
    // Frames are analysed only when the owner listens for live codes.
    camera.analysis = {.enabled = static_cast<bool>(options_.onLiveCode),
                       .intervalMs = options_.liveIntervalMs.value_or(250),
                       .contrastThreshold = options_.liveContrastThreshold.value_or(8)};
    camera.onFrame = [weak](const std::string& path, const Json& event) {
      // A frame is acknowledged even when the session is gone; the same holds for a decoded code
      // below.
      if (auto self = weak.lock()) self->liveFrame(path, event); else native_camera::ackFrame();
    };
    camera.onDecoded = [weak](const std::string& code, const Json& event) {
      if (auto self = weak.lock()) self->pluginReading(code, event); else native_camera::ackFrame();
    };
    camera.onCaptured = [weak](const std::string&, const Json&) {
      if (auto self = weak.lock()) self->photoTaken();
    };
    camera.onCancel = [weak](const Json&) {
      auto self = weak.lock();
      if (!self) return;
      self->busy_ = false;
      if (!self->closed_) self->close("cancel");
    };
    camera.onError = [weak](const std::string& reason, const Json&) {
      auto self = weak.lock();
      if (!self) return;
      self->busy_ = false;
      if (!self->closed_) self->fail(reason.empty() ? "native_camera_error" : reason);
    };
    auto opened = native_camera::capture(camera);
    if (opened.ok) return;
    if (browse_) return fail(opened.reason.empty() ? "native_camera_open_failed" : opened.reason);
    engine::runtime().log("Native camera unavailable, falling back to system capture: " + opened.reason);
    return platformCapture();
  }
  if (browse_) return fail("native_camera_unavailable");
  platformCapture();
}

void Session::platformCapture() {
  std::weak_ptr<Session> weak = weak_from_this();
  engine::PhotoRequest request{engine::PhotoRequest::Source::camera, photoName_, engine::Dir::temporary};
  engine::runtime().native().choosePhoto(request, [weak](const engine::PhotoResult& result) {
    auto self = weak.lock();
    if (!self) return;
    self->busy_ = false;
    if (self->closed_) {
      // Closing deleted the photo file already; a chooser that answers later must not leave one.
      removeTemporary(self->photoName_);
      return;
    }
    if (result.completed) {
      self->photoTaken();
    } else {
      self->close("cancel");
    }
  });
}

void Session::photoTaken() {
  busy_ = false;
  stopLiveDecode();
  if (closed_) return;
  auto path = temporaryPath(photoName_);
  auto size = path ? engine::runtime().files().size(*path) : std::nullopt;
  // A missing file and an empty one both count as a failed capture, although the camera reported
  // success.
  if (!size || *size == 0) return fail("image_read_failed");
  photoView_ = std::make_shared<photo_view::PhotoView>(photoLink());
  // The local copy keeps the view alive during open(), even if a link callback resets photoView_
  // meanwhile.
  auto view = photoView_;
  view->open();
}

// The session owns the view, so the link's callbacks hold the session weakly; strong references
// would form a cycle and neither would be freed. options is a plain pointer into the session and
// is valid only as long as the session lives.
photo_view::SessionLink Session::photoLink() {
  std::weak_ptr<Session> weak = weak_from_this();
  photo_view::SessionLink link;
  link.options = &options_;
  link.photoName = photoName_;
  link.visibleName = visibleName_;
  link.isClosed = [weak] {
    auto self = weak.lock();
    return !self || self->closed_;
  };
  link.close = [weak](const std::string& reason, const std::string& code, const ScanRecord& record) {
    auto self = weak.lock();
    if (!self) return;
    // Only "success" carries the code on to onResult; with other reasons the code and record are
    // dropped.
    if (reason == "success") {
      self->closeWith(reason, code, &record);
    } else {
      self->close(reason);
    }
  };
  link.fail = [weak](const std::string& reason) {
    if (auto self = weak.lock()) self->fail(reason);
  };
  link.retake = [weak] {
    auto self = weak.lock();
    if (!self || self->closed_) return;
    self->photoView_.reset();
    self->startCapture();
  };
  return link;
}

void Session::stopLiveDecode() {
  if (liveTimer_) engine::runtime().cancelTimer(liveTimer_);
  liveTimer_ = 0;
  liveJob_.reset();
}

// Loads one frame and starts a timed decode of it. Each early return acknowledges the frame first;
// once the timer runs, that duty passes to its callback, or to accept when a code is found.
void Session::liveFrame(const std::string& path, const Json& event) {
  if (closed_) {
    native_camera::ackFrame();
    return;
  }
  auto name = frameFileName(path);
  auto file = name ? temporaryPath(*name) : std::nullopt;
  if (!file) {
    native_camera::ackFrame();
    return;
  }
  auto& runtime = engine::runtime();
  auto pixels = runtime.graphics().loadPixels(*file);
  // Deleted before the pixels are checked, so that a frame that fails to load leaves no file
  // behind either.
  runtime.files().remove(*file);
  if (!pixels) {
    native_camera::ackFrame();
    return;
  }
  auto made = barcode::ean_decoder::newScan(std::move(pixels->rgb), pixels->width, pixels->height);
  pixels.reset();
  if (!made.job) {
    native_camera::ackFrame();
    return;
  }
  stopLiveDecode();
  liveJob_ = std::move(made.job);
  std::weak_ptr<Session> weak = weak_from_this();
  liveTimer_ = runtime.performWithDelay(
      kLiveTickMs,
      [weak, event] {
        auto self = weak.lock();
        if (!self || self->closed_ || !self->liveJob_) return;
        // A few lines per tick spread the decoding over time instead of blocking on the whole
        // frame. result is a copy, so it stays valid when stopLiveDecode destroys the job.
        auto result = self->liveJob_->step(kLiveLinesPerTick);
        if (result.code) {
          // Stopped before accept, since the owner's callback may close the session or take its
          // time, and no further tick should step this job.
          self->stopLiveDecode();
          self->accept(*result.code, event, ScanRecord{result, std::nullopt});
        } else if (result.done) {
          self->stopLiveDecode();
          native_camera::ackFrame();
        }
      },
      0);
}

void Session::pluginReading(const std::string& code, const Json& event) {
  if (closed_) {
    native_camera::ackFrame();
    return;
  }
  ScanRecord record;
  record.result.code = code;
  // The format is optional: an event that is no object, or whose format is no string, still yields
  // a reading, just without one.
  if (event.is_object() && event.contains("format") && event["format"].is_string()) {
    record.result.format = event["format"].get<std::string>();
  }
  record.source = "zxing";
  accept(code, event, record);
}

// Where both live paths meet. A reading that acceptance_ turns down is acknowledged at once. For
// an accepted one the acknowledgement is left to the owner, who has to call control.done when
// finished with the code; without a listener it is done here.
void Session::accept(const std::string& code, const Json& event, const ScanRecord& record) {
  if (!acceptance_.read(code, engine::runtime().now())) {
    native_camera::ackFrame();
    return;
  }
  LiveCodeControl control = nativeControl();
  if (options_.onLiveCode) {
    options_.onLiveCode(code, control, record, event);
  } else {
    control.done();
  }
}

// The owner may keep this control for as long as it likes: it holds the session weakly, and its
// calls do nothing once the session is closed.
LiveCodeControl Session::nativeControl() {
  std::weak_ptr<Session> weak = weak_from_this();
  auto open = [weak] {
    auto self = weak.lock();
    return self && !self->closed_;
  };
  // Shared by all copies of the control, so that one reading is acknowledged at most once however
  // many copies call done.
  auto doneOnce = std::make_shared<bool>(false);
  LiveCodeControl control;
  control.done = [open, doneOnce] {
    if (!open() || *doneOnce) return;
    *doneOnce = true;
    native_camera::ackFrame();
  };
  control.close = [weak, open] {
    if (open()) weak.lock()->close("live");
  };
  control.showCard = [open](const native_camera::ScannerCard& card) {
    if (open()) native_camera::showCard(card);
  };
  control.showStatus = [open](const std::string& text, const std::string& kind) {
    if (open()) native_camera::showStatus(text, kind);
  };
  control.clearStatus = [open] {
    if (open()) native_camera::clearStatus();
  };
  control.loading = [open](bool on) {
    if (open()) native_camera::showLoading(on);
  };
  return control;
}

}  // namespace zem::platform::barcode_scanner
