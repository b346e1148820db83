#pragma once
// A scanner session on the headless backend: a theme, a parent, recorded callbacks, and photo
// files of rendered symbols.
#include <QBuffer>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "src/core/polling_coordinator.hpp"
#include "src/platform/barcode_scanner.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/platform/barcode/barcode_images.hpp"
#include "tests/platform/platform_fixture.hpp"

namespace zem::tests::scanner_fixture {

namespace scanner = zem::platform::barcode_scanner;
namespace images = zem::tests::barcode_images;

inline constexpr const char* kCode = "4006381333931";

// A photo of an EAN-13 symbol (or of nothing) as image file bytes in the given format.
inline std::string photoBytes(const images::Image& image, const char* format) {
  QImage picture(reinterpret_cast<const uchar*>(image.rgb.data()), image.width, image.height, image.width * 3,
                 QImage::Format_RGB888);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format, 95);
  return bytes.toStdString();
}

// Portrait, so that the symbol fits the scan frame as the photo opens.
inline images::Image eanPhoto(int width = 720, int height = 1280) {
  images::Render render;
  render.width = width;
  render.height = height;
  render.moduleWidth = 3;
  render.barHeight = 200;
  return images::render(images::ean13(kCode), render);
}

// A JPEG with an EXIF segment carrying the orientation, right after its start marker.
inline std::string withOrientation(const std::string& jpeg, int orientation) {
  std::string tiff("MM\0\x2A\0\0\0\x08", 8);
  tiff += std::string("\0\x01", 2);                                   // one entry
  tiff += std::string("\x01\x12\0\x03\0\0\0\x01", 8);                 // orientation, short, one
  tiff += std::string("\0", 1) + static_cast<char>(orientation) + std::string("\0\0", 2);
  tiff += std::string("\0\0\0\0", 4);
  std::string payload = std::string("Exif\0\0", 6) + tiff;
  std::size_t length = payload.size() + 2;
  std::string segment = std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF);
  return jpeg.substr(0, 2) + segment + payload + jpeg.substr(2);
}

struct Recorded {
  std::vector<std::string> events;
  std::vector<scanner::ScanRecord> records;
};

struct ScannerFixture : platform_fixture::PlatformFixture {
  ScannerFixture() {
    core::polling_coordinator::instance().resetInteractions();
    theme = ui::design::theme::get("dark", Json(), Json());
    parent = engine::Group::create(&headless.runtime().stage().root());
  }
  ~ScannerFixture() { scanner::close(); }

  scanner::Options options(scanner::Mode mode = scanner::Mode::add) {
    scanner::Options o;
    o.mode = mode;
    o.parent = parent.get();
    o.theme = theme;
    o.onResult = [this](const std::string& code, const scanner::ScanRecord& record) {
      recorded.events.push_back("result " + code);
      recorded.records.push_back(record);
    };
    o.onCancel = [this] { recorded.events.push_back("cancel"); };
    o.onError = [this](const std::string& reason) { recorded.events.push_back("error " + reason); };
    return o;
  }
  void desktopCamera() { headless.native().cameraState = {true, true, false}; }
  std::string writeFile(const std::string& name, const std::string& bytes, engine::Dir dir = engine::Dir::documents) {
    auto path = *headless.files().pathFor(name, dir);
    headless.files().write(path, bytes);
    return path;
  }
  std::string temporary(const std::string& name) { return *headless.files().pathFor(name, engine::Dir::temporary); }

  ui::design::theme::ThemePtr theme;
  std::shared_ptr<engine::Group> parent;
  Recorded recorded;
};

}  // namespace zem::tests::scanner_fixture
