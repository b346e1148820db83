/*
 * Checks the pattern index against a plain linear search over four symbology tables and a small
 * one with repeats. Both must give the same position for patterns in the table and nothing for the
 * others.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

#include "src/platform/barcode/codabar.hpp"
#include "src/platform/barcode/code128.hpp"
#include "src/platform/barcode/code39.hpp"
#include "src/platform/barcode/code93.hpp"
#include "src/platform/barcode/pattern_index.hpp"

namespace {

using zem::platform::barcode::pattern_index::PatternIndex;

// What a search one entry at a time finds: the first equal pattern.
template <std::size_t N>
std::optional<int> firstEqual(const std::array<std::string_view, N>& table, std::string_view pattern) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i] == pattern) return static_cast<int>(i);
  }
  return std::nullopt;
}

template <std::size_t N>
void expectSameAsOneByOne(const std::array<std::string_view, N>& table) {
  PatternIndex index(table);
  for (std::string_view pattern : table) EXPECT_EQ(index.find(pattern), firstEqual(table, pattern)) << pattern;
  // The empty text, one shorter than the patterns and one of ten letters, longer than Code 39's
  // nine, test lengths that the tables do not hold.
  for (std::string_view missing : {"", "1", "nnnnnnnnnn", "999999", "wwwwwww"}) {
    EXPECT_EQ(index.find(missing), firstEqual(table, missing)) << missing;
  }
}

TEST(PatternIndex, FindsWhatASearchOneEntryAtATimeFinds) {
  namespace barcode = zem::platform::barcode;
  expectSameAsOneByOne(barcode::code128::kPatterns);
  expectSameAsOneByOne(barcode::code93::kPatterns);
  expectSameAsOneByOne(barcode::code39::kPatterns);
  expectSameAsOneByOne(barcode::codabar::kPatterns);
  // Unsorted and with repeats: "b" must give 0 and "a" 1, not the later 2 and 3.
  expectSameAsOneByOne(std::array<std::string_view, 4>{"b", "a", "b", "a"});
}

}  // namespace
