#pragma once
// A group that is costly to paint and seldom changes can be painted once into a picture that
// later frames only copy: its owner puts a PictureKey into the group's attachment. The painter
// keeps the picture while the key and the group's scale stay the same, whatever the group holds
// meanwhile, so the key must change with everything that shows in the group (its owner mixes
// each coordinate, size and colour into it). The picture lands on whole device pixels.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/color.hpp"

namespace engine {

struct PictureKey {
  std::uint64_t value = 14695981039346656037ull;

  // FNV-1a over the number's bytes.
  PictureKey& add(double number) {
    if (number == 0) number = 0;  // -0 and 0 draw alike
    unsigned char bytes[sizeof number];
    std::memcpy(bytes, &number, sizeof number);
    for (unsigned char byte : bytes) value = (value ^ byte) * 1099511628211ull;
    return *this;
  }
  PictureKey& add(const Color& color) { return add(color.r).add(color.g).add(color.b).add(color.a); }
  // A text's bytes, then an end mark that keeps "ab" + "c" and "a" + "bc" apart.
  PictureKey& add(std::string_view text) {
    for (unsigned char byte : text) value = (value ^ byte) * 1099511628211ull;
    return add(-1);
  }
  bool operator==(const PictureKey&) const = default;
};

}  // namespace engine
