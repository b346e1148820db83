#pragma once
// What a backend provides to the runtime. Pure interfaces: the Qt backend serves the app, the
// headless backend serves tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/color.hpp"
#include "engine/display.hpp"
#include "engine/events.hpp"
#include "engine/json.hpp"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() = 0;        // monotonic, from the start of the runtime
  virtual std::int64_t wallMs() = 0; // milliseconds since the Unix epoch
};

struct TextSize {
  double width = 0, height = 0;
};

// Packed RGB, 3 bytes a pixel, rows without padding; never turned by EXIF orientation.
struct PixelImage {
  int width = 0, height = 0;
  std::string rgb;
  // The rectangle clipped to the image; empty when nothing of it is inside.
  PixelImage crop(int x, int y, int width, int height) const;
};

class Graphics {
 public:
  virtual ~Graphics() = default;
  // One line per "\n"; with a wrap width > 0, lines also break at spaces to fit it.
  virtual TextSize measureText(const std::string& text, const Font& font, double size, double wrapWidth) = 0;
  // The x offset after each code point of one line of text.
  virtual std::vector<double> advances(const std::string& text, const Font& font, double size) = 0;
  virtual std::optional<std::pair<int, int>> imageSize(const std::string& path) = 0;
  virtual std::optional<PixelImage> loadPixels(const std::string& path) = 0;
  // Saves the object and its children (off-screen parts included) on a transparent background.
  virtual bool saveToPng(const DisplayObject& object, const std::string& path) = 0;
  // Saves what the stage shows inside a content-unit rectangle.
  virtual bool captureArea(const Bounds& area, const std::string& path) = 0;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// Header names match without regard to case.
bool sameHeaderName(std::string_view a, std::string_view b);
// Every value of a header, matched without regard to case.
std::vector<std::string> headerValues(const Headers& headers, const std::string& name);
std::optional<std::string> headerValue(const Headers& headers, const std::string& name);

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  Headers headers;
  std::string body;
  std::optional<double> timeoutSeconds;  // the backend's default when not set
};

struct HttpResponse {
  bool isError = false;   // transport failure: no status
  std::string errorText;
  int status = 0;
  std::string body;
  Headers headers;        // every header as sent, repeated Set-Cookie values apart
};

struct DownloadRequest {
  std::string url;
  Headers headers;
  std::string path;  // absolute target; written to "<path>.part" and renamed when complete
  std::optional<double> timeoutSeconds;
};

struct DownloadProgress {
  std::string phase;  // "began", "progress"
  std::int64_t bytesTransferred = 0;
  std::int64_t bytesEstimated = -1;
};

using RequestId = std::uint64_t;

class Http {
 public:
  virtual ~Http() = default;
  // The completion runs exactly once and never synchronously, unless cancelled (then never).
  virtual RequestId request(const HttpRequest& request, std::function<void(const HttpResponse&)> done) = 0;
  virtual RequestId download(const DownloadRequest& request, std::function<void(const DownloadProgress&)> progress,
                             std::function<void(const HttpResponse&)> done) = 0;
  virtual void cancel(RequestId id) = 0;
};

struct SystemInfo {
  std::string platform = "linux";     // "android", "win32", "macos", "linux", ...
  std::string platformName = "Linux";
  bool isSimulator = false;
  std::string preferredLanguage = "en";
  std::string packageName;
  std::string versionName;
  std::optional<int> versionCode;
  std::optional<int> apiLevel;
};

class System {
 public:
  virtual ~System() = default;
  virtual const SystemInfo& info() const = 0;
  virtual bool openUrl(const std::string& url) = 0;
  virtual void vibrate() = 0;
  virtual void playSound(const std::string& path) = 0;
  virtual void requestExit() = 0;
  virtual void log(const std::string& line) = 0;
};

