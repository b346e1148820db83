/*
 * Wraps a single-line or multi-line Qt edit widget, placed over the canvas, as one text field of
 * the app. The frame and insets are kept in content units and turned into window pixels whenever
 * place() finds a new position or scale. What the user does comes back as "userInput" events with
 * the phases began, editing, submitted and ended, all sent through notify(). An event filter on
 * the widget hands Tab, key releases and clicks on covered spots to the canvas. After removeSelf()
 * the widget pointers are null, and the methods that use them do nothing.
 */
#include "engine/qt/qt_text_field.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "engine/qt/tree_painter.hpp"
#include "engine/runtime.hpp"

namespace engine::qt {

QtTextField::QtTextField(QWidget* canvas, double centerX, double centerY, double width, double height, bool multiline)
    : frame_{centerX, centerY, width, height}, listeners_(ListenerList::create()) {
  if (multiline) {
    box_ = new QPlainTextEdit(canvas);
    widget_ = box_;
    // textChanged also fires for text set by code, unlike the line edit's textEdited, so setText()
    // has to block signals to keep its own change from being reported as an edit.
    connect(box_, &QPlainTextEdit::textChanged, this, [this] { notify("editing"); });
  } else {
    line_ = new QLineEdit(canvas);
    widget_ = line_;
    connect(line_, &QLineEdit::textEdited, this, [this] { notify("editing"); });
    connect(line_, &QLineEdit::returnPressed, this, [this] { notify("submitted"); });
  }
  widget_->installEventFilter(this);
  // A text box hears the mouse through its viewport.
  if (box_) box_->viewport()->installEventFilter(this);
  widget_->show();
}

QtTextField::~QtTextField() {
  if (widget_) widget_->deleteLater();
}

// Only stores the frame; the widget moves at the next place().
void QtTextField::setFrame(double centerX, double centerY, double width, double height) {
  frame_[0] = centerX;
  frame_[1] = centerY;
  frame_[2] = width;
  frame_[3] = height;
}

void QtTextField::place(const Stage& stage) {
  if (!widget_) return;
  // The frame is given by its centre: centre (100, 50) with size 80 by 20 has the corners (60, 40)
  // and (140, 60). Both corners are converted, so the size follows the stage's scale too.
  Point topLeft = stage.contentToWindow({frame_[0] - frame_[2] / 2, frame_[1] - frame_[3] / 2});
  Point bottomRight = stage.contentToWindow({frame_[0] + frame_[2] / 2, frame_[1] + frame_[3] / 2});
  QRect rect(static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
             static_cast<int>(std::lround(bottomRight.x - topLeft.x)), static_cast<int>(std::lround(bottomRight.y - topLeft.y)));
  // This runs every frame, so geometry and insets are touched only when they differ from what was
  // applied.
  if (widget_->geometry() != rect) widget_->setGeometry(rect);
  if (stage.scale() != appliedScale_) applyInsets(stage.scale());
}

void QtTextField::setTextInsets(double left, double right) {
  insets_[0] = left;
  insets_[1] = right;
  // Zero marks the insets as not applied, so that without a runtime the next place() applies them.
  appliedScale_ = 0;
  if (hasRuntime()) applyInsets(runtime().stage().scale());
}

void QtTextField::applyInsets(double scale) {
  appliedScale_ = scale;
  if (!widget_ || (insets_[0] == 0 && insets_[1] == 0)) return;
  // What the widget already leaves free is taken off the wanted inset: 10 units at scale 1.5 are
  // 15 pixels, and with 5 taken a margin of 10 remains. An inset smaller than what is taken gives
  // 0, never a negative margin.
  auto margin = [scale](double inset, int taken) {
    return std::max(0, static_cast<int>(std::lround(inset * scale)) - taken);
  };
  if (line_) {
    // The widget already keeps its frame's contents edge and a fixed 2 pixels before the text.
    constexpr int lineEditTextMargin = 2;
    QStyleOptionFrame option;
    option.initFrom(line_);
    option.rect = QRect(QPoint(0, 0), line_->size());
    // initFrom() fills in general widget state but not the frame's width, which the style needs to
    // find the contents edge.
    option.lineWidth =
        line_->hasFrame() ? line_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line_) : 0;
    QRect contents = line_->style()->subElementRect(QStyle::SE_LineEditContents, &option, line_);
    const int left = contents.left() + lineEditTextMargin;
    // QRect::right() is the last pixel inside, on both rectangles, so the difference is exact: in
    // a field 200 wide, 199 - 197 + 2 gives 4 pixels taken.
    const int right = option.rect.right() - contents.right() + lineEditTextMargin;
    line_->setTextMargins(margin(insets_[0], left), 0, margin(insets_[1], right), 0);
  } else if (box_) {
    // The box's text starts after its frame and the document's margin, one margin for all sides.
    const int frame = box_->frameWidth();
    box_->document()->setDocumentMargin(margin(insets_[0], frame));
  }
}

