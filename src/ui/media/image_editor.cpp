/*
 * Builds the dialog and carries a picture through it: open() makes the editor, then draws the
 * frame and takes in the first picture or asks for one. Drags and buttons change `transform`,
 * which showTransform() copies onto the picture. Preview and apply both save the crop container to
 * a temporary PNG through capture(), and readBack() polls until that file can be read as a data
 * URL. Work that finishes later meets two guards: a weak reference with `closed` for the editor's
 * life and, for previews, previewGeneration, which dropPreview() raises to make earlier requests
 * stale.
 */
#include "src/ui/media/image_editor.hpp"

#include <algorithm>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/media/photo_picker.hpp"
#include "src/util/base64.hpp"

namespace zem::ui::media::image_editor {

namespace {

namespace button = controls::button;
namespace framing = image_framing;

// Counted from the latest change, as each new request cancels the one still waiting.
constexpr double previewDelayMs = 250;
constexpr double readRetryMs = 50;
// The first read comes at once, so 20 reads mean at most 19 waits of 50 ms, about 950 ms, before a
// capture counts as failed.
constexpr int maxReads = 20;
constexpr double cropTop = 58;
constexpr double controlButtonHeight = 28;
constexpr double cancelFromBottom = 30;

// Answers a reference to one of its arguments, so a fallback built from a literal lives just to
// the end of the calling expression; use the result there or copy it.
const std::string& orDefault(const std::string& text, const std::string& fallback) {
  return text.empty() ? fallback : text;
}

bool isImageDataUrl(const std::string& text) { return text.rfind("data:image/", 0) == 0; }

// The random part keeps two files named within the same second apart.
std::string temporaryName(const std::string& prefix) {
  auto& rt = engine::runtime();
  return prefix + std::to_string(rt.wallMs() / 1000) + "-" + std::to_string(rt.randomInt(10000, 99999)) + ".png";
}

// Answering true ends the event here, so nothing under the dialog reacts to it.
void swallowTouches(engine::DisplayObject& object) {
  object.addEventListener("touch", [](const engine::Event&) { return true; });
  object.addEventListener("tap", [](const engine::Event&) { return true; });
}

}  // namespace

ImageEditor::ImageEditor(Options options) : options_(std::move(options)) {
  // Both checks come before the layout lock is taken, so a refused dialog never blocks resizes.
  if (!options_.parent) throw Error("image editor parent is required");
  if (!options_.theme) throw Error("image editor theme is required");
  // Resizes wait until the editor closes: its geometry is fixed at opening.
  lock_ = core::responsive::acquireLayoutLock();
  view = engine::Group::create(options_.parent.get());
}

// Wraps an action for buttons and timers that may outlive the editor. The weak reference avoids a
// cycle through the components the editor owns, and `self` keeps the editor alive until the action
// returns, even when that action closes it and the owner lets go.
std::function<void()> ImageEditor::guarded(std::function<void(ImageEditor&)> action) {
  return [weak = weak_from_this(), action = std::move(action)] {
    auto self = weak.lock();
    if (self && !self->closed) action(*self);
  };
}

// Creation order is stacking order: dimmer, panel, square, crop area, guide, then controls. Only
// children of `crop` reach the saved PNG, which is why the square's background and the guide
// belong to `view` instead.
void ImageEditor::drawFrame(const core::responsive::Metrics& m) {
  const auto& theme = *options_.theme;
  const double cx = m.centerX, cy = m.centerY;
  // Kept for the editor's life: fit() and the preview image use the same crop side later.
  geometry = framing::dialog(m.width, m.height, isFood());
  const double W = geometry.width, H = geometry.height, S = geometry.cropSide;
  const double top = cy - H / 2, bottom = cy + H / 2, left = cx - W / 2;

  auto dim = engine::Rect::create(view.get(), cx, cy, m.width, m.height);
  dim->fill = engine::Paint::solid(0, 0, 0, 0.68);
  swallowTouches(*dim);
  auto panel = engine::RoundedRect::create(view.get(), cx, cy, W, H, 16);
  design::theme::applyFill(*panel, design::theme::color(theme, "surface"));
  design::theme::applyStroke(*panel, design::theme::color(theme, "border"));
  panel->strokeWidth = 1;
  swallowTouches(*panel);

  auto title = engine::Text::create(view.get(), {.text = options_.title, .x = cx, .y = top + 24, .width = W - 48,
                                                 .font = engine::Font::bold(), .fontSize = 17,
                                                 .align = engine::TextAlign::center});
  title->color = design::theme::color(theme, "text");

  // With a panel top at 50 and a side of 310 the centre lies at 50 + 58 + 155 = 263.
  cropCenterY_ = top + cropTop + S / 2;
  auto square = engine::Rect::create(view.get(), cx, cropCenterY_, S, S);
  design::theme::applyFill(*square, design::theme::color(theme, "surfaceRaised"));
  crop = engine::Container::create(view.get(), S, S);
  crop->x = cx;
  crop->y = cropCenterY_;
  // Invisible but still touchable, and it must stay the last child of `crop`: placePicture() and
  // the preview insert beneath it, so neither can take the drag away.
  cropHit_ = engine::Rect::create(crop.get(), 0, 0, S, S);
  cropHit_->alpha = 0;
  cropHit_->isHitTestable = true;
  cropHit_->addEventListener("touch", [weak = weak_from_this()](const engine::Event& event) {
    auto self = weak.lock();
    return !self || self->onCropTouch(event);
  });

  if (options_.mode == Mode::avatar) {
    auto guide = engine::Circle::create(view.get(), cx, cropCenterY_, S / 2 - 2);
    guide->fill = engine::Paint::none();
    design::theme::applyStroke(*guide, design::theme::color(theme, "primary"));
    guide->strokeWidth = 3;
    // Its inside is see-through, so touches there go on to the crop area beneath.
    guide->hitTestEnabled = false;
  }

  // Has to exist before start() goes on, since choosing and previewing write to it.
  status = engine::Text::create(view.get(), {.text = "", .x = cx, .y = bottom - 12, .width = W - 24, .fontSize = 10,
                                             .align = engine::TextAlign::center});
  status->color = design::theme::color(theme, "textMuted");

  const double y0 = top + cropTop + S + 8;
  if (isFood()) {
    drawFoodControls(left, cx, y0);
  } else {
    drawZoomControls(cx, y0 + 18);
  }
  drawButtons(cx, bottom);
}

// Registers the button in components_ so that releaseAll() destroys it; callers add it to
// `controls` under a name themselves.
std::shared_ptr<button::Button> ImageEditor::addButton(const std::string& text, double width, double x, double y,
                                                       std::function<void(ImageEditor&)> action) {
  auto press = guarded(std::move(action));
  auto created = button::create({.theme = options_.theme, .text = text, .width = width, .height = controlButtonHeight,
                                 .variant = "secondary", .onPress = [press](button::Button&) { press(); }});
  view->insert(created->view);
  created->view->x = x;
  created->view->y = y;
  components_.push_back(created);
  return created;
}

// Lays the rows out downwards from y: steppers at +16, +48, +80 and +112, the mirror row at +142,
// the switches at +177 and +207. The fixed 390 that the food form takes off the panel height in
// framing::dialog() must cover all this, so a new row needs a larger share there.
void ImageEditor::drawFoodControls(double left, double cx, double y) {
  const auto& theme = *options_.theme;
  struct Row {
    const framing::Stepper* stepper;
    double framing::Transform::*value;
  };
  // The order is fixed by showStepperValues(), which addresses the value texts by index.
  const Row rows[] = {{&framing::stepperX, &framing::Transform::scaleX},
                      {&framing::stepperY, &framing::Transform::scaleY},
                      {&framing::stepperXY, &framing::Transform::zoom},
                      {&framing::stepperRotation, &framing::Transform::rotation}};
  for (const auto& row : rows) {
    y += 16;
    auto label = engine::Text::create(view.get(), {.text = row.stepper->label, .x = left + 18, .y = y,
                                                   .font = engine::Font::bold(), .fontSize = 11});
    label->anchorX = 0;
    label->color = design::theme::color(theme, "text");
    auto value = engine::Text::create(view.get(), {.text = framing::shown(*row.stepper, transform.*row.value), .x = cx,
                                                   .y = y, .width = 80, .font = engine::Font::bold(), .fontSize = 11,
                                                   .align = engine::TextAlign::center});
    value->color = design::theme::color(theme, "text");
    stepperValues.push_back(value);
    for (int direction : {-1, 1}) {
      // Captures the stepper's address and the member pointer by value; the steppers are namespace
      // constants, so both stay valid after `rows` is gone.
      auto step = [stepper = row.stepper, member = row.value, direction](ImageEditor& editor) {
        editor.transform.*member = framing::stepped(*stepper, editor.transform.*member, direction);
        editor.showTransform();
        editor.showStepperValues();
        editor.askPreview();
      };
      // The key uses a plain hyphen, as in "X-", while the button itself shows a true minus sign.
      controls.emplace_back(std::string(row.stepper->label) + (direction < 0 ? "-" : "+"),
                            addButton(direction < 0 ? "−" : "+", 42, cx + direction * 74, y, step));
    }
    y += 16;
  }

  y += 14;
  // Flipping the sign of the factor mirrors the picture without touching its position, zoom or
  // stepper values, and a second press restores it.
  controls.emplace_back("↔", addButton("↔", 48, cx - 92, y, [](ImageEditor& editor) {
                          editor.transform.mirrorX = -editor.transform.mirrorX;
                          editor.showTransform();
                          editor.askPreview();
                        }));
  controls.emplace_back("↕", addButton("↕", 48, cx - 32, y, [](ImageEditor& editor) {
                          editor.transform.mirrorY = -editor.transform.mirrorY;
                          editor.showTransform();
                          editor.askPreview();
                        }));
  // Resets position, mirroring and rotation along with the scales, but leaves the two switches as
  // they are.
  controls.emplace_back("↶", addButton("↶", 58, cx + 42, y, [](ImageEditor& editor) {
                          editor.fit();
                          editor.askPreview();
                        }));

  struct Toggle {
    const std::string* text;
    bool ImageEditor::*flag;
  };
  const Toggle toggles[] = {{&options_.removeBackgroundText, &ImageEditor::removeBackground},
                            {&options_.removeIslandsText, &ImageEditor::includeIslands}};
  // The distance from the mirror row to the first switch, then between the switches.
  const double gaps[] = {35, 30};
  for (int i = 0; i < 2; ++i) {
    y += gaps[i];
    auto flag = toggles[i].flag;
    // The starting value true has to match the initial values of removeBackground and
    // includeIslands, as onChange reports later changes only.
    auto toggle = controls::switch_control::standard(
        {.theme = options_.theme, .value = true, .onChange = [weak = weak_from_this(), flag](bool value, auto&) {
           auto self = weak.lock();
           if (!self || self->closed) return;
           (*self).*flag = value;
           // With background removal off, askPreview() returns before it drops anything, so the
           // old preview must be dropped here to bring the plain picture back.
           if (flag == &ImageEditor::removeBackground && !value) {
             self->dropPreview();
           } else {
             self->askPreview();
           }
         }});
    view->insert(toggle->view);
    toggle->view->x = left + 29;
    toggle->view->y = y;
    components_.push_back(toggle);
    auto text = engine::Text::create(view.get(), {.text = *toggles[i].text, .x = left + 54, .y = y,
                                                  .width = geometry.width - 82, .fontSize = 11});
    text->anchorX = 0;
    text->color = design::theme::color(theme, "text");
  }
}

// Zoom starts at 1, the covering scale, and zoomed() never goes below it, so these forms cannot
// shrink the picture under the square's size. No preview is asked for, as askPreview() serves the
// food form alone.
void ImageEditor::drawZoomControls(double cx, double y) {
  controls.emplace_back("-", addButton("−", 42, cx - 60, y, [](ImageEditor& editor) {
                          editor.transform.zoom = framing::zoomed(editor.transform.zoom, -1);
                          editor.showTransform();
                        }));
  controls.emplace_back("+", addButton("+", 42, cx, y, [](ImageEditor& editor) {
                          editor.transform.zoom = framing::zoomed(editor.transform.zoom, 1);
                          editor.showTransform();
                        }));
  controls.emplace_back("↶", addButton("↶", 42, cx + 60, y, [](ImageEditor& editor) { editor.fit(); }));
}

void ImageEditor::drawButtons(double cx, double bottom) {
  namespace action_button = controls::action_button;
  auto place = [this](std::shared_ptr<action_button::ActionButton> created, double x, double y) {
    view->insert(created->view);
    created->view->x = x;
    created->view->y = y;
    components_.push_back(created);
    return created;
  };
  // guarded() runs while the buttons are being drawn, so the stored callback holds its weak
  // reference and not `this`.
  auto pressed = [this](std::function<void(ImageEditor&)> action) {
    return [press = guarded(std::move(action))](button::Button&) { press(); };
  };
  const double height = options_.theme->tokens.actionButton ? options_.theme->tokens.actionButton->height : 40;
  // The pair stands clear above Cancel whatever height the action buttons have.
  const double pairY = bottom - cancelFromBottom - height - 4;

  button::Options applyOptions{.theme = options_.theme, .text = options_.applyText,
                               .onPress = pressed([](ImageEditor& editor) { editor.apply(); })};
  const double applyWidth = action_button::measure(applyOptions);
  if (options_.allowChoose) {
    button::Options chooseOptions{.theme = options_.theme, .text = options_.chooseText, .variant = "secondary",
                                  .onPress = pressed([](ImageEditor& editor) { editor.choose(); })};
    const double chooseWidth = action_button::measure(chooseOptions);
    // Centres both buttons as one block: widths of 100 and 80 start at cx - 94 and put the centres
    // at cx - 44 and cx + 54.
    const double pairLeft = cx - (chooseWidth + 8 + applyWidth) / 2;
    chooseButton = place(action_button::create(chooseOptions), pairLeft + chooseWidth / 2, pairY);
    applyButton = place(action_button::create(applyOptions), pairLeft + chooseWidth + 8 + applyWidth / 2, pairY);
  } else {
    applyButton = place(action_button::create(applyOptions), cx, pairY);
  }
  cancelButton = place(action_button::create({.theme = options_.theme, .text = options_.cancelText, .variant = "ghost",
                                              .onPress = pressed([](ImageEditor& editor) { editor.close(); })}),
                       cx, bottom - cancelFromBottom);
}

void ImageEditor::start() {
  drawFrame(core::responsive::metrics());
  if (options_.initialPhoto) {
    placePicture(options_.initialPhoto);
  } else {
    choose();
  }
}

// Answers true in each case, even without a picture, so a touch on the square never falls through
// to the panel.
bool ImageEditor::onCropTouch(const engine::Event& event) {
  if (closed || !picture) return true;
  auto& stage = engine::runtime().stage();
  if (event.phase == "began") {
    // Focus keeps this finger's later phases coming here when it slides off the square; it is
    // given back when the touch ends or is cancelled.
    stage.setFocus(cropHit_, event.id);
    dragFinger_ = engine::Point{event.x, event.y};
  } else if (event.phase == "moved" && dragFinger_) {
    // Adds just the movement since the last event: a finger going from 100 to 110 to 125 adds 10,
    // then 15. The picture therefore does not jump to the finger at the start.
    transform.x += event.x - dragFinger_->x;
    transform.y += event.y - dragFinger_->y;
    dragFinger_ = engine::Point{event.x, event.y};
    showTransform();
    // A preview shows the old position, so the picture itself is shown while dragging and a new
    // preview is asked for on release.
    dropPreview();
  } else if ((event.phase == "ended" || event.phase == "cancelled") && dragFinger_) {
    stage.setFocus(nullptr, event.id);
    dragFinger_.reset();
    askPreview();
  }
  return true;
}

void ImageEditor::choose() {
  if (choosing) return;
  // Set before the picker is called, so an answer given within that call still clears it.
  choosing = true;
  setStatus("");
  photo_picker::select([weak = weak_from_this()](std::shared_ptr<engine::Image> image, const std::string& error) {
    auto self = weak.lock();
    if (!self || self->closed) return;
    self->choosing = false;
    if (!image) {
      // Cancelling is no error: the status stays empty and a picture chosen earlier remains.
      self->setStatus(error == "file_picker_cancelled" ? "" : error);
      return;
    }
    self->placePicture(std::move(image));
  });
}

void ImageEditor::placePicture(std::shared_ptr<engine::Image> image) {
  // Must come before the swap, as it also makes the current picture visible again and voids
  // previews of it.
  dropPreview();
  if (picture) picture->removeSelf();
  picture = std::move(image);
  // Index 0 puts the picture at the bottom, beneath cropHit_.
  crop->insert(0, picture);
  fit();
  askPreview();
}

void ImageEditor::fit() {
  if (!picture) return;
  transform = framing::fitted(geometry.cropSide, picture->naturalWidth, picture->naturalHeight);
  // The base scale is worked out from the natural size, so the picture must have that size before
  // scaling. For a side of 310, a picture of 620 by 1240 gets base 0.5 and appears as 310 by 620.
  picture->width = picture->naturalWidth;
  picture->height = picture->naturalHeight;
  showTransform();
  showStepperValues();
}

void ImageEditor::showTransform() {
  if (!picture) return;
  picture->x = transform.x;
  picture->y = transform.y;
  picture->xScale = transform.xScale();
  picture->yScale = transform.yScale();
  picture->rotation = transform.rotation;
}

void ImageEditor::showStepperValues() {
  // The other forms have no stepper texts, yet fit() calls this for them too.
  if (stepperValues.size() != 4) return;
  stepperValues[0]->setText(framing::shown(framing::stepperX, transform.scaleX));
  stepperValues[1]->setText(framing::shown(framing::stepperY, transform.scaleY));
  stepperValues[2]->setText(framing::shown(framing::stepperXY, transform.zoom));
  stepperValues[3]->setText(framing::shown(framing::stepperRotation, transform.rotation));
}

// Several quick changes lead to one preview, 250 ms after the last of them. Does nothing outside
// the food form, without a picture or with background removal off.
void ImageEditor::askPreview() {
  if (!isFood() || !picture || !removeBackground || !options_.onPreview) return;
  dropPreview();
  // Read after dropPreview() has raised it, so the number belongs to this request.
  const int generation = previewGeneration;
  previewTimer_ = engine::runtime().performWithDelay(previewDelayMs, guarded([generation](ImageEditor& editor) {
                                                       editor.previewTimer_ = 0;
                                                       editor.runPreview(generation);
                                                     }));
}

void ImageEditor::runPreview(int generation) {
  if (generation != previewGeneration) return;
  setStatus(options_.preparingText);
  capture([weak = weak_from_this(), generation](std::optional<std::string> dataUrl) {
    auto self = weak.lock();
    // The generation is checked again after each wait, since the picture may have changed during
    // the capture or while the service worked.
    if (!self || self->closed || generation != self->previewGeneration) return;
    if (!dataUrl) {
      self->setStatus("");
      return;
    }
    // Shared by all copies of the callback, so just the first answer that gets through counts.
    auto answered = std::make_shared<bool>(false);
    // The first flag can be a plain true: switching background removal off raises the generation
    // and ends this request.
    self->options_.onPreview(*dataUrl, {true, self->includeIslands},
                             [weak, generation, answered](bool ok, const std::string& previewUrl, const std::string& error) {
                               auto editor = weak.lock();
                               if (*answered || !editor || editor->closed || generation != editor->previewGeneration) return;
                               *answered = true;
                               if (!ok) {
                                 editor->setStatus(orDefault(error, orDefault(editor->options_.saveErrorText, "Preview failed")));
                                 return;
                               }
                               editor->setStatus("");
                               if (!isImageDataUrl(previewUrl)) return;
                               auto written = util::base64::writeDataUrl(previewUrl, temporaryName("zem-image-preview-"));
                               if (!written.value) return;
                               const double S = editor->geometry.cropSide;
                               // The capture covered the whole square, so its answer is shown at
                               // the square's size, without the picture's transform.
                               editor->preview = engine::Image::create(nullptr, *written.value, engine::Dir::temporary, S, S);
                               if (!editor->preview) return;
                               // Inserting at the last index places it above the picture and
                               // directly under cropHit_.
                               editor->crop->insert(editor->crop->numChildren() - 1, editor->preview);
                               // Otherwise the original would show through where the preview is
                               // transparent.
                               if (editor->picture) editor->picture->isVisible = false;
                             });
  });
}

void ImageEditor::dropPreview() {
  ++previewGeneration;
  engine::runtime().cancelTimer(previewTimer_);
  previewTimer_ = 0;
  if (preview) {
    preview->removeSelf();
    preview.reset();
  }
  if (picture) picture->isVisible = true;
}

// A second press is ignored while one is under way, and without a picture the button opens the
// picker instead. `applying` is cleared on failure alone.
void ImageEditor::apply() {
  if (applying) return;
  if (!picture) {
    choose();
    return;
  }
  applying = true;
  applyButton->setEnabled(false);
  setStatus(options_.preparingText);
  // Removes the preview and shows the picture before capturing, so the original is saved rather
  // than the processed image.
  dropPreview();
  capture([weak = weak_from_this()](std::optional<std::string> dataUrl) {
    auto self = weak.lock();
    if (!self || self->closed) return;
    // Takes the editor as an argument and captures nothing, so the answer callback can copy it
    // without keeping the editor alive.
    auto failed = [](ImageEditor& editor, const std::string& error) {
      editor.applying = false;
      editor.applyButton->setEnabled(true);
      editor.setStatus(orDefault(error, orDefault(editor.options_.saveErrorText, "Save failed")));
    };
    if (!dataUrl) {
      failed(*self, "");
      return;
    }
    self->setStatus(self->options_.savingText);
    if (!self->options_.onApply) return;
    const EditFlags flags = self->isFood() ? EditFlags{self->removeBackground, self->includeIslands} : EditFlags{};
    auto answered = std::make_shared<bool>(false);
    self->options_.onApply(*dataUrl, flags, [weak, answered, failed](bool ok, const std::string& error) {
      auto editor = weak.lock();
      if (*answered || !editor || editor->closed) return;
      *answered = true;
      // A success leaves the dialog to the caller, who closes it.
      if (!ok) failed(*editor, error);
    });
  });
}

// Ends in one call of `done`, with nothing if the file could not be read, unless the editor closes
// first. Without a path the save is skipped and the reads run out.
void ImageEditor::capture(Done done) {
  const std::string name = temporaryName("zem-image-edit-");
  auto& rt = engine::runtime();
  if (auto path = rt.files().pathFor(name, engine::Dir::temporary)) {
    // A leftover of the same name could otherwise be read back as the new picture.
    if (rt.files().exists(*path)) rt.files().remove(*path);
    // The picture alone, off-screen parts included, on a transparent background.
    rt.graphics().saveToPng(*crop, *path);
  }
  readBack(name, 1, std::move(done));
}

void ImageEditor::readBack(const std::string& name, int attempt, Done done) {
  auto read = util::base64::fileDataUrl(name, engine::Dir::temporary);
  if (read.value || attempt >= maxReads) {
    done(read.value);
    return;
  }
  // The handles are kept so that releaseAll() can cancel reads still waiting.
  readTimers_.push_back(engine::runtime().performWithDelay(
      readRetryMs, guarded([name, attempt, done](ImageEditor& editor) { editor.readBack(name, attempt + 1, done); })));
}

void ImageEditor::setStatus(const std::string& text) { status->setText(text); }

void ImageEditor::releaseAll() {
  if (closed) return;
  // Set before the teardown, so callbacks that fire during it do nothing and the destructor after
  // close() finds the work done.
  closed = true;
  // The destructor may run after the runtime has gone, and its timers with it.
  if (engine::hasRuntime()) {
    auto& rt = engine::runtime();
    rt.cancelTimer(previewTimer_);
    for (auto timer : readTimers_) rt.cancelTimer(timer);
  }
  readTimers_.clear();
  // Newest first, and before the group that holds their views is removed.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->destroy();
  components_.clear();
  view->removeSelf();
  // Released last, so a resize that was held back finds the dialog already gone.
  lock_.release();
}

ImageEditor::~ImageEditor() { releaseAll(); }

void ImageEditor::close() {
  if (closed) return;
  releaseAll();
  // Comes after the release, so the callback may open another editor or let go of this one.
  if (options_.onClose) options_.onClose();
}

std::shared_ptr<ImageEditor> open(Options options) {
  // start() cannot be part of the constructor: weak_from_this() is empty there, and handlers made
  // with it would never act.
  auto editor = std::make_shared<ImageEditor>(std::move(options));
  editor->start();
  return editor;
}

}  // namespace zem::ui::media::image_editor
