#pragma once
// A QLineEdit or QPlainTextEdit over the canvas at a content-unit rectangle. The widget always
// paints above the canvas, but a press takes what is drawn on top: where the stage draws
// something over the object the field lies on, the press goes to the canvas.
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>

#include "engine/services.hpp"
#include "engine/stage.hpp"

namespace engine::qt {

class QtTextField : public QObject, public NativeTextField {
 public:
  QtTextField(QWidget* canvas, double centerX, double centerY, double width, double height, bool multiline);
  ~QtTextField() override;

  void setFrame(double centerX, double centerY, double width, double height) override;
  std::string text() const override;
  void setText(const std::string& text) override;
  void setPlaceholder(const std::string& text) override;
  void setInputType(const std::string& type) override;
  void setReturnKey(const std::string& key) override { returnKey_ = key; }
  void setSecure(bool secure) override;
  void setFontSize(double size) override;
  void setTextColor(Color color) override;
  void setHasBackground(bool has) override;
  void setTextInsets(double left, double right) override;
  void setEditable(bool editable) override;
  void setVisible(bool visible) override;
  void setSelection(int start, int end) override;
  void setFocus(bool focused) override;
  bool hasFocus() const override;
  void setDrawnUnder(std::weak_ptr<DisplayObject> object) override { drawnUnder_ = std::move(object); }
  ListenerHandle addUserInputListener(Listener listener) override;
  void removeSelf() override;

  // Moves the widget onto its content rectangle as the stage maps it now.
  void place(const Stage& stage);
  bool isRemoved() const { return !widget_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void notify(const std::string& phase);
  void restyle();
  // The text margins that start the text at the insets, at the window's scale.
  void applyInsets(double scale);
  // Whether the stage draws something over drawnUnder_ at this point of the widget.
  bool coveredAt(QWidget* receiver, QPointF local) const;
  // Hands a press (and its moves and release) the stage covers to the canvas.
  bool passOn(QWidget* receiver, QEvent* event);

  QPointer<QWidget> widget_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* box_ = nullptr;
  double frame_[4];
  std::string returnKey_ = "done";
  Color textColor_{0, 0, 0, 1};
  bool hasBackground_ = true;
  double insets_[2] = {0, 0};  // left, right, content units; none keeps the widget's own
  double appliedScale_ = 0;
  std::shared_ptr<ListenerList> listeners_;
  std::weak_ptr<DisplayObject> drawnUnder_;
  bool passingOn_ = false;  // the press under way went to the canvas
};

}  // namespace engine::qt
