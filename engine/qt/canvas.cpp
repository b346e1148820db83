#include "engine/qt/canvas.hpp"

#include <QApplication>
#include <QCursor>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace engine::qt {

std::optional<std::string> keyName(int key, Qt::KeyboardModifiers modifiers) {
  bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    std::string digit(1, static_cast<char>('0' + (key - Qt::Key_0)));
    return keypad ? "numPad" + digit : digit;
  }
  if (key == Qt::Key_A && modifiers.testFlag(Qt::ControlModifier)) return "selectAll";
  switch (key) {
    case Qt::Key_Backspace: return "deleteBack";
    case Qt::Key_Period: return keypad ? "numPadDecimal" : "period";
    case Qt::Key_Comma: return "comma";
    case Qt::Key_Return: return "enter";
    case Qt::Key_Enter: return "numPadEnter";
    case Qt::Key_Tab: return "tab";
    case Qt::Key_Backtab: return "shiftTab";
    case Qt::Key_Escape: return "escape";
    case Qt::Key_Back: return "back";
    default: return std::nullopt;
  }
}

Canvas::Canvas() {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setWindowTitle("Zembrik Trainer");
}

void Canvas::attach(Runtime& runtime, TreePainter& painter) {
  runtime_ = &runtime;
  painter_ = &painter;
}

void Canvas::paintEvent(QPaintEvent*) {
  if (!runtime_) return;
  QPainter painter(this);
  painter_->paintStage(painter, runtime_->stage());
}

void Canvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!runtime_) return;
  runtime_->resized(width(), height());
  if (onResized) onResized();
  update();
}

void Canvas::touch(const char* phase, QPointF window) {
  if (!runtime_) return;
  Point content = runtime_->stage().windowToContent({window.x(), window.y()});
  runtime_->touch(phase, 1, content.x, content.y);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_ || !runtime_) return;
  pressed_ = true;
  const QPointF at = event->position();
  pressedAt_ = runtime_->stage().topmostAt(runtime_->stage().windowToContent({at.x(), at.y()}));
  touch("began", at);
}

// The second press of a double click presses only what the first one pressed: a dialog that the
// first click opened never takes it as a press of the key now under the pointer.
void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !runtime_) return;
  const QPointF at = event->position();
  auto under = runtime_->stage().topmostAt(runtime_->stage().windowToContent({at.x(), at.y()}));
  if (!under || under != pressedAt_.lock()) return;
  mousePressEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_) touch("moved", event->position());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  touch("ended", event->position());
}

void Canvas::wheelEvent(QWheelEvent* event) {
  if (!runtime_) return event->ignore();
  // A touchpad reports the pixels its fingers moved; a wheel its notches, 120 to a notch.
  double deltaY = 0;
  if (!event->pixelDelta().isNull()) {
    deltaY = event->pixelDelta().y() / runtime_->stage().scale();
  } else {
    deltaY = event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines() * wheelLine;
  }
  if (deltaY == 0) return event->ignore();
  Point content = runtime_->stage().windowToContent({event->position().x(), event->position().y()});
  runtime_->wheel(content.x, content.y, deltaY);
}

bool Canvas::event(QEvent* event) {
  // A pointer taken away mid-touch (a popup, a window switch) cancels the touch.
  if (pressed_ && (event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowDeactivate)) {
    pressed_ = false;
    touch("cancelled", mapFromGlobal(QCursor::pos()));
  }
  return QWidget::event(event);
}

bool Canvas::key(QKeyEvent* event, const char* phase) {
  if (!runtime_ || event->isAutoRepeat()) return false;
  auto name = keyName(event->key(), event->modifiers());
  return name && runtime_->key(phase, *name);
}

void Canvas::keyPressEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) keysDown_.insert(event->key());
  if (!key(event, "down") && !scrollKey(event->key())) QWidget::keyPressEvent(event);
}

Point Canvas::pointerInContent() const {
  QPoint at = mapFromGlobal(QCursor::pos());
  // A pointer outside the window scrolls what lies in its middle.
  if (!rect().contains(at)) at = rect().center();
  return runtime_->stage().windowToContent({static_cast<double>(at.x()), static_cast<double>(at.y())});
}

bool Canvas::scrollKey(int key) {
  if (!runtime_) return false;
  // A page is most of what the window shows, so a line of it stays in sight; Home and End go
  // as far as the list reaches.
  const double page = 0.9 * runtime_->stage().screen().height();
  constexpr double farther = 1e7;
  double deltaY = 0;
  switch (key) {
    case Qt::Key_Up: deltaY = wheelLine; break;
    case Qt::Key_Down: deltaY = -wheelLine; break;
    case Qt::Key_PageUp: deltaY = page; break;
    case Qt::Key_PageDown: deltaY = -page; break;
    case Qt::Key_Home: deltaY = farther; break;
    case Qt::Key_End: deltaY = -farther; break;
    default: return false;
  }
  const Point at = pointerInContent();
  runtime_->wheel(at.x, at.y, deltaY);
  return true;
}

// Only the release of a key whose press the app heard: a native field hands every release
// on, since it keeps the ones it does not use (escape) from its parent.
void Canvas::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat() && !keysDown_.erase(event->key())) return event->ignore();
  if (!key(event, "up")) QWidget::keyReleaseEvent(event);
}

void Canvas::setSuspended(bool suspended) {
  if (!runtime_ || suspended == suspended_ || exited_) return;
  suspended_ = suspended;
  runtime_->systemEvent(suspended ? "applicationSuspend" : "applicationResume");
}

void Canvas::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!isMinimized()) setSuspended(false);
}

void Canvas::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  setSuspended(true);
}

void Canvas::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) setSuspended(isMinimized());
}

void Canvas::closeEvent(QCloseEvent* event) {
  if (runtime_ && !exited_) {
    exited_ = true;
    runtime_->systemEvent("applicationExit");
  }
  event->accept();
}

}  // namespace engine::qt
