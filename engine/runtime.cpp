/*
 * Owns the single runtime instance and turns backend input into events. Touches go to the focused
 * object or down the stage's hit list, then to the runtime's listeners; wheel turns climb from the
 * topmost object through its ancestors. Window, system and sensor changes skip the stage and are
 * broadcast to listeners. Handlers run synchronously and may remove objects, so these paths hold
 * shared pointers and recheck isRemoved().
 */
#include "engine/runtime.hpp"

#include <cmath>

#include "engine/error.hpp"

namespace engine {

namespace {
std::unique_ptr<Runtime>& installed() {
  static std::unique_ptr<Runtime> instance;
  return instance;
}
}  // namespace

Runtime& runtime() {
  if (!installed()) throw zem::Error("engine runtime is not installed");
  return *installed();
}

bool hasRuntime() { return installed() != nullptr; }

// Replaces and destroys any runtime already installed; passing null leaves none, after which
// runtime() throws.
void install(std::unique_ptr<Runtime> runtime) { installed() = std::move(runtime); }

// Moving out empties the slot at once, so hasRuntime() is already false while the caller still
// owns the runtime.
std::unique_ptr<Runtime> uninstall() { return std::move(installed()); }

Runtime::Runtime(Services services) : services_(std::move(services)), listeners_(ListenerList::create()) {
  // The lambda captures this, so the clock is valid only while this object lives; install() moves
  // the pointer, not the object.
  timers_.clock = [this] { return now(); };
  prng_.seed(std::random_device{}());
}

Runtime::~Runtime() {
  // Callbacks captured by timers and transitions may hold display objects; drop them first.
  timers_.clear();
  transitions_.clear();
  stage_.root().removeChildren();
}

ListenerHandle Runtime::addEventListener(const std::string& name, Listener listener) {
  return listeners_->add(name, std::move(listener));
}

bool Runtime::dispatchEvent(const Event& event) {
  // A handler may destroy this runtime; the local shared pointer keeps the list alive until
  // dispatch returns.
  auto keepAlive = listeners_;
  return keepAlive->dispatch(event);
}

void Runtime::touch(const std::string& phase, int id, double x, double y) {
  if (phase == "began") {
    // With multitouch off, a second finger is refused while another is down. It gets no touches_
    // entry, so its later phases are dropped below as well.
    if (!multitouch && !touches_.empty() && !touches_.count(id)) return;
    touches_[id] = {x, y};
  } else if (!touches_.count(id)) {
    return;
  }
  Event event;
  event.name = "touch";
  event.phase = phase;
  event.id = id;
  event.x = x;
  event.y = y;
  // The start point is copied into the event because the entry is erased before the tap check
  // needs it.
  event.xStart = touches_[id].xStart;
  event.yStart = touches_[id].yStart;
  event.time = now();

  if (auto focused = stage_.focusFor(id)) {
    event.target = focused.get();
    focused->dispatchEvent(event);
  } else {
    // Handlers may tear down what lies below them; hold the hit list and skip the removed.
    for (const auto& object : stage_.hitTest({x, y})) {
      if (object->isRemoved()) continue;
      event.target = object.get();
      if (object->dispatchEvent(event)) break;
      // A handler may have taken the focus; later phases go there.
      if (stage_.focusFor(id)) break;
    }
  }
  // Runtime listeners get the touch with no target, whether or not an object consumed it.
  event.target = nullptr;
  listeners_->broadcast(event);

  bool finished = phase == "ended" || phase == "cancelled";
  if (!finished) return;
  // Focus and start point are dropped before the tap goes out, so a tap handler sees this touch as
  // already over.
  stage_.releaseTouch(id);
  touches_.erase(id);
  // The distance is measured from start to end, ignoring the path between. From (100, 100) to
  // (106, 108) is 10 units, a tap; to (110, 110) is about 14.1, over the tolerance of 12.
  if (phase == "ended" && std::hypot(x - event.xStart, y - event.yStart) <= tapTolerance) {
    Event tap;
    tap.name = "tap";
    tap.numTaps = 1;
    tap.id = id;
    tap.x = x;
    tap.y = y;
    tap.time = event.time;
    for (const auto& object : stage_.hitTest({x, y})) {
      if (object->isRemoved()) continue;
      tap.target = object.get();
      if (object->dispatchEvent(tap)) break;
    }
  }
}

bool Runtime::key(const std::string& phase, const std::string& keyName) {
  Event event;
  event.name = "key";
  event.phase = phase;
  event.keyName = keyName;
  event.time = now();
  return dispatchEvent(event);
}

bool Runtime::wheel(double x, double y, double deltaY) {
  // Held as a chain: a handler may tear down what it scrolls.
  std::vector<ObjectPtr> chain;
  for (DisplayObject* at = stage_.topmostAt({x, y}).get(); at; at = at->parent()) chain.push_back(at->shared_from_this());
  Event event{.name = "wheel", .x = x, .y = y, .time = now(), .deltaY = deltaY};
  for (const auto& object : chain) {
    // Once a handler has removed an object in the chain, the climb stops there and the turn counts
    // as unconsumed.
    if (object->isRemoved()) break;
    event.target = object.get();
    if (object->dispatchEvent(event)) return true;
  }
  return false;
}

void Runtime::systemEvent(const std::string& type, const std::string& url) {
  Event event;
  event.name = "system";
  event.type = type;
  event.url = url;
  event.time = now();
  listeners_->broadcast(event);
}

void Runtime::resized(double windowWidth, double windowHeight) {
  // Read before the size changes, so that orientation is sent only on a real turn: 400 x 800 to
  // 800 x 400 sends resize and then orientation, 400 x 800 to 400 x 700 only resize.
  std::string before = stage_.orientation();
  stage_.setWindowSize(windowWidth, windowHeight);
  Event event;
  event.name = "resize";
  event.time = now();
  listeners_->broadcast(event);
  if (stage_.orientation() != before) {
    Event turned;
    turned.name = "orientation";
    turned.type = stage_.orientation();
    turned.time = event.time;
    listeners_->broadcast(turned);
  }
}

void Runtime::accelerometer(double xGravity, double yGravity, double zGravity) {
  Event event;
  event.name = "accelerometer";
  event.xGravity = xGravity;
  event.yGravity = yGravity;
  event.zGravity = zGravity;
  event.time = now();
  listeners_->broadcast(event);
}

void Runtime::frame() {
  double t = now();
  transitions_.step(t);
  Event event;
  event.name = "enterFrame";
  event.time = t;
  listeners_->broadcast(event);
}

double Runtime::random() { return std::uniform_real_distribution<double>(0.0, 1.0)(prng_); }

int Runtime::randomInt(int low, int high) {
  // The distribution requires low <= high, so reversed bounds are swapped: (6, 1) draws from 1 to
  // 6.
  if (high < low) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(prng_);
}

// Draws from its own device rather than prng_, so seedRandom() has no effect on these bytes.
std::string Runtime::secureRandomBytes(std::size_t count) {
  std::random_device device;
  std::string bytes(count, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(device() & 0xFF);
  return bytes;
}

}  // namespace engine
