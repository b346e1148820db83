#pragma once
// The test backend: a virtual clock, scripted HTTP, files in a fresh temporary folder, text
// measured by a fixed rule and fake native widgets a test can drive.
//
// Text rule: every code point advances 0.5 x the font size (any font); a line is 1.2 x the
// font size high; with a wrap width, lines break greedily at spaces (a word longer than the
// width stands on its own line).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace engine::headless {

class VirtualClock : public Clock {
 public:
  double nowMs() override { return now; }
  std::int64_t wallMs() override { return wallStartMs + static_cast<std::int64_t>(now); }
  double now = 0;
  std::int64_t wallStartMs = 1767225600000;  // 2026-01-01T00:00:00Z
};

class HeadlessGraphics : public Graphics {
 public:
  TextSize measureText(const std::string& text, const Font& font, double size, double wrapWidth) override;
  std::vector<double> advances(const std::string& text, const Font& font, double size) override;
  std::optional<std::pair<int, int>> imageSize(const std::string& path) override;
  std::optional<PixelImage> loadPixels(const std::string& path) override;
  bool saveToPng(const DisplayObject& object, const std::string& path) override;
  bool captureArea(const Bounds& area, const std::string& path) override;
  // Every file written by saveToPng and captureArea.
  std::vector<std::string> saved;
  bool failSaves = false;
};

struct ScriptedReply {
  int status = 200;
  std::string body;
  Headers headers;
  bool transportError = false;
  std::string errorText = "connection refused";
  double delayMs = 0;
  // No reply at all: the request's own time-out answers, as a transport error "timed out" (a
  // request without one stays pending).
  bool timesOut = false;
};

struct RecordedRequest {
  RequestId id = 0;
  std::string method;
  std::string url;
  Headers headers;
  std::string body;
  std::optional<double> timeoutSeconds;
  bool isDownload = false;
  std::string path;  // downloads: the target
};

class ScriptedHttp : public Http {
 public:
  // Replies are queued per method and URL part (the request's URL contains it); the first
  // queue that matches, in the order they were scripted, answers. `always` keeps answering.
  // As on the real backend, a URL that is not http or https, or a download to a file that
  // another download is writing, is answered with a transport error on the next tick.
  void reply(const std::string& method, const std::string& urlPart, ScriptedReply reply);
  void always(const std::string& method, const std::string& urlPart, ScriptedReply reply);
  // Requests with no scripted reply stay pending until answered by hand.
  void answer(RequestId id, const ScriptedReply& reply);
  std::vector<RequestId> pending() const;
  const std::vector<RecordedRequest>& requests() const { return requests_; }
  const RecordedRequest& last() const { return requests_.back(); }
  bool wasCancelled(RequestId id) const { return cancelled_.count(id) > 0; }

  RequestId request(const HttpRequest& request, std::function<void(const HttpResponse&)> done) override;
  RequestId download(const DownloadRequest& request, std::function<void(const DownloadProgress&)> progress,
                     std::function<void(const HttpResponse&)> done) override;
  void cancel(RequestId id) override;
  // As freshly made: every request still pending is dropped unanswered, and the record, the
  // scripts and the cancelled ids are forgotten. Ids go on from where they were.
  void reset();

 private:
  struct Script {
    std::string method, urlPart;
    std::vector<ScriptedReply> replies;
    bool sticky = false;
  };
  struct Pending {
    std::function<void(const HttpResponse&)> done;
    std::function<void(const DownloadProgress&)> progress;
    TimerHandle timer = 0;
    std::string downloadPath;  // set while this download holds its target file
    std::optional<double> timeoutSeconds;
  };
  std::optional<ScriptedReply> take(const std::string& method, const std::string& url);
  void schedule(RequestId id, const ScriptedReply& reply);
  void deliver(RequestId id, const ScriptedReply& reply);
  // False once the request was cancelled (also from inside one of its own callbacks).
  bool isPending(RequestId id) const { return pending_.count(id) > 0; }
  std::vector<Script> scripts_;
  std::vector<RecordedRequest> requests_;
  std::map<RequestId, Pending> pending_;
  std::set<std::string> downloadTargets_;
  std::set<RequestId> cancelled_;
  RequestId nextId_ = 1;
};

