/*
 * Puts Qt widgets behind the app's native calls: text fields, alerts, a photo chooser and a web
 * view that can only fail. Alerts and the chooser open without blocking, and their outcome comes
 * back later through the callback given at the call. Fields belong to the caller and are held here
 * by weak references, so that placeFields() can move those still alive along with the stage. An
 * alert stays in alerts_ from opening until it finishes, which runs its callback, or is cancelled,
 * which does not. Signal handlers are tied to context_, so none of them runs once this object is
 * gone.
 */
#include "engine/qt/qt_native.hpp"

#include <QPushButton>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include "engine/runtime.hpp"

namespace engine::qt {

namespace {

// request() answers from a zero-delay timer, so the caller has returned before a listener hears of
// the error, and a listener added right after the request still gets it. The timer holds a weak
// reference: a view dropped or removed in the meantime stays silent. shared_from_this() needs the
// view to be owned by a shared_ptr, as newWebView() makes it.
class UnavailableWebView : public WebView, public std::enable_shared_from_this<UnavailableWebView> {
 public:
  UnavailableWebView() : listeners_(ListenerList::create()) {}
  void request(const std::string& url) override {
    std::weak_ptr<UnavailableWebView> weak = shared_from_this();
    QTimer::singleShot(0, [weak, url] {
      auto self = weak.lock();
      if (!self || self->removed_) return;
      Event event;
      event.name = "urlRequest";
      event.url = url;
      event.type = "other";
      event.text = QtNative::webViewUnavailable;
      auto keep = self->listeners_;
      keep->broadcast(event);
    });
  }
  ListenerHandle addUrlListener(Listener listener) override { return listeners_->add("urlRequest", std::move(listener)); }
  void removeSelf() override { removed_ = true; }

 private:
  std::shared_ptr<ListenerList> listeners_;
  bool removed_ = false;
};

// Escape answers as a dismissal (-1) where Qt finds no escape button (two or more), as closing
// the window does: every caller acts only on the button it asked about.
class AlertBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel) && buttons().size() != 1 && !escapeButton()) {
      reject();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
};

}  // namespace

QtNative::~QtNative() {
  for (auto& [id, box] : alerts_) {
    if (box) {
      // Disconnected first, so that no box still open reports into a half-destroyed object. The
      // box is deleted later, since this may run inside one of its own events.
      QObject::disconnect(box, nullptr, &context_, nullptr);
      box->deleteLater();
    }
  }
}

std::shared_ptr<NativeTextField> QtNative::newTextField(double centerX, double centerY, double width, double height,
                                                        bool multiline) {
  auto field = std::make_shared<QtTextField>(canvas_, centerX, centerY, width, height, multiline);
  // With a stage at hand the field gets its place at once instead of waiting for the next
  // placeFields().
  if (hasRuntime()) field->place(runtime().stage());
  // Each new field sweeps out the references to dead ones, which keeps the list from growing as
  // screens come and go.
  std::erase_if(fields_, [](const std::weak_ptr<QtTextField>& weak) { return weak.expired(); });
  fields_.push_back(field);
  return field;
}

void QtNative::placeFields(const Stage& stage) {
  for (const auto& weak : fields_) {
    if (auto field = weak.lock()) field->place(stage);
  }
}

AlertId QtNative::showAlert(const std::string& title, const std::string& message,
                            const std::vector<std::string>& buttons, std::function<void(int)> done) {
  AlertId id = nextAlert_++;
  auto* box = new AlertBox(canvas_);
  box->setWindowTitle(QString::fromStdString(title));
  box->setText(QString::fromStdString(title));
  box->setInformativeText(QString::fromStdString(message));
  box->setAttribute(Qt::WA_DeleteOnClose);
  std::vector<QAbstractButton*> pressable;
  for (const auto& label : buttons) pressable.push_back(box->addButton(QString::fromStdString(label), QMessageBox::ActionRole));
  auto answer = std::make_shared<std::function<void(int)>>(std::move(done));
  QObject::connect(box, &QMessageBox::finished, &context_, [this, id, box, pressable, answer] {
    // The entry goes before the callback runs, so a callback that cancels this alert finds
    // nothing, and one that shows another alert works on a settled map.
    alerts_.erase(id);
    // The answer is the zero-based position in the caller's labels: for "Yes" and "No", pressing
    // "No" gives 1. A box dismissed without a button finds no match and gives -1.
    auto it = std::find(pressable.begin(), pressable.end(), box->clickedButton());
    int index = it == pressable.end() ? -1 : static_cast<int>(it - pressable.begin());
    if (*answer) (*answer)(index);
  });
  alerts_[id] = box;
  box->open();
  return id;
}

void QtNative::cancelAlert(AlertId id) {
  auto it = alerts_.find(id);
  if (it == alerts_.end()) return;
  QPointer<QMessageBox> box = it->second;
  alerts_.erase(it);
  if (!box) return;
  // Closing emits finished, which would run the callback; disconnecting first makes a cancelled
  // alert end without an answer.
  QObject::disconnect(box, nullptr, &context_, nullptr);
  box->close();
}

std::shared_ptr<WebView> QtNative::newWebView(double, double, double, double) {
  return std::make_shared<UnavailableWebView>();
}

void QtNative::choosePhoto(const PhotoRequest& request, std::function<void(const PhotoResult&)> done) {
  auto* dialog = new QFileDialog(canvas_, QString(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                 "Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif)");
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The chosen picture is copied to the place the request names, and the caller gets the path of
  // the copy. A dismissed dialog, an absent runtime or a failed read or write leaves the result as
  // constructed, yet done is still called.
  QObject::connect(dialog, &QFileDialog::finished, &context_, [dialog, request, done](int result) {
    PhotoResult photo;
    QStringList chosen = dialog->selectedFiles();
    if (result == QDialog::Accepted && !chosen.isEmpty() && hasRuntime()) {
      auto& files = runtime().files();
      auto target = files.pathFor(request.filename, request.dir);
      auto data = files.read(chosen.front().toStdString());
      if (target && data.ok && files.write(*target, data.data).ok) {
        photo.completed = true;
        photo.path = *target;
      }
    }
    if (done) done(photo);
  });
  dialog->open();
}

}  // namespace engine::qt
