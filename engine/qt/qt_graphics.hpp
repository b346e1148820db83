#pragma once
#include <QImage>

#include "engine/qt/font_book.hpp"
#include "engine/qt/image_book.hpp"
#include "engine/qt/tree_painter.hpp"
#include "engine/services.hpp"

namespace engine::qt {

class QtGraphics : public Graphics {
 public:
  explicit QtGraphics(PathResolver paths = runtimePaths());

  TextSize measureText(const std::string& text, const Font& font, double size, double wrapWidth) override;
  std::vector<double> advances(const std::string& text, const Font& font, double size) override;
  std::optional<std::pair<int, int>> imageSize(const std::string& path) override;
  std::optional<PixelImage> loadPixels(const std::string& path) override;
  bool saveToPng(const DisplayObject& object, const std::string& path) override;
  bool captureArea(const Bounds& area, const std::string& path) override;

  TreePainter& painter() { return painter_; }
  // The stage as the window shows it, at the window's size.
  QImage renderStage(const Stage& stage);
  // A content-unit area of the stage (parts outside the window included) at the window's scale.
  QImage renderArea(const Stage& stage, const Bounds& area);

 private:
  FontBook fonts_;
  ImageBook images_;
  TreePainter painter_;
};

}  // namespace engine::qt
