#pragma once
// Decoded images as drawn: never turned by EXIF orientation, with the colour matrix applied as
// engine/color.hpp defines it (on premultiplied colour) and then the tint multiplied. Kept until
// the file changes.
#include <QImage>

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/color.hpp"

namespace engine::qt {

// The file as stored, without EXIF orientation; null when it is missing or cannot be decoded.
QImage decodeImage(const std::string& file);

// Colour matrix (it sees premultiplied colour), then the tint; answers a premultiplied image for
// drawing.
QImage applyEffect(const QImage& source, const std::optional<ColorMatrix>& effect, Color tint);

class ImageBook {
 public:
  // Packaged files do not change while the app runs, so once read they are not checked again;
  // every other file is looked at on each use, so a picture downloaded anew shows.
  using PackagedTest = std::function<bool(const std::string& file)>;
  explicit ImageBook(PackagedTest packaged = nullptr) : packaged_(std::move(packaged)) {}

  // Null when the file cannot be shown.
  const QImage& image(const std::string& file, const std::optional<ColorMatrix>& effect, Color tint);
  // Width and height as stored (read from the file's header once per version of the file);
  // nullopt when it cannot be read as an image.
  std::optional<std::pair<int, int>> size(const std::string& file);
  // Stands for the version of the file that `image` would show now: it changes when the file is
  // written anew, as `image` sees it.
  std::uint64_t version(const std::string& file) const;

 private:
  // Write time and size, compared as they are; nullopt when the file cannot be read.
  struct FileStamp {
    long long time = 0;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
  };
  // One decoded look of a file; looks are compared field by field, no key is built per paint.
  struct Look {
    std::optional<ColorMatrix> effect;
    Color tint;
    QImage image;
  };
  struct Entry {
    std::optional<FileStamp> stamp;
    std::list<Look> looks;  // stable, so a returned image outlives later looks
  };
  static std::optional<FileStamp> fileStamp(const std::string& file);
  // The stamp kept for a packaged file that was read, else the file's stamp now.
  std::optional<FileStamp> currentStamp(const std::string& file, const std::optional<FileStamp>* kept) const;

  struct SizeEntry {
    std::optional<FileStamp> stamp;
    std::optional<std::pair<int, int>> size;
  };

  PackagedTest packaged_;
  std::unordered_map<std::string, Entry> images_;
  std::size_t lookCount_ = 0;
  std::unordered_map<std::string, SizeEntry> sizes_;
};

}  // namespace engine::qt
