/*
 * Shows a round picture that starts as a placeholder and changes once an image file is in the
 * caches directory. create() builds the avatar and then calls load(), which writes a data URL,
 * uses a file already cached or starts a download; each successful way ends in show(). Both
 * destroy() and the destructor give up waiting for the download.
 */
#include "src/ui/controls/avatar.hpp"

#include <utility>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/data/image_cache.hpp"
#include "src/util/base64.hpp"

namespace zem::ui::controls::avatar {

namespace {

namespace image_cache = data::image_cache;

core::component::Options baseOptions(const Options& options) {
  // Runs while the base class is being initialised, so a missing theme raises before anything is
  // drawn.
  if (!options.theme) throw Error("avatar theme is required");
  return {};
}

}  // namespace

Avatar::Avatar(const Options& options) : Component(baseOptions(options)), onPress_(options.onPress) {
  picture = engine::Circle::create(view.get(), 0, 0, options.size / 2);
  picture->fill = engine::Paint::image(options.placeholder, engine::Dir::resource);
  if (onPress_) {
    // The touch circle is larger than the picture: for size 52 its radius is 30.16 against 26.
    hit = engine::Circle::create(view.get(), 0, 0, 0.58 * options.size);
    hit->fill = engine::Paint::solid(0, 0, 0, 1);
    hit->alpha = 0.01;
    listen(hit.get(), "touch", [this](const engine::Event& event) { return handleTouch(event); });
  }
}

void Avatar::load(const std::string& url, const std::string& baseUrl) {
  if (url.empty()) return;
  if (url.starts_with("data:image/")) {
    setDataUrl(url);
    return;
  }
  std::string absolute = image_cache::absoluteUrl(baseUrl, url);
  // The name comes from a hash of the absolute URL, so a later avatar with the same address finds
  // the same file.
  std::string name = "avatar-" + std::to_string(image_cache::urlHash(absolute, image_cache::avatarSeed)) + ".png";
  if (engine::runtime().files().exists(image_cache::cachePath(name))) {
    show(name);
    return;
  }
  // A weak pointer keeps a pending download from holding the avatar alive.
  std::weak_ptr<Component> weak = weak_from_this();
  download_ = image_cache::fetch(absolute, name, {}, [weak, name](bool complete) {
    auto self = std::static_pointer_cast<Avatar>(weak.lock());
    if (!self) return;
    self->download_ = 0;
    if (complete && !self->destroyed) self->show(name);
  });
}

Avatar::~Avatar() { image_cache::stopWaiting(download_); }

void Avatar::destroy() {
  // The handle is zeroed as it is passed on, so the destructor does not stop the same wait again.
  image_cache::stopWaiting(std::exchange(download_, 0));
  Component::destroy();
}

void Avatar::show(const std::string& cacheFile) { picture->fill = engine::Paint::image(cacheFile, engine::Dir::caches); }

bool Avatar::setDataUrl(const std::string& dataUrl) {
  if (!dataUrl.starts_with("data:image/")) return false;
  std::string name = "avatar-local-" + std::to_string(image_cache::urlHash(dataUrl, image_cache::avatarSeed)) + ".png";
  if (!util::base64::writeDataUrl(dataUrl, name, engine::Dir::caches).value) return false;
  // The file is already written by now, so a false answer does not mean the cache is unchanged.
  if (destroyed) return false;
  show(name);
  return true;
}

bool Avatar::handleTouch(const engine::Event& event) {
  // onPress may redraw the screen, which destroys this avatar.
  auto keepAlive = shared_from_this();
  if (!destroyed && tap_.track(event, hit) && onPress_) onPress_();
  return true;
}

std::shared_ptr<Avatar> create(const Options& options) {
  auto avatar = std::make_shared<Avatar>(options);
  avatar->load(options.url, options.baseUrl);
  return avatar;
}

}  // namespace zem::ui::controls::avatar
