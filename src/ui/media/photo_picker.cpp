/*
 * Clears one fixed temporary file, asks the engine to fill it with a library photo, then loads it
 * and reports an image or an error name through the callback.
 */
#include "src/ui/media/photo_picker.hpp"

#include "engine/runtime.hpp"

namespace zem::ui::media::photo_picker {

void select(Callback callback) {
  auto& files = engine::runtime().files();
  auto output = files.pathFor(outputFile, engine::Dir::temporary);
  if (!output) {
    callback(nullptr, "file_picker_unavailable");
    return;
  }
  // A stale picture from an earlier pick must never pass for this one.
  if (files.exists(*output)) files.remove(*output);

  // Shared by every copy of the handler, so a second answer from the chooser is dropped and the
  // callback runs once.
  auto answered = std::make_shared<bool>(false);
  engine::PhotoRequest request{.source = engine::PhotoRequest::Source::library, .filename = outputFile,
                               .dir = engine::Dir::temporary};
  engine::runtime().native().choosePhoto(request, [callback, answered, path = *output](const engine::PhotoResult& result) {
    if (*answered) return;
    *answered = true;
    // Both must hold: a completed result without a file still counts as cancelled.
    if (!result.completed || !engine::runtime().files().exists(path)) {
      callback(nullptr, "file_picker_cancelled");
      return;
    }
    auto image = engine::Image::create(nullptr, outputFile, engine::Dir::temporary);
    if (!image) {
      callback(nullptr, "image_load_failed");
      return;
    }
    callback(image, {});
  });
}

}  // namespace zem::ui::media::photo_picker
