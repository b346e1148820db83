// zem-assets: draws every packaged picture of the app and writes them as PNG files below a folder,
// at the paths the app names them by.
#include <QDir>
#include <QFileInfo>

#include <iostream>
#include <string>

#include "tools/assets/catalog.hpp"

namespace {

constexpr const char* usage =
    "usage: zem-assets --out DIR\n"
    "\n"
    "Draws the app's icons, logo and launch picture and writes each as DIR/<path>.png, where\n"
    "<path> is the one the app loads it by (for example assets/common/images/noava.png);\n"
    "folders are made as needed and existing files replaced. Prints each path written.\n";

// Small files: the pictures are flat, so the strongest compression costs nothing visible.
constexpr int strongestCompression = 0;

bool write(const QDir& root, const zem::tools::assets::catalog::Asset& asset) {
  const QString file = root.filePath(QString::fromStdString(asset.path));
  if (!QDir().mkpath(QFileInfo(file).path())) return false;
  const QImage image = zem::tools::assets::render(asset.pixels, asset.grid, asset.ink, asset.draw, asset.heightPixels);
  return image.save(file, "PNG", strongestCompression);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  if (argc != 3 || std::string(argv[1]) != "--out") {
    std::cerr << usage;
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[2]));
  int status = 0;
  for (const auto& asset : zem::tools::assets::catalog::all()) {
    if (write(root, asset)) {
      std::cout << asset.path << '\n';
    } else {
      std::cerr << "cannot write " << asset.path << '\n';
      status = 1;
    }
  }
  return status;
}
