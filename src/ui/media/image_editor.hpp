#pragma once
// A modal dialog with a square crop area in which a picture is moved, scaled, mirrored and
// rotated; Apply saves the square as it shows the picture to a PNG and hands it over as an image
// data URL. Three forms: "food" (steppers, background removal and a server preview), "chat" and
// the avatar form (zoom only, with a circular guide).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/timers.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"
#include "src/ui/media/image_framing.hpp"

namespace zem::ui::media::image_editor {

// Sent with every preview and apply; the service reads them as remove_background and
// remove_islands. Outside the food form both are true.
struct EditFlags {
  bool removeBackground = true;
  bool removeIslands = true;
};

// Each called once by the caller.
using PreviewAnswer = std::function<void(bool ok, const std::string& previewDataUrl, const std::string& error)>;
using ApplyAnswer = std::function<void(bool ok, const std::string& error)>;

// What the picture is for: an avatar's crop shows a round guide, a food photo has its own controls.
enum class Mode { avatar, food, chat };

struct Options {
  std::shared_ptr<engine::Group> parent;  // required; receives the dialog
  design::theme::ThemePtr theme;          // required
  Mode mode = Mode::avatar;
  std::shared_ptr<engine::Image> initialPhoto;  // without one the picker opens at once
  bool allowChoose = true;
  std::string title = "Image";
  std::string chooseText = "Choose";
  std::string applyText = "Apply";
  std::string cancelText = "Cancel";
  std::string preparingText = "Preparing…";
  std::string savingText = "Saving…";
  std::string saveErrorText = "Save failed";
  std::string removeBackgroundText = "Remove background";
  std::string removeIslandsText = "Include islands";
  std::function<void(const std::string& dataUrl, const EditFlags& flags, PreviewAnswer answer)> onPreview;  // food only
  std::function<void(const std::string& dataUrl, const EditFlags& flags, ApplyAnswer answer)> onApply;
  std::function<void()> onClose;
};

class ImageEditor : public std::enable_shared_from_this<ImageEditor> {
 public:
  explicit ImageEditor(Options options);
  ImageEditor(const ImageEditor&) = delete;
  ImageEditor& operator=(const ImageEditor&) = delete;
  // An editor its owner drops without closing it lets go of all it holds too, onClose aside.
  ~ImageEditor();

  // Idempotent: removes the dialog, stops a pending preview, releases the layout lock, then calls
  // onClose. Answers that arrive later are ignored.
  void close();

  std::shared_ptr<engine::Group> view;  // the dialog

  // State and parts a test may look at.
  bool closed = false, choosing = false, applying = false;
  bool removeBackground = true, includeIslands = true;
  int previewGeneration = 0;
  image_framing::Dialog geometry;
  image_framing::Transform transform;
  std::shared_ptr<engine::Container> crop;
  std::shared_ptr<engine::Image> picture, preview;
  std::shared_ptr<engine::Text> status;
  std::shared_ptr<controls::button::Button> chooseButton, applyButton, cancelButton;
  // The food form's buttons and stepper values by their texts ("X+", "°-", "↔", ...).
  std::vector<std::pair<std::string, std::shared_ptr<controls::button::Button>>> controls;
  std::vector<std::shared_ptr<engine::Text>> stepperValues;  // X, Y, XY, °

 private:
  friend std::shared_ptr<ImageEditor> open(Options options);
  // Draws the dialog and takes in the first picture (or starts the picker); the controls' handlers
  // hold the editor weakly, so this runs once it is owned.
  void start();
  using Done = std::function<void(std::optional<std::string> dataUrl)>;
  bool isFood() const { return options_.mode == Mode::food; }
  void drawFrame(const core::responsive::Metrics& metrics);
  void drawFoodControls(double panelLeft, double cx, double y);
  void drawZoomControls(double cx, double y);
  void drawButtons(double cx, double panelBottom);
  std::shared_ptr<controls::button::Button> addButton(const std::string& text, double width, double x, double y,
                                                      std::function<void(ImageEditor&)> action);
  bool onCropTouch(const engine::Event& event);
  void choose();
  void apply();
  void placePicture(std::shared_ptr<engine::Image> image);
  void fit();
  void showTransform();
  void showStepperValues();
  void askPreview();
  void runPreview(int generation);
  void dropPreview();
  void capture(Done done);
  void readBack(const std::string& name, int attempt, Done done);
  void setStatus(const std::string& text);
  // The timers, controls, dialog and layout lock; once.
  void releaseAll();
  std::function<void()> guarded(std::function<void(ImageEditor&)> action);

  Options options_;
  double cropCenterY_ = 0;
  std::vector<core::component::ComponentPtr> components_;
  core::responsive::LayoutLock lock_;
  engine::TimerHandle previewTimer_ = 0;
  std::vector<engine::TimerHandle> readTimers_;
  std::shared_ptr<engine::Rect> cropHit_;
  std::optional<engine::Point> dragFinger_;
};

// Raises "image editor parent is required" or "image editor theme is required".
std::shared_ptr<ImageEditor> open(Options options);

}  // namespace zem::ui::media::image_editor
