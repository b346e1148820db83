#pragma once
// The photo road of a scanning session: the photo over the whole screen under a fixed scan
// frame, moved, pinched, zoomed and turned by the user; each time it comes to rest the photo's
// own pixels inside the frame are decoded, and failing that the frame as the screen shows it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/events.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "src/platform/barcode/ean_decoder.hpp"
#include "src/platform/barcode_scanner/options.hpp"
#include "src/ui/controls/button.hpp"

namespace zem::platform::barcode_scanner::photo_view {

// What the view uses of its session.
struct SessionLink {
  const Options* options = nullptr;
  std::string photoName, visibleName;  // in the temporary directory
  std::function<bool()> isClosed;
  // Closes with the reason; "success" carries the code and its record.
  std::function<void(const std::string& reason, const std::string& code, const ScanRecord& record)> close;
  // Closes with "error", then tells the caller the reason.
  std::function<void(const std::string& reason)> fail;
  // Retake: the session's capture starts again.
  std::function<void()> retake;
};

class PhotoView : public std::enable_shared_from_this<PhotoView> {
 public:
  explicit PhotoView(SessionLink link) : link_(std::move(link)) {}
  ~PhotoView();
  PhotoView(const PhotoView&) = delete;
  PhotoView& operator=(const PhotoView&) = delete;

  // Loads and shows the photo file; on failure the session is already closed with the error.
  bool open();
  // Removes everything it drew, stops its timers and listeners and releases the pixels.
  void remove();

  // The photo flavour of the live-code control.
  LiveCodeControl liveCodeControl();

  // For tests and the session: what is shown.
  struct Geometry {
    double cx = 0, cy = 0, fw = 0, fh = 0;
    double scale = 0, minScale = 0, maxScale = 0;
    int rotation = 0;
    double photoX = 0, photoY = 0;
  };
  Geometry geometry() const;
  bool isScanning() const { return scanning_; }
  const std::shared_ptr<engine::Group>& group() const { return view_; }
  const std::shared_ptr<engine::Text>& hint() const { return hint_; }
  const std::shared_ptr<engine::Rect>& frame() const { return frame_; }
  const std::shared_ptr<engine::Rect>& blocker() const { return blocker_; }
  // In drawing order: "−", "↻", "+", Cancel, Retake.
  const std::vector<std::shared_ptr<ui::controls::button::Button>>& buttons() const { return buttons_; }

 private:
  struct TouchPoint {
    int id;
    engine::Point current, last;
  };
  struct Pinch {
    double distance;
    engine::Point midpoint;
    double scale;
    engine::Point center;
  };

  void build();
  void layout();
  void limitScale();
  void clampPosition();
  engine::Point photoSize() const;
  void applyPhoto();

  bool handleTouch(const engine::Event& event);
  void takePinchStart();
  void zoom(double factor);
  void turn();
  void retake();

  void backToAligning();
  void autoScan(double delayMs = 100);
  void scanFrame();
  void decode(std::string rgb, int width, int height, bool withFallback);
  void captureFallback();
  void failed(const std::optional<std::string>& text);
  void showProgress(const barcode::scan_result::ScanResult& result);
  void hideProgress();
  void endScan();
  void setHint(const std::string& text, const std::string& colorName);
  void showLoading(bool on);
  void stopScanTimer();
  void deleteVisibleFile();
  bool closed() const { return link_.isClosed(); }

  SessionLink link_;
  bool removed_ = false;
  std::optional<engine::PixelImage> pixels_;
  std::shared_ptr<engine::Group> view_;
  std::shared_ptr<engine::Image> photo_;
  int rotation_ = 0;
  double scale_ = 1;
  double cx_ = 0, cy_ = 0, fw_ = 0, fh_ = 0;
  bool laidOut_ = false;
  double minScale_ = 0, maxScale_ = 0;

  // Under the photo, over the whole screen: the page behind never shows around a photo smaller
  // than the screen, nor under the hint.
  std::shared_ptr<engine::Rect> backdrop_;
  std::vector<std::shared_ptr<engine::Rect>> dims_;
  std::shared_ptr<engine::Rect> frame_;
  std::vector<std::shared_ptr<engine::Rect>> scanLines_;
  std::shared_ptr<engine::RoundedRect> progressTrack_, progressFill_;
  std::shared_ptr<engine::Rect> gestureArea_;
  std::shared_ptr<engine::Text> hint_;
  std::vector<std::shared_ptr<ui::controls::button::Button>> buttons_;
  std::shared_ptr<engine::Rect> blocker_;
  std::shared_ptr<engine::Image> spinner_;
  engine::TimerHandle spinnerTimer_ = 0;

  bool scanning_ = false;
  engine::TimerHandle scanTimer_ = 0;
  std::unique_ptr<barcode::ean_decoder::ScanJob> job_;

  std::vector<TouchPoint> touches_;
  std::optional<Pinch> pinch_;
  std::vector<engine::ListenerHandle> runtimeListeners_;
  engine::TimerHandle layoutTimer_ = 0;
};

}  // namespace zem::platform::barcode_scanner::photo_view
