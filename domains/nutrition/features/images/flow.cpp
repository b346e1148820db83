/*
 * Runs an image change from the first request to the updated item. An edit loads the choices and
 * opens the sheet, whose callbacks lead to a selection, a deletion or an upload, and a successful
 * reply is merged into the shared item. Replies arrive later, so each callback holds the flow
 * weakly and remembers the run number it started with; a reset advances that number and makes
 * older callbacks stale. The sheet's data, switch and offset live in the flow, so the picker can
 * be rebuilt from them at any time.
 */
#include "domains/nutrition/features/images/flow.hpp"

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "engine/services.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/json_member.hpp"

namespace zem::domains::nutrition::features::images::flow {

namespace {

namespace image_editor = ui::media::image_editor;
using zem::mobileT;
using zem::webT;

using util::json_member::member;

// Prefers the service's message and falls back to the code when the message is missing, empty or
// not a string.
std::string replyText(const RequestResult& result) {
  if (result.message.is_string() && !result.message.get<std::string>().empty()) return result.message.get<std::string>();
  return result.code;
}

bool isLibraryRow(const Json& item) {
  const Json type = item.value("item_type", Json());
  return type == "food" || type == "recipe";
}

}  // namespace

// The calls hold the service weakly, so they do not prolong its life. Once it is gone a call does
// nothing and its callback is never run.
Calls serviceCalls(const std::shared_ptr<service::Service>& service) {
  Calls calls;
  std::weak_ptr<service::Service> weak = service;
  calls.loadChoices = [weak](const Json& item, service::ImageChoicesCallback callback) {
    if (auto alive = weak.lock()) alive->loadImageChoices(item, std::move(callback));
  };
  calls.loadCollections = [weak](const Json& item, Callback callback) {
    if (auto alive = weak.lock()) alive->loadCollectionImageChoices(item, std::move(callback));
  };
  calls.update = [weak](const Json& item, const Json& fields, Callback callback) {
    if (auto alive = weak.lock()) alive->updateImage(item, fields, std::move(callback));
  };
  calls.preview = [weak](const Json& item, const std::string& dataUrl, const Json& flags, Callback callback) {
    if (auto alive = weak.lock()) alive->previewImage(item, dataUrl, flags, std::move(callback));
  };
  return calls;
}

// Members of the reply's image overwrite those of the same name and leave the rest of the item
// alone. The revision is written afterwards, so it wins over an image member with the same key; a
// missing or null one keeps the old value.
void adopt(Json& item, const Json& reply, bool rowRevision) {
  if (!reply.is_object()) return;
  if (reply.contains("image") && reply["image"].is_object()) {
    for (const auto& [key, value] : reply["image"].items()) item[key] = value;
  }
  if (reply.contains("revision") && !reply["revision"].is_null()) {
    item["image_entity_revision"] = reply["revision"];
    if (rowRevision && isLibraryRow(item)) item["revision"] = reply["revision"];
  }
}

std::shared_ptr<Flow> Flow::create(Options options) {
  // Only these options are checked here. The collection and preview calls may be empty and are
  // tested before they are used.
  const struct {
    bool missing;
    const char* name;
  } required[] = {{!options.calls.loadChoices || !options.calls.update, "calls"},
                  {!options.root, "root"},
                  {!options.theme, "theme"}};
  for (const auto& option : required) {
    if (option.missing) throw Error(std::string("image flow ") + option.name + " is required");
  }
  // The constructor is private, so make_shared cannot reach it. The flow must be owned by a shared
  // pointer, because its callbacks rely on weak_from_this.
  return std::shared_ptr<Flow>(new Flow(std::move(options)));
}

Flow::Flow(Options options) : options_(std::move(options)) {
  if (!options_.openEditor) options_.openEditor = image_editor::open;
}

bool Flow::alive() const { return !options_.isAlive || options_.isAlive(); }

void Flow::redraw() {
  if (alive() && options_.invalidate) options_.invalidate();
}

void Flow::edit(const ItemPtr& item) {
  if (!item || !alive()) return;
  if (options_.isReadOnly && options_.isReadOnly()) return;
  // An item without image_editable counts as editable; only an explicit false or the source code
  // manual stops here.
  if (item->value("image_editable", Json(true)) == Json(false) || item->value("source_code", Json()) == "manual") return;
  const auto run = run_;
  options_.calls.loadChoices(*item, [weak = weak_from_this(), item, run](RequestResult result, Json) {
    auto flow = weak.lock();
    // A failed load ends silently with no sheet. If two edits are under way, the reply that
    // arrives last replaces the other's sheet.
    if (!flow || flow->run_ != run || !flow->alive() || !result.ok) return;
    flow->openSheet(item, result.data.value_or(Json::object()));
  });
}

void setTexts(picker::Options& options) {
  options.title = mobileT("prototype.food_image_title");
  options.customTitle = mobileT("prototype.image_custom_title");
  options.recommendedTitle = mobileT("prototype.image_recommended_title");
  options.standardTitle = mobileT("prototype.image_standard_title");
  options.advancedText = mobileT("prototype.image_advanced");
  options.uploadText = mobileT("prototype.image_upload");
  options.closeText = mobileT("prototype.cancel");
}

// Needs an open sheet, since it reads the stored state without checking. The picker gets copies,
// and its callbacks write changes back so that the next drawing starts from them.
picker::Options Flow::pickerOptions(engine::Group* parent, const ui::design::theme::ThemePtr& theme) const {
  picker::Options options;
  options.parent = parent;
  options.theme = theme;
  options.data = sheet_->data;
  options.advanced = sheet_->advanced;
  options.scrollOffset = sheet_->offset;
  options.baseUrl = options_.baseUrl;
  options.locale = options_.locale ? options_.locale() : "";
  setTexts(options);
  // This method is const, so shared_from_this yields a pointer to a const flow; the cast is needed
  // because the callbacks change it. They keep only the weak pointer and so do not hold the flow
  // alive.
  auto weak = std::const_pointer_cast<Flow>(shared_from_this());
  std::weak_ptr<Flow> self = weak;
  const auto run = run_;
  // Every callback of a sheet drawn before a reset does nothing.
  auto guard = [self, run]() -> std::shared_ptr<Flow> {
    auto flow = self.lock();
    return flow && flow->run_ == run && flow->sheet_ && flow->alive() ? flow : nullptr;
  };
  options.onScroll = [guard](double offset) {
    if (auto flow = guard()) flow->sheet_->offset = offset;
  };
  options.onSwitch = [guard](bool on) {
    auto flow = guard();
    if (!flow) return;
    flow->sheet_->advanced = on;
    // Switching off drops the loaded collections, so a redraw does not bring them back.
    if (!on) flow->sheet_->data["collections"] = Json::array();
  };
  options.onAdvanced = [guard](std::function<void(const Json&)> done) {
    auto flow = guard();
    if (!flow || !flow->options_.calls.loadCollections) return;
    const ItemPtr item = flow->sheet_->item;
    flow->options_.calls.loadCollections(*item, [guard, item, done](RequestResult result) {
      auto alive = guard();
      // The guard only proves that some sheet is open. The reply must also belong to the same
      // item, and the switch must still be on, or late collections would land in the wrong sheet
      // or undo the switch.
      if (!alive || alive->sheet_->item != item || !alive->sheet_->advanced) return;
      const Json& list = member(result.data, "collections");
      // A failed or malformed reply becomes an empty list, so the picker still gets its answer.
      // The list is stored before that, for later redraws.
      const Json collections = result.ok && list.is_array() ? list : Json::array();
      alive->sheet_->data["collections"] = collections;
      done(collections);
    });
  };
  options.onSelect = [guard](const Json& choice) {
    if (auto flow = guard()) flow->select(choice);
  };
  options.onDelete = [guard](const std::string& path, std::function<void(const Json&)> done) {
    if (auto flow = guard()) flow->remove(path, std::move(done));
  };
  options.onUpload = [guard] {
    if (auto flow = guard()) flow->upload();
  };
  options.onClose = [guard] {
    if (auto flow = guard()) flow->close();
  };
  return options;
}

void Flow::openSheet(const ItemPtr& item, Json data) {
  closeSheet();
  // A new sheet starts with the switch off and the offset at 0; its handle stays empty until the
  // drawing below fills it.
  sheet_ = Sheet{item, std::move(data), false, 0, {}};
  drawSheet(options_.root(), options_.theme(), std::nullopt);
}

void Flow::drawSheet(engine::Group* root, const ui::design::theme::ThemePtr& theme,
                     const std::optional<ui::core::responsive::Metrics>& frame) {
  if (!sheet_ || !root || !theme) return;
  auto options = pickerOptions(root, theme);
  options.frame = frame;
  // The previous handle goes in and the returned one replaces it, so closing later acts on the
  // latest drawing.
  sheet_->handle = picker::reopen(sheet_->handle, std::move(options));
}

bool Flow::closeSheet() {
  if (!sheet_) return false;
  // The handle must be closed before the sheet is dropped, because the sheet owns it; it may have
  // no close function if nothing was drawn.
  if (sheet_->handle.close) sheet_->handle.close();
  sheet_.reset();
  return true;
}

void Flow::close() {
  closeSheet();
  redraw();
}

// Needs an open sheet. The sheet stays up until the reply and then closes on failure as well as
// success, unless it now belongs to another item. The captured pointer keeps the item alive
// meanwhile.
void Flow::select(const Json& choice) {
  const ItemPtr item = sheet_->item;
  const auto run = run_;
  options_.calls.update(*item, choice, [weak = weak_from_this(), item, run](RequestResult result) {
    auto flow = weak.lock();
    if (!flow || flow->run_ != run || !flow->alive()) return;
    if (flow->sheet_ && flow->sheet_->item == item) flow->closeSheet();
    flow->apply(item, result);
  });
}

void Flow::remove(const std::string& path, std::function<void(const Json&)> done) {
  const ItemPtr item = sheet_->item;
  const auto run = run_;
  auto proceed = [weak = weak_from_this(), item, run, path, done = std::move(done)](int button) {
    auto flow = weak.lock();
    // Only answer 1 deletes. The run is checked again here because a reset may have happened while
    // the alert was showing.
    if (button != 1 || !flow || flow->run_ != run || !flow->alive()) return;
    flow->options_.calls.update(
        *item, {{"action", "delete_custom"}, {"image_path", path}},
        [weak, item, run, done](RequestResult result) {
          auto alive = weak.lock();
          if (!alive || alive->run_ != run || !alive->alive() || !result.ok) return;
          // The item is updated even if its sheet has closed in the meantime. False leaves a
          // library row's own revision unchanged; only the image revision moves on.
          adopt(*item, result.data.value_or(Json::object()), false);
          const Json& images = member(result.data, "images");
          const Json custom = images.is_array() ? images : Json::array();
          // The reply's images replace the whole list of own images, and an absent list counts as
          // empty. After a failure neither the sheet nor the picker is told anything.
          if (alive->sheet_ && alive->sheet_->item == item) alive->sheet_->data["custom"] = custom;
          done(custom);
        });
  };
  engine::runtime().native().showAlert(webT("nutrition.images.delete_custom"),
                                       webT("nutrition.images.delete_custom_confirm"),
                                       {mobileT("prototype.cancel"), webT("nutrition.images.delete_custom")},
                                       std::move(proceed));
}

void Flow::upload() {
  // The item must be taken first, since closing the sheet destroys the place it is read from.
  const ItemPtr item = sheet_->item;
  closeSheet();
  // The editor gets a group of its own, so that closing it can remove everything it drew without
  // touching the rest of the root.
  auto root = engine::Group::create(options_.root());
  image_editor::Options editor;
  editor.parent = root;
  editor.theme = options_.theme();
  editor.mode = image_editor::Mode::food;
  editor.title = mobileT("prototype.food_image_title");
  editor.chooseText = mobileT("prototype.image_choose");
  editor.applyText = mobileT("prototype.image_apply");
  editor.cancelText = mobileT("prototype.cancel");
  editor.preparingText = mobileT("prototype.image_preparing");
  editor.savingText = mobileT("prototype.image_saving");
  editor.saveErrorText = mobileT("prototype.image_save_error");
  editor.removeBackgroundText = mobileT("prototype.image_remove_background");
  editor.removeIslandsText = mobileT("prototype.image_remove_islands");
  auto flags = [](const image_editor::EditFlags& flags) {
    return Json{{"remove_background", flags.removeBackground}, {"remove_islands", flags.removeIslands}};
  };
  const auto run = run_;
  std::weak_ptr<Flow> weak = weak_from_this();
  editor.onPreview = [weak, item, run, flags](const std::string& dataUrl, const image_editor::EditFlags& chosen,
                                              image_editor::PreviewAnswer answer) {
    auto flow = weak.lock();
    // Every refusal still answers, so the editor is not left waiting for a preview.
    if (!flow || flow->run_ != run || !flow->options_.calls.preview) return answer(false, "", "image_not_editable");
    flow->options_.calls.preview(*item, dataUrl, flags(chosen), [answer](RequestResult result) {
      const Json& url = member(result.data, "image_url");
      answer(result.ok, url.is_string() ? url.get<std::string>() : "", replyText(result));
    });
  };
  editor.onApply = [weak, item, run, flags](const std::string& dataUrl, const image_editor::EditFlags& chosen,
                                            image_editor::ApplyAnswer answer) {
    auto flow = weak.lock();
    if (!flow || flow->run_ != run) return answer(false, "image_not_editable");
    // The upload sends the two flags along with the action and the data in one object, for example
    // remove_background true, remove_islands false, action upload and the data_url.
    Json fields = flags(chosen);
    fields["action"] = "upload";
    fields["data_url"] = dataUrl;
    flow->options_.calls.update(*item, fields, [weak, item, run, answer](RequestResult result) {
      // The editor is answered before the checks, so it learns the outcome even when a reset has
      // made this run stale; only the changes to the flow and the item are then skipped.
      answer(result.ok, replyText(result));
      auto alive = weak.lock();
      if (!alive || alive->run_ != run || !alive->alive()) return;
      // Its close drops the flow's hold on it, so the call runs on a copy.
      if (auto editor = alive->editor_; result.ok && editor) editor->close();
      // A failed upload keeps the editor open with its message; the diary shows the error too.
      alive->apply(item, result);
    });
  };
  editor.onClose = [weak, root] {
    root->removeSelf();
    if (auto flow = weak.lock()) flow->editor_.reset();
  };
  editor_ = options_.openEditor(std::move(editor));
}

// Both outcomes end in a redraw. A failure leaves the item as it was and reports the reply's code,
// or image_save_failed when the code is empty.
void Flow::apply(const ItemPtr& item, const RequestResult& result) {
  if (!result.ok) {
    if (options_.setImageError) options_.setImageError(result.code.empty() ? "image_save_failed" : result.code);
    redraw();
    return;
  }
  adopt(*item, result.data.value_or(Json::object()), true);
  redraw();
}

void Flow::reset() {
  // The number is advanced before anything closes, so callbacks set off by the closing already
  // count as stale.
  ++run_;
  closeSheet();
  // The local copy keeps the editor alive through its own close, while the member is already empty
  // when the close callback clears it again.
  if (auto editor = editor_) {
    editor_.reset();
    editor->close();
  }
}

}  // namespace zem::domains::nutrition::features::images::flow
