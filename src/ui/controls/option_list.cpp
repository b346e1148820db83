/*
 * Lays out a popup of choice rows beside a text field and turns touches and wheel turns into
 * scrolling, choosing and closing. open registers the list with the focus manager before build
 * measures the rows, picks the side of the field and creates the display objects with their
 * listeners. Scrolling goes through moveRowsTo and selection through choose, which writes straight
 * into the field. A single choice closes the list, while a multiple one flips keys until the
 * confirm button is tapped. close and remove both set closing_, after which row touches, wheel
 * turns and further close calls have no effect.
 */
#include "src/ui/controls/option_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "src/ui/core/interaction_guard.hpp"
#include "src/ui/primitives/icon.hpp"
#include "src/util/text_form.hpp"

namespace zem::ui::controls::option_list {

namespace {

constexpr double rowTextSize = 14, minRowHeight = 27, rowPadding = 8;
constexpr double confirmStrip = 42, fieldGap = 10;
constexpr double imageLead = 44, iconLead = 40, plainLead = 14, ringTrail = 42, plainTrail = 14;
constexpr double catcherTolerance = 18, scrollThreshold = 8, barHeight = 4, barTolerance = 0.5;
constexpr double fadeInMs = 140, fadeOutMs = 100, slideIn = 4;

// An image wins over an icon. A text 100 wide with an icon in a multiple list needs 40 + 100 + 42
// = 182.
double leadOf(const text_field::Choice& choice) {
  return choice.image ? imageLead : choice.icon ? iconLead : plainLead;
}

}  // namespace

OptionList::OptionList(const std::shared_ptr<text_field::TextField>& field) : field_(field) {}

std::shared_ptr<OptionList> OptionList::open(const std::shared_ptr<text_field::TextField>& field) {
  auto list = std::shared_ptr<OptionList>(new OptionList(field));
  std::weak_ptr<OptionList> weak = list;
  // The focus manager gets a weak pointer, so its callback neither keeps the list alive nor
  // touches one that is gone. The destroyed test comes after activation, so a field destroyed in
  // the course of it is caught and its registration released.
  core::focus_manager::activate(field.get(), [weak] {
    if (auto open = weak.lock()) open->close(false, false);
  });
  if (field->destroyed) {
    core::focus_manager::release(field.get());
    return nullptr;
  }
  list->selectedWhenOpened_ = field->selected;
  list->build();
  return list;
}

// Runs once per list, since it appends to dots, and needs the field alive: field_ is locked here
// without a test.
void OptionList::build() {
  auto field = field_.lock();
  auto& rt = engine::runtime();
  const auto& theme = *field->options().theme;
  auto colorOf = [&](const std::string& name) { return design::theme::color(theme, name); };
  const auto& choices = field->choices;
  bool multiple = field->options().multiple;
  engine::Group* overlay = field->options().overlayParent ? field->options().overlayParent : &rt.stage().root();
  engine::Bounds safe = rt.stage().safeArea();
  engine::Bounds fieldBox{field->view->localToContent({-field->width / 2, -field->height / 2}).x,
                          field->view->localToContent({-field->width / 2, -field->height / 2}).y,
                          field->view->localToContent({field->width / 2, field->height / 2}).x,
                          field->view->localToContent({field->width / 2, field->height / 2}).y};

  // Width: the widest row's need, at least the field, at most the room to the right.
  auto& graphics = rt.graphics();
  double trail = multiple ? ringTrail : plainTrail;
  double widest = 0;
  for (const auto& choice : choices) {
    double textWidth = graphics.measureText(choice.text, engine::Font::system(), rowTextSize, 0).width;
    widest = std::max(widest, leadOf(choice) + textWidth + trail);
  }
  double panelWidth = std::min(std::max(widest, field->width), safe.xMax - fieldBox.xMin);
  std::vector<double> heights;
  for (const auto& choice : choices) {
    // The floor of 1 keeps the wrap width positive when lead and trail use up the panel; the first
    // pass gives 0 to measure without wrapping.
    double wrap = std::max(1.0, panelWidth - leadOf(choice) - trail);
    double textHeight = graphics.measureText(choice.text, engine::Font::system(), rowTextSize, wrap).height;
    heights.push_back(std::max(minRowHeight, textHeight + rowPadding));
  }
  rowsHeight = 0;
  for (double h : heights) rowsHeight += h;
  // A negative maxVisibleOptions counts as 0, since the cast to an unsigned size would make it
  // huge.
  std::size_t shown = std::min(choices.size(), static_cast<std::size_t>(std::max(0, field->options().maxVisibleOptions)));
  double strip = multiple ? confirmStrip : 0;
  double wanted = strip;
  for (std::size_t i = 0; i < shown; ++i) wanted += heights[i];
  double roomBelow = safe.yMax - (fieldBox.yMax + fieldGap);
  double roomAbove = (fieldBox.yMin - fieldGap) - safe.yMin;
  // Goes above only when the list does not fit below and there is more room above. With 200
  // wanted, 150 below and 300 above it opens above; with 120 above it stays below and scrolls.
  opensAbove = roomBelow < wanted && roomBelow < roomAbove;
  double room = opensAbove ? roomAbove : roomBelow;
  // The confirm strip is taken off first, so the rows give way and the button stays. Five rows of
  // 27 with the strip want 177; in a room of 150 the viewport gets 108 and the panel 150.
  viewportHeight = std::max(1.0, std::min(wanted, room) - strip);
  double panelHeight = viewportHeight + strip;

  group = engine::Group::create(overlay);
  group->name = "text_field.list";
  auto origin = overlay->contentToLocal({0, 0}).value_or(engine::Point{});
  catcher = engine::Rect::create(group.get(), (safe.xMin + safe.xMax) / 2 + origin.x, (safe.yMin + safe.yMax) / 2 + origin.y,
                                 safe.width(), safe.height());
  catcher->fill = engine::Paint::solid(0, 0, 0, 1);
  catcher->alpha = 0.01;
  // Listeners hold the list weakly: it owns the objects they hang on, and a strong pointer would
  // let the two keep each other alive.
  std::weak_ptr<OptionList> weak = weak_from_this();
  catcher->addEventListener("touch", [weak](const engine::Event& event) {
    auto list = weak.lock();
    if (!list) return true;
    auto& stage = engine::runtime().stage();
    if (event.phase == "began") stage.setFocus(list->catcher, event.id);
    if (event.phase == "ended" || event.phase == "cancelled") {
      stage.setFocus(nullptr, event.id);
      // Only vertical travel counts: a finger lifted 15 lower closes the list, one lifted 25 lower
      // does not, and a cancelled touch never does.
      if (event.phase == "ended" && std::abs(event.y - event.yStart) <= catcherTolerance) list->close(false, true);
    }
    return true;
  });
  catcher->addEventListener("tap", [](const engine::Event&) { return true; });

  double panelTop = opensAbove ? fieldBox.yMin - fieldGap - panelHeight : fieldBox.yMax + fieldGap;
  auto center = overlay->contentToLocal({fieldBox.xMin + panelWidth / 2, panelTop + panelHeight / 2}).value_or(engine::Point{});
  panel = engine::Group::create(group.get());
  panel->name = "text_field.list.panel";
  panel->x = center.x;
  // Starts 4 nearer the field than its resting place and slides away from it, whichever side it
  // opens on.
  panel->y = center.y + (opensAbove ? slideIn : -slideIn);
  panel->alpha = 0;
  auto background = engine::RoundedRect::create(panel.get(), 0, 0, panelWidth, panelHeight, theme.tokens.radius.sm);
  design::theme::applyFill(*background, colorOf("surfaceRaised"));
  design::theme::applyStroke(*background, colorOf("border"));
  background->strokeWidth = 1;
  const void* owner = field.get();
  background->addEventListener("touch", [owner](const engine::Event&) {
    core::focus_manager::markInside(owner);
    return true;
  });

  panel->addEventListener("wheel", [weak](const engine::Event& event) {
    auto list = weak.lock();
    return list ? list->handleWheel(event) : true;
  });

  auto viewport = engine::Container::create(panel.get(), panelWidth, viewportHeight);
  // Objects are placed by their centre. With a panel of 150 and a viewport of 108 the y is -21, so
  // the viewport spans -75 to 33 and leaves the lower 42 to the confirm strip.
  viewport->y = -panelHeight / 2 + viewportHeight / 2;
  rows = engine::Group::create(viewport.get());
  rows->y = -viewportHeight / 2;
  double top = 0;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const auto& choice = choices[i];
    double h = heights[i];
    auto row = engine::Group::create(rows.get());
    row->y = top + h / 2;
    row->name = "text_field.list.row." + std::to_string(i);
    auto hit = engine::Rect::create(row.get(), 0, 0, panelWidth, h);
    hit->fill = engine::Paint::solid(0, 0, 0, 1);
    hit->alpha = 0.01;
    double edge = -panelWidth / 2;
    if (choice.image) {
      // When the image cannot be created the text still keeps the image's lead, because leadOf
      // looks only at the choice.
      if (auto image = engine::Image::create(row.get(), *choice.image, engine::Dir::resource, 26, 18)) {
        image->x = edge + plainLead + 13;
      }
    } else if (choice.icon) {
      auto icon = primitives::icon::create({.theme = field->options().theme, .kind = *choice.icon, .size = 18, .color = "textMuted"});
      row->insert(icon->view);
      icon->view->x = edge + plainLead + 9;
    }
    double lead = leadOf(choice);
    auto text = engine::Text::create(row.get(), {.text = choice.text,
                                                 .width = std::max(1.0, panelWidth - lead - trail),
                                                 .fontSize = rowTextSize});
    text->anchorX = 0;
    text->x = edge + lead;
    text->color = colorOf("text");
    if (multiple) {
      auto ring = engine::Circle::create(row.get(), panelWidth / 2 - ringTrail / 2, 0, 9);
      ring->fill = engine::Paint::none();
      ring->stroke = engine::Paint::solid(colorOf("border"));
      ring->strokeWidth = 2;
      // One dot per choice in the same order, which refreshDots relies on; a single list has none.
      dots.push_back(engine::Circle::create(row.get(), ring->x, 0, 5));
    }
    std::weak_ptr<engine::Rect> weakHit = hit;
    hit->addEventListener("touch", [weak, i, weakHit, owner](const engine::Event& event) {
      core::focus_manager::markInside(owner);
      auto list = weak.lock();
      auto target = weakHit.lock();
      return list && target ? list->handleRowTouch(i, event, target) : true;
    });
    top += h;
  }
  refreshDots();

