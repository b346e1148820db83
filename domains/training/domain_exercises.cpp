// The `exercises` route of the training domain: its controller over the trainer transport, the
// route object that keeps the list's dialogs and draws its fixed filter header.
#include "domains/training/domain.hpp"
#include "domains/training/exercises/service.hpp"

namespace zem::domains::training::domain {

void Domain::wireExercises() {
  std::weak_ptr<Domain> weak = weak_from_this();
  exercisesRoute_ = exercises::screen_route::ExercisesRoute::create(
      exercises::controller::create(exercises::service::create(context_, transport_)), {.invalidate = [weak] {
        if (auto self = weak.lock()) self->redraw();
      }});
}

}  // namespace zem::domains::training::domain
