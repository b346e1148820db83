/*
 * Maps each requested path to one QSoundEffect, made on first use, and lets that effect's status
 * decide what play() does. A ready effect starts at once, while a loading one gets a handler that
 * starts it later.
 */
#include "engine/qt/qt_sounds.hpp"

#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

namespace engine::qt {

QtSounds::QtSounds(PathResolver paths) : paths_(std::move(paths)) {}

QtSounds::~QtSounds() = default;

void QtSounds::play(const std::string& path) {
  auto found = effects_.find(path);
  if (found == effects_.end()) {
    const auto file = paths_(path, Dir::resource);
    // An unresolved path leaves no entry, so the next request looks it up again.
    if (!file) return;
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(*file)));
    found = effects_.emplace(path, std::move(effect)).first;
  }
  QSoundEffect* effect = found->second.get();
  if (effect->status() == QSoundEffect::Ready) {
    effect->play();
  } else if (effect->status() == QSoundEffect::Loading) {
    // One play waits for the load; asks during the load collapse into it.
    QObject::disconnect(effect, &QSoundEffect::statusChanged, nullptr, nullptr);
    // The handler ignores changes that still report Loading and disconnects itself at the first
    // other status, so a later change cannot replay the sound.
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
      if (effect->status() == QSoundEffect::Loading) return;
      QObject::disconnect(effect, &QSoundEffect::statusChanged, nullptr, nullptr);
      if (effect->status() == QSoundEffect::Ready) effect->play();
    });
  }
}

bool QtSounds::loading() const {
  return std::any_of(effects_.begin(), effects_.end(),
                     [](const auto& effect) { return effect.second->status() == QSoundEffect::Loading; });
}

}  // namespace engine::qt
