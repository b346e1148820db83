/*
 * Holds the single dialog that can lie over the weights screen and turns the user's choices into
 * controller calls. The screen is built from the controller's items with the callbacks of
 * actions(), which open a dialog or start a delete; overlay() then draws the open dialog and gives
 * it its own close, save and redraw callbacks. Saves and deletes are answered later, and the
 * answer closes the dialog, redraws or shows the failure. Callbacks that reach the route hold it
 * weakly, so one that comes after the route is gone leaves it alone.
 */
#include "domains/training/weights/screen_route.hpp"

#include "domains/training/week/screen_route.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/net/failure_text.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::weights::screen_route {

namespace {

using util::record_fields::field;

// The title is fixed to the delete caption, so this suits only the messages of remove(). With a
// single button there is nothing to decide, hence the empty callback.
void alert(const std::string& message) {
  engine::runtime().native().showAlert(webT("weights.delete_range"), message, {webT("weights.close")}, [](int) {});
}

std::string linkCaptions(const Json& links) {
  std::string list;
  for (const auto& link : links) {
    // The test looks at the text so far and not at a position, so the first caption gets no comma
    // before it: "A" and "B" give "A, B".
    if (!list.empty()) list += ", ";
    list += util::text_form::of(field(link, "caption"));
  }
  return list;
}

}  // namespace

// The constructor is private, which rules out make_shared here. The route has to be owned by a
// shared_ptr, as weak_from_this() would otherwise give an empty pointer and every callback would
// do nothing.
std::shared_ptr<WeightsRoute> WeightsRoute::create(controller::ControllerPtr weights, Options options) {
  return std::shared_ptr<WeightsRoute>(new WeightsRoute(std::move(weights), std::move(options)));
}

WeightsRoute::WeightsRoute(controller::ControllerPtr weights, Options options)
    : weights_(std::move(weights)), options_(std::move(options)) {}

void WeightsRoute::redraw() const {
  if (options_.invalidate) options_.invalidate();
}

double WeightsRoute::height(double width) const { return screen::height(weights_->items, width); }

void WeightsRoute::build(const screen::BuildContext& context) { screen::build(context, actions(), weights_->items); }

bool WeightsRoute::overlay(const screen::OverlayContext& context) {
  if (!dialog) return false;
  if (context.markModal) context.markModal();
  std::weak_ptr<WeightsRoute> weak = weak_from_this();
  auto close = [weak] {
    if (auto self = weak.lock()) {
      self->dialog.reset();
      self->redraw();
    }
  };
  // The links dialog only shows and closes, so it returns before the save callbacks are made.
  if (dialog->kind == "links") {
    screen::linksModal(context, dialog->item.value_or(Json::object()), close);
    return true;
  }
  auto onSave = [weak](const std::string& caption, const std::vector<double>& values, const screen::ErrorLine& error) {
    if (auto self = weak.lock()) self->save(caption, values, error);
  };
  auto onRedraw = [weak] {
    if (auto self = weak.lock()) self->redraw();
  };
  // A null item tells the editor that a new range is being added. Otherwise the pointer leads into
  // `dialog` itself and is good only until the dialog is closed or replaced.
  screen::editModal(context, dialog->item ? &*dialog->item : nullptr, dialog->draft, onSave, close, onRedraw);
  return true;
}

bool WeightsRoute::back() {
  if (!dialog) return false;
  dialog.reset();
  redraw();
  return true;
}

void WeightsRoute::reset() { dialog.reset(); }

// The range is copied, so the dialog does not depend on the caller's object. Each opening makes a
// new draft and replaces a dialog already open; save() relies on that to tell one opening from the
// next.
void WeightsRoute::open(std::string kind, const Json* item) {
  dialog = Dialog{std::move(kind), item ? std::optional<Json>(*item) : std::nullopt,
                  std::make_shared<screen::EditDraft>(screen::draftOf(item))};
  redraw();
}

screen::Actions WeightsRoute::actions() {
  std::weak_ptr<WeightsRoute> weak = weak_from_this();
  screen::Actions actions;
  actions.onLinks = [weak](const Json& range) {
    if (auto self = weak.lock()) self->open("links", &range);
  };
  actions.onEdit = [weak](const Json& range) {
    if (auto self = weak.lock()) self->open("edit", &range);
  };
  actions.onAdd = [weak] {
    if (auto self = weak.lock()) self->open("edit", nullptr);
  };
  actions.onDelete = [weak](const Json& range) {
    if (auto self = weak.lock()) self->remove(range);
  };
  return actions;
}

void WeightsRoute::save(const std::string& caption, const std::vector<double>& values, const screen::ErrorLine& error) {
  // One save at a time per draft: a second press while the first is unanswered is dropped. The
  // flag is set before the controller is called, so even an immediate answer finds it set and
  // clears it.
  if (!dialog || !dialog->draft || dialog->draft->saving) return;
  auto draft = dialog->draft;
  draft->saving = true;
  std::weak_ptr<WeightsRoute> weak = weak_from_this();
  // Holds the draft itself, so `saving` is cleared even when the dialog was closed or the route is
  // gone.
  auto answered = [weak, draft, error](const net::RequestResult& result) {
    draft->saving = false;
    auto self = weak.lock();
    if (!self) return;
    if (result.ok) {
      // Only the dialog this save came from closes.
      if (self->dialog && self->dialog->draft == draft) self->dialog.reset();
      self->redraw();
    } else if (error.setText) {
      error.setText(net::failure_text::orCode(result));
    }
  };
  if (dialog->item) weights_->update(*dialog->item, caption, values, answered);
  else weights_->create(caption, values, answered);
}

// The checks run in order: a range with links is refused with their captions, then one that may
// not be deleted, and only then is the user asked.
void WeightsRoute::remove(const Json& range) {
  const Json& links = field(range, "links");
  if ((links.is_array() || links.is_object()) && !links.empty()) {
    alert(webT("weights.range_used_alert", {{"list", linkCaptions(links)}}));
    return;
  }
  // Compares with a JSON true, so a missing field, null or the number 1 all refuse the delete.
  if (field(range, "can_delete") != Json(true)) {
    alert(webT("weights.delete_system_forbidden"));
    return;
  }
  std::weak_ptr<WeightsRoute> weak = weak_from_this();
  engine::runtime().native().showAlert(
      webT("weights.delete_range"),
      webT("weights.confirm_delete", {{"key", util::text_form::of(field(range, "caption"))}}),
      {webT("weights.cancel"), webT("weights.delete_range")}, [weak, range](int button) {
        auto self = weak.lock();
        if (!self || button != 1) return;
        self->weights_->remove(range, [weak](const net::RequestResult& result) {
          auto self = weak.lock();
          if (!self) return;
          if (result.ok) self->redraw();
          else alert(net::failure_text::orCode(result));
        });
      });
}

}  // namespace zem::domains::training::weights::screen_route
