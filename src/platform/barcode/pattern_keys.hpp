#pragma once
// Patterns packed into small integers, so that a decoder looks a pattern up by index in a table
// instead of building a text and searching for it: the decoders look one up for nearly every
// start candidate of every line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zem::platform::barcode::pattern_keys {

// The first element takes the lowest bits.
using Key = std::uint32_t;

enum class Alphabet {
  narrowWide,  // "n" or "w": one bit an element, set when wide
  widths,      // module widths "1" to "4": two bits an element, the width less 1
};

// Wider than any symbol table's element: a key no table holds.
inline constexpr Key kNoKey = ~Key{0};
inline constexpr int kWidestElement = 4;

// The bits of element index of a key: a wide element, or one of width 1 to kWidestElement.
constexpr Key wideAt(std::size_t index) {
  return Key{1} << index;
}
constexpr Key widthAt(std::size_t index, int width) {
  return static_cast<Key>(width - 1) << (2 * index);
}

// The key of a pattern of the alphabet; kNoKey when an element lies outside it.
constexpr Key keyOf(std::string_view pattern, Alphabet alphabet) {
  Key key = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char element = pattern[i];
    if (alphabet == Alphabet::narrowWide) {
      if (element != 'n' && element != 'w') return kNoKey;
      if (element == 'w') key |= wideAt(i);
    } else {
      if (element < '1' || element > '0' + kWidestElement) return kNoKey;
      key |= widthAt(i, element - '0');
    }
  }
  return key;
}

// A symbol table of equally long patterns, looked up by key.
class KeyTable {
 public:
  KeyTable(std::span<const std::string_view> patterns, Alphabet alphabet);

  // The position of the first pattern with this key.
  std::optional<int> find(Key key) const {
    if (key >= positions_.size() || positions_[key] < 0) return std::nullopt;
    return positions_[key];
  }

 private:
  std::vector<std::int16_t> positions_;  // by key; -1 for none
};

}  // namespace zem::platform::barcode::pattern_keys