  topBar = engine::Rect::create(panel.get(), 0, viewport->y - viewportHeight / 2 + barHeight / 2, panelWidth, barHeight);
  bottomBar = engine::Rect::create(panel.get(), 0, viewport->y + viewportHeight / 2 - barHeight / 2, panelWidth, barHeight);
  for (auto* bar : {topBar.get(), bottomBar.get()}) design::theme::applyFill(*bar, colorOf("primary"));
  refreshBars();

  if (multiple) {
    auto confirm = engine::Group::create(panel.get());
    confirm->y = panelHeight / 2 - confirmStrip / 2;
    confirm->name = "text_field.list.confirm";
    auto face = engine::RoundedRect::create(confirm.get(), 0, 0, panelWidth - 12, 34, theme.tokens.radius.sm);
    design::theme::applyFill(*face, colorOf("primary"));
    auto label = engine::Text::create(confirm.get(), {.text = field->options().confirmText,
                                                      .font = engine::Font::bold(),
                                                      .fontSize = 14,
                                                      .align = engine::TextAlign::center});
    label->color = colorOf("primaryText");
    std::weak_ptr<engine::RoundedRect> weakFace = face;
    face->addEventListener("touch", [weak, weakFace, owner](const engine::Event& event) {
      core::focus_manager::markInside(owner);
      auto list = weak.lock();
      auto target = weakFace.lock();
      if (list && target && list->confirmTap_.track(event, target)) list->close(true, true);
      return true;
    });
  }

