/*
 * Takes a stored photo from the temporary directory to a decoded barcode, with the user aligning
 * it under a fixed frame. open loads the pixels, builds and lays out the view and schedules the
 * first scan; touches, zoom and turn drop a running scan and schedule another. scanFrame crops the
 * pixels under the frame and decode works through them in timer ticks; if that finds nothing,
 * captureFallback decodes the same area once more from a screen capture. The delayed start, the
 * decode ticks and the capture polls share scanTimer_, so one of them runs at a time. Callbacks
 * hold the view weakly, and results leave through link_ or onLiveCode.
 */
#include "src/platform/barcode_scanner/photo_view.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime.hpp"
#include "src/platform/barcode_scanner/photo_orientation.hpp"
#include "src/ui/core/responsive.hpp"

namespace zem::platform::barcode_scanner::photo_view {

namespace {

namespace button = ui::controls::button;
namespace theme = ui::design::theme;

constexpr const char* kLoadingImage = "assets/common/images/ui/loading.png";
// Smallest crop, in pixels of the loaded photo, that scanFrame passes to the decoder; a smaller
// one counts as a failed read.
constexpr double kMinRegionWidth = 67;
constexpr double kMinRegionHeight = 8;
// 30 polls of 35 ms wait about one second for the capture file.
constexpr int kCapturePolls = 30;
constexpr double kCapturePollMs = 35;
constexpr double kDecodeTickMs = 16;
// A pass is 286 lines: at 16 lines a tick it takes under 0.3 s, so an attempt that finds nothing,
// both passes and the screen capture's included, says so within about a second, and each tick
// stays a small part of a frame.
constexpr int kDecodeLinesPerTick = 16;

double roundHalfUp(double x) { return std::floor(x + 0.5); }

const std::string& textOr(const std::optional<std::string>& text, const std::string& fallback) {
  return text ? *text : fallback;
}

// Anchors the rectangle at its top left corner, so x and y are its edges. An empty or negative
// size hides it, as when the frame leaves no room for a dimmed strip.
void placeBox(engine::Rect& rect, double left, double top, double width, double height) {
  rect.anchorX = 0;
  rect.anchorY = 0;
  rect.x = left;
  rect.y = top;
  rect.width = std::max(0.0, width);
  rect.height = std::max(0.0, height);
  rect.isVisible = width > 0 && height > 0;
}

std::shared_ptr<engine::Rect> filledRect(engine::Group* parent, engine::Color color) {
  auto rect = engine::Rect::create(parent, 0, 0, 0, 0);
  rect->fill = engine::Paint::solid(color);
  return rect;
}

}  // namespace

PhotoView::~PhotoView() {
  // remove works on the runtime, which may already be gone at shutdown. It does nothing if the
  // view was removed before.
  if (engine::hasRuntime()) remove();
}

// Needs the view to be owned by a shared_ptr already, since the listeners take weak_from_this. A
// closed session returns false silently, the other failures are reported through link_ first. If
// the image object cannot be made, the group created before it stays until remove.
bool PhotoView::open() {
  if (closed()) return false;
  auto& runtime = engine::runtime();
  auto path = runtime.files().pathFor(link_.photoName, engine::Dir::temporary);
  if (path) pixels_ = runtime.graphics().loadPixels(*path);
  if (!pixels_) {
    link_.fail("image_read_failed");
    return false;
  }
  view_ = engine::Group::create(&runtime.stage().root());
  std::weak_ptr<PhotoView> weak = weak_from_this();
  // Raises the view on each frame, so content added to the root later does not stay above it.
  runtimeListeners_.push_back(runtime.addEventListener("enterFrame", [weak](const engine::Event&) {
    if (auto self = weak.lock(); self && self->view_) self->view_->toFront();
    return false;
  }));

  backdrop_ = filledRect(view_.get(), theme::color(*link_.options->theme, "background"));
  photo_ = engine::Image::create(view_.get(), link_.photoName, engine::Dir::temporary);
  if (!photo_) {
    link_.fail("photo_load_failed");
    return false;
  }
  photo_->x = engine::Stage::contentWidth / 2;
  photo_->y = engine::Stage::contentHeight / 2;
  auto prefix = runtime.files().readPrefix(*path, photo_orientation::kPrefixBytes);
  auto metrics = ui::core::responsive::metrics();
  // An unreadable prefix counts as no orientation, which leaves the turn to the area comparison.
  auto orientation = prefix.ok ? photo_orientation::exifOrientation(prefix.data) : std::nullopt;
  rotation_ = photo_orientation::rotationFor(orientation, photo_->width, photo_->height, metrics.width, metrics.height);

  // build must come first, because layout places the objects it creates. layout in turn sets the
  // centre, the frame size and minScale_ that the lines below use.
  build();
  layout();
  engine::Point size = photoSize();
  // The zoom range reaches as far in as from a photo covering the whole safe area, but the photo
  // opens as small as the frame allows: a code across the picture then lies inside the frame and
  // reads at once, where the covering scale would cut most of an ordinary photo away.
  double covering = std::max({metrics.width / size.x, metrics.height / size.y, minScale_});
  scale_ = minScale_;
  photo_->x = cx_;
  photo_->y = cy_;
  // For a photo measuring 3000 by 4000 upright in a 400 by 800 safe area, the frame is 280 by 200,
  // minScale_ is 0.0933 and covering is 0.2, so the range ends at 1.6.
  maxScale_ = std::max(8 * covering, 10 * minScale_);
  applyPhoto();
  clampPosition();

  auto relayout = [weak](const engine::Event&) {
    auto self = weak.lock();
    if (!self || self->removed_) return false;
    // Each event replaces the pending layout, so a burst of resize and orientation events leads to
    // one.
    engine::runtime().cancelTimer(self->layoutTimer_);
    self->layoutTimer_ = engine::runtime().performWithDelay(1, [weak] {
      if (auto view = weak.lock(); view && !view->removed_) view->layout();
    });
    return false;
  };
  runtimeListeners_.push_back(runtime.addEventListener("resize", relayout));
  runtimeListeners_.push_back(runtime.addEventListener("orientation", relayout));
  autoScan(180);
  return true;
}

void PhotoView::build() {
  const auto& theme = *link_.options->theme;
  // layout addresses these by index as the strips above, below, left and right of the frame.
  for (int i = 0; i < 4; ++i) dims_.push_back(filledRect(view_.get(), {0, 0, 0, 0.48}));
  frame_ = engine::Rect::create(view_.get(), 0, 0, 0, 0);
  frame_->fill = engine::Paint::none();
  frame_->stroke = engine::Paint::solid(theme::color(theme, "primary"));
  frame_->strokeWidth = 4;
  for (int i = 0; i < 4; ++i) {
    auto line = filledRect(view_.get(), theme::color(theme, "primary"));
    line->height = 2;
    line->isVisible = false;
    scanLines_.push_back(line);
  }
  progressTrack_ = engine::RoundedRect::create(view_.get(), 0, 0, 0, 5, 2);
  progressTrack_->fill = engine::Paint::solid(0.25, 0.25, 0.25, 0.65);
  progressTrack_->isVisible = false;
  progressFill_ = engine::RoundedRect::create(view_.get(), 0, 0, 1, 5, 2);
  progressFill_->fill = engine::Paint::solid(theme::color(theme, "primary"));
  progressFill_->anchorX = 0;
  progressFill_->isVisible = false;

  // Almost transparent surface over the safe area that receives the drags and pinches.
  gestureArea_ = filledRect(view_.get(), {0, 0, 0, 0.01});
  gestureArea_->isHitTestable = true;
  std::weak_ptr<PhotoView> weak = weak_from_this();
  gestureArea_->addEventListener("touch", [weak](const engine::Event& event) {
    auto self = weak.lock();
    return self ? self->handleTouch(event) : false;
  });

  hint_ = engine::Text::create(view_.get(), {.font = engine::Font::bold(), .fontSize = 13, .align = engine::TextAlign::center});

  struct Action {
    std::string text, variant;
    double width;
    std::function<void(PhotoView&)> press;
  };
  const Options& options = *link_.options;
  // The order must match the offsets table in layout, which is indexed by button; a further button
  // needs a further row there.
  std::vector<Action> actions{
      {"−", "secondary", 64, [](PhotoView& view) { view.zoom(0.8); }},
      {"↻", "secondary", 64, [](PhotoView& view) { view.turn(); }},
      {"+", "secondary", 64, [](PhotoView& view) { view.zoom(1.2); }},
      {textOr(options.cancelText, "Cancel"), "secondary", 104, [](PhotoView& view) { view.link_.close("cancel", {}, {}); }},
      {textOr(options.retakeText, "Retake"), "primary", 104, [](PhotoView& view) { view.retake(); }},
  };
  for (const Action& action : actions) {
    button::Options buttonOptions;
    buttonOptions.theme = options.theme;
    buttonOptions.text = action.text;
    buttonOptions.variant = action.variant;
    buttonOptions.width = action.width;
    buttonOptions.onPress = [weak, press = action.press](button::Button&) {
      // The locked pointer keeps the view alive while press runs, even if cancel or retake makes
      // its owner let go of it.
      auto self = weak.lock();
      if (self && !self->removed_) press(*self);
    };
    auto made = button::create(buttonOptions);
    view_->insert(made->view);
    buttons_.push_back(made);
  }
}

// Runs once from open and again after the screen changes. Everything is placed from the current
// metrics, while the photo keeps its scale and offset from the centre as far as the new frame
// allows.
void PhotoView::layout() {
  auto metrics = ui::core::responsive::metrics();
  double cx = metrics.centerX, cy = metrics.centerY;
  // The first call has no earlier centre to compare with, so it leaves the photo where open put
  // it.
  if (laidOut_ && (cx != cx_ || cy != cy_)) {
    photo_->x += cx - cx_;
    photo_->y += cy - cy_;
  }
  laidOut_ = true;
  cx_ = cx;
  cy_ = cy;
  double shorter = std::min(metrics.width, metrics.height);
  // The frame follows the shorter side in both directions: a 400 by 800 safe area and an 800 by
  // 400 one both give 280 by 200.
  fw_ = roundHalfUp(0.7 * shorter);
  fh_ = roundHalfUp(0.5 * shorter);
  double top = cy - fh_ / 2, bottom = cy + fh_ / 2, left = cx - fw_ / 2, right = cx + fw_ / 2;

  const engine::Bounds screen = engine::runtime().stage().screen();
  placeBox(*backdrop_, screen.xMin, screen.yMin, screen.width(), screen.height());
  placeBox(*dims_[0], metrics.left, metrics.top, metrics.width, top - metrics.top);
  placeBox(*dims_[1], metrics.left, bottom, metrics.width, metrics.bottom - bottom);
  placeBox(*dims_[2], metrics.left, top, left - metrics.left, fh_);
  placeBox(*dims_[3], right, top, metrics.right - right, fh_);
  frame_->x = cx;
  frame_->y = cy;
  frame_->width = fw_;
  frame_->height = fh_;
  placeBox(*gestureArea_, metrics.left, metrics.top, metrics.width, metrics.height);
  gestureArea_->isVisible = true;
  // The blocker and the spinner exist only while loading is shown.
  if (blocker_) placeBox(*blocker_, left, top, fw_, fh_);
  if (spinner_) {
    spinner_->x = cx;
    spinner_->y = cy;
  }

  double cancelRow = metrics.bottom - 27, zoomRow = cancelRow - 46;
  // Upper row: zoom out, turn, zoom in; lower row: cancel, retake.
  const double offsets[][2] = {{-76, zoomRow}, {0, zoomRow}, {76, zoomRow}, {-58, cancelRow}, {58, cancelRow}};
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->view->x = cx + offsets[i][0];
    buttons_[i]->view->y = offsets[i][1];
  }
  hint_->x = cx;
  hint_->y = zoomRow - 29;
  hint_->setWrapWidth(std::max(1.0, metrics.width - 24));

