// The food library on the domain's route: the foods controller over a foods service of its own,
// drawn with the domain's drawing context. The image flow works on a copy of the tapped row; what
// it writes onto that copy is carried into the listed row before the next drawing.
#include "domains/nutrition/domain_controllers.hpp"
#include "domains/nutrition/features/foods/controller.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::domain_controllers {

namespace {

namespace foods = features::foods;

// The row the image flow was handed and what it held then.
struct ImageEdit {
  ItemPtr row;
  Json before;
};

bool sameRow(const Json& a, const Json& b) {
  return a.is_object() && b.is_object() && a.value("item_type", Json()) == b.value("item_type", Json()) &&
         a.value("id", Json()) == b.value("id", Json());
}

class Foods : public FoodsController {
 public:
  explicit Foods(const FoodsOptions& options) {
    foods::controller::Options given;
    given.context = options.context;
    given.service = std::make_shared<foods::service::Service>(*options.context);
    given.invalidate = options.invalidate;
    given.isAlive = options.isAlive;
    given.scrollPositions = options.scrollPositions;
    if (options.editImage) {
      given.editImage = [edit = options.editImage, pending = imageEdit_](const Json& row) {
        *pending = ImageEdit{std::make_shared<Json>(row), row};
        edit((*pending)->row);
      };
    }
    given.scanBarcode = options.scanBarcode;
    given.showEthanol = options.showEthanol;
    given.ownerId = options.ownerId;
    controller_ = foods::controller::Controller::create(std::move(given));
  }

  FoodsState state() const override {
    const auto& state = controller_->state;
    return {state.status, state.mode, state.loading, state.saving, state.dirty, state.recipeDirty};
  }
  void prepare(Callback callback) override { controller_->prepare(std::move(callback)); }
  void refresh(Callback callback) override { controller_->refresh(std::move(callback)); }
  void onLocaleChange() override { controller_->onLocaleChange(); }
  void setEthanol(bool on) override { controller_->setEthanol(on); }
  void openBarcodeFood(const std::optional<Json>& food, const Json& code) override {
    const std::string text = util::text_form::of(code);
    controller_->openBarcodeFood(food, text.empty() ? std::nullopt : std::optional<std::string>(text));
  }
  bool back() override { return controller_->back(); }
  void onRouteChange(const std::string& fromRoute, const std::string& toRoute) override {
    // Another domain's route comes as none.
    controller_->onRouteChange(fromRoute.empty() ? std::nullopt : std::optional<std::string>(fromRoute), toRoute);
  }
  void reset() override {
    imageEdit_->reset();
    controller_->reset();
  }
  void destroy() override { controller_->destroy(); }

  double height(double width) override {
    takeImageEdit();
    return controller_->height(width);
  }
  void build(const BuildContext& context) override {
    takeImageEdit();
    controller_->build({.theme = context.theme,
                        .width = context.width,
                        .parent = context.parent,
                        .contentHeight = context.contentHeight,
                        .add = context.add,
                        .uiImage = context.uiImage,
                        .baseUrl = context.baseUrl,
                        .overlayParent = context.overlayParent,
                        .rows = context.rows});
  }

 private:
  // The fields the flow changed go onto the listed row, if the page still shows it; the sheet may
  // change the same row again.
  void takeImageEdit() {
    auto& edit = *imageEdit_;
    if (!edit || *edit->row == edit->before) return;
    for (auto& row : controller_->state.rows) {
      if (!sameRow(row, edit->before)) continue;
      for (const auto& [key, value] : edit->row->items()) {
        if (edit->before.value(key, Json()) != value) row[key] = value;
      }
    }
    edit->before = *edit->row;
  }

  std::shared_ptr<std::optional<ImageEdit>> imageEdit_ = std::make_shared<std::optional<ImageEdit>>();
  std::shared_ptr<foods::controller::Controller> controller_;
};

}  // namespace

std::function<std::shared_ptr<FoodsController>(const FoodsOptions&)> foodsFactory() {
  return [](const FoodsOptions& options) { return std::make_shared<Foods>(options); };
}

}  // namespace zem::domains::nutrition::domain_controllers
