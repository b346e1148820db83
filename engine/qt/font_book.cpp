/*
 * Turns UTF-8 text into lines of positioned glyphs and keeps the results for reuse. A layout
 * request first looks in the layout cache; on a miss it resolves the face, splits the text into
 * lines and words, and adds up glyph advances to place and wrap them. Faces and glyphs are loaded
 * on first use and stored as fractions of the font size, so one entry serves every size. Offsets
 * and sized raw fonts come from the same faces, which keeps them in step with the layouts.
 */
#include "engine/qt/font_book.hpp"

#include <QFont>
#include <QStandardPaths>
#include <QString>

namespace engine::qt {

namespace {

constexpr std::size_t layoutCacheLimit = 4096;

// A character outside the 16-bit range becomes one element here, not a surrogate pair, so it gets
// one glyph and one advance.
std::u32string toCodePoints(const std::string& utf8) {
  std::u32string out;
  for (char32_t cp : QString::fromStdString(utf8).toUcs4()) out.push_back(cp);
  return out;
}

// Returns at least one part: empty text gives one empty line, and "a\n" gives "a" and an empty
// line, which still count towards the height.
std::vector<std::u32string> split(const std::u32string& text, char32_t separator) {
  std::vector<std::u32string> parts;
  std::size_t start = 0;
  while (true) {
    auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
    if (end == std::u32string::npos) return parts;
    start = end + 1;
  }
}

QRawFont dejaVu(bool bold) {
  QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                        bold ? "fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                             : "fonts/truetype/dejavu/DejaVuSans.ttf");
  if (!file.isEmpty()) {
    QRawFont raw(file, 16, QFont::PreferNoHinting);
    if (raw.isValid()) return raw;
  }
  QFont font("DejaVu Sans");
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return QRawFont::fromFont(font);
}

// The "file:" prefix keeps a packaged path such as "bold" apart from the built-in key of that
// name.
std::string faceKey(const Font& font) {
  switch (font.kind) {
    case Font::Kind::system: return "system";
    case Font::Kind::systemBold: return "bold";
    case Font::Kind::file: return "file:" + font.path;
  }
  return "system";
}

}  // namespace

// Stored keys are hashed through their view by this same function, so a lookup by view finds them.
std::size_t FontBook::KeyHash::operator()(const LayoutKey& key) const {
  std::size_t h = std::hash<std::string_view>{}(key.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<std::string_view>{}(key.fontPath));
  mix(static_cast<std::size_t>(key.kind));
  mix(std::hash<double>{}(key.size));
  mix(std::hash<double>{}(key.wrapWidth));
  return h;
}

FontBook::FontBook(PathResolver paths) : paths_(std::move(paths)) {}

FontBook::Face& FontBook::face(const Font& font) {
  std::string key = faceKey(font);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  QRawFont raw;
  if (font.kind == Font::Kind::file) {
    if (auto file = paths_(font.path, Dir::resource)) raw = QRawFont(QString::fromStdString(*file), 16, QFont::PreferNoHinting);
  }
  // A packaged font that is missing or broken falls back to the system font.
  if (!raw.isValid()) raw = dejaVu(font.kind == Font::Kind::systemBold);
  Face face;
  double unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 1;
  // At this pixel size one font unit is one pixel, so dividing by it gives fractions: an ascent of
  // 1536 in a 2048-unit face is 0.75, or 12 at size 16.
  raw.setPixelSize(unitsPerEm);
  face.design = raw;
  face.ascent = raw.ascent() / unitsPerEm;
  face.lineHeight = (raw.ascent() + raw.descent() + raw.leading()) / unitsPerEm;
  // Map nodes stay put, so the returned reference survives later insertions.
  return faces_.emplace(key, std::move(face)).first->second;
}

const FontBook::Glyph& FontBook::glyph(Face& face, char32_t codePoint) {
  if (auto it = face.glyphs.find(codePoint); it != face.glyphs.end()) return it->second;
  Glyph glyph;
  auto indexes = face.design.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
  if (!indexes.isEmpty()) {
    glyph.index = indexes.front();
    auto advances = face.design.advancesForGlyphIndexes(QList<quint32>{glyph.index}, QRawFont::UseDesignMetrics);
    if (!advances.isEmpty()) glyph.advance = advances.front().x() / face.design.pixelSize();
  }
  return face.glyphs.emplace(codePoint, glyph).first->second;
}

void FontBook::appendLine(Face& face, const std::u32string& line, double size, TextLayout& out) {
  LaidOutLine laid;
  double x = 0;
  for (char32_t cp : line) {
    const Glyph& g = glyph(face, cp);
    laid.glyphs.push_back(g.index);
    laid.positions.emplace_back(x, 0);
    x += g.advance * size;
  }
  laid.width = x;
  out.width = std::max(out.width, x);
  out.lines.push_back(std::move(laid));
}

const TextLayout& FontBook::layout(const std::string& text, const Font& font, double size, double wrapWidth) {
  const LayoutKey key{font.kind, font.path, text, size, wrapWidth};
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  // Emptying the cache ends every reference returned earlier, so a layout must not be held across
  // another call.
  if (layouts_.size() >= layoutCacheLimit) layouts_.clear();

  Face& f = face(font);
  TextLayout out;
  out.lineHeight = f.lineHeight * size;
  out.ascent = f.ascent * size;
  auto widthOf = [&](const std::u32string& s) {
    double w = 0;
    for (char32_t cp : s) w += glyph(f, cp).advance * size;
    return w;
  };
  for (const auto& line : split(toCodePoints(text), U'\n')) {
    if (wrapWidth <= 0) {
      appendLine(f, line, size, out);
      continue;
    }
    std::u32string current;
    bool started = false;
    for (const auto& word : split(line, U' ')) {
      std::u32string candidate = started ? current + U' ' + word : word;
      // With 5 units per glyph and a wrap width of 30, "aa bb" (25) fits but "aa bb cc" (40) does
      // not, so "cc" starts a new line and the space between is dropped. The small tolerance keeps
      // rounding from breaking a line that fits exactly.
      if (started && widthOf(candidate) > wrapWidth + 1e-9) {
        appendLine(f, current, size, out);
        current = word;
      } else {
        current = std::move(candidate);
      }
      started = true;
    }
    appendLine(f, current, size, out);
  }
  StoredKey stored{font.kind, font.path, text, size, wrapWidth};
  return layouts_.emplace(std::move(stored), std::move(out)).first->second;
}

std::vector<double> FontBook::advances(const std::string& text, const Font& font, double size) {
  Face& f = face(font);
  std::vector<double> out;
  double x = 0;
  for (char32_t cp : toCodePoints(text)) {
    x += glyph(f, cp).advance * size;
    out.push_back(x);
  }
  return out;
}

QRawFont FontBook::rawFont(const Font& font, double size) {
  Face& f = face(font);
  auto it = f.sized.find(size);
  if (it == f.sized.end()) {
    // Resizes a copy, because glyph() divides by the design font's own pixel size.
    QRawFont raw = f.design;
    raw.setPixelSize(size);
    it = f.sized.emplace(size, raw).first;
  }
  return it->second;
}

}  // namespace engine::qt