  progressTrack_->x = cx;
  progressTrack_->y = top - 13;
  progressTrack_->width = fw_;
  progressFill_->x = left;
  progressFill_->y = top - 13;
  for (auto& line : scanLines_) {
    line->x = cx;
    line->width = std::max(0.0, fw_ - 8);
  }
  // A new frame size changes the smallest scale, and clampPosition depends on the scale, so the
  // scale is limited first.
  limitScale();
  clampPosition();
}

// Unscaled size as it appears on the screen: at 90 or 270 degrees the sides swap, so 4000 by 3000
// counts as 3000 by 4000.
engine::Point PhotoView::photoSize() const {
  bool turned = rotation_ == 90 || rotation_ == 270;
  return turned ? engine::Point{photo_->height, photo_->width} : engine::Point{photo_->width, photo_->height};
}

void PhotoView::applyPhoto() {
  photo_->rotation = rotation_;
  photo_->xScale = scale_;
  photo_->yScale = scale_;
}

void PhotoView::limitScale() {
  engine::Point size = photoSize();
  // The smallest scale at which the photo still covers the frame both ways; the larger ratio
  // decides. The lower bound of 1 avoids a division by zero.
  minScale_ = std::max(fw_ / std::max(1.0, size.x), fh_ / std::max(1.0, size.y));
  maxScale_ = std::max(10 * minScale_, 1.0);
  scale_ = std::clamp(scale_, minScale_, maxScale_);
  applyPhoto();
}

