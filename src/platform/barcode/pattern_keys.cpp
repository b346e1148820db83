/*
 * Builds the lookup table that has one slot for each possible key of the patterns' length.
 */
#include "src/platform/barcode/pattern_keys.hpp"

namespace zem::platform::barcode::pattern_keys {

KeyTable::KeyTable(std::span<const std::string_view> patterns, Alphabet alphabet) {
  std::size_t elements = patterns.empty() ? 0 : patterns.front().size();
  std::size_t bitsPerElement = alphabet == Alphabet::narrowWide ? 1 : 2;
  // Six width elements take 12 bits and so 4096 slots; nine narrow or wide ones take 512.
  positions_.assign(std::size_t{1} << (elements * bitsPerElement), -1);
  // Backwards, so that of equal patterns the first one stays.
  for (std::size_t i = patterns.size(); i-- > 0;) {
    Key key = keyOf(patterns[i], alphabet);
    if (key < positions_.size()) positions_[key] = static_cast<std::int16_t>(i);
  }
}

}  // namespace zem::platform::barcode::pattern_keys
