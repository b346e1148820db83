/*
 * Runs the engine without a screen or a network, on fake services that a test scripts and
 * inspects. HeadlessRuntime builds the services, hands them to the Runtime it installs and keeps
 * plain pointers to them. Time moves only through its virtual clock: advance fires the timers and
 * frames, and scripted HTTP answers arrive through those timers. User actions such as taps,
 * typing, alert answers and picked photos are direct calls. Writable files live in a temporary
 * folder that is deleted with the runtime.
 */
#include "engine/headless/headless_runtime.hpp"

#include "engine/local_time.hpp"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace engine::headless {

namespace fs = std::filesystem;

namespace {

// The result has at least one line: empty text gives one empty line, and a trailing newline adds
// one, so "a\n" gives two.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::size_t codePoints(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter such as
  // "é" counts once.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Greedy wrap at spaces.
std::vector<std::string> wrapLine(const std::string& line, double charWidth, double wrapWidth) {
  std::vector<std::string> out;
  std::string current;
  std::size_t start = 0;
  while (start <= line.size()) {
    auto end = line.find(' ', start);
    std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = current.empty() ? word : current + " " + word;
    // The break needs a non-empty current line, so a word wider than the limit stays whole on its
    // own line. With charWidth 7 and wrapWidth 50, "one two three" keeps "one two" together at 49
    // and moves "three" down, as all 13 characters would take 91.
    if (!current.empty() && codePoints(candidate) * charWidth > wrapWidth) {
      out.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  out.push_back(current);
  return out;
}

std::string makeTempRoot() {
  std::string pattern = (fs::temp_directory_path() / "zem-headless-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a null
  // byte.
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary folder");
  return buffer.data();
}

bool isHttpUrl(const std::string& url) {
  auto colon = url.find("://");
  if (colon == std::string::npos || colon + 3 == url.size()) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https";
}

ScriptedReply transportFailure(std::string text) {
  ScriptedReply reply;
  reply.transportError = true;
  reply.errorText = std::move(text);
  return reply;
}

HttpResponse transportError(std::string text) {
  HttpResponse response;
  response.isError = true;
  response.errorText = std::move(text);
  return response;
}

// Parts match anywhere in the path, so a bare file name is enough to select a file in any folder.
// An empty set matches nothing.
bool pathHasPart(const std::set<std::string>& parts, const std::string& path) {
  return std::any_of(parts.begin(), parts.end(), [&](const std::string& part) { return path.find(part) != std::string::npos; });
}

}  // namespace

// The font is ignored and every code point is half the font size wide, which makes layouts
// identical on every machine. At size 14, "ab\nabc" without wrapping is 21 wide and 33.6 high:
// three characters of 7 and two lines of 16.8. Empty text still has the height of one line.
TextSize HeadlessGraphics::measureText(const std::string& text, const Font&, double size, double wrapWidth) {
  double charWidth = 0.5 * size;
  std::vector<std::string> lines;
  for (const auto& line : splitLines(text)) {
    if (wrapWidth > 0) {
      for (auto& wrapped : wrapLine(line, charWidth, wrapWidth)) lines.push_back(wrapped);
    } else {
      lines.push_back(line);
    }
  }
  double widest = 0;
  for (const auto& line : lines) widest = std::max(widest, codePoints(line) * charWidth);
  return {widest, static_cast<double>(lines.size()) * 1.2 * size};
}

// These are running right edges, not single widths: "abc" at size 14 gives 7, 14, 21. The last
// value equals the width measureText gives for the same text on one unwrapped line.
std::vector<double> HeadlessGraphics::advances(const std::string& text, const Font&, double size) {
  std::vector<double> out;
  std::size_t n = codePoints(text);
  for (std::size_t i = 1; i <= n; ++i) out.push_back(static_cast<double>(i) * 0.5 * size);
  return out;
}

std::optional<std::pair<int, int>> HeadlessGraphics::imageSize(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  // Orientation metadata is ignored here and in loadPixels, so both report the same width and
  // height for a rotated photo.
  reader.setAutoTransform(false);
  QSize size = reader.size();
  if (!size.isValid() || !reader.canRead()) return std::nullopt;
  return std::make_pair(size.width(), size.height());
}

std::optional<PixelImage> HeadlessGraphics::loadPixels(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(false);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  image = image.convertToFormat(QImage::Format_RGB888);
  PixelImage out;
  out.width = image.width();
  out.height = image.height();
  out.rgb.reserve(static_cast<std::size_t>(out.width) * out.height * 3);
  // QImage pads each row to a multiple of four bytes, so rows are copied one at a time without the
  // padding. A row 5 pixels wide has 15 bytes of colour but takes 16 in memory.
  for (int row = 0; row < out.height; ++row) {
    out.rgb.append(reinterpret_cast<const char*>(image.constScanLine(row)), static_cast<std::size_t>(out.width) * 3);
  }
  return out;
}

bool HeadlessGraphics::saveToPng(const DisplayObject& object, const std::string& path) {
  Bounds b = object.contentBounds();
  return captureArea(b, path);
}

// Sizes are truncated to whole pixels and kept at 1 or more, because Qt cannot save an empty
// image: an area of 10.9 by 0 gives a file of 10 by 1. Only successful saves are recorded.
bool HeadlessGraphics::captureArea(const Bounds& area, const std::string& path) {
  if (failSaves) return false;
  // Nothing is painted here; the file has the area's size so callers can read it back.
  QImage image(std::max(1, static_cast<int>(area.width())), std::max(1, static_cast<int>(area.height())),
               QImage::Format_ARGB32);
  // A new QImage has uninitialised pixels, so without this the file's content would vary between
  // runs.
  image.fill(Qt::transparent);
  if (!image.save(QString::fromStdString(path), "PNG")) return false;
  saved.push_back(path);
  return true;
}

// Replies for the same method and URL part join one queue and are used up in the order they were
// given. Sticky scripts are passed over, so a one-time reply never becomes part of a permanent
// one.
void ScriptedHttp::reply(const std::string& method, const std::string& urlPart, ScriptedReply reply) {
  for (auto& script : scripts_) {
    if (script.method == method && script.urlPart == urlPart && !script.sticky) {
      script.replies.push_back(std::move(reply));
      return;
    }
  }
  scripts_.push_back({method, urlPart, {std::move(reply)}, false});
}

// Scripts are searched in the order they were added, so an earlier sticky script hides those
// behind it for the URLs it matches.
void ScriptedHttp::always(const std::string& method, const std::string& urlPart, ScriptedReply reply) {
  scripts_.push_back({method, urlPart, {std::move(reply)}, true});
}

std::optional<ScriptedReply> ScriptedHttp::take(const std::string& method, const std::string& url) {
  for (auto& script : scripts_) {
    // A used-up script is skipped and the search goes on. After two calls of reply and then one of
    // always for the same URL, the third request and later ones get the permanent answer.
    if (script.method != method || url.find(script.urlPart) == std::string::npos || script.replies.empty()) continue;
    ScriptedReply reply = script.replies.front();
    if (!script.sticky) script.replies.erase(script.replies.begin());
    return reply;
  }
  return std::nullopt;
}

RequestId ScriptedHttp::request(const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
  RequestId id = nextId_++;
  requests_.push_back({id, request.method, request.url, request.headers, request.body, request.timeoutSeconds, false, {}});
  // The entry must exist before schedule runs, since that reads the timeout from it and stores the
  // timer in it. A request with no matching script keeps timer 0 and waits for answer.
  pending_[id] = {std::move(done), nullptr, 0, {}, request.timeoutSeconds};
  if (!isHttpUrl(request.url)) {
    schedule(id, transportFailure("invalid URL"));
  } else if (auto reply = take(request.method, request.url)) {
    schedule(id, *reply);
  }
  return id;
}

RequestId ScriptedHttp::download(const DownloadRequest& request, std::function<void(const DownloadProgress&)> progress,
                                 std::function<void(const HttpResponse&)> done) {
  RequestId id = nextId_++;
  requests_.push_back({id, "GET", request.url, request.headers, {}, request.timeoutSeconds, true, request.path});
  pending_[id] = {std::move(done), std::move(progress), 0, {}, request.timeoutSeconds};
  if (!isHttpUrl(request.url)) {
    schedule(id, transportFailure("invalid URL"));
  } else if (downloadTargets_.count(request.path)) {
    schedule(id, transportFailure("a download to this file is already running"));
  } else {
    downloadTargets_.insert(request.path);
    // Only the download that reserved the target stores its path. A rejected second download
    // leaves the field empty, so its delivery or cancellation cannot release the reservation of
    // the first.
    pending_[id].downloadPath = request.path;
    if (auto reply = take("GET", request.url)) schedule(id, *reply);
  }
  return id;
}

void ScriptedHttp::answer(RequestId id, const ScriptedReply& reply) {
  // schedule would create an entry for an unknown id, so finished and cancelled requests are
  // filtered out here.
  if (pending_.count(id)) schedule(id, reply);
}

std::vector<RequestId> ScriptedHttp::pending() const {
  std::vector<RequestId> ids;
  for (const auto& [id, p] : pending_) {
    // Timer 0 means that no answer is on its way yet; requests already scheduled are left out.
    if (p.timer == 0) ids.push_back(id);
  }
  return ids;
}

void ScriptedHttp::schedule(RequestId id, const ScriptedReply& reply) {
  Pending& pending = pending_[id];
  if (!reply.timesOut) {
    // The reply is captured by value because the caller's object may be gone when the timer fires.
    pending.timer = engine::runtime().performWithDelay(reply.delayMs, [this, id, reply] { deliver(id, reply); });
    return;
  }
  // A reply that times out on a request without a timeout is never delivered; the request stays
  // pending until it is answered again or cancelled.
  if (!pending.timeoutSeconds) return;
  ScriptedReply timedOut = transportFailure("timed out");
  pending.timer =
      engine::runtime().performWithDelay(*pending.timeoutSeconds * 1000, [this, id, timedOut] { deliver(id, timedOut); });
}

void ScriptedHttp::deliver(RequestId id, const ScriptedReply& reply) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  // Copies: a progress listener may cancel (dropping the entry) or start requests (moving the
  // records); a cancelled download stops where it is and is never answered.
  auto progress = it->second.progress;
  const std::string path = it->second.downloadPath;
  HttpResponse response = reply.transportError ? transportError(reply.errorText) : HttpResponse{};
  if (!reply.transportError) {
    response.status = reply.status;
    response.body = reply.body;
    response.headers = reply.headers;
  }
  if (!path.empty() && !reply.transportError) {
    auto size = static_cast<std::int64_t>(reply.body.size());
    if (progress) progress({"began", 0, size});
    if (!isPending(id)) return;
    auto& files = engine::runtime().files();
    // The body goes to a side file and takes the target's name only after a 2xx status, so a
    // failed download leaves an existing target untouched. A 404 deletes the side file and still
    // reaches the caller as a 404.
    std::string part = path + ".part";
    auto written = files.write(part, reply.body);
    if (written.ok && reply.status >= 200 && reply.status < 300) {
      if (progress) progress({"progress", size, size});
      if (!isPending(id)) {
        // The listener cancelled the download, which already dropped the entry and released the
        // target; only the side file is left to clear up.
        files.remove(part);
        return;
      }
      auto renamed = files.rename(part, path);
      if (!renamed.ok) {
        files.remove(part);
        // A disk failure replaces the whole response, so the caller sees a transport error even
        // though the scripted status was 200.
        response = transportError(renamed.error);
      }
    } else {
      files.remove(part);
      if (!written.ok) response = transportError(written.error);
    }
  }
  // The entry is taken out and the target released before the callback runs, so the callback may
  // start another download to the same file. The extracted node keeps the callback alive during
  // the call.
  auto node = pending_.extract(id);
  if (!node.mapped().downloadPath.empty()) downloadTargets_.erase(node.mapped().downloadPath);
  node.mapped().done(response);
}

// The callback is dropped without being called. Ids that are unknown or already answered are
// ignored and do not appear among the cancelled ones.
void ScriptedHttp::cancel(RequestId id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  engine::runtime().cancelTimer(it->second.timer);
  if (!it->second.downloadPath.empty()) downloadTargets_.erase(it->second.downloadPath);
  pending_.erase(it);
  cancelled_.insert(id);
}

// Pending callbacks are dropped uncalled and their timers cancelled. The id counter runs on, so an
// old id cannot match a request made afterwards.
void ScriptedHttp::reset() {
  for (const auto& [id, pending] : pending_) engine::runtime().cancelTimer(pending.timer);
  pending_.clear();
  downloadTargets_.clear();
  cancelled_.clear();
  requests_.clear();
  scripts_.clear();
}

// Counting starts afresh with the next write, rename or remove. With 3, the first two run, the
// third is cut and everything after it is dead, as if the process had stopped there.
void TempFiles::cutOffAt(std::size_t operation) {
  cutOff_ = operation;
  operations_ = 0;
}

TempFiles::Fate TempFiles::nextFate() {
  if (!cutOff_) return Fate::runs;
  ++operations_;
  if (operations_ < *cutOff_) return Fate::runs;
  return operations_ == *cutOff_ ? Fate::cut : Fate::dead;
}

FileResult TempFiles::write(const std::string& path, const std::string& data) {
  Fate fate = nextFate();
  // The interrupted write leaves the first half of its data on disk and still reports failure: 9
  // bytes leave 4. The base class is called directly so that this does not count as another
  // operation.
  if (fate == Fate::cut) Files::write(path, data.substr(0, data.size() / 2));
  if (fate != Fate::runs) return {false, {}, "process killed"};
  if (pathHasPart(failWritesTo, path)) return {false, {}, "disk full"};
  return Files::write(path, data);
}

// A rename is all or nothing: at the cut it does not happen, whereas a write leaves half its data.
// The refusal list is matched against the new name, not the old one.
FileResult TempFiles::rename(const std::string& from, const std::string& to) {
  if (nextFate() != Fate::runs) return {false, {}, "process killed"};
  if (pathHasPart(failRenamesTo, to)) return {false, {}, "rename refused"};
  return Files::rename(from, to);
}

FileResult TempFiles::remove(const std::string& path) {
  if (nextFate() != Fate::runs) return {false, {}, "process killed"};
  if (pathHasPart(failRemovesOf, path)) return {false, {}, "remove refused"};
  return Files::remove(path);
}

bool FakeSystem::openUrl(const std::string& url) {
  // The address is recorded even when the configured answer is a refusal.
  openedUrls.push_back(url);
  return openUrlAnswer;
}

void FakeSystem::log(const std::string& line) {
  logLines.push_back(line);
  if (echoLog) std::cerr << line << '\n';
}

void FakeTextField::notifyInput(const std::string& phase) {
  Event event;
  event.name = "userInput";
  event.phase = phase;
  event.text = text_;
  // A listener may destroy this field, so a local owner keeps the listener list alive until every
  // listener has been called.
  auto keep = listeners_;
  keep->broadcast(event);
}

void FakeTextField::userBegins() {
  // State changes before the event goes out, so a listener that queries the field sees the new
  // state. The other user actions keep the same order.
  focused_ = true;
  notifyInput("began");
}

void FakeTextField::userTypes(const std::string& text) {
  // The argument is the complete new content, not characters to append.
  text_ = text;
  notifyInput("editing");
}

void FakeTextField::userSubmits() { notifyInput("submitted"); }

void FakeTextField::userEnds() {
  focused_ = false;
  notifyInput("ended");
}

// The error travels in the event's text field. The local copy of the list protects the broadcast
// if a listener destroys the view.
void FakeWebView::navigate(const std::string& url, const std::string& type, const std::string& error) {
  Event event;
  event.name = "urlRequest";
  event.url = url;
  event.type = type;
  event.text = error;
  auto keep = listeners_;
  keep->broadcast(event);
}

std::shared_ptr<NativeTextField> FakeNative::newTextField(double cx, double cy, double w, double h, bool multiline) {
  auto field = std::make_shared<FakeTextField>(cx, cy, w, h, multiline);
  // Only a weak reference is kept, so the fake does not prolong the life of a field its owner has
  // dropped.
  fields_.push_back(field);
  return field;
}

std::vector<std::shared_ptr<FakeTextField>> FakeNative::fields() const {
  std::vector<std::shared_ptr<FakeTextField>> live;
  for (const auto& weak : fields_) {
    // Fields that were destroyed and fields that were removed but are still held somewhere are
    // both left out.
    if (auto field = weak.lock(); field && !field->removed) live.push_back(field);
  }
  return live;
}

AlertId FakeNative::showAlert(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons, std::function<void(int)> done) {
  AlertId id = nextAlert_++;
  alerts.push_back({id, title, message, buttons, std::move(done)});
  return id;
}

// The alert disappears without its callback being called.
void FakeNative::cancelAlert(AlertId id) {
  std::erase_if(alerts, [id](const FakeAlert& a) { return a.id == id; });
}

void FakeNative::answerAlert(int index) {
  if (alerts.empty()) return;
  FakeAlert alert = alerts.back();
  // The newest alert is answered first. It leaves the list before its callback runs, because the
  // callback may show another alert and change the list.
  alerts.pop_back();
  if (alert.done) alert.done(index);
}

std::shared_ptr<WebView> FakeNative::newWebView(double, double, double, double) {
  auto view = std::make_shared<FakeWebView>();
  webViews.push_back(view);
  return view;
}

void FakeNative::choosePhoto(const PhotoRequest& request, std::function<void(const PhotoResult&)> done) {
  // Requests and callbacks sit in two parallel lists, and pickPhoto removes from the front of both
  // to keep them matched.
  photoRequests.push_back(request);
  photoCallbacks_.push_back(std::move(done));
}

// Answers the oldest request. With a source path the file is copied to the name and directory the
// request asked for; without one, or when the copy fails, the callback gets the result as it was
// constructed.
void FakeNative::pickPhoto(const std::optional<std::string>& sourcePath) {
  if (photoRequests.empty()) return;
  PhotoRequest request = photoRequests.front();
  auto done = std::move(photoCallbacks_.front());
  photoRequests.erase(photoRequests.begin());
  photoCallbacks_.erase(photoCallbacks_.begin());
  PhotoResult result;
  if (sourcePath) {
    auto& files = engine::runtime().files();
    auto target = files.pathFor(request.filename, request.dir);
    auto data = files.read(*sourcePath);
    if (target && data.ok && files.write(*target, data.data).ok) {
      result.completed = true;
      result.path = *target;
    }
  }
  done(result);
}

bool FakeNative::requestPermission(const std::string& permission, const std::string& urgency,
                                   std::function<void()> done) {
  // A failed request is not recorded and its callback is never called; the false return is the
  // only sign.
  if (failPermissionRequests) return false;
  permissionRequests.push_back(permission + " " + urgency);
  permissionCallbacks_.push_back(std::move(done));
  return true;
}

void FakeNative::answerPermission() {
  if (permissionRequests.empty()) return;
  // The oldest request is answered first, and both lists are shortened before the callback runs so
  // that it may ask for another permission.
  auto done = std::move(permissionCallbacks_.front());
  permissionRequests.erase(permissionRequests.begin());
  permissionCallbacks_.erase(permissionCallbacks_.begin());
  if (done) done();
}

std::shared_ptr<NativePlugin> FakeNative::requirePlugin(const std::string& name) {
  // Lookups are recorded even when no such plug-in is registered, in which case the result is
  // null.
  pluginLookups.push_back(name);
  auto it = plugins.find(name);
  return it == plugins.end() ? nullptr : it->second;
}

HeadlessRuntime::HeadlessRuntime(const std::string& resourceDir) : root_(makeTempRoot()) {
  Files::Roots roots{root_ + "/documents", root_ + "/caches", root_ + "/tmp",
                     resourceDir.empty() ? root_ + "/resources" : resourceDir};
  // A resource folder given by the caller is used as it is; one under the temporary root is
  // created only when none was given.
  for (const auto& dir : {roots.documents, roots.caches, roots.temporary}) fs::create_directories(dir);
  if (resourceDir.empty()) fs::create_directories(roots.resource);

  // A fixed zone keeps local times the same wherever the tests run.
  engine::local_time::useFixedZone(0);
  auto clock = std::make_unique<VirtualClock>();
  auto graphics = std::make_unique<HeadlessGraphics>();
  auto http = std::make_unique<ScriptedHttp>();
  auto files = std::make_unique<TempFiles>(roots);
  auto system = std::make_unique<FakeSystem>();
  auto native = std::make_unique<FakeNative>();
  // The plain pointers are taken before ownership moves to the runtime. Moving a unique_ptr leaves
  // the object where it is, so they stay valid as long as the runtime keeps its services.
  clock_ = clock.get();
  graphics_ = graphics.get();
  http_ = http.get();
  files_ = files.get();
  system_ = system.get();
  native_ = native.get();
  auto runtime = std::make_unique<Runtime>(Services{std::move(clock), std::move(graphics), std::move(http),
                                                    std::move(files), std::move(system), std::move(native)});
  // A constant seed makes random choices repeat from run to run.
  runtime->seedRandom(42);
  runtime_ = runtime.get();
  install(std::move(runtime));
}

HeadlessRuntime::~HeadlessRuntime() {
  // The runtime goes first, so anything its services do to files while shutting down still finds
  // the folder. Errors in deleting it are ignored, since a destructor must not throw.
  uninstall().reset();
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// Jumps from one due timer or frame to the next instead of straight to the target, so each
// callback sees its own time on the clock. Starting at 0 with a target of 100, a timer due at 5
// runs with the clock at 5, and one it sets for 20 still runs in the same call. Negative times
// count as 0.
void HeadlessRuntime::advance(double ms) {
  double target = clock_->now + std::max(0.0, ms);
  while (true) {
    double nextTimer = runtime_->timers().nextDue();
    double next = std::min(nextTimer, nextFrame_);
    if (next > target) break;
    // An overdue timer has a time in the past; the maximum keeps the clock from running backwards.
    clock_->now = std::max(clock_->now, next);
    // When a timer and a frame fall on the same moment, the timer runs first and the frame sees
    // its changes.
    if (nextTimer <= nextFrame_) {
      runtime_->timers().runDue(clock_->now);
    } else {
      // The next frame time is set before the frame runs, so a handler that calls advance itself
      // does not repeat this frame.
      nextFrame_ += Runtime::frameIntervalMs;
      runtime_->frame();
      if (runtime_->stageChanged()) ++paintRequests_;
    }
  }
  // The rest of the interval, in which nothing is due, passes at once.
  clock_->now = target;
}

// The clock does not move between the two touches, so no timer or frame runs while the finger is
// down.
void HeadlessRuntime::tap(double x, double y) {
  runtime_->touch("began", 1, x, y);
  runtime_->touch("ended", 1, x, y);
}

void HeadlessRuntime::drag(double x1, double y1, double x2, double y2, int steps, double stepMs) {
  runtime_->touch("began", 1, x1, y1);
  // Time passes before each move, and the last move lands on the end point. A drag from 0 to 100
  // in 4 steps of 10 ms reports 25, 50, 75 and 100 after 10, 20, 30 and 40 ms. With 0 steps there
  // are no moves and the touch just ends at the target.
  for (int i = 1; i <= steps; ++i) {
    advance(stepMs);
    double t = static_cast<double>(i) / steps;
    runtime_->touch("moved", 1, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
  runtime_->touch("ended", 1, x2, y2);
}

}  // namespace engine::headless
