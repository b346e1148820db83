/*
 * Chooses the engine's four root folders from Qt's standard locations and creates the three
 * writable ones.
 */
#include "engine/qt/qt_files.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace engine::qt {

Files::Roots qtFileRoots(const std::optional<std::string>& documents) {
  Files::Roots roots;
  roots.documents = documents ? *documents : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
  roots.caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
  // The shared temp folder gets a subfolder named after the application, so the application name
  // must be set before this call.
  roots.temporary = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                        .filePath(QCoreApplication::applicationName()).toStdString();
  roots.resource = QDir(QCoreApplication::applicationDirPath()).filePath("resources").toStdString();
  // The resource folder is left out, as it comes with the binary.
  for (const auto& dir : {roots.documents, roots.caches, roots.temporary}) QDir().mkpath(QString::fromStdString(dir));
  return roots;
}

}  // namespace engine::qt
