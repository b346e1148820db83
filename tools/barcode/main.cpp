// zem-barcode: runs the whole scan job (both passes, as the photo view does) on image files and
// prints one line per file: FORMAT<TAB>CODE, or "none".
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/qt/qt_app.hpp"
#include "engine/runtime.hpp"
#include "src/platform/barcode/ean_decoder.hpp"

namespace {

constexpr const char* usage =
    "usage: zem-barcode IMAGE...\n"
    "\n"
    "Decodes the barcode in each image with the app's own decoder and prints one line per\n"
    "file: FORMAT<TAB>CODE for a code it accepts, or \"none\". A file that cannot be read\n"
    "prints \"none\", is named on stderr and makes the exit status 1.\n";

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is read only when it exists. A call without arguments is
  // an error with status 2, while help that was asked for ends with 0.
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    std::cout << usage;
    return argc < 2 ? 2 : 0;
  }
  // Has to be set before the app object exists, since Qt chooses its platform when it starts;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt sees only the program's name, so it cannot take an image path for one of its own options.
  int qtArgc = 1;
  engine::qt::QtApp app(qtArgc, argv);
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    auto pixels = engine::runtime().graphics().loadPixels(argv[i]);
    if (!pixels) {
      std::cerr << "zem-barcode: cannot read " << argv[i] << '\n';
      std::cout << "none\n";
      // The failure is remembered and the remaining files are still decoded.
      status = 1;
      continue;
    }
    auto decoded = zem::platform::barcode::ean_decoder::decodeBytes(pixels->rgb, pixels->width, pixels->height);
    if (decoded.code) {
      std::cout << *decoded.result->format << '\t' << *decoded.code << '\n';
    } else {
      std::cout << "none\n";
    }
  }
  return status;
}