std::string QtTextField::text() const {
  if (line_ && widget_) return line_->text().toStdString();
  if (box_ && widget_) return box_->toPlainText().toStdString();
  return {};
}

void QtTextField::setText(const std::string& text) {
  if (!widget_) return;
  // Only the user's edits are input events.
  QSignalBlocker quiet(widget_);
  if (line_) line_->setText(QString::fromStdString(text));
  if (box_) box_->setPlainText(QString::fromStdString(text));
}

void QtTextField::setPlaceholder(const std::string& text) {
  if (line_ && widget_) line_->setPlaceholderText(QString::fromStdString(text));
  if (box_ && widget_) box_->setPlaceholderText(QString::fromStdString(text));
}

void QtTextField::setInputType(const std::string& type) {
  if (!widget_) return;
  Qt::InputMethodHints hints = Qt::ImhNone;
  // The hints only advise an on-screen keyboard; the pattern is what refuses typed characters, and
  // only in a single-line field. "decimal" accepts "12,5" and ".5" but not "1.2.3". A type without
  // a pattern clears the validator.
  QString pattern;
  if (type == "number") {
    hints = Qt::ImhDigitsOnly;
    pattern = "[0-9]*";
  } else if (type == "decimal") {
    hints = Qt::ImhFormattedNumbersOnly;
    pattern = "[0-9]*[.,]?[0-9]*";
  } else if (type == "phone") {
    hints = Qt::ImhDialableCharactersOnly;
    pattern = "[0-9+*#() -]*";
  } else if (type == "url") {
    hints = Qt::ImhUrlCharactersOnly;
  } else if (type == "email") {
    hints = Qt::ImhEmailCharactersOnly;
  }
  widget_->setInputMethodHints(hints);
  if (line_) {
    // A field handed on to the field drawn anew gets its type again: the old validator goes.
    const QValidator* old = line_->validator();
    line_->setValidator(pattern.isEmpty() ? nullptr
                                          : new QRegularExpressionValidator(QRegularExpression(pattern), line_));
    // setValidator() does not delete the validator it replaces, so the old one goes here, once the
    // field no longer points to it.
    delete old;
  }
}

void QtTextField::setSecure(bool secure) {
  if (line_ && widget_) line_->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void QtTextField::setFontSize(double size) {
  if (!widget_) return;
  // The size is in window pixels: the caller gives it unscaled.
  QFont font = widget_->font();
  // Qt needs a pixel size above zero, so a size of 0.3, which rounds to 0, becomes 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  widget_->setFont(font);
}

void QtTextField::setTextColor(Color color) {
  textColor_ = color;
  restyle();
}

void QtTextField::setHasBackground(bool has) {
  hasBackground_ = has;
  restyle();
}

// setStyleSheet() replaces the whole sheet, so colour and background are written together from the
// stored values; setting one alone would lose the other.
void QtTextField::restyle() {
  if (!widget_) return;
  QColor c = toQColor(textColor_);
  QString style = QString("color: rgba(%1, %2, %3, %4);").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
  if (!hasBackground_) style += " background: transparent; border: none;";
  widget_->setStyleSheet(style);
}

void QtTextField::setEditable(bool editable) {
  if (line_ && widget_) line_->setReadOnly(!editable);
  if (box_ && widget_) box_->setReadOnly(!editable);
}

void QtTextField::setVisible(bool visible) {
  if (widget_) widget_->setVisible(visible);
}

void QtTextField::setSelection(int start, int end) {
  if (!widget_) return;
  if (line_) {
    // QLineEdit takes a length, not an end: 2 to 5 selects three characters. The text box instead
    // sets its anchor at start and drags the cursor to end.
    line_->setSelection(start, end - start);
  } else {
    QTextCursor cursor = box_->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    box_->setTextCursor(cursor);
  }
}

void QtTextField::setFocus(bool focused) {
  if (!widget_) return;
  if (focused) {
    widget_->setFocus(Qt::OtherFocusReason);
  } else {
    widget_->clearFocus();
  }
}

bool QtTextField::hasFocus() const { return widget_ && widget_->hasFocus(); }

ListenerHandle QtTextField::addUserInputListener(Listener listener) {
  return listeners_->add("userInput", std::move(listener));
}

// The pointers are cleared and the filters removed before hiding, because hiding a focused widget
// takes its focus and would otherwise report "ended" for a removed field. Deletion is deferred, as
// the call may come from a listener running inside the widget's own event.
void QtTextField::removeSelf() {
  if (!widget_) return;
  QWidget* widget = widget_;
  widget_ = nullptr;
  line_ = nullptr;
  box_ = nullptr;
  widget->removeEventFilter(this);
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) box->viewport()->removeEventFilter(this);
  widget->hide();
  widget->deleteLater();
}

