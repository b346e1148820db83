#pragma once
// One pick of a picture through the engine's asynchronous photo chooser: the photo library on a
// phone, a file chooser on the desktop. The camera is never used.
#include <functional>
#include <memory>
#include <string>

#include "engine/display.hpp"

namespace zem::ui::media::photo_picker {

// Where the chosen picture is copied, in the temporary directory.
inline constexpr const char* outputFile = "zem-selected-image.png";

// Exactly once: a display image not yet placed in any group, or no image and one of
// "file_picker_unavailable", "file_picker_cancelled" or "image_load_failed".
using Callback = std::function<void(std::shared_ptr<engine::Image> image, const std::string& error)>;

void select(Callback callback);

}  // namespace zem::ui::media::photo_picker
