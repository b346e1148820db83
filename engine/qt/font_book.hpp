#pragma once
// Fonts and text layout shared by measurement and painting, so what is measured is what is drawn.
// Glyphs are placed from unhinted design advances (no kerning), which scale linearly with the
// size: a text measures the same at every size and on every paint device.
#include <QPointF>
#include <QRawFont>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/display.hpp"
#include "engine/qt/path_resolver.hpp"

namespace engine::qt {

struct LaidOutLine {
  std::vector<quint32> glyphs;
  std::vector<QPointF> positions;  // baseline positions from the line's left edge
  double width = 0;
};

struct TextLayout {
  std::vector<LaidOutLine> lines;
  double lineHeight = 0;
  double ascent = 0;
  double width = 0;  // the widest line
  double height() const { return lineHeight * static_cast<double>(lines.size()); }
};

class FontBook {
 public:
  explicit FontBook(PathResolver paths);

  // One line per "\n"; with a wrap width > 0, lines break at spaces greedily, and a word wider
  // than the width stands on its own line.
  const TextLayout& layout(const std::string& text, const Font& font, double size, double wrapWidth);
  // The x offset after each code point of one line.
  std::vector<double> advances(const std::string& text, const Font& font, double size);
  // The face at a pixel size, for drawing glyph runs.
  QRawFont rawFont(const Font& font, double size);

 private:
  struct Glyph {
    quint32 index = 0;
    double advance = 0;  // per unit of size
  };
  struct Face {
    QRawFont design;  // at its units-per-em size
    double ascent = 0, lineHeight = 0;  // per unit of size
    std::unordered_map<char32_t, Glyph> glyphs;
    std::map<double, QRawFont> sized;
  };
  Face& face(const Font& font);
  const Glyph& glyph(Face& face, char32_t codePoint);
  void appendLine(Face& face, const std::u32string& line, double size, TextLayout& out);

  // Looked up on every measurement and paint, so a lookup hashes the caller's strings in place
  // instead of building a key.
  struct LayoutKey {
    Font::Kind kind;
    std::string_view fontPath, text;
    double size, wrapWidth;
    bool operator==(const LayoutKey&) const = default;
  };
  struct StoredKey {
    Font::Kind kind;
    std::string fontPath, text;
    double size, wrapWidth;
    LayoutKey view() const { return {kind, fontPath, text, size, wrapWidth}; }
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const LayoutKey& key) const;
    std::size_t operator()(const StoredKey& key) const { return (*this)(key.view()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const { return view(a) == view(b); }
    static LayoutKey view(const LayoutKey& key) { return key; }
    static LayoutKey view(const StoredKey& key) { return key.view(); }
  };

  PathResolver paths_;
  std::map<std::string, Face> faces_;
  std::unordered_map<StoredKey, TextLayout, KeyHash, KeyEqual> layouts_;
};

}  // namespace engine::qt
