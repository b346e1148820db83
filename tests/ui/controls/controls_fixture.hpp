#pragma once
// Buttons on a fresh stage, with a small monochrome icon and a full-colour image in the
// resource folder.
#include <QImage>
#include <QString>

#include "tests/ui/ui_test_fixture.hpp"

namespace zem::ui::testing {

struct ControlsFixture : UiFixture {
  ControlsFixture() {
    for (const char* name : {"icons/plus.png", "icons/btn_timer.png"}) {
      QImage image(8, 8, QImage::Format_ARGB32);
      image.fill(Qt::white);
      std::string path = headless.root() + "/resources/" + name;
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      image.save(QString::fromStdString(path), "PNG");
    }
  }
  // Places a component's view on the stage at a point.
  template <typename C>
  std::shared_ptr<C> place(std::shared_ptr<C> component, double x = 180, double y = 400) {
    stage.insert(component->view);
    component->view->x = x;
    component->view->y = y;
    return component;
  }
  // Headless text rule: every character advances half the font size.
  static std::string textOfWidth(double width, double fontSize) {
    return std::string(static_cast<std::size_t>(width / (fontSize / 2)), 'W');
  }
};

}  // namespace zem::ui::testing
