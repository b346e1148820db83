/*
 * Finds out whether an object carries a picture and sets the effect or tint on it, choosing the
 * field by the object's actual type, since images and shapes keep them in different places.
 */
#include "src/ui/design/image_effect.hpp"

namespace zem::ui::design::image_effect {

bool hasImageFill(const engine::DisplayObject* object) {
  if (!object) return false;
  if (dynamic_cast<const engine::Image*>(object)) return true;
  auto* shape = dynamic_cast<const engine::Shape*>(object);
  return shape && shape->fill.kind == engine::Paint::Kind::image;
}

void setEffect(engine::DisplayObject& object, const engine::ColorMatrix& matrix) {
  // Replaces an earlier effect instead of combining with it; an object that is neither image nor
  // shape is left alone.
  if (auto* image = dynamic_cast<engine::Image*>(&object)) {
    image->effect = matrix;
  } else if (auto* shape = dynamic_cast<engine::Shape*>(&object)) {
    shape->fillEffect = matrix;
  }
}

void setFillColor(engine::DisplayObject& object, const engine::Color& color) {
  if (auto* image = dynamic_cast<engine::Image*>(&object)) {
    image->tint = color;
  } else if (auto* shape = dynamic_cast<engine::Shape*>(&object)) {
    shape->fillTint = color;
  }
}

engine::ColorMatrix withZeroBias(const std::array<std::array<double, 4>, 4>& rows) {
  engine::ColorMatrix out{};
  for (std::size_t row = 0; row < 4; ++row) {
    // The target has five columns a row, the fifth being the bias, which stays 0: row 1, column 2
    // goes to index 7, and index 9 is not written.
    for (std::size_t column = 0; column < 4; ++column) out[row * 5 + column] = rows[row][column];
  }
  return out;
}

}  // namespace zem::ui::design::image_effect