// Keeps the photo's edges from moving inside the frame. At 600 wide over a 280 frame the centre
// may move 160 to either side. The zero bound keeps the clamp limits in order when rounding leaves
// the photo a little smaller than the frame.
void PhotoView::clampPosition() {
  engine::Point size = photoSize();
  double halfSpareX = (size.x * scale_ - fw_) / 2, halfSpareY = (size.y * scale_ - fh_) / 2;
  photo_->x = std::clamp(photo_->x, cx_ - std::max(0.0, halfSpareX), cx_ + std::max(0.0, halfSpareX));
  photo_->y = std::clamp(photo_->y, cy_ - std::max(0.0, halfSpareY), cy_ + std::max(0.0, halfSpareY));
}

// touches_ holds the fingers in the order they came down. One finger drags, and the first two of
// several pinch. It returns true for each phase, so the event counts as handled.
bool PhotoView::handleTouch(const engine::Event& event) {
  auto keep = shared_from_this();
  auto& stage = engine::runtime().stage();
  engine::Point at{event.x, event.y};
  if (event.phase == "began") {
    // A moving photo would no longer match the region being decoded, so a scan ends as soon as a
    // finger comes down.
    backToAligning();
    stage.setFocus(gestureArea_, event.id);
    // A repeated id replaces its old entry, so one finger cannot count as two.
    std::erase_if(touches_, [&](const TouchPoint& t) { return t.id == event.id; });
    touches_.push_back({event.id, at, at});
    takePinchStart();
    return true;
  }
  auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const TouchPoint& t) { return t.id == event.id; });
  // Later phases of a finger that did not begin here change nothing.
  if (touch == touches_.end()) return true;
  if (event.phase == "moved") {
    touch->current = at;
    if (touches_.size() >= 2) {
      if (!pinch_) takePinchStart();
      // Fingers that start almost on one point give no usable distance to divide by.
      if (pinch_ && pinch_->distance > 3) {
        engine::Point a = touches_[0].current, b = touches_[1].current;
        double distance = std::hypot(b.x - a.x, b.y - a.y);
        engine::Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // Scale and position come from the start of the pinch and not from the previous event, so
        // small errors do not add up.
        scale_ = std::clamp(pinch_->scale * distance / pinch_->distance, minScale_, maxScale_);
        double ratio = scale_ / pinch_->scale;
        // The photo point that lay under the starting midpoint follows the current one. With the
        // centre at 200, a starting midpoint of 160 and twice the scale, a midpoint of 170 puts
        // the centre at 170 + 40 * 2 = 250.
        photo_->x = mid.x + (pinch_->center.x - pinch_->midpoint.x) * ratio;
        photo_->y = mid.y + (pinch_->center.y - pinch_->midpoint.y) * ratio;
        applyPhoto();
      }
    } else {
      photo_->x += touch->current.x - touch->last.x;
      photo_->y += touch->current.y - touch->last.y;
    }
    touch->last = touch->current;
    clampPosition();
    return true;
  }
  if (event.phase == "ended" || event.phase == "cancelled") {
    stage.setFocus(nullptr, event.id);
    touches_.erase(touch);
    // Two fingers left after a third is lifted start a new pinch from the present scale; fewer
    // than two end it.
    takePinchStart();
    // A finger left over from a pinch drags on from where it is now, without a jump.
    for (auto& remaining : touches_) remaining.last = remaining.current;
    // A cancelled touch ends the gesture without scheduling a scan.
    if (touches_.empty() && event.phase == "ended") autoScan(100);
  }
  return true;
}