// Files under a fresh temporary folder; chosen operations fail on request.
class TempFiles : public Files {
 public:
  TempFiles(Roots roots) : Files(std::move(roots)) {}
  // A write, rename or remove whose path contains the part fails (also for later calls).
  std::set<std::string> failWritesTo, failRenamesTo, failRemovesOf;
  // A process killed at the n-th (from 1) write, rename or remove from now on: the operations
  // before it run, that one fails (a write leaving half its bytes behind) and so does every later
  // one, until the cut-off is lifted.
  void cutOffAt(std::size_t operation);
  void liftCutOff() { cutOff_.reset(); }
  FileResult write(const std::string& path, const std::string& data) override;
  FileResult rename(const std::string& from, const std::string& to) override;
  FileResult remove(const std::string& path) override;

 private:
  enum class Fate { runs, cut, dead };
  Fate nextFate();
  std::optional<std::size_t> cutOff_;
  std::size_t operations_ = 0;
};

class FakeSystem : public System {
 public:
  const SystemInfo& info() const override { return info_; }
  SystemInfo& info() { return info_; }
  bool openUrl(const std::string& url) override;
  void vibrate() override { ++vibrations; }
  void playSound(const std::string& path) override { sounds.push_back(path); }
  void requestExit() override { exitRequested = true; }
  void log(const std::string& line) override;

  std::vector<std::string> openedUrls;
  bool openUrlAnswer = true;
  std::vector<std::string> logLines;
  bool echoLog = false;
  int vibrations = 0;
  std::vector<std::string> sounds;
  bool exitRequested = false;

 private:
  SystemInfo info_;
};

class FakeTextField : public NativeTextField {
 public:
  FakeTextField(double cx, double cy, double w, double h, bool multiline)
      : centerX(cx), centerY(cy), width(w), height(h), multiline(multiline), listeners_(ListenerList::create()) {}
  void setFrame(double cx, double cy, double w, double h) override { centerX = cx; centerY = cy; width = w; height = h; }
  std::string text() const override { return text_; }
  void setText(const std::string& text) override { text_ = text; }
  void setPlaceholder(const std::string& text) override { placeholder = text; }
  void setInputType(const std::string& type) override { inputType = type; }
  void setReturnKey(const std::string& key) override { returnKey = key; }
  void setSecure(bool secure) override { isSecure = secure; }
  void setFontSize(double size) override { fontSize = size; }
  void setTextColor(Color color) override { textColor = color; }
  void setHasBackground(bool has) override { hasBackground = has; }
  void setTextInsets(double left, double right) override { textInsets = {left, right}; }
  void setEditable(bool editable) override { isEditable = editable; }
  void setVisible(bool visible) override { isVisible = visible; }
  void setSelection(int start, int end) override { selection = {start, end}; }
  void setFocus(bool focused) override { focused_ = focused; }
  bool hasFocus() const override { return focused_; }
  void setDrawnUnder(std::weak_ptr<DisplayObject> object) override { drawnUnder = std::move(object); }
  ListenerHandle addUserInputListener(Listener listener) override { return listeners_->add("userInput", std::move(listener)); }
  void removeSelf() override { removed = true; focused_ = false; }

  // What a user does: focus (began), type (editing with the new text), submit, leave (ended).
  void userBegins();
  void userTypes(const std::string& text);
  void userSubmits();
  void userEnds();

  double centerX, centerY, width, height;
  bool multiline;
  std::string placeholder, inputType = "default", returnKey = "done";
  bool isSecure = false, hasBackground = true, isEditable = true, isVisible = true, removed = false;
  std::pair<double, double> textInsets{0, 0};  // left, right, in content units
  double fontSize = 0;
  Color textColor;
  std::pair<int, int> selection{0, 0};
  std::weak_ptr<DisplayObject> drawnUnder;

 private:
  void notifyInput(const std::string& phase);
  std::string text_;
  bool focused_ = false;
  std::shared_ptr<ListenerList> listeners_;
};

class FakeWebView : public WebView {
 public:
  FakeWebView() : listeners_(ListenerList::create()) {}
  void request(const std::string& url) override { requested.push_back(url); }
  ListenerHandle addUrlListener(Listener listener) override { return listeners_->add("urlRequest", std::move(listener)); }
  void removeSelf() override { removed = true; }
  // The page moves to a URL (type "link", "other" or "loaded"); an error text reports a failure.
  void navigate(const std::string& url, const std::string& type = "other", const std::string& error = {});
  std::vector<std::string> requested;
  bool removed = false;

