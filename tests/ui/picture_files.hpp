#pragma once
// Small PNG pictures for the widgets that load images: bytes for scripted downloads and files
// in the resource folder.
#include <QBuffer>
#include <QImage>
#include <QString>
#include <filesystem>
#include <string>

namespace zem::ui::testing {

inline std::string pngBytes(int side = 4) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

inline void writeResourcePicture(const std::string& root, const std::string& name) {
  std::string path = root + "/resources/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::white);
  image.save(QString::fromStdString(path), "PNG");
}

}  // namespace zem::ui::testing
