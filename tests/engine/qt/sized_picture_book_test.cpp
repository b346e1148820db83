#include "engine/qt/sized_picture_book.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::qt {
namespace {

QImage picture(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  return image;
}

TEST(SizedPictureBook, MakesEachPictureSizeOnceAndLetsTheLeastRecentlyDrawnGo) {
  SizedPictureBook<int> book(2);
  const QImage a = picture(4), b = picture(5), c = picture(6);
  std::vector<std::string> made;
  auto get = [&](const QImage& image, const char* name, int width) {
    return book.get(image, width, width, [&](const QImage&, int w, int) {
      made.push_back(name + std::to_string(w));
      return w;
    });
  };
  EXPECT_EQ(get(a, "a", 10), 10);
  get(b, "b", 10);
  get(a, "a", 10);  // drawn again: b is now the least recent
  get(c, "c", 10);  // the book is full: b goes
  get(a, "a", 10);
  get(b, "b", 10);
  get(a, "a", 20);  // another size is another entry
  EXPECT_EQ(made, (std::vector<std::string>{"a10", "b10", "c10", "b10", "a20"}));

  QImage redrawn = a;
  redrawn.setPixel(0, 0, qRgb(0, 0, 255));  // a new version of the picture gets a new key
  get(redrawn, "a'", 20);
  EXPECT_EQ(made.back(), "a'20");
}

}  // namespace
}  // namespace engine::qt
