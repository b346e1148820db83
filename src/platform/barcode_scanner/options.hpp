#pragma once
// The records of a barcode scanning session: what the caller opens it with, what it hands to
// the caller's callbacks, and the control of one accepted live code.
#include <functional>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/platform/barcode/scan_result.hpp"
#include "src/platform/native_camera.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::platform::barcode_scanner {

// scanResult: the decoder's answer, or for a code the camera plug-in read itself its code and
// format with the source "zxing".
struct ScanRecord {
  barcode::scan_result::ScanResult result;
  std::optional<std::string> source;
};

// liveCodeControl: the handling of one accepted code ends with exactly one `done` (scanning goes
// on) or `close` (the session ends without a further callback).
struct LiveCodeControl {
  std::function<void()> done;
  std::function<void()> close;
  std::function<void(const native_camera::ScannerCard& card)> showCard;
  std::function<void(const std::string& text, const std::string& kind)> showStatus;
  std::function<void()> clearStatus;
  std::function<void(bool on)> loading;
};

// Adding a food by its code, or looking codes up one after another (a longer pause between
// readings).
enum class Mode { add, browse };

struct Options {
  Mode mode = Mode::add;
  engine::Group* parent = nullptr;  // required; the session draws on the top level
  ui::design::theme::ThemePtr theme;  // required
  std::string descriptionText;
  std::optional<std::string> alignText;     // default "Move and resize the photo to fit the barcode"
  std::optional<std::string> scanningText;  // default "Scanning…"
  std::optional<std::string> notFoundText;  // default "Barcode not found"
  std::optional<std::string> readErrorText; // none: a failed read shows the not-found text
  std::optional<std::string> cancelText;    // default "Cancel"
  std::optional<std::string> retakeText;    // default "Retake"
  std::optional<double> liveIntervalMs;     // default 250
  std::optional<double> liveContrastThreshold;  // default 8
  // Its presence switches live analysis on. The event is null for codes read on the photo road.
  std::function<void(const std::string& code, const LiveCodeControl& control, const ScanRecord& record,
                     const Json& cameraEvent)>
      onLiveCode;
  std::function<void(const std::string& code, const ScanRecord& record)> onResult;
  std::function<void()> onCancel;
  std::function<void(const std::string& reason)> onError;
};

}  // namespace zem::platform::barcode_scanner