  rt.transitionTo(panel, {.y = center.y, .alpha = 1, .time = fadeInMs, .easing = engine::Easing::outQuad});
}

// Follows one row touch and decides between scrolling and choosing. While the list fades out it
// answers true without acting, so no second choice can be made.
bool OptionList::handleRowTouch(std::size_t index, const engine::Event& event,
                                const std::shared_ptr<engine::DisplayObject>& hit) {
  if (closing_) return true;
  auto& stage = engine::runtime().stage();
  if (event.phase == "began") {
    stage.setFocus(hit, event.id);
    touchStartY_ = event.y;
    rowsStartY_ = rows->y;
    scrolling_ = false;
    return true;
  }
  double dy = event.y - touchStartY_;
  if (event.phase == "moved") {
    // Past 8 units the touch is a scroll until it ends, so a finger that comes back to its start
    // chooses nothing. Rows are placed from where they stood at the start, not step by step, so
    // moving back undoes the drag.
    if (!scrolling_ && std::abs(dy) > scrollThreshold) scrolling_ = true;
    if (scrolling_) moveRowsTo(rowsStartY_ + dy);
    return true;
  }
  if (event.phase == "ended" || event.phase == "cancelled") {
    stage.setFocus(nullptr, event.id);
    const bool chooses = event.phase == "ended" && !scrolling_;
    scrolling_ = false;
    if (chooses) choose(index);
  }
  return true;
}

