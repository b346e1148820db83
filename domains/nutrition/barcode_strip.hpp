#pragma once
// A product code drawn as a thin strip of bars along the bottom of a card or row: EAN-13 and
// EAN-8 (a 12-digit code as EAN-13 with a leading zero) and, for any other run of digits, a
// simple pattern of four bits a digit. Every dark module is its own bar, at least 0.7 wide.
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/json.hpp"

namespace zem::domains::nutrition::barcode_strip {

// "1" for a dark module, "0" for a light one; "" when the code holds no digit. Letters and
// other characters are dropped first; the check digit is drawn as given, never verified.
std::string pattern(const Json& code);

// The strip centred at x, y in parent: white W x H with a quiet zone inside it on either side.
// W defaults to 1, H to 5; none when there is nothing to draw.
std::shared_ptr<engine::Group> draw(engine::Group& parent, const Json& code, double x = 0, double y = 0,
                                    std::optional<double> width = std::nullopt,
                                    std::optional<double> height = std::nullopt);

}  // namespace zem::domains::nutrition::barcode_strip
