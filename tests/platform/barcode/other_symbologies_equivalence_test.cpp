// The width-pattern decoders against their straightforward form: every dark run tried as a start,
// patterns built as texts and looked up one table entry at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/barcode/codabar.hpp"
#include "src/platform/barcode/code128.hpp"
#include "src/platform/barcode/code39.hpp"
#include "src/platform/barcode/code93.hpp"
#include "src/platform/barcode/itf.hpp"
#include "src/platform/barcode/runs.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;
using barcode::runs::Run;
using Runs = std::vector<Run>;
using Text = std::optional<std::string>;

// Answers the index of the first equal entry, which the decoders below use as the value of the
// symbol.
template <typename Table>
std::optional<int> positionIn(const Table& table, std::string_view pattern) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i] == pattern) return static_cast<int>(i);
  }
  return std::nullopt;
}

// An index past the end is no quiet zone, so a symbol that touches the end of the line is not
// read. Callers pass start - 1, which cannot wrap because firstSymbol begins at 1.
bool isQuietZone(const Runs& runs, std::size_t index, double unit) {
  return index < runs.size() && runs[index].value == 0 && runs[index].length >= 5 * unit;
}

// A group of runs as one width digit per run, with the mean rounding error in modules and the
// length of one module.
struct Normalised {
  std::string widths;
  double meanError = 0, unit = 0;
};

// Scales the runs so that together they span `modules`, then rounds each. Runs 5,2,4,4,4,3 over 11
// modules total 22, giving 2.5,1,2,2,2,1.5 and the widths 312222, with a mean error of 1/6. The
// rounded widths may add up to 12, as here; such a text is simply not found in the table.
Normalised normalise(const Runs& runs, std::size_t first, std::size_t count, int modules) {
  double total = 0;
  for (std::size_t i = 0; i < count; ++i) total += runs[first + i].length;
  Normalised out;
  double errors = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double exact = runs[first + i].length * modules / total;
    // A run is never less than one module wide: 0.3 becomes 1 and adds 0.7 to the error.
    double rounded = std::max(1.0, std::floor(exact + 0.5));
    errors += std::abs(exact - rounded);
    out.widths += std::to_string(static_cast<long long>(rounded));
  }
  out.meanError = errors / static_cast<double>(count);
  out.unit = total / modules;
  return out;
}

// A group of runs as 'n' and 'w' letters, with the number of wide ones and the threshold that
// separated them.
struct Split {
  std::string pattern;
  int wide = 0;
  double value = 0;
};

// Reads `count` runs from `first` without a bounds check, and needs at least two of them so that k
// is not 0.
Split split(const Runs& runs, std::size_t first, std::size_t count) {
  std::vector<int> lengths;
  for (std::size_t i = 0; i < count; ++i) lengths.push_back(runs[first + i].length);
  std::sort(lengths.begin(), lengths.end());
  // k is 4 for nine runs, 3 for seven, 2 for four and 1 for three. Six runs of 2 and three of 6
  // give (2 + 2) / 2 = 2, so the threshold can equal the narrow width and the comparison below has
  // to be strict.
  auto k = static_cast<std::size_t>(std::floor(0.55 * static_cast<double>(count)));
  Split out;
  out.value = (lengths[k - 1] + lengths[k]) / 2.0;
  for (std::size_t i = 0; i < count; ++i) {
    bool wide = runs[first + i].length > out.value;
    out.pattern += wide ? 'w' : 'n';
    out.wide += wide ? 1 : 0;
  }
  return out;
}

// Tries the dark runs from left to right and answers the first text decoded. `runsAfter` must be
// large enough for the first group to lie inside the runs, since the decoders read it unchecked.
// Starting at 1 leaves a run in front for the quiet zone.
Text firstSymbol(const Runs& runs, std::size_t runsAfter, const std::function<Text(std::size_t)>& decode) {
  for (std::size_t start = 1; start + runsAfter < runs.size(); ++start) {
    if (runs[start].value != 1) continue;
    if (auto text = decode(start)) return text;
  }
  return std::nullopt;
}