bool OptionList::handleWheel(const engine::Event& event) {
  // A finger dragging the rows holds them against the wheel.
  if (!closing_ && !scrolling_) moveRowsTo(rows->y + event.deltaY);
  return true;
}

// Drag and wheel both end here, so the bars follow each scroll. With a viewport of 108 and 135 of
// rows, y stays between -81 and -54; when all rows fit, both limits are -54 and nothing moves.
void OptionList::moveRowsTo(double y) {
  double topY = -viewportHeight / 2;
  double lowest = topY - std::max(0.0, rowsHeight - viewportHeight);
  rows->y = std::clamp(y, lowest, topY);
  refreshBars();
}

// The index dates from build, so it is checked against the field's present choices. A single list
// stores the key before closing, because close reports to the field.
void OptionList::choose(std::size_t index) {
  auto field = field_.lock();
  if (!field || field->destroyed || index >= field->choices.size()) return;
  std::string key = util::text_form::of(field->choices[index].value);
  if (!field->options().multiple) {
    field->value = key;
    field->redrawShownText();
    close(true, true);
    return;
  }
  // erase answers how many keys it removed, so a key not yet chosen gives 0 and is inserted.
  // Choices with the same text form share one key and flip together.
  if (!field->selected.erase(key)) field->selected.insert(key);
  refreshDots();
  field->redrawShownText();
}

void OptionList::refreshDots() {
  auto field = field_.lock();
  if (!field) return;
  const auto& theme = *field->options().theme;
  for (std::size_t i = 0; i < dots.size() && i < field->choices.size(); ++i) {
    bool chosen = field->selected.count(util::text_form::of(field->choices[i].value)) > 0;
    design::theme::applyFill(*dots[i], design::theme::color(theme, chosen ? "primary" : "transparent"));
  }
}

// With a viewport of 108, 135 of rows and rows at -60, 6 are hidden above and 21 below, so both
// bars show. The tolerance keeps rounding leftovers from showing a bar.
void OptionList::refreshBars() {
  double hiddenAbove = -viewportHeight / 2 - rows->y;
  double hiddenBelow = rowsHeight - viewportHeight - hiddenAbove;
  topBar->isVisible = hiddenAbove > barTolerance;
  bottomBar->isVisible = hiddenBelow > barTolerance;
}

void OptionList::close(bool changed, bool quarantine) {
  if (closing_) return;
  // Set before anything else, so a call coming back through the focus manager or the field ends at
  // the test above.
  closing_ = true;
  auto field = field_.lock();
  if (field) core::focus_manager::release(field.get());
  // Choices shown are the choices reported: without a change the flipped ones go back.
  if (field && !changed && field->options().multiple && field->selected != selectedWhenOpened_) {
    field->selected = selectedWhenOpened_;
    field->redrawShownText();
  }
  if (catcher) catcher->removeSelf();
  panel->hitTestEnabled = false;
  auto& rt = engine::runtime();
  std::weak_ptr<engine::Group> weakGroup = group;
  rt.transitionTo(panel, {.alpha = 0, .time = fadeOutMs, .onComplete = [weakGroup] {
                            if (auto gone = weakGroup.lock()) gone->removeSelf();
                          }});
  if (quarantine) core::interaction_guard::quarantine(choiceQuarantineMs);
  // Told last, when restored choices are in place and this call needs nothing more from the list.
  if (field && !field->destroyed) field->listClosed(changed);
}

// Can also cut short a fade begun by close. Unlike a close without a change, it leaves the flipped
// choices of a multiple list in the field.
void OptionList::remove() {
  closing_ = true;
  auto field = field_.lock();
  if (field) core::focus_manager::release(field.get());
  if (panel) engine::runtime().cancelTransitions(panel.get());
  if (group) group->removeSelf();
}

}  // namespace zem::ui::controls::option_list
