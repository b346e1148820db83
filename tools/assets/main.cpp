// zem-assets: draws every packaged picture of the app and synthesises its cue sounds, and writes
// them as PNG and WAV files below a folder, at the paths the app names them by.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iostream>
#include <string>

#include "tools/assets/catalog.hpp"
#include "tools/assets/muscle_figures.hpp"
#include "tools/assets/tones.hpp"

namespace {

constexpr const char* usage =
    "usage: zem-assets --out DIR\n"
    "\n"
    "Draws the app's icons, logo, launch picture and body figures and synthesises its cue sounds,\n"
    "writes the body figures' manifest, and writes\n"
    "each as DIR/<path>, where <path> is the one the app loads it by (for example\n"
    "assets/common/images/noava.png); folders are made as needed and existing files replaced.\n"
    "Prints each path written.\n";

// Small files: the pictures are flat, so the strongest compression costs nothing visible.
constexpr int strongestCompression = 0;

bool write(const QDir& root, const zem::tools::assets::catalog::Asset& asset) {
  const QString file = root.filePath(QString::fromStdString(asset.path));
  // Saving does not create folders, so the parent path is made first; mkpath also succeeds when
  // the folder already exists.
  if (!QDir().mkpath(QFileInfo(file).path())) return false;
  const QImage image = zem::tools::assets::render(asset.pixels, asset.grid, asset.ink, asset.draw, asset.gridHeight);
  // Qt reads this number as PNG quality, where 0 means the smallest file; PNG stays lossless at
  // any setting.
  return image.save(file, "PNG", strongestCompression);
}

bool write(const QDir& root, const zem::tools::assets::tones::Sound& sound) {
  namespace tones = zem::tools::assets::tones;
  QFile file(root.filePath(QString::fromStdString(sound.path)));
  if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = tones::wav(tones::synthesise(sound.notes));
  // A short write counts as a failure, just like a folder or file that could not be made.
  return file.write(bytes) == bytes.size();
}

// The muscle map's manifest, written from the table that draws its layers.
int writeManifest(const QDir& root) {
  namespace figures = zem::tools::assets::muscle_figures;
  QFile file(root.filePath(figures::manifestPath));
  const std::string text = figures::manifestJson();
  // The order of the conditions matters: the folder must exist before the file is opened, and the
  // file must be open before it is written. The first failure skips the rest.
  if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
    std::cerr << "cannot write " << figures::manifestPath << '\n';
    return 1;
  }
  std::cout << figures::manifestPath << '\n';
  return 0;
}

// The item's type picks the write overload, so a new kind of item needs its own overload and a
// path member to print. A failed item is reported and the loop goes on; one failure is enough to
// make the result 1.
template <typename Item>
int writeAll(const QDir& root, const std::vector<Item>& items) {
  int status = 0;
  for (const auto& item : items) {
    if (write(root, item)) {
      std::cout << item.path << '\n';
    } else {
      std::cerr << "cannot write " << item.path << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace

// Returns 0 when everything was written or help was asked for, 1 when some file failed and 2 for
// wrong arguments. Help goes to standard output, while the usage text after a mistake goes to the
// error stream.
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
  const int pictures = writeAll(root, zem::tools::assets::catalog::all());
  const int sounds = writeAll(root, zem::tools::assets::tones::all());
  // The single bar is deliberate in effect: it evaluates both sides, so the manifest is written
  // even if a figure failed, where a double bar would skip it.
  const int figures = writeAll(root, zem::tools::assets::muscle_figures::assets()) | writeManifest(root);
  return pictures | sounds | figures;
}