Text code128(const Runs& runs) {
  // The shortest symbol has 6 + 6 + 7 = 19 runs for start, check and stop, so the run at start +
  // 19 is the closing quiet zone.
  return firstSymbol(runs, 19, [&](std::size_t start) -> Text {
    auto first = normalise(runs, start, 6, 11);
    if (!isQuietZone(runs, start - 1, first.unit) || first.meanError >= 0.34) return std::nullopt;
    auto startValue = positionIn(barcode::code128::kPatterns, first.widths);
    // Table entries from kStartA on are the start symbols; a lower value cannot open a symbol.
    if (!startValue || *startValue < barcode::code128::kStartA) return std::nullopt;
    std::vector<int> symbols{*startValue};
    for (std::size_t at = start + 6; at + 7 <= runs.size(); at += 6) {
      auto stop = normalise(runs, at, 7, 13);
      // The stop has seven runs, one more than the other symbols, so it is tried first at each
      // position.
      if (stop.widths == barcode::code128::kStop && stop.meanError < 0.34 && isQuietZone(runs, at + 7, stop.unit)) {
        // `symbols` holds the start, the data and the check. With the start alone, the range below
        // would end before it begins.
        if (symbols.size() < 2) return std::nullopt;
        std::vector<int> data(symbols.begin() + 1, symbols.end() - 1);
        long long sum = symbols.front();
        // The start counts once and each data value by its position: 104 with 40, 69, 76, 76, 79
        // gives 104 + 40 + 138 + 228 + 304 + 395 = 1209, and 1209 % 103 = 76 is the check symbol.
        for (std::size_t i = 0; i < data.size(); ++i) sum += data[i] * static_cast<long long>(i + 1);
        if (sum % 103 != symbols.back()) return std::nullopt;
        std::string text = barcode::code128::text(symbols.front(), data);
        // Data made up of function characters alone has a valid check but no text, and counts as
        // not read.
        if (text.empty()) return std::nullopt;
        return text;
      }
      auto symbol = normalise(runs, at, 6, 11);
      auto value = positionIn(barcode::code128::kPatterns, symbol.widths);
      if (symbol.meanError >= 0.34 || !value) return std::nullopt;
      symbols.push_back(*value);
    }
    return std::nullopt;
  });
}

Text code93(const Runs& runs) {
  auto valueAt = [&](std::size_t at) -> std::optional<int> {
    auto symbol = normalise(runs, at, 6, 9);
    if (symbol.meanError >= 0.3) return std::nullopt;
    return positionIn(barcode::code93::kPatterns, symbol.widths);
  };
  return firstSymbol(runs, 19, [&](std::size_t start) -> Text {
    if (!isQuietZone(runs, start - 1, normalise(runs, start, 6, 9).unit)) return std::nullopt;
    // An unreadable symbol gives nullopt, which also differs from kStartStop and ends this start.
    if (valueAt(start) != barcode::code93::kStartStop) return std::nullopt;
    std::vector<int> values;
    for (std::size_t at = start + 6; at + 6 <= runs.size(); at += 6) {
      auto value = valueAt(at);
      if (!value) return std::nullopt;
      if (*value != barcode::code93::kStartStop) {
        values.push_back(*value);
        continue;
      }
      // At least one data character has to stand before the two check characters.
      if (values.size() < 3) return std::nullopt;
      int k = values.back();
      values.pop_back();
      // K covers the data and C, so it is checked while C is still the last value; C is then taken
      // off and checked over the data alone.
      if (barcode::code93::checkK(values) != k) return std::nullopt;
      int c = values.back();
      values.pop_back();
      if (barcode::code93::checkC(values) != c) return std::nullopt;
      std::string text;
      for (int data : values) text += barcode::code93::textOf(data);
      return text;
    }
    return std::nullopt;
  });
}

