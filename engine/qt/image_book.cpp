/*
 * Decodes image files and keeps the results per path, checked against a file stamp. A lookup asks
 * currentStamp for the present stamp, drops what was kept under another one, then answers from the
 * cache or reads the file and stores the outcome, failures included. Looks and header sizes sit in
 * separate maps with their own stamps, so asking for a size leaves the kept pictures alone.
 */
#include "engine/qt/image_book.hpp"

#include <QImageReader>
#include <QString>

#include <algorithm>
#include <sys/stat.h>

namespace engine::qt {

namespace {

constexpr std::size_t imageCacheLimit = 512;

// Rounds to nearest, then clamps, since a matrix can push a colour out of range: 0.5 gives 128,
// while 1.2 gives 306 and so 255.
int channel(double value) { return std::clamp(static_cast<int>(value * 255.0 + 0.5), 0, 255); }

}  // namespace

QImage decodeImage(const std::string& file) {
  QImageReader reader(QString::fromStdString(file));
  reader.setAutoTransform(false);
  return reader.read();
}

QImage applyEffect(const QImage& source, const std::optional<ColorMatrix>& effect, Color tint) {
  bool plain = !effect && tint == Color{1, 1, 1, 1};
  // Straight pixels in and out: applyMatrix premultiplies for the matrix itself.
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  if (!plain) {
    for (int y = 0; y < image.height(); ++y) {
      // The writable scanLine detaches the image where the conversion merely shared the source's
      // pixels, so the caller's picture stays unchanged.
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        QRgb p = row[x];
        Color c{qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0, qAlpha(p) / 255.0};
        if (effect) c = applyMatrix(*effect, c);
        row[x] = qRgba(channel(c.r * tint.r), channel(c.g * tint.g), channel(c.b * tint.b), channel(c.a * tint.a));
      }
    }
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Changes when the file is replaced, so a re-downloaded image is decoded again.
std::optional<ImageBook::FileStamp> ImageBook::fileStamp(const std::string& file) {
  // One call for both: this runs for every image on every paint.
  struct stat info {};
  // A directory or other non-regular file counts as missing.
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileStamp{static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
                   static_cast<std::uintmax_t>(info.st_size)};
}

std::optional<ImageBook::FileStamp> ImageBook::currentStamp(const std::string& file,
                                                            const std::optional<FileStamp>* kept) const {
  // A packaged file that was missing at the last look has an empty stamp, so it is checked again
  // until it is found.
  if (kept && *kept && packaged_ && packaged_(file)) return *kept;
  return fileStamp(file);
}

const QImage& ImageBook::image(const std::string& file, const std::optional<ColorMatrix>& effect, Color tint) {
  auto it = images_.find(file);
  std::optional<FileStamp> stamp = currentStamp(file, it != images_.end() ? &it->second.stamp : nullptr);
  // An empty stamp differs from a real one, so a file that appears or vanishes drops its looks
  // too. The count goes down before the erase, while the list can still be read.
  if (it != images_.end() && it->second.stamp != stamp) {
    lookCount_ -= it->second.looks.size();
    images_.erase(it);
    it = images_.end();
  }
  if (it != images_.end()) {
    for (const Look& look : it->second.looks) {
      if (look.tint == tint && look.effect == effect) return look.image;
    }
  }
  // The limit counts looks, not files. Reaching it empties the whole cache and ends the references
  // returned so far, so a caller that keeps a picture must copy the QImage.
  if (lookCount_ >= imageCacheLimit) {
    images_.clear();
    lookCount_ = 0;
    it = images_.end();
  }
  if (it == images_.end()) it = images_.emplace(file, Entry{stamp, {}}).first;
  // A failed decode is kept as a null look, so a broken file is not read again on each paint.
  QImage decoded = stamp ? decodeImage(file) : QImage();
  ++lookCount_;
  it->second.looks.push_back({effect, tint, decoded.isNull() ? QImage() : applyEffect(decoded, effect, tint)});
  return it->second.looks.back().image;
}

// Goes by the stamp kept in images_, not the one in sizes_, to agree with image(); 0 stands for a
// missing file.
std::uint64_t ImageBook::version(const std::string& file) const {
  const auto it = images_.find(file);
  const std::optional<FileStamp> stamp = currentStamp(file, it != images_.end() ? &it->second.stamp : nullptr);
  if (!stamp) return 0;
  return static_cast<std::uint64_t>(stamp->time) * 1099511628211ULL ^ static_cast<std::uint64_t>(stamp->size);
}

std::optional<std::pair<int, int>> ImageBook::size(const std::string& file) {
  auto it = sizes_.find(file);
  std::optional<FileStamp> stamp = currentStamp(file, it != sizes_.end() ? &it->second.stamp : nullptr);
  if (it != sizes_.end() && it->second.stamp == stamp) return it->second.size;
  // Only a new path makes the map grow; a changed file overwrites its own entry.
  if (it == sizes_.end() && sizes_.size() >= imageCacheLimit) sizes_.clear();
  std::optional<std::pair<int, int>> read;
  if (stamp) {
    QImageReader reader(QString::fromStdString(file));
    reader.setAutoTransform(false);
    QSize stored = reader.size();
    if (reader.canRead() && stored.isValid()) read = std::make_pair(stored.width(), stored.height());
  }
  sizes_.insert_or_assign(file, SizeEntry{stamp, read});
  return read;
}

}  // namespace engine::qt
