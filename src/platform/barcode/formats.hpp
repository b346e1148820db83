#pragma once
// Format names and what one scan line reads.
#include <string>
#include <string_view>

namespace zem::platform::barcode::formats {

inline constexpr std::string_view kEan13 = "EAN_13";
inline constexpr std::string_view kUpcA = "UPC_A";
inline constexpr std::string_view kEan8 = "EAN_8";
inline constexpr std::string_view kUpcE = "UPC_E";
inline constexpr std::string_view kCode128 = "CODE_128";
inline constexpr std::string_view kCode93 = "CODE_93";
inline constexpr std::string_view kItf = "ITF";
inline constexpr std::string_view kCode39 = "CODE_39";
inline constexpr std::string_view kCodabar = "CODABAR";

struct Reading {
  std::string format;
  std::string code;
  bool operator==(const Reading&) const = default;
  auto operator<=>(const Reading&) const = default;
};

// Lines that must read the same format and code before it is accepted; the symbologies
// without a check character need one line more.
int linesToAccept(std::string_view format);

}  // namespace zem::platform::barcode::formats