void PhotoView::takePinchStart() {
  if (touches_.size() < 2) {
    pinch_.reset();
    return;
  }
  engine::Point a = touches_[0].current, b = touches_[1].current;
  pinch_ = Pinch{std::hypot(b.x - a.x, b.y - a.y), {(a.x + b.x) / 2, (a.y + b.y) / 2}, scale_, {photo_->x, photo_->y}};
}

// Zooms about the frame's centre, so what is aligned there stays there: from 50 to the right, a
// factor of 1.2 moves the photo's centre to 60.
void PhotoView::zoom(double factor) {
  backToAligning();
  double before = scale_;
  scale_ = std::clamp(before * factor, minScale_, maxScale_);
  // Taken from the clamped scale, so at either limit the ratio is 1 and the photo does not shift.
  double ratio = scale_ / before;
  photo_->x = cx_ + (photo_->x - cx_) * ratio;
  photo_->y = cy_ + (photo_->y - cy_) * ratio;
  applyPhoto();
  clampPosition();
  autoScan(120);
}

void PhotoView::turn() {
  backToAligning();
  rotation_ = (rotation_ + 90) % 360;
  applyPhoto();
  // The quarter turn swaps the sides, so the scale limits are worked out anew before the position
  // is clamped.
  limitScale();
  clampPosition();
  autoScan(120);
}