// A native text field or box drawn over the canvas at a content-unit rectangle (centre, size).
class NativeTextField {
 public:
  virtual ~NativeTextField() = default;
  virtual void setFrame(double centerX, double centerY, double width, double height) = 0;
  virtual std::string text() const = 0;
  virtual void setText(const std::string& text) = 0;
  virtual void setPlaceholder(const std::string& text) = 0;
  // "default", "number", "decimal", "phone", "url", "email", "no-emoji"
  virtual void setInputType(const std::string& type) = 0;
  virtual void setReturnKey(const std::string& key) = 0;
  virtual void setSecure(bool secure) = 0;
  virtual void setFontSize(double size) = 0;  // unscaled
  virtual void setTextColor(Color color) = 0;
  virtual void setHasBackground(bool has) = 0;
  // Where the text starts and ends, in content units from the field's left and right edges, so
  // that it stays where the drawing under the field shows it.
  virtual void setTextInsets(double left, double right) = 0;
  virtual void setEditable(bool editable) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual void setSelection(int start, int end) = 0;
  virtual void setFocus(bool focused) = 0;
  virtual bool hasFocus() const = 0;
  // The drawn object the field lies over (a text field, a dialog). A press where something
  // drawn above that object covers it goes to what covers it, not to the field; without one
  // the field takes every press on it.
  virtual void setDrawnUnder(std::weak_ptr<DisplayObject> object) = 0;
  // "userInput" events: phase began, editing (text), submitted, ended.
  virtual ListenerHandle addUserInputListener(Listener listener) = 0;
  virtual void removeSelf() = 0;
};

// "urlRequest" events: url, type ("link", "other", "loaded"), text (error message when failed).
class WebView {
 public:
  virtual ~WebView() = default;
  virtual void request(const std::string& url) = 0;
  virtual ListenerHandle addUrlListener(Listener listener) = 0;
  virtual void removeSelf() = 0;
};

struct PhotoRequest {
  enum class Source { library, camera } source = Source::library;
  std::string filename;
  Dir dir = Dir::temporary;
};

struct PhotoResult {
  bool completed = false;
  std::string path;  // absolute path of the saved photo
};

// What the camera facility answers now; a desktop build takes photos through its file chooser.
struct CameraStatus {
  bool hasCapture = false;         // some way to take a photo exists at all
  bool usable = false;             // a photo can be taken now
  bool permissionMissing = false;  // only the app's permission stands in the way
};

// A native plug-in module; only Android has any.
class NativePlugin {
 public:
  virtual ~NativePlugin() = default;
  virtual bool has(const std::string& function) const = 0;
  // Raises (throws) as the plug-in does.
  virtual Json call(const std::string& function, const Json& args) = 0;
};

using AlertId = std::uint64_t;

class Native {
 public:
  virtual ~Native() = default;
  virtual std::shared_ptr<NativeTextField> newTextField(double centerX, double centerY, double width,
                                                        double height, bool multiline) = 0;
  // Non-blocking; the answer is the 0-based button index, or -1 when dismissed.
  virtual AlertId showAlert(const std::string& title, const std::string& message,
                            const std::vector<std::string>& buttons, std::function<void(int)> done) = 0;
  virtual void cancelAlert(AlertId id) = 0;
  virtual std::shared_ptr<WebView> newWebView(double centerX, double centerY, double width, double height) = 0;
  virtual bool hasCamera() const = 0;
  virtual CameraStatus cameraStatus() const { return {hasCamera(), hasCamera(), false}; }
  virtual bool canRequestPermission() const { return false; }
  // Shows the system's request for an app permission ("Camera") with an urgency ("Normal");
  // false when it cannot be shown. `done` runs once, when the user has answered.
  virtual bool requestPermission(const std::string& /*permission*/, const std::string& /*urgency*/,
                                 std::function<void()> /*done*/) {
    return false;
  }
  // Asynchronous; completed false when the user cancelled.
  virtual void choosePhoto(const PhotoRequest& request, std::function<void(const PhotoResult&)> done) = 0;
  // nullptr when no such plug-in is available.
  virtual std::shared_ptr<NativePlugin> requirePlugin(const std::string& name) = 0;
};

}  // namespace engine
