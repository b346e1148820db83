/*
 * Asks three matching lines of Code 39, Codabar and ITF, and two of any other name.
 */
#include "src/platform/barcode/formats.hpp"

namespace zem::platform::barcode::formats {

int linesToAccept(std::string_view format) {
  return format == kCode39 || format == kCodabar || format == kItf ? 3 : 2;
}

}  // namespace zem::platform::barcode::formats