void PhotoView::retake() {
  // link_.retake may drop the owner's reference, so the view holds itself until the call returns.
  auto keep = shared_from_this();
  // This also deletes the visible-area file, which remove leaves in place.
  backToAligning();
  remove();
  if (auto path = engine::runtime().files().pathFor(link_.photoName, engine::Dir::temporary)) {
    engine::runtime().files().remove(*path);
  }
  link_.retake();
}

// Tears the view down once; later calls return at the flag. It is set first, so callbacks that
// still arrive during the teardown find the view removed.
void PhotoView::remove() {
  if (removed_) return;
  removed_ = true;
  auto& runtime = engine::runtime();
  stopScanTimer();
  job_.reset();
  scanning_ = false;
  runtime.cancelTimer(layoutTimer_);
  showLoading(false);
  for (auto& listener : runtimeListeners_) listener.remove();
  runtimeListeners_.clear();
  // Fingers still down would otherwise stay focused on an object that is going away.
  for (const auto& touch : touches_) runtime.stage().setFocus(nullptr, touch.id);
  touches_.clear();
  pinch_.reset();
  for (auto& made : buttons_) made->destroy();
  if (view_) view_->removeSelf();
  pixels_.reset();
}

// Drops whatever scan is pending or running, with its capture file and progress, and shows the
// aligning hint. Scale, turn and position are left alone.
void PhotoView::backToAligning() {
  stopScanTimer();
  job_.reset();
  scanning_ = false;
  deleteVisibleFile();
  hideProgress();
  setHint(textOr(link_.options->alignText, "Move and resize the photo to fit the barcode"), "text");
}

// Each call cancels the previous delay, so several quick taps on a button lead to one scan after
// the last of them.
void PhotoView::autoScan(double delayMs) {
  backToAligning();
  std::weak_ptr<PhotoView> weak = weak_from_this();
  scanTimer_ = engine::runtime().performWithDelay(delayMs, [weak] {
    if (auto self = weak.lock()) {
      // The timer has fired, and scanFrame may store the next one in the same handle.
      self->scanTimer_ = 0;
      self->scanFrame();
    }
  });
}

