#pragma once
// Changing the image of a diary item or a library row: the picker sheet of the user's own,
// recommended, standard and collection images, deleting an own image after a confirmation, and
// uploading a new one through the image editor with the service's background-removal preview.
// A chosen or uploaded image is copied onto the item and its new revision kept for the next
// image call. Nothing happens while the diary shown is read-only.
//
// The sheet stays open across whole-screen redraws: the flow keeps its choices, the advanced
// switch and the scroll offset, and the domain's overlay draws it again at each drawing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domains/nutrition/features/images/picker.hpp"
#include "domains/nutrition/service.hpp"
#include "engine/display.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"
#include "src/ui/media/image_editor.hpp"

namespace zem::domains::nutrition::features::images::flow {

using ItemPtr = std::shared_ptr<Json>;
using service::Callback;
using service::RequestResult;

// The image calls of the nutrition service.
struct Calls {
  std::function<void(const Json& item, service::ImageChoicesCallback callback)> loadChoices;
  std::function<void(const Json& item, Callback callback)> loadCollections;
  std::function<void(const Json& item, const Json& fields, Callback callback)> update;
  std::function<void(const Json& item, const std::string& dataUrl, const Json& flags, Callback callback)> preview;
};

Calls serviceCalls(const std::shared_ptr<service::Service>& service);

struct Options {
  Calls calls;                                   // required
  std::function<engine::Group*()> root;          // where the sheet and the editor go; required
  std::function<ui::design::theme::ThemePtr()> theme;  // required
  std::string baseUrl;
  std::function<std::string()> locale;
  std::function<bool()> isAlive;     // default: always
  std::function<bool()> isReadOnly;  // default: never
  std::function<void()> invalidate;  // default: nothing
  std::function<void(const std::optional<std::string>& code)> setImageError;
  // The editor's root is a group the flow owns; default: the toolkit's editor.
  std::function<std::shared_ptr<ui::media::image_editor::ImageEditor>(ui::media::image_editor::Options)> openEditor;
};

class Flow : public std::enable_shared_from_this<Flow> {
 public:
  // Raises "image flow <option> is required".
  static std::shared_ptr<Flow> create(Options options);
  Flow(const Flow&) = delete;
  Flow& operator=(const Flow&) = delete;

  // `editImage`: no result.
  void edit(const ItemPtr& item);
  // Draws the open sheet again into a root a redraw emptied; nothing when none is open.
  void drawSheet(engine::Group* root, const ui::design::theme::ThemePtr& theme,
                 const std::optional<ui::core::responsive::Metrics>& frame);
  // Closes an open sheet (without a redraw); true when one was open.
  bool closeSheet();
  // Drops the sheet and the editor; answers still on their way change nothing.
  void reset();

  bool isSheetOpen() const { return sheet_.has_value(); }
  const picker::Handle* sheetHandle() const { return sheet_ ? &sheet_->handle : nullptr; }
  const std::shared_ptr<ui::media::image_editor::ImageEditor>& editor() const { return editor_; }

 private:
  explicit Flow(Options options);
  struct Sheet {
    ItemPtr item;
    Json data;
    bool advanced = false;
    double offset = 0;
    picker::Handle handle;
  };
  bool alive() const;
  picker::Options pickerOptions(engine::Group* parent, const ui::design::theme::ThemePtr& theme) const;
  void openSheet(const ItemPtr& item, Json data);
  void select(const Json& choice);
  void remove(const std::string& path, std::function<void(const Json&)> done);
  void upload();
  void close();
  void apply(const ItemPtr& item, const RequestResult& result);
  void redraw();

  Options options_;
  std::optional<Sheet> sheet_;
  std::shared_ptr<ui::media::image_editor::ImageEditor> editor_;
  std::uint64_t run_ = 0;  // advanced by reset
};

// The sheet's title, headings and buttons from the catalogs.
void setTexts(picker::Options& options);

// Copies the reply's `image` onto the item and takes its `revision` as `image_entity_revision`
// and, on a library row after a choice or an upload, as `revision` too.
void adopt(Json& item, const Json& reply, bool rowRevision);

}  // namespace zem::domains::nutrition::features::images::flow
