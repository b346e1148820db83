#pragma once
// Holds the food library: lists the user's own foods and recipes with the subscribed collections'
// items page by page under a search, a sort, an archive switch and one switch per source; keeps
// the sort, archive switch, page size and own-source switches in the setting `nutritionFoods`;
// archives, restores and deletes; opens the food editor, the recipe editor and the read-only
// recipe view, and keeps an unfinished recipe in a draft file for the user who wrote it.
//
// One busy flag serialises list loads and archiving. A list load asked while it is set is
// remembered and runs once the flag clears, unless the reply just applied was asked with the
// same options; list requests are numbered and only the latest reply is applied, and a reply to
// a request sent before `reset` leaves the rebuilt state alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/nutrition/features/foods/foods_state.hpp"
#include "domains/nutrition/features/foods/screen.hpp"
#include "domains/nutrition/features/foods/service.hpp"
#include "domains/nutrition/features/today/controller.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::nutrition::features::foods::controller {

using foods_state::FoodsState;
using net::RequestResult;
using service::Callback;

inline constexpr double queryDelayMs = 260;
inline constexpr double componentSearchDelayMs = 240;
inline constexpr const char* settingKey = "nutritionFoods";
inline constexpr const char* draftKey = "active";

struct Options {
  core::app_context::AppContext* context = nullptr;  // required: its settings
  std::shared_ptr<service::Service> service;         // required
  std::function<void()> invalidate;                   // required
  std::function<bool()> isAlive;                      // default: always
  std::shared_ptr<today::controller::ScrollPositions> scrollPositions;  // required; entry "foods"
  std::function<void(const Json& row)> editImage;
  std::function<void()> scanBarcode;
  bool showEthanol = false;
  // The signed-in user's `user_id`: a recipe draft reopens only for the user who wrote it, and
  // with 0 there is no draft file at all.
  std::function<std::int64_t()> ownerId;
};

// The callback table.
struct Ui {
  std::function<void(Callback)> load, sources;
  std::function<void()> addFood, addRecipe, scanBarcode, cancel, recipeOutputSync, recipeManual;
  std::function<void(const std::string& text)> query, recipeSearch;
  std::function<void(const std::string& code)> sort;
  std::function<void(bool on)> archive;
  std::function<void(const screen::SourcePill& pill)> source;
  std::function<void(const Json& value)> page, pageSize;
  std::function<void(const Json& row)> edit, copy, archiveRow, remove, view, recipeAdd;
  std::function<void(const std::string& field, const Json& value)> changeFood, recipeChange;
  std::function<void(bool asNew)> saveFood, recipeSave;
  std::function<void(int index, const std::string& field, const Json& value)> recipeItem;
  std::function<void(int index)> recipeRemove;
};

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  // Raises "app context is required", "foods service is required", "invalidate callback is
  // required" or "scroll positions are required".
  static std::shared_ptr<Controller> create(Options options);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  void load(Callback callback = nullptr);
  void loadSources(Callback callback = nullptr);
  // {ok, cached} at once while ready; else the saved recipe draft reopens and both loads run,
  // answered once with the first failure, else ok.
  void prepare(Callback callback);
  void refresh(Callback callback = nullptr);
  bool restore();
  void onLocaleChange();
  void setEthanol(bool on);
  void openBarcodeFood(const std::optional<Json>& food, const std::optional<std::string>& barcode);
  double height(double width);
  void build(const screen::DrawContext& context);
  bool back();
  void onRouteChange(const std::optional<std::string>& from, const std::string& to);
  void reset();
  void destroy();

  FoodsState state;
  Ui ui;

 private:
  explicit Controller(Options options);
  template <typename Fn>
  Callback reply(Fn fn);
  bool alive() const { return !options_.isAlive || options_.isAlive(); }
  void redraw() const;
  void setScroll(double offset) const;
  void writeSetting() const;
  void both(Callback callback);
  void finishList(std::uint64_t serial, const service::ListOptions& asked, Callback callback, RequestResult result);
  // After an operation that cleared the busy flag: the remembered load, else the kept callbacks.
  void settle(const RequestResult& result);
  void failed(const RequestResult& result);
  service::ListOptions listOptions() const;

  void setQuery(const std::string& text);
  void setSort(const std::string& code);
  void setArchive(bool on);
  void setSource(const screen::SourcePill& pill);
  void setPage(const Json& value);
  void setPageSize(const Json& value);
  void archiveRow(const Json& row);
  void removeRow(const Json& row);
  Callback rowWriteDone();

  // The editing half.
  void openFood(const Json& row, foods_state::EditorMode mode);
  void changeFood(const std::string& field, const Json& value);
  void saveFood(bool asNew);
  void cancel();
  void openRecipe(Json recipe, foods_state::EditorMode mode, const std::optional<std::string>& baseline);
  bool openSavedDraft();
  void addRecipe();
  void loadRecipe(const Json& row, foods_state::EditorMode mode);
  void edit(const Json& row);
  void copy(const Json& row);
  void view(const Json& row);
  void recipeChanged();
  void recipeChange(const std::string& field, const Json& value);
  void recipeItem(int index, const std::string& field, const Json& value);
  void recipeOutputSync();
  void recipeAdd(const Json& row);
  void recipeManual();
  void recipeRemove(int index);
  void recipeSearch(const std::string& text);
  void recipeSave(bool asNew);
  void followOutput();
  std::optional<Json> savedDraft() const;
  void persistDraft() const;
  void clearDraft() const;

  Options options_;
  foods_state::StoredOptions stored_;
  Json snapshot_;
  std::uint64_t generation_ = 0;
  std::uint64_t listSerial_ = 0;
  std::vector<Callback> kept_;
  bool remembered_ = false;
  std::optional<service::ListOptions> applied_;
};

template <typename Fn>
inline Callback Controller::reply(Fn fn) {
  return [weak = weak_from_this(), generation = generation_, fn = std::move(fn)](RequestResult result) mutable {
    auto self = weak.lock();
    if (!self || !self->alive()) return;
    fn(*self, generation == self->generation_, std::move(result));
  };
}

// The text the recipe editor compares drafts by: members sorted by key, numbers in their
// shortest form (150 and 150.0 both "150").
std::string canonicalText(const Json& value);

}  // namespace zem::domains::nutrition::features::foods::controller
