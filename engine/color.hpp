#pragma once
#include <array>
#include <optional>
#include <string>

namespace engine {

// Components on the 0..1 scale.
struct Color {
  double r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color&) const = default;
};

enum class Dir { documents, caches, temporary, resource };

struct Gradient {
  Color from;
  Color to;
  // Direction the gradient runs, from `from` to `to`.
  enum class Direction { down, up, left, right } direction = Direction::down;
};

// A fill or stroke: nothing, a solid colour, a gradient or an image stretched over the shape.
struct Paint {
  enum class Kind { none, solid, gradient, image } kind = Kind::none;
  Color color;
  Gradient gradient;
  std::string imagePath;
  Dir imageDir = Dir::resource;

  static Paint none() { return {}; }
  static Paint solid(Color c) { Paint p; p.kind = Kind::solid; p.color = c; return p; }
  static Paint solid(double r, double g, double b, double a = 1) { return solid(Color{r, g, b, a}); }
  static Paint linear(Gradient g) { Paint p; p.kind = Kind::gradient; p.gradient = g; return p; }
  static Paint image(std::string path, Dir dir = Dir::resource) {
    Paint p; p.kind = Kind::image; p.imagePath = std::move(path); p.imageDir = dir; return p;
  }
  bool isVisible() const { return kind != Kind::none; }
};

// A colour-matrix effect: 4 rows (r, g, b, a out) of 4 factors plus a bias, all on the 0..1
// scale. It works on premultiplied colour: out = M * (r * a, g * a, b * a, a) + bias, the alpha
// clamped to 0..1 and each colour to 0..alpha. So a matrix whose colour rows read only the alpha
// makes a one-colour silhouette that keeps soft edges, and a hue rotation leaves alpha alone.
// An image's tint multiplies the result.
using ColorMatrix = std::array<double, 20>;

inline ColorMatrix identityMatrix() {
  return {1, 0, 0, 0, 0,  0, 1, 0, 0, 0,  0, 0, 1, 0, 0,  0, 0, 0, 1, 0};
}

// Takes and answers straight colour; the matrix itself sees premultiplied colour.
inline Color applyMatrix(const ColorMatrix& m, Color c) {
  auto clamp = [](double v, double high) { return v < 0 ? 0.0 : (v > high ? high : v); };
  double in[4] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  auto row = [&](int i) {
    return m[i * 5] * in[0] + m[i * 5 + 1] * in[1] + m[i * 5 + 2] * in[2] + m[i * 5 + 3] * in[3] + m[i * 5 + 4];
  };
  double alpha = clamp(row(3), 1);
  if (alpha <= 0) return {0, 0, 0, 0};
  return {clamp(row(0), alpha) / alpha, clamp(row(1), alpha) / alpha, clamp(row(2), alpha) / alpha, alpha};
}

}  // namespace engine
