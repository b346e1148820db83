#pragma once
// The subject's exercise catalogue as the exercise list page and its dialogs use it: the items of
// the last applied list reply, the catalogue's groups, muscles and working-weight ranges, the
// filter of the page and the configuration revision, with the reads and writes behind the cards.
//
// Replies are tied to what asked for them: a list load that a newer one or a reset overtook, and
// any reply that comes after a reset, change nothing and answer "stale_exercises_reply". Writes
// go out one at a time, each with the revision the reply before it brought, so two quick changes
// never refuse each other as a revision conflict; a list reply older than the catalogue held is
// not applied.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domains/training/exercises/service.hpp"
#include "domains/training/plans/exercise_picker_model.hpp"

namespace zem::domains::training::exercises::controller {

namespace picker = plans::exercise_picker_model;

using ItemPtr = std::shared_ptr<Json>;  // the page and the dialogs hold items by identity
using Callback = std::function<void(const net::RequestResult&)>;
using Draft = picker::Draft;

inline constexpr const char* staleCode = "stale_exercises_reply";

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  static std::shared_ptr<Controller> create(service::ExercisesServicePtr service);

  std::vector<ItemPtr> items;
  Json groups = Json::array();        // records with `key` and `caption`
  Json muscleGroups = Json::array();  // records with `caption`; position = muscle-group index
  Json muscles = Json::array();       // records with `index`, `caption`, `group_index`
  Json weightRanges = Json::array();  // records with `key` and `caption`
  std::optional<Json> currentPlan;    // `caption`, `lesson_count`; an empty record without a plan
  std::optional<bool> canEditProgress;
  Json configRev = 0;
  // query, selectedGroups, selectedMuscles and the favorite, used and progress tri-states.
  picker::Filter filter;

  void prepare(Callback callback);
  // The catalogue as the page lists it: filtered, and by relevance when groups are narrowed or
  // muscles chosen.
  std::vector<ItemPtr> filtered() const;

  void favoriteItem(const ItemPtr& item, bool on, Callback callback);
  void update(const ItemPtr& item, const std::string& stepKey, double repsMin, double repsMax, Callback callback);
  void plan(const ItemPtr& item, const std::vector<std::int64_t>& lessons, Callback callback);
  void loadProgress(const ItemPtr& item, Callback callback);
  void loadGroups(const ItemPtr& item, Callback callback);
  void loadMuscles(const ItemPtr& item, Callback callback);
  void saveProgress(const ItemPtr& item, const Json& sessions, Callback callback);
  void saveGroups(const ItemPtr& item, const Json& vector, Callback callback);
  void saveMuscles(const ItemPtr& item, const Json& vector, Callback callback);

  Draft filterDraft(std::string_view kind) const;
  void applyFilter(std::string_view kind, const Draft& draft);
  void resetFilters();
  void reset();
  void destroy() { reset(); }

 private:
  using Send = std::function<void(service::Callback)>;
  using Apply = std::function<void(const Json& data)>;
  struct Write {
    std::function<void(const Json& revision, service::Callback)> send;
    Apply apply;
    Callback callback;
  };

  explicit Controller(service::ExercisesServicePtr service);
  void applyList(const Json& data);
  // The reply of a read or write, applied when no reset came between; answers the caller.
  service::Callback answer(Apply apply, Callback callback, std::function<void()> after = nullptr);
  void read(Send send, Apply apply, Callback callback);
  void queue(std::function<void(const Json& revision, service::Callback)> send, Apply apply, Callback callback);
  void sendNextWrite();

  service::ExercisesServicePtr service_;
  std::uint64_t generation_ = 0;  // raised by prepare and reset: the current list load
  std::uint64_t epoch_ = 0;       // raised by reset: everything asked before it is stale
  bool loaded_ = false;
  bool writing_ = false;
  std::deque<Write> writes_;
};

using ControllerPtr = std::shared_ptr<Controller>;

inline ControllerPtr create(service::ExercisesServicePtr service) { return Controller::create(std::move(service)); }

// A failure for a reply that came too late; ok false.
net::RequestResult staleReply();

}  // namespace zem::domains::training::exercises::controller
