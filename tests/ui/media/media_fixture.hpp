#pragma once
// The editor on a fresh headless stage, with pictures to pick from in the temporary folder.
#include <QImage>
#include <QString>

#include "src/ui/media/image_editor.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace zem::ui::testing {

struct MediaFixture : UiFixture {
  std::shared_ptr<engine::Group> layer = engine::Group::create(&stage);

  // A PNG of the size in the temporary folder; answers its absolute path.
  std::string picture(const std::string& name, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    std::string path = headless.files().directory(engine::Dir::temporary) + "/" + name;
    image.save(QString::fromStdString(path), "PNG");
    return path;
  }
  std::string notAPicture() {
    std::string path = headless.files().directory(engine::Dir::temporary) + "/notes.txt";
    headless.files().write(path, "not an image");
    return path;
  }
  std::shared_ptr<engine::Image> loaded(const std::string& name) {
    return engine::Image::create(nullptr, name, engine::Dir::temporary);
  }
  void press(const std::shared_ptr<controls::button::Button>& button) {
    ASSERT_TRUE(button);
    headless.tap(button->view->x, button->view->y);
  }
};

}  // namespace zem::ui::testing