 private:
  std::shared_ptr<ListenerList> listeners_;
};

struct FakeAlert {
  AlertId id;
  std::string title, message;
  std::vector<std::string> buttons;
  std::function<void(int)> done;
};

class FakeNative : public Native {
 public:
  std::shared_ptr<NativeTextField> newTextField(double cx, double cy, double w, double h, bool multiline) override;
  AlertId showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                    std::function<void(int)> done) override;
  void cancelAlert(AlertId id) override;
  std::shared_ptr<WebView> newWebView(double cx, double cy, double w, double h) override;
  bool hasCamera() const override { return camera; }
  CameraStatus cameraStatus() const override { return cameraState; }
  bool canRequestPermission() const override { return canShowPermissionRequests; }
  bool requestPermission(const std::string& permission, const std::string& urgency,
                         std::function<void()> done) override;
  void choosePhoto(const PhotoRequest& request, std::function<void(const PhotoResult&)> done) override;
  std::shared_ptr<NativePlugin> requirePlugin(const std::string& name) override;

  // Live fields, the newest last.
  std::vector<std::shared_ptr<FakeTextField>> fields() const;
  std::vector<FakeAlert> alerts;  // open alerts, the newest last
  // Presses button `index` (0-based) of the newest alert.
  void answerAlert(int index);
  std::vector<std::shared_ptr<FakeWebView>> webViews;
  bool camera = false;
  std::vector<PhotoRequest> photoRequests;
  // Completes the oldest photo request with a copy of the source file, or cancels it.
  void pickPhoto(const std::optional<std::string>& sourcePath);
  CameraStatus cameraState;
  bool canShowPermissionRequests = false;
  bool failPermissionRequests = false;  // requestPermission answers that it cannot show one
  std::vector<std::string> permissionRequests;  // "permission urgency", open ones, oldest first
  // The user answers the oldest open permission request.
  void answerPermission();
  std::map<std::string, std::shared_ptr<NativePlugin>> plugins;
  std::vector<std::string> pluginLookups;

 private:
  std::vector<std::weak_ptr<FakeTextField>> fields_;
  std::vector<std::function<void(const PhotoResult&)>> photoCallbacks_;
  std::vector<std::function<void()>> permissionCallbacks_;
  AlertId nextAlert_ = 1;
};

// Installs a fresh runtime with the fake services for the lifetime of the object.
class HeadlessRuntime {
 public:
  // resourceDir: the read-only resource folder (default: an empty folder of its own).
  explicit HeadlessRuntime(const std::string& resourceDir = {});
  ~HeadlessRuntime();
  HeadlessRuntime(const HeadlessRuntime&) = delete;
  HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

  Runtime& runtime() { return *runtime_; }
  VirtualClock& clock() { return *clock_; }
  HeadlessGraphics& graphics() { return *graphics_; }
  ScriptedHttp& http() { return *http_; }
  TempFiles& files() { return *files_; }
  FakeSystem& system() { return *system_; }
  FakeNative& native() { return *native_; }
  // The folder that holds documents/, caches/, tmp/ and resources/.
  const std::string& root() const { return root_; }

  // Moves the virtual clock on, firing timers in time order and a frame every 1/60 s.
  void advance(double ms);
  // Frames after which the stage would have painted differently, as a window would repaint.
  int paintRequests() const { return paintRequests_; }
  // Runs what is due now (zero-delay timers, scripted replies without delay).
  void flush() { advance(0); }
  // A touch at a content point: began, then ended at the same point (or moved then ended).
  void tap(double x, double y);
  void drag(double x1, double y1, double x2, double y2, int steps = 5, double stepMs = 16);

 private:
  std::string root_;
  VirtualClock* clock_;
  HeadlessGraphics* graphics_;
  ScriptedHttp* http_;
  TempFiles* files_;
  FakeSystem* system_;
  FakeNative* native_;
  Runtime* runtime_;
  double nextFrame_ = Runtime::frameIntervalMs;
  int paintRequests_ = 0;
};

}  // namespace engine::headless
