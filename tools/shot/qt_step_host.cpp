#include "tools/shot/qt_step_host.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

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

void press(QWidget* widget, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &down);
  QApplication::sendEvent(widget, &up);
}

void runtimeKey(engine::qt::QtApp& app, const std::string& name) {
  app.runtime().key("down", name);
  app.runtime().key("up", name);
}

}  // namespace

StepHost qtStepHost(engine::qt::QtApp& app, std::function<void(std::size_t nextStep)> restart) {
  StepHost host;
  host.type = [&app](const std::string& text) {
    if (QWidget* field = nativeField(app)) return press(field, Qt::Key_unknown, QString::fromStdString(text));
    for (char c : text) runtimeKey(app, std::string(1, c));
  };
  host.key = [&app](const std::string& name) {
    static const std::map<std::string, int> fieldKeys = {
        {"enter", Qt::Key_Return}, {"deleteBack", Qt::Key_Backspace}, {"tab", Qt::Key_Tab}, {"escape", Qt::Key_Escape}};
    auto key = fieldKeys.find(name);
    if (QWidget* field = nativeField(app); field && key != fieldKeys.end()) return press(field, key->second);
    runtimeKey(app, name);
  };
  host.writeShot = [&app](const std::string& path) {
    return app.renderStage().save(QString::fromStdString(path), "PNG");
  };
  host.restart = std::move(restart);
  host.print = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
  return host;
}

}  // namespace zem::tools::shot
