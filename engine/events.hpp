#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace engine {

class DisplayObject;

// One record for every event; each kind fills the fields it has.
struct Event {
  std::string name;   // "touch", "tap", "key", "system", "resize", "enterFrame", ...
  std::string phase;  // touch: began, moved, ended, cancelled; key: down, up; userInput phases
  int id = 0;         // touch id
  double x = 0, y = 0, xStart = 0, yStart = 0;  // content units
  double time = 0;    // milliseconds on the runtime clock
  double deltaY = 0;  // wheel: how far it moves the content under the pointer, in content
                      // units; positive moves it down, as a finger dragging down would
  int numTaps = 0;
  std::string keyName;
  std::string type;   // system: applicationStart, applicationSuspend, applicationResume,
                      // applicationExit, applicationOpen; orientation: portrait, ...
  std::string url;
  std::string text;   // userInput: the field's text
  double xGravity = 0, yGravity = 0, zGravity = 0;
  DisplayObject* target = nullptr;
  Json data;          // plug-in events carry their own payload
};

// Answers true to consume the event.
using Listener = std::function<bool(const Event&)>;

class ListenerList;

// Removes exactly the listener it was answered for; harmless when already removed or when
// the list is gone.
class ListenerHandle {
 public:
  ListenerHandle() = default;
  ListenerHandle(std::weak_ptr<ListenerList> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
  void remove();
  bool isActive() const;

 private:
  std::weak_ptr<ListenerList> list_;
  std::uint64_t id_ = 0;
};

// Listeners by event name. Dispatch works on a copy, so a listener may add or remove
// listeners (itself included) while it runs; a listener removed during a dispatch is not called.
class ListenerList : public std::enable_shared_from_this<ListenerList> {
 public:
  static std::shared_ptr<ListenerList> create() { return std::shared_ptr<ListenerList>(new ListenerList()); }
  ListenerHandle add(const std::string& name, Listener listener);
  void remove(std::uint64_t id);
  bool contains(std::uint64_t id) const;
  bool has(const std::string& name) const;
  // Calls the listeners of event.name in the order they were added until one consumes.
  bool dispatch(const Event& event);
  // Calls every listener of event.name, whatever they answer; answers whether any consumed.
  bool broadcast(const Event& event);
  void clear() { entries_.clear(); }

 private:
  ListenerList() = default;
  struct Entry {
    std::uint64_t id;
    std::string name;
    std::shared_ptr<Listener> listener;
  };
  bool run(const Event& event, bool stopWhenConsumed);
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
