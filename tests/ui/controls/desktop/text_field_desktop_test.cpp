// A text field in the desktop window: the user clicks it and types into the native field that
// lies over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRect>
#include <QTemporaryDir>

#include "engine/qt/qt_app.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "src/ui/core/interaction_guard.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::testing {
namespace {

struct DesktopTextField : ::testing::Test {
  DesktopTextField() : app(argc, nullptr, options()) { app.start(nullptr); }
  ~DesktopTextField() override {
    controls::input_modal::reset();
    core::focus_manager::reset();
    core::interaction_guard::reset();
    zem::core::polling_coordinator::instance().resetInteractions();
  }
  engine::qt::QtAppOptions options() {
    engine::qt::QtAppOptions o;
    o.documentsDir = documents.path().toStdString();
    return o;
  }
  void click(QPointF at) {
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, app.canvas().mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&app.canvas(), &event);
    }
  }
  void type(QWidget* target, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, key, modifiers, text);
      QCoreApplication::sendEvent(target, &event);
    }
  }
  // The open native field; one taken off is gone once its deletion has run.
  QLineEdit* edit() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return app.canvas().findChild<QLineEdit*>();
  }
  std::shared_ptr<controls::text_field::TextField> placed(controls::text_field::Options options, double x, double y) {
    options.theme = design::theme::get("light", nullptr, -1);
    auto field = controls::text_field::create(std::move(options));
    app.runtime().stage().root().insert(field->view);
    field->view->x = x;
    field->view->y = y;
    return field;
  }

  QTemporaryDir documents;
  int argc = 0;
  engine::qt::QtApp app;
};

TEST_F(DesktopTextField, TypingIntoTheNativeFieldFillsTheField) {
  ASSERT_TRUE(controls::input_modal::isWindows());
  std::vector<std::string> changes;
  auto theme = design::theme::get("light", nullptr, -1);
  auto field = controls::text_field::create(
      {.theme = theme, .value = "Jo", .onChange = [&](const Json& value, auto&) { changes.push_back(value.get<std::string>()); }});
  app.runtime().stage().root().insert(field->view);
  field->view->x = 180;
  field->view->y = 300;

  click({180, 300});
  auto* edit = app.canvas().findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "Jo");
  EXPECT_EQ(edit->geometry(), QRect(30, 276, 300, 48));  // over the frame
  type(edit, Qt::Key_E, "e");
  EXPECT_EQ(field->value, "Joe");
  type(edit, Qt::Key_Return);
  EXPECT_EQ(changes, std::vector<std::string>{"Joe"});
  EXPECT_EQ(field->shownText->text(), "Joe");
  EXPECT_EQ(field->nativeField, nullptr);
  field->destroy();
}

// The keys a desktop user edits a form with: Tab and Shift+Tab go from field to field, Ctrl+A
// selects what the field holds, and the text stays where it was drawn when the edit begins.
TEST_F(DesktopTextField, KeysMoveBetweenFieldsSelectAllAndTheTextKeepsItsPlace) {
  auto name = placed({.width = 150, .value = "Oats"}, 100, 300);
  auto brand = placed({.width = 150, .value = "Mill"}, 260, 300);
  click({100, 300});
  ASSERT_NE(edit(), nullptr);
  EXPECT_EQ(edit()->text(), "Oats");
  // The text's first character lies where the drawn text began: 14 units into the frame.
  edit()->setCursorPosition(0);
  const QPoint caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  EXPECT_NEAR(edit()->mapTo(&app.canvas(), caret).x(), 100 - 75 + 14, 2);

  type(edit(), Qt::Key_A, "\x01", Qt::ControlModifier);
  EXPECT_EQ(edit()->selectedText(), "Oats");
  type(edit(), Qt::Key_Tab);
  ASSERT_NE(edit(), nullptr);
  EXPECT_EQ(edit()->text(), "Mill");
  EXPECT_NE(brand->nativeField, nullptr);
  type(edit(), Qt::Key_Backtab, {}, Qt::ShiftModifier);
  ASSERT_NE(edit(), nullptr);
  EXPECT_EQ(edit()->text(), "Oats");
  EXPECT_NE(name->nativeField, nullptr);
  name->destroy();
  brand->destroy();
}

}  // namespace
}  // namespace zem::ui::testing
