#pragma once
// What a domain offers to sit in one of the trainer composition's three slots (coach console,
// nutrition, training). Each slot is a shell domain record; the nutrition and training slots add
// the operations through which the composition hands them the person being viewed. A domain
// swaps into its slot by its factory alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/json.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::trainer::domain_slots {

namespace shell = features::shell::domain;

// The attach context the composition hands each domain: the shell's, with its routes mapped to
// the domain's own, plus the report of lost access. The console's also opens subjects.
struct AttachContext : shell::AttachContext {
  // A request made for an athlete answered an access-loss code: the athlete context reloads.
  std::function<void(const std::string& code)> onTrainerAccessChanged;
  // Console only: shows that subject on the route (the charts when empty).
  std::function<void(const Json& userId, const std::string& appRoute)> openSubject;
};

// The composition's extras of an attach context handed to `attach`; none for a plain one.
inline const AttachContext* extras(const shell::AttachContext& context) {
  return dynamic_cast<const AttachContext*>(&context);
}

struct NutritionSlot : shell::Domain {
  std::function<void(std::int64_t userId)> setGraphUser;  // required
  std::function<void(const Json& subject)> setSubject;
};

struct TrainingSlot : shell::Domain {
  std::function<void(shell::LoadCallback)> prepareReference;               // required
  // Raises "invalid graph kind" for another kind; false when it already is the kind.
  std::function<bool(const std::string& kind, bool silent)> selectGraphKind;  // required
  std::function<std::string()> graphKind;                                    // required
  std::function<void(std::int64_t userId, const Json& graphPayload)> setGraphUser;  // required
  std::function<void(const Json& subject)> setSubject;
};

using TrainerSlotPtr = shell::DomainPtr;
using NutritionSlotPtr = std::shared_ptr<NutritionSlot>;
using TrainingSlotPtr = std::shared_ptr<TrainingSlot>;

}  // namespace zem::domains::trainer::domain_slots