// Decodes from the loaded pixels rather than the screen, so a photo shown small is still read in
// full resolution. scanning_ stays true through both passes until a code, a failure or a return to
// aligning.
void PhotoView::scanFrame() {
  if (closed() || scanning_ || !pixels_ || removed_) return;
  scanning_ = true;
  frame_->stroke = engine::Paint::solid(theme::color(*link_.options->theme, "primary"));
  setHint(textOr(link_.options->scanningText, "Scanning…"), "text");

  double xs[2] = {cx_ - fw_ / 2, cx_ + fw_ / 2}, ys[2] = {cy_ - fh_ / 2, cy_ + fh_ / 2};
  // A turned photo exchanges its axes and corners, so the region is the bounding box of all four
  // frame corners in the photo's own coordinates.
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  for (double x : xs) {
    for (double y : ys) {
      auto local = photo_->contentToLocal({x, y});
      if (!local) return failed(link_.options->readErrorText);
      minX = std::min(minX, local->x);
      maxX = std::max(maxX, local->x);
      minY = std::min(minY, local->y);
      maxY = std::max(maxY, local->y);
    }
  }
  double w0 = photo_->width, h0 = photo_->height;
  double width = pixels_->width, height = pixels_->height;
  // Local coordinates run from the photo's centre, so adding 0.5 gives a fraction of its side. The
  // limits are 1-based and inclusive: for a photo 1000 wide with 4000 pixels, -100 to 100 gives
  // 1601 to 2400, that is 800 columns, and the crop starts at index 1600.
  double x1 = std::clamp(std::floor((minX / w0 + 0.5) * width) + 1, 1.0, width);
  double x2 = std::clamp(std::ceil((maxX / w0 + 0.5) * width), 1.0, width);
  double y1 = std::clamp(std::floor((minY / h0 + 0.5) * height) + 1, 1.0, height);
  double y2 = std::clamp(std::ceil((maxY / h0 + 0.5) * height), 1.0, height);
  if (x2 - x1 + 1 < kMinRegionWidth || y2 - y1 + 1 < kMinRegionHeight) return failed(link_.options->readErrorText);
  engine::PixelImage region = pixels_->crop(static_cast<int>(x1) - 1, static_cast<int>(y1) - 1,
                                            static_cast<int>(x2 - x1 + 1), static_cast<int>(y2 - y1 + 1));
  if (region.rgb.empty()) return failed(link_.options->readErrorText);
  decode(std::move(region.rgb), region.width, region.height, true);
}

// Runs one decoding pass in slices so the screen stays responsive. withFallback is true for the
// photo's pixels and false for the screen capture, which limits an attempt to two passes.
void PhotoView::decode(std::string rgb, int width, int height, bool withFallback) {
  auto made = barcode::ean_decoder::newScan(std::move(rgb), width, height);
  // Without a caller's text for failed reads, the decoder's own reason is shown.
  if (!made.job) return failed(link_.options->readErrorText.value_or(made.reason));
  job_ = std::move(made.job);
  std::weak_ptr<PhotoView> weak = weak_from_this();
  scanTimer_ = engine::runtime().performWithDelay(
      kDecodeTickMs,
      [weak, withFallback] {
        auto self = weak.lock();
        if (!self || self->closed() || !self->job_) return;
        auto result = self->job_->step(kDecodeLinesPerTick);
        self->showProgress(result);
        if (result.code) {
          // Timer and job go before the code is handed on, so no later tick can report it a second
          // time.
          self->stopScanTimer();
          self->job_.reset();
          ScanRecord record{result, std::nullopt};
          const Options& options = *self->link_.options;
          if (options.onLiveCode) {
            // The progress display stays up while the caller handles the code; the control's done
            // hides it.
            self->scanning_ = false;
            options.onLiveCode(*result.code, self->liveCodeControl(), record, Json());
          } else {
            self->link_.close("success", *result.code, record);
          }
        } else if (result.done) {
          self->stopScanTimer();
          self->job_.reset();
          if (withFallback) {
            self->captureFallback();
          } else {
            self->failed(self->link_.options->notFoundText);
          }
        }
      },
      0);
}

