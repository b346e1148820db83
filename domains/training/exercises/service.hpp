#pragma once
// The client of "/training_exercises_api.php": the subject's exercise catalogue with what the user
// keeps per exercise (favourite mark, working-weight range, repetition range, workouts of the
// current plan), the progress history of one exercise and its biomechanics vectors. Every call
// names its `action` and the language, goes through the given transport (the trainer transport
// adds the coached athlete's cookie) and answers its callback once; a reply that succeeded but has
// not the form of its action fails with "invalid_exercises_payload".
#include <memory>
#include <string>

#include "domains/training/request_client.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::exercises::service {

using request_client::Callback;
using request_client::RequestResult;

inline constexpr const char* path = "/training_exercises_api.php";
inline constexpr const char* invalidCode = "invalid_exercises_payload";

// What a reply of an action must hold besides `ok` true and a numeric `config_rev`.
enum class ReplyKind { list, history, groups, muscles };
bool passes(const Json& reply, ReplyKind kind);

class ExercisesService {
 public:
  // The context must outlive the service.
  ExercisesService(core::app_context::AppContext& context, request_client::RequestClientPtr transport);

  void load(Callback callback);
  void favorite(const std::string& key, bool on, const Json& revision, Callback callback);
  void update(const std::string& key, const std::string& stepKey, double repsMin, double repsMax, const Json& revision,
              Callback callback);
  // lessons: the 0-based workouts of the current plan that shall hold the exercise.
  void plan(const std::string& key, const Json& lessons, const Json& revision, Callback callback);
  void progress(const std::string& key, Callback callback);
  void saveProgress(const std::string& key, const Json& sessions, const Json& revision, Callback callback);
  void groups(const std::string& key, Callback callback);
  void saveGroups(const std::string& key, const Json& vector, const Json& revision, Callback callback);
  void muscles(const std::string& key, Callback callback);
  void saveMuscles(const std::string& key, const Json& vector, const Json& revision, Callback callback);

 private:
  void post(const char* action, Json fields, ReplyKind kind, Callback callback);

  core::app_context::AppContext& context_;
  request_client::RequestClientPtr transport_;
};

using ExercisesServicePtr = std::shared_ptr<ExercisesService>;

// `new` of the module; the plain request client when no transport is given.
ExercisesServicePtr create(core::app_context::AppContext& context, request_client::RequestClientPtr transport = nullptr);

}  // namespace zem::domains::training::exercises::service