Text itf(const Runs& runs) {
  // Start, one digit pair and stop take 4 + 10 + 3 = 17 runs, and the run after them is the quiet
  // zone.
  return firstSymbol(runs, 17, [&](std::size_t start) -> Text {
    auto first = split(runs, start, 4);
    double unit = std::max(1.0, first.value);
    if (!isQuietZone(runs, start - 1, unit) || first.pattern != "nnnn") return std::nullopt;
    std::string digits;
    for (std::size_t at = start + 4; at + 3 <= runs.size(); at += 10) {
      // The stop is looked for only once six digits are held, so in a shorter symbol its runs are
      // taken as part of a further pair.
      if (digits.size() >= 6 && split(runs, at, 3).pattern == "wnn" && isQuietZone(runs, at + 3, unit)) return digits;
      if (at + 10 > runs.size()) return std::nullopt;
      // Two digits have four wide and six narrow runs: at widths 3 and 1 the mean is 1.8, which
      // lies between them.
      double mean = 0;
      for (std::size_t i = 0; i < 10; ++i) mean += runs[at + i].length;
      mean /= 10;
      std::string bars, spaces;
      // The even runs are bars and spell the first digit; the odd runs are spaces and spell the
      // second.
      for (std::size_t i = 0; i < 10; ++i) (i % 2 == 0 ? bars : spaces) += runs[at + i].length > mean ? 'w' : 'n';
      auto barDigit = positionIn(barcode::itf::kPatterns, bars);
      auto spaceDigit = positionIn(barcode::itf::kPatterns, spaces);
      if (!barDigit || !spaceDigit) return std::nullopt;
      digits += static_cast<char>('0' + *barDigit);
      digits += static_cast<char>('0' + *spaceDigit);
    }
    return std::nullopt;
  });
}

// Code 39 and Codabar: characters of `width` runs and a gap, between two frame characters.
Text framed(const Runs& runs, std::size_t runsAfter, std::size_t width,
            const std::function<std::optional<char>(const Split&)>& characterOf, std::string_view frames) {
  auto isFrame = [&](char c) { return frames.find(c) != std::string_view::npos; };
  return firstSymbol(runs, runsAfter, [&](std::size_t start) -> Text {
    auto first = split(runs, start, width);
    // The unit is half the threshold but at least 1, so very thin symbols still need a light run
    // of 5.
    if (!isQuietZone(runs, start - 1, std::max(1.0, first.value / 2))) return std::nullopt;
    auto startCharacter = characterOf(first);
    if (!startCharacter || !isFrame(*startCharacter)) return std::nullopt;
    std::string text;
    // The extra 1 steps over the gap between characters, whose length is not checked.
    for (std::size_t at = start + width + 1; at + width <= runs.size(); at += width + 1) {
      auto character = split(runs, at, width);
      auto c = characterOf(character);
      if (!c) return std::nullopt;
      // The first frame character after the start closes the symbol, and it need not be the one
      // that opened it.
      if (!isFrame(*c)) {
        text += *c;
        continue;
      }
      if (text.empty() || !isQuietZone(runs, at + width, std::max(1.0, character.value / 2))) return std::nullopt;
      return text;
    }
    return std::nullopt;
  });
}

Text code39(const Runs& runs) {
  return framed(runs, 18, 9, [](const Split& s) -> std::optional<char> {
    auto at = positionIn(barcode::code39::kPatterns, s.pattern);
    // A Code 39 character has three wide elements. Codabar has no such test, because its
    // characters have two or three.
    if (s.wide != 3 || !at) return std::nullopt;
    return barcode::code39::kCharacters[static_cast<std::size_t>(*at)];
  }, "*");
}

Text codabar(const Runs& runs) {
  return framed(runs, 15, 7, [](const Split& s) -> std::optional<char> {
    auto at = positionIn(barcode::codabar::kPatterns, s.pattern);
    if (!at) return std::nullopt;
    return barcode::codabar::kCharacters[static_cast<std::size_t>(*at)];
  }, "ABCD");
}