// Second attempt: the framed area is captured as displayed, already turned and scaled, and decoded
// in that form.
void PhotoView::captureFallback() {
  if (closed() || !photo_ || removed_) return;
  // A file left from an earlier capture would otherwise satisfy the first poll.
  deleteVisibleFile();
  auto& runtime = engine::runtime();
  // The frame and the scan lines lie within the captured area and would cover parts of the code.
  // The frame returns right after, the lines with the next progress.
  frame_->isVisible = false;
  for (auto& line : scanLines_) line->isVisible = false;
  auto path = runtime.files().pathFor(link_.visibleName, engine::Dir::temporary);
  engine::Bounds area{cx_ - fw_ / 2, cy_ - fh_ / 2, cx_ + fw_ / 2, cy_ + fh_ / 2};
  bool captured = path && runtime.graphics().captureArea(area, *path);
  frame_->isVisible = true;
  if (!captured) return failed(link_.options->readErrorText);

  std::weak_ptr<PhotoView> weak = weak_from_this();
  auto polls = std::make_shared<int>(0);
  scanTimer_ = runtime.performWithDelay(
      kCapturePollMs,
      [weak, polls, file = *path] {
        auto self = weak.lock();
        if (!self || self->closed() || !self->scanning_) return;
        auto& files = engine::runtime().files();
        ++*polls;
        auto size = files.size(file);
        // The file may exist before anything is written to it, so a size above zero is required as
        // well.
        if (files.exists(file) && size && *size > 0) {
          self->stopScanTimer();
          auto pixels = engine::runtime().graphics().loadPixels(file);
          // Deleted before the pixels are checked, so an unreadable capture does not stay behind
          // either.
          files.remove(file);
          if (!pixels) return self->failed(self->link_.options->readErrorText);
          return self->decode(std::move(pixels->rgb), pixels->width, pixels->height, false);
        }
        if (*polls >= kCapturePolls) {
          // This was the last repeat, so the timer ends by itself and the handle is just cleared.
          self->scanTimer_ = 0;
          self->failed(self->link_.options->readErrorText);
        }
      },
      kCapturePolls);
}

// Ends the attempt and leaves the photo ready to be moved or scanned again. Without a text the
// not-found text is shown. The frame keeps the danger colour until the next scan starts.
void PhotoView::failed(const std::optional<std::string>& text) {
  stopScanTimer();
  scanning_ = false;
  job_.reset();
  hideProgress();
  frame_->stroke = engine::Paint::solid(theme::color(*link_.options->theme, "danger"));
  setHint(text ? *text : textOr(link_.options->notFoundText, "Barcode not found"), "danger");
}

void PhotoView::showProgress(const barcode::scan_result::ScanResult& result) {
  double progress = std::clamp(result.progress, 0.0, 1.0);
  progressTrack_->isVisible = true;
  progressFill_->isVisible = true;
  progressFill_->width = std::max(1.0, fw_ * progress);
  // The decoder's line gives the height as a fraction and the tilt; without one the progress
  // stands in for the height, untilted.
  double row = result.line ? result.line->row : progress;
  double angle = result.line ? std::atan(result.line->slope) * 180 / std::numbers::pi : 0;
  double top = cy_ - fh_ / 2;
  for (std::size_t k = 0; k < scanLines_.size(); ++k) {
    auto& line = *scanLines_[k];
    line.isVisible = true;
    // The lines trail upwards and fade: 0.62, 0.50, 0.38, 0.26. In a frame 200 high, row 0.5 puts
    // the first at 100 below the top and the second at about 93.3.
    line.alpha = std::max(0.12, 0.62 - 0.12 * static_cast<double>(k));
    line.y = top + 4 + (fh_ - 8) * std::clamp(row - 0.035 * static_cast<double>(k), 0.0, 1.0);
    line.rotation = angle;
  }
}

void PhotoView::hideProgress() {
  progressTrack_->isVisible = false;
  progressFill_->isVisible = false;
  for (auto& line : scanLines_) line->isVisible = false;
}

void PhotoView::endScan() {
  scanning_ = false;
  hideProgress();
}

void PhotoView::stopScanTimer() {
  if (scanTimer_) engine::runtime().cancelTimer(scanTimer_);
  scanTimer_ = 0;
}

