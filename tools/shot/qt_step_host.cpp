/*
 * Builds the StepHost that plays a step file's input into a Qt app. Content points become mouse
 * and wheel events for the canvas's native window. Typed text goes to a native field with focus,
 * or to the runtime when there is none; keys go by name to the field, the canvas or the runtime.
 * The callbacks that act on the app hold it by reference, so it must outlive the host.
 */
#include "tools/shot/qt_step_host.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <QWindow>

#include <iostream>
#include <map>

namespace zem::tools::shot {

namespace {

// The native field a keyboard would type into: the focused one, else the one shown.
QWidget* nativeField(engine::qt::QtApp& app) {
  auto isField = [](QWidget* widget) {
    return widget && (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget));
  };
  if (QWidget* focused = QApplication::focusWidget(); isField(focused)) return focused;
  for (auto* field : app.canvas().findChildren<QWidget*>()) {
    if (isField(field) && field->isVisible() && field->hasFocus()) return field;
  }
  return nullptr;
}

// sendEvent delivers at once and leaves ownership here, so both events can live on the stack. A
// field inserts what text holds; the named keys leave it empty and act by their code.
void press(QWidget* widget, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &down);
  QApplication::sendEvent(widget, &up);
}

// Input goes to the window, which hands it to the widget under the point as it does with the
// mouse: a native field there takes it unless the stage draws over it.
QPointF windowPoint(engine::qt::QtApp& app, double x, double y) {
  engine::Point at = app.runtime().stage().contentToWindow({x, y});
  return {at.x, at.y};
}

void sendMouse(engine::qt::QtApp& app, const std::string& phase, double x, double y) {
  QWindow* window = app.canvas().windowHandle();
  if (!window) return;
  QPointF at = windowPoint(app, x, y);
  QEvent::Type type = phase == "began"   ? QEvent::MouseButtonPress
                      : phase == "moved" ? QEvent::MouseMove
                                         : QEvent::MouseButtonRelease;
  // Qt wants the button that caused the event here and the buttons down after it in held: a move
  // names none but keeps the left one held, which makes it a drag, and a release holds none.
  Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &event);
}

void sendWheel(engine::qt::QtApp& app, double x, double y, double notches) {
  QWindow* window = app.canvas().windowHandle();
  if (!window) return;
  QPointF at = windowPoint(app, x, y);
  // Qt counts 120 units to a notch and takes a turn towards the user as negative, so 2 notches
  // give -240 and -0.5 gives 60.
  QPoint angle(0, static_cast<int>(-120 * notches));
  QWheelEvent event(at, window->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QCoreApplication::sendEvent(window, &event);
}

void runtimeKey(engine::qt::QtApp& app, const std::string& name) {
  app.runtime().key("down", name);
  app.runtime().key("up", name);
}

}  // namespace

StepHost qtStepHost(engine::qt::QtApp& app, std::function<void(std::size_t nextStep, bool orderly)> restart) {
  StepHost host;
  host.touch = [&app](const std::string& phase, double x, double y) { sendMouse(app, phase, x, y); };
  host.wheel = [&app](double x, double y, double notches) { sendWheel(app, x, y, notches); };
  host.type = [&app](const std::string& text) {
    if (QWidget* field = nativeField(app)) return press(field, Qt::Key_unknown, QString::fromStdString(text));
    for (char c : text) runtimeKey(app, std::string(1, c));
  };
  host.key = [&app](const std::string& name) {
    static const std::map<std::string, int> fieldKeys = {
        {"enter", Qt::Key_Return}, {"deleteBack", Qt::Key_Backspace}, {"tab", Qt::Key_Tab}, {"escape", Qt::Key_Escape}};
    auto key = fieldKeys.find(name);
    // Names outside the table go to the runtime even while a native field has focus.
    if (key == fieldKeys.end()) return runtimeKey(app, name);
    QWidget* field = nativeField(app);
    press(field ? field : &app.canvas(), key->second);
  };
  host.writeShot = [&app](const std::string& path) {
    // The format is given, so the path's suffix does not choose it; false comes back when the file
    // cannot be written.
    return app.renderStage().save(QString::fromStdString(path), "PNG");
  };
  host.restart = std::move(restart);
  host.print = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
  return host;
}

}  // namespace zem::tools::shot
