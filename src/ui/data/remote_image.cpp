/*
 * Shows one picture in a tile, taking it from a data URL, from the cache or from a download.
 * Creation builds the tile with its "+" first and loads afterwards; each of the three sources ends
 * in the same step, which puts the cached file on the tile and hides the "+". Without a URL, or
 * when a source fails, the "+" simply stays. A pending download is remembered by its waiting
 * number, which is given back when the widget is destroyed or freed.
 */
#include "src/ui/data/remote_image.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/data/image_cache.hpp"
#include "src/util/ascii_case.hpp"
#include "src/util/base64.hpp"

namespace zem::ui::data::remote_image {

namespace {

core::component::Options baseOptions(const Options& options) {
  if (!options.theme) throw Error("");
  return {};
}

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         util::ascii_case::equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

// "data:image/<type without ;>;base64,": written straight into the cache file.
bool isImageDataUrl(std::string_view url) {
  constexpr std::string_view prefix = "data:image/", marker = ";base64,";
  if (!url.starts_with(prefix)) return false;
  std::size_t at = url.find(marker, prefix.size());
  // "data:image/png;base64,..." passes, while "data:image/png;charset=x;base64,..." does not,
  // because a ";" stands between the prefix and the marker.
  return at != std::string_view::npos && url.substr(prefix.size(), at - prefix.size()).find(';') == std::string_view::npos;
}

}  // namespace

std::string cacheName(const std::string& absoluteUrl) {
  std::string_view path = absoluteUrl;
  // Only the extension ignores the query; the hash covers the whole URL, so "a.jpg?v=1" and
  // "a.jpg?v=2" both end in ".jpg" but get separate files. A data URL gets ".png" whatever its
  // type.
  path = path.substr(0, path.find('?'));
  bool jpeg = !absoluteUrl.starts_with("data:") && (endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg"));
  return "nutrition-food-" + std::to_string(image_cache::urlHash(absoluteUrl, image_cache::remoteImageSeed)) +
         (jpeg ? ".jpg" : ".png");
}

RemoteImage::RemoteImage(const Options& options)
    : Component(baseOptions(options)), size_(options.size), onPress_(options.onPress) {
  const auto& theme = *options.theme;
  tile = engine::RoundedRect::create(view.get(), 0, 0, size_, size_, options.radius);
  tile->fill = engine::Paint::solid(options.backgroundColor.value_or(design::theme::color(theme, "surface")));
  if (options.strokeWidth > 0) {
    tile->stroke = engine::Paint::solid(options.strokeColor.value_or(design::theme::color(theme, "border")));
    tile->strokeWidth = options.strokeWidth;
  }
  plus = engine::Text::create(view.get(), {.text = "+", .fontSize = 28, .align = engine::TextAlign::center});
  plus->color = design::theme::color(theme, "textMuted");
  if (onPress_) {
    // An almost invisible cover over the whole tile that receives the touches. It exists only with
    // a press handler, so other code must check it for null.
    hit = engine::RoundedRect::create(view.get(), 0, 0, size_, size_, options.radius);
    hit->fill = engine::Paint::solid(0, 0, 0, 1);
    hit->alpha = 0.01;
    listen(hit.get(), "touch", [this](const engine::Event& event) { return handleTouch(event); });
  }
}

void RemoteImage::load(const Options& options) {
  if (options.url.empty()) return;
  std::string absolute = image_cache::absoluteUrl(options.baseUrl, options.url, true);
  std::string name = cacheName(absolute);
  if (isImageDataUrl(absolute)) {
    if (util::base64::writeDataUrl(absolute, name, engine::Dir::caches).value) show(name);
    return;
  }
  if (engine::runtime().files().exists(image_cache::cachePath(name))) {
    show(name);
    return;
  }
  // The service's own headers never travel to another host.
  engine::Headers headers = image_cache::sameOrigin(absolute, options.baseUrl) ? options.headers : engine::Headers{};
  std::weak_ptr<Component> weak = weak_from_this();
  // The answer holds the widget weakly, so a running download does not keep it alive.
  download_ = image_cache::fetch(absolute, name, headers, [weak, name](bool complete) {
    auto self = std::static_pointer_cast<RemoteImage>(weak.lock());
    if (!self) return;
    self->download_ = 0;
    // A widget can be destroyed while its waiter is already out of the table and about to be told,
    // so stopping the wait is not enough and the flag is checked too.
    if (complete && !self->destroyed) self->show(name);
  });
}

// Covers a widget that is freed without destroy(); after destroy() the number is 0 and this does
// nothing.
RemoteImage::~RemoteImage() { image_cache::stopWaiting(download_); }

void RemoteImage::destroy() {
  image_cache::stopWaiting(std::exchange(download_, 0));
  Component::destroy();
}

void RemoteImage::show(const std::string& cacheFile) {
  if (image) image->removeSelf();
  // Four less than the tile, so a 54 tile holds a 50 picture with a margin of 2 on each side.
  image = engine::Image::create(view.get(), cacheFile, engine::Dir::caches, size_ - 4, size_ - 4);
  if (!image) return;
  plus->isVisible = false;
  // The new picture was added above the touch cover, which has to be on top again.
  if (hit) hit->toFront();
}

bool RemoteImage::handleTouch(const engine::Event& event) {
  // onPress may redraw the screen, which destroys this widget.
  auto keepAlive = shared_from_this();
  if (!destroyed && tap_.track(event, hit) && onPress_) onPress_(*this);
  return true;
}

std::shared_ptr<RemoteImage> create(const Options& options) {
  auto widget = std::make_shared<RemoteImage>(options);
  widget->load(options);
  return widget;
}

}  // namespace zem::ui::data::remote_image
