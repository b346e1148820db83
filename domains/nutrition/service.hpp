#pragma once
// The one object through which the nutrition diary talks to the web service: days and their
// saves, past days with their edit sessions and captcha, barcode lookups, food search, scanned
// and hand-typed foods, food images, collections, body weight, energy settings, targets and the
// nutrition chart. It fixes what goes on the wire; it keeps no cache and retries nothing.
//
// The athlete cookie goes only on the day and revision reads and on the body-weight, energy and
// target calls, and only while an athlete is the subject. Saves never carry it, so while an
// athlete is the subject every write of the diary and of foods is refused here with
// "nutrition_read_only": sent without the cookie it would change the coach's own data.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/json.hpp"
#include "engine/services.hpp"
#include "src/net/http_client.hpp"

namespace zem::core::app_context { class AppContext; }
namespace zem::i18n::runtime { class MessageLookup; }

namespace zem::domains::nutrition::service {

struct SharedState;
using net::RequestResult;
using Callback = net::http_client::Callback;

inline constexpr double timedRequestMs = 5000;
// The transport's own time-out of a timed request, set a little after the timer so that a reply
// that has not come is always answered by the timer.
inline constexpr double timedTransportSeconds = (timedRequestMs + 500) / 1000;
inline constexpr const char* readOnlyCode = "nutrition_read_only";

// Whose diary the screens show.
struct Subject {
  std::int64_t userId = 0;
  std::string kind;  // "self", "athlete" or "friend"; empty before the first setSubject
  bool isAthlete() const { return kind == "athlete"; }
};

struct SaveOptions {
  bool emptyReplace = false;  // the service may take an empty day in place of the stored one
  // The subject the day was edited for, when it may differ from the current one.
  std::optional<Subject> subject;
};

// Where a merge takes each value from: "personal" (the user's food) or "scanned".
struct MergeSources {
  std::string nameSource = "personal";
  std::string macrosSource = "personal";
  std::string catalogNameSource = "scanned";
};

// The image choices' answer also carries the entity reference they were listed for.
using ImageChoicesCallback = std::function<void(RequestResult result, Json reference)>;

class Service {
 public:
  explicit Service(const core::app_context::AppContext& context);
  virtual ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Days of the diary. A save, close, reopen or barcode merge succeeds only on the service's own
  // answer, a JSON object whose `ok` is not false; anything else fails with the reply's code, else
  // "save_failed" ("merge_failed" for the merge).
  virtual void loadToday(Callback callback);
  virtual void loadDate(const std::string& date, Callback callback);
  virtual void loadRevision(const std::string& date, Callback callback);
  virtual void saveDay(const Json& day, Callback callback, const SaveOptions& options = {});
  virtual void closeDay(const Json& day, Callback callback);
  virtual void reopenDay(const Json& day, Callback callback);

  // Past days and their edit sessions; an empty month asks for the current one.
  virtual void loadHistory(const std::string& month, Callback callback);
  virtual void deleteHistoryDay(const Json& day, Callback callback);
  virtual void startHistoryEdit(const std::string& date, const std::string& captchaProof, const std::string& ownerToken,
                        Callback callback);
  virtual void saveHistoryWorking(const Json& day, const std::string& ownerToken, Callback callback);
  virtual void commitHistoryEdit(const Json& day, const std::string& ownerToken, Callback callback);
  virtual void cancelHistoryEdit(const std::string& date, const std::string& ownerToken, Callback callback);
  virtual void captchaChallenge(Callback callback);
  virtual void captchaVerify(const std::string& challengeId, const std::string& choiceToken, Callback callback);

  // Foods.
  virtual void searchFoods(const std::string& query, Callback callback);
  // Answered with "network_timeout" after 5 s at the latest.
  virtual engine::RequestId lookupBarcode(const Json& code, Callback callback);
  virtual void searchSimilar(const Json& item, Callback callback);
  virtual void saveManualFood(const Json& item, Callback callback);
  virtual void mergeBarcodeFood(const Json& item, const Json& food, const MergeSources& sources, Callback callback);
  void loadCollectionRecipe(const Json& item, Callback callback);

  // Collections.
  void loadCollections(Callback callback);
  void setCollectionSubscription(const Json& collection, bool on, Callback callback);
  void loadCollectionItems(const Json& collection, Callback callback);

  // Body weight, energy settings and targets; every one is an athlete call.
  void loadNutritionSettings(const std::string& date, Callback callback);
  void saveNutritionWeight(const std::string& date, const Json& weightKg, const Json& revision, Callback callback);
  void calculateNutritionEnergy(const std::string& date, const Json& settings, Callback callback);
  void saveNutritionEnergy(const std::string& date, const Json& settings, const Json& revision, Callback callback);
  void saveNutritionTargets(const std::string& effectiveFrom, const Json& profile, const Json& revision,
                            const Json& targetRevision, Callback callback);

  void loadGraph(const std::string& start, const std::string& end, Callback callback);

  // Food images of the item's food or recipe; "image_not_editable" when it has none.
  void loadImageChoices(const Json& item, ImageChoicesCallback callback);
  void loadCollectionImageChoices(const Json& item, Callback callback);
  void updateImage(const Json& item, const Json& fields, Callback callback);
  void previewImage(const Json& item, const std::string& dataUrl, const Json& options, Callback callback);

  // The sign-in status as a connection probe; answered after 5 s at the latest.
  engine::RequestId checkBarcodeConnection(Callback callback);

  // A subject record {user_id, kind}; none makes the subject the user themself.
  void setSubject(const std::optional<Json>& subject);
  const Subject& subject() const;
  // Called with the access-loss code of an athlete call's reply, before its caller.
  void setAccessChanged(std::function<void(const std::string& code)> callback);

  virtual Json itemFromFood(const Json& food) const;

  std::string baseUrl;
  std::int64_t graphUserId = 0;  // the user of the nutrition chart; 0 for oneself

 private:
  // Outlives the service in the answers still on their way.
  std::shared_ptr<SharedState> shared_;
};

}  // namespace zem::domains::nutrition::service
