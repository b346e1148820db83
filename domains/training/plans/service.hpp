#pragma once
// The client of "/training_plans_api.php": the user's plans with the ready templates and the plans
// catalogue, their save, a plan made from a template, a coach's own plans offered for copying into
// a coached athlete's and the copy itself, and the smart plan's meta, generation and save. Every
// call names its `action` and the language, goes through the trainer transport (so a coach's
// requests carry the athlete's cookie), and answers its callback once; a reply that succeeded but
// does not have the form its caller relies on fails with the call's payload code.
#include <cstdint>
#include <memory>
#include <string>

#include "domains/training/request_client.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::plans::service {

using request_client::Callback;
using request_client::RequestResult;

inline constexpr const char* path = "/training_plans_api.php";
inline constexpr const char* invalidPlansCode = "invalid_plans_payload";
inline constexpr const char* invalidSourceCode = "invalid_trainer_source_payload";
inline constexpr const char* invalidSmartMetaCode = "invalid_smart_meta_payload";
inline constexpr const char* invalidSmartCode = "invalid_smart_payload";

// The checks of the replies, for whoever reads them.
bool isPlansList(const Json& reply);
bool isTrainerSource(const Json& reply);
bool isSmartMeta(const Json& reply);
bool isSmartWeek(const Json& reply);

class PlansService {
 public:
  // The context must outlive the service.
  PlansService(core::app_context::AppContext& context, request_client::RequestClientPtr transport);

  void load(Callback callback);
  void applyReady(const std::string& templateKey, const std::string& level, const std::string& caption,
                  bool makeCurrent, const Json& configRev, Callback callback);
  // currentPlan is 1-based; the wire's `current_plan` is 0-based.
  void save(const Json& plans, std::int64_t currentPlan, const Json& configRev, Callback callback);
  void loadTrainerSource(Callback callback);
  void copyTrainerPlan(const std::string& sourceKey, const std::string& caption, bool makeCurrent,
                       const Json& configRev, Callback callback);
  void loadSmartMeta(Callback callback);
  // options: the smart options record; none sends an empty record.
  void generateSmart(const Json& options, Callback callback);
  void applySmart(const Json& lessons, const std::string& caption, bool makeCurrent, const Json& configRev,
                  Callback callback);

 private:
  void post(const char* action, Json fields, bool (*check)(const Json&), const char* invalidCode, Callback callback);

  core::app_context::AppContext& context_;
  request_client::RequestClientPtr transport_;
};

using PlansServicePtr = std::shared_ptr<PlansService>;

// `new` of the module; the plain request client when no transport is given.
PlansServicePtr create(core::app_context::AppContext& context, request_client::RequestClientPtr transport = nullptr);

}  // namespace zem::domains::training::plans::service
