#pragma once
// A resource folder of small catalogs written by the test, and a headless runtime reading it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/headless/headless_runtime.hpp"

namespace zem::i18n::runtime::testing {

class CatalogFolder {
 public:
  CatalogFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("zem-i18n-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~CatalogFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  CatalogFolder(const CatalogFolder&) = delete;
  CatalogFolder& operator=(const CatalogFolder&) = delete;

  // Writes a file under the folder, e.g. "i18n/web/en/social_hub.json".
  void write(const std::string& relativePath, const std::string& text) const {
    auto file = path_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace zem::i18n::runtime::testing
