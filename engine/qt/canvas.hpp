#pragma once
// The window: paints the stage, turns mouse, keys and window-state changes into runtime input.
// The mouse is touch 1. It never takes the keyboard focus from a native field on a click. The
// wheel and a touchpad's scroll move what lies under the pointer as a drag of the same length;
// the page keys and the arrows scroll it the same way.
#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/runtime.hpp"
#include "engine/qt/tree_painter.hpp"

namespace engine::qt {

// The key name of a Qt key, or nullopt for keys the app does not hear.
std::optional<std::string> keyName(int key, Qt::KeyboardModifiers modifiers);

class Canvas : public QWidget {
 public:
  // Content units one line of a wheel notch scrolls: about a row of a list, three to a notch.
  static constexpr double wheelLine = 40;

  Canvas();
  void attach(Runtime& runtime, TreePainter& painter);
  // Runs after every resize, once the stage knows the new size.
  std::function<void()> onResized;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void touch(const char* phase, QPointF window);
  void setSuspended(bool suspended);
  bool key(QKeyEvent* event, const char* phase);
  // PageUp, PageDown, Home, End and the arrows up and down turn the wheel under the pointer.
  bool scrollKey(int key);
  Point pointerInContent() const;

  Runtime* runtime_ = nullptr;
  TreePainter* painter_ = nullptr;
  std::set<int> keysDown_;  // pressed while the canvas heard them
  bool pressed_ = false;
  std::weak_ptr<DisplayObject> pressedAt_;  // what the last press found on top
  bool suspended_ = false;
  bool exited_ = false;
};

}  // namespace engine::qt
