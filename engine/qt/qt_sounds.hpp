#pragma once
// Short sounds on the desktop: each packaged WAV file is loaded once into its own sound effect
// and kept, so a cue plays with little delay the next time. Without an audio device or a
// readable file nothing plays and nothing fails.
#include <map>
#include <memory>
#include <string>

#include "engine/qt/path_resolver.hpp"

class QSoundEffect;

namespace engine::qt {

class QtSounds {
 public:
  explicit QtSounds(PathResolver paths);
  ~QtSounds();
  // A resource path; a sound asked again while it loads plays once it has loaded.
  void play(const std::string& path);
  // Whether a sound is still loading. A process should not end before: Qt's sample cache waits
  // at exit for its loading thread while holding the lock that thread needs to finish.
  bool loading() const;

 private:
  PathResolver paths_;
  std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace engine::qt