// A listener may drop the field while it hears of the focus change, so nothing of the field is
// touched after the notice.
bool QtTextField::eventFilter(QObject* watched, QEvent* event) {
  if (box_ && widget_ && watched == box_->viewport()) return passOn(box_->viewport(), event);
  if (watched == widget_) {
    if (passOn(widget_, event)) return true;
    // Tab and Shift+Tab move between the app's own fields, which the widget knows nothing of.
    if (event->type() == QEvent::KeyPress && widget_->parentWidget()) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // The canvas gets the key, and returning true keeps Qt from also moving the focus along
        // its own tab order.
        QCoreApplication::sendEvent(widget_->parentWidget(), event);
        return true;
      }
    }
    // The field keeps every key release from the canvas, also of the keys it let pass down.
    if (event->type() == QEvent::KeyRelease && widget_->parentWidget()) {
      QPointer<QtTextField> alive(this);
      QCoreApplication::sendEvent(widget_->parentWidget(), event);
      // What the key closed may have taken this field with it.
      if (!alive || !widget_) return true;
    }
    if (event->type() == QEvent::FocusIn) notify("began");
    else if (event->type() == QEvent::FocusOut) notify("ended");
  }
  return false;
}

// Tells whether something else on the stage lies over this spot. The topmost object there is
// traced up through its parents: meeting the object in drawnUnder_ means the field's own drawing
// was hit, so the field is not covered. With no such object, or nothing hit, the field keeps the
// mouse.
bool QtTextField::coveredAt(QWidget* receiver, QPointF local) const {
  auto under = drawnUnder_.lock();
  QWidget* canvas = widget_ ? widget_->parentWidget() : nullptr;
  if (!under || !canvas || !hasRuntime()) return false;
  QPointF at = receiver->mapTo(canvas, local);
  const Stage& stage = runtime().stage();
  auto top = stage.topmostAt(stage.windowToContent({at.x(), at.y()}));
  if (!top) return false;
  for (const DisplayObject* object = top.get(); object; object = object->parent()) {
    if (object == under.get()) return false;
  }
  return true;
}

bool QtTextField::passOn(QWidget* receiver, QEvent* event) {
  auto type = event->type();
  bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (!press && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  // The choice is made at the press and holds until the release, so a drag stays with whichever
  // side it began on, even when it crosses the edge of the covering object. Moves without a
  // passed-on press go to the field.
  if (press) passingOn_ = coveredAt(receiver, mouse->position());
  if (!passingOn_) return false;
  if (type == QEvent::MouseButtonRelease) passingOn_ = false;
  QWidget* canvas = widget_->parentWidget();
  // The position is converted from the receiver's coordinates to the canvas's, and a double click
  // arrives as a second plain press.
  QMouseEvent onCanvas(type == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : type,
                       receiver->mapTo(canvas, mouse->position()), mouse->globalPosition(), mouse->button(),
                       mouse->buttons(), mouse->modifiers());
  QCoreApplication::sendEvent(canvas, &onCanvas);
  return true;
}

void QtTextField::notify(const std::string& phase) {
  Event event;
  event.name = "userInput";
  event.phase = phase;
  event.text = text();
  // A listener may destroy this field during the broadcast; the local reference keeps the list
  // alive until it ends.
  auto keep = listeners_;
  keep->broadcast(event);
}

}  // namespace engine::qt