void PhotoView::deleteVisibleFile() {
  auto& files = engine::runtime().files();
  if (auto path = files.pathFor(link_.visibleName, engine::Dir::temporary); path && files.exists(*path)) {
    files.remove(*path);
  }
}

void PhotoView::setHint(const std::string& text, const std::string& colorName) {
  hint_->setText(text);
  hint_->color = theme::color(*link_.options->theme, colorName);
}

// Switching on twice only brings the existing objects to the front. Switching off comes before the
// removed_ check, because remove uses it to clean up.
void PhotoView::showLoading(bool on) {
  auto& runtime = engine::runtime();
  if (!on) {
    if (blocker_) blocker_->removeSelf();
    if (spinner_) spinner_->removeSelf();
    blocker_.reset();
    spinner_.reset();
    runtime.cancelTimer(spinnerTimer_);
    spinnerTimer_ = 0;
    return;
  }
  if (removed_) return;
  if (!blocker_) {
    blocker_ = filledRect(view_.get(), {0.07, 0.08, 0.1, 0.78});
    blocker_->isHitTestable = true;
    // Touches and taps on the blocker are taken here, so the framed part of the photo cannot be
    // dragged while loading.
    blocker_->addEventListener("touch", [](const engine::Event&) { return true; });
    blocker_->addEventListener("tap", [](const engine::Event&) { return true; });
    placeBox(*blocker_, cx_ - fw_ / 2, cy_ - fh_ / 2, fw_, fh_);
    spinner_ = engine::Image::create(view_.get(), kLoadingImage, engine::Dir::resource, 64, 64);
    if (spinner_) {
      spinner_->x = cx_;
      spinner_->y = cy_;
      // The timer holds the spinner weakly and so does not keep it alive.
      std::weak_ptr<engine::Image> spinning = spinner_;
      spinnerTimer_ = runtime.performWithDelay(16, [spinning] {
        // 4.8 degrees every 16 ms make a full turn in 75 ticks, about 1.2 seconds.
        if (auto image = spinning.lock()) image->rotation = std::fmod(image->rotation + 4.8, 360);
      }, 0);
    }
  }
  blocker_->toFront();
  if (spinner_) spinner_->toFront();
}

// The caller may keep the control longer than the view lives, so its functions hold the view
// weakly and carry their own copies of the session's functions.
LiveCodeControl PhotoView::liveCodeControl() {
  std::weak_ptr<PhotoView> weak = weak_from_this();
  auto isClosed = link_.isClosed;
  auto closeSession = link_.close;
  // Shared, so that copies of the control also count as one and done acts once.
  auto doneOnce = std::make_shared<bool>(false);
  // Wraps an action so that it does nothing once the session is closed or the view is gone or
  // removed.
  auto withView = [weak, isClosed](auto action) {
    return [weak, isClosed, action](auto&&... args) {
      if (isClosed()) return;
      if (auto self = weak.lock(); self && !self->removed_) action(*self, args...);
    };
  };
  LiveCodeControl control;
  control.done = [weak, isClosed, doneOnce] {
    if (isClosed() || *doneOnce) return;
    *doneOnce = true;
    if (auto self = weak.lock()) self->endScan();
  };
  // Needs no view, so it can still end the session after the view was removed.
  control.close = [isClosed, closeSession] {
    if (!isClosed()) closeSession("live", {}, {});
  };
  // The photo view draws no card, but the function is set so that callers can call it as they do
  // in live scanning.
  control.showCard = [](const native_camera::ScannerCard&) {};
  control.showStatus = withView([](PhotoView& view, const std::string& text, const std::string& kind) {
    view.setHint(text, kind == "error" ? "danger" : "text");
  });
  control.clearStatus = withView([](PhotoView& view) { view.setHint("", "text"); });
  control.loading = withView([](PhotoView& view, bool on) { view.showLoading(on); });
  return control;
}

// A snapshot of the placement; the photo's position reads as 0 while there is no photo.
PhotoView::Geometry PhotoView::geometry() const {
  return {cx_, cy_, fw_, fh_, scale_, minScale_, maxScale_, rotation_, photo_ ? photo_->x : 0, photo_ ? photo_->y : 0};
}

}  // namespace zem::platform::barcode_scanner::photo_view
