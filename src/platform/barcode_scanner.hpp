#pragma once
// One barcode scanning session at a time over the whole screen: on Android the camera plug-in
// with live decoding of its frames, else (and in add mode when that camera cannot open) a photo
// from the platform's capture, decoded in the photo view. While open it holds an interaction
// lease and a layout lock, so nothing beneath it redraws or re-lays itself out.
#include <memory>
#include <optional>
#include <string>

#include "engine/timers.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/platform/barcode/ean_decoder.hpp"
#include "src/platform/barcode_scanner/live_acceptance.hpp"
#include "src/platform/barcode_scanner/options.hpp"
#include "src/platform/barcode_scanner/photo_view.hpp"
#include "src/ui/core/responsive.hpp"

namespace zem::platform::barcode_scanner {

inline constexpr const char* kLeaseOwner = "barcode_scanner";
inline constexpr double kLeaseWatchdogMs = 120000;

class Session : public std::enable_shared_from_this<Session> {
 public:
  explicit Session(Options options);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // "cancel", "success", "error", "live", "replaced", "external"; only the first close acts.
  void close(const std::string& reason);

  bool isClosed() const { return closed_; }
  bool isBusy() const { return busy_; }
  // The photo and the visible-area capture, in the temporary directory.
  const std::string& photoName() const { return photoName_; }
  const std::string& visibleName() const { return visibleName_; }
  const std::shared_ptr<photo_view::PhotoView>& photoView() const { return photoView_; }

 private:
  friend std::shared_ptr<Session> open(Options options);
  void begin();
  void closeWith(const std::string& reason, const std::optional<std::string>& code, const ScanRecord* record);
  void fail(const std::string& reason);
  void startCapture();
  void capture();
  void platformCapture();
  void photoTaken();
  void liveFrame(const std::string& path, const Json& event);
  void pluginReading(const std::string& code, const Json& event);
  void accept(const std::string& code, const Json& event, const ScanRecord& record);
  void stopLiveDecode();
  LiveCodeControl nativeControl();
  photo_view::SessionLink photoLink();

  Options options_;
  bool browse_;
  bool closed_ = false;
  bool busy_ = false;
  std::string photoName_, visibleName_;
  ui::core::responsive::LayoutLock layoutLock_;
  core::polling_coordinator::Lease lease_;
  std::unique_ptr<barcode::ean_decoder::ScanJob> liveJob_;
  engine::TimerHandle liveTimer_ = 0;
  live_acceptance::LiveAcceptance acceptance_;
  std::shared_ptr<photo_view::PhotoView> photoView_;
};

// An open session is first closed with "replaced". Raises "barcode scanner parent is required"
// and "barcode scanner theme is required".
std::shared_ptr<Session> open(Options options);
bool isOpen();
// Closes the open session with "external".
void close();

}  // namespace zem::platform::barcode_scanner