// Runs of a module string with each run's length scaled by up to `jitter` either way, between
// quiet zones and stretches of short noise runs of random lengths.
Runs jitteredRuns(std::string_view modules, std::mt19937& random, double jitter) {
  std::uniform_real_distribution<double> scale(1 - jitter, 1 + jitter);
  // Quiet zones of 1 to 80 against a needed 5 modules of 1 to 5 each give lines with enough room
  // and lines without.
  std::uniform_int_distribution<int> moduleWidth(1, 5), noiseRuns(0, 12), noiseLength(1, 8), quiet(1, 80);
  std::vector<int> lengths;
  auto addNoise = [&] {
    for (int i = noiseRuns(random); i > 0; --i) lengths.push_back(noiseLength(random));
  };
  int width = moduleWidth(random);
  addNoise();
  if (lengths.size() % 2 == 1) lengths.push_back(noiseLength(random));  // the symbol's quiet zone is light
  lengths.push_back(quiet(random));
  for (std::size_t i = 0; i < modules.size();) {
    std::size_t end = modules.find_first_not_of(modules[i], i);
    if (end == std::string_view::npos) end = modules.size();
    // Three modules at width 4 and scale 0.9 give 10.8, rounded to 11. The lower bound of 1 rules
    // out runs of no length.
    lengths.push_back(std::max(1, static_cast<int>(std::lround(static_cast<double>(end - i) * width * scale(random)))));
    i = end;
  }
  lengths.push_back(quiet(random));
  addNoise();
  Runs runs;
  int start = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // Colours follow from the index, light first. An even number of noise runs and then the quiet
    // zone put the first bar at an odd index, so it is dark.
    runs.push_back(Run{i % 2 == 0 ? 0 : 1, start, lengths[i]});
    start += lengths[i];
  }
  return runs;
}

TEST(OtherSymbologies, DecodersReadWhatTheirStraightforwardFormReads) {
  struct Decoder {
    std::string name;
    std::function<Text(const Runs&)> fast, reference;
  };
  const std::vector<Decoder> decoders = {
      {"Code 128", barcode::code128::decode, code128}, {"Code 93", barcode::code93::decode, code93},
      {"ITF", barcode::itf::decode, itf},              {"Code 39", barcode::code39::decode, code39},
      {"Codabar", barcode::codabar::decode, codabar},
  };
  // The empty text leaves only quiet zones and noise, on which both forms must also agree.
  const std::vector<std::string> symbols = {
      images::code128(104, {40, 69, 76, 76, 79}), images::code128(105, {12, 34, 96, 97}),
      images::code93({12, 24, 13, 14, 9, 3}),     images::code93({10, 46, 11}, 1),
      images::itf("12345678"),                     images::itf("0123", 2),
      images::code39("AB-12"),                     images::code39("Z", 2),
      images::codabar('A', "40156", 'B'),          images::codabar('C', "+-$", 'D', 2),
      "",
  };
  // A fixed seed makes a reported trial number repeatable.
  std::mt19937 random(17);
  std::uniform_real_distribution<double> jitter(0, 0.3);
  int read = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const std::string& symbol = symbols[static_cast<std::size_t>(trial) % symbols.size()];
    // There are 11 symbols, an odd number, so alternating the direction by trial shows each of
    // them both ways round.
    Runs forward = jitteredRuns(trial % 2 == 0 ? symbol : images::reversed(symbol), random, jitter(random));
    Runs backward;
    // back() is valid because jitteredRuns adds two quiet zones even for an empty symbol. The end
    // of the last run is the length of the line.
    barcode::runs::reversed(forward, forward.back().start + forward.back().length, backward);
    for (const Runs* runs : {&forward, &backward}) {
      // Every decoder gets every line, so refusing another symbology's symbol is compared as well.
      for (const Decoder& decoder : decoders) {
        Text expected = decoder.reference(*runs);
        read += expected ? 1 : 0;
        ASSERT_EQ(decoder.fast(*runs), expected) << decoder.name << ", trial " << trial;
      }
    }
  }
  // The symbols must be read often enough for the comparison to cover the decoders' whole paths.
  EXPECT_GT(read, 1000) << read;
}

}  // namespace
