#pragma once
// The Android camera plug-in's full-screen camera with scan mask, live analysis, product card,
// status line and busy indicator, and at most one camera session. Elsewhere, or without the
// plug-in, every operation answers that it is not available and never raises.
#include <functional>
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::platform::native_camera {

inline constexpr const char* kPluginName = "plugin.quillmereCamera";
inline constexpr const char* kEventName = "quillmereCamera";

struct Mask {
  std::optional<bool> enabled;  // on only when exactly true
  std::optional<double> widthShortRatio, widthRatio, heightShortRatio, dimAlpha;
};

struct Analysis {
  std::optional<bool> enabled;  // on only when exactly true
  std::optional<double> intervalMs, contrastThreshold;
};

// Handlers receive the whole cameraEvent (phase, path, code, format, error, message) last.
using PathHandler = std::function<void(const std::string& path, const Json& event)>;

struct CaptureOptions {
  std::string path;  // required: the output file in the temporary directory
  std::optional<std::string> mode;  // "capture" (default) or "scanner"
  std::string description;
  Mask mask;
  Analysis analysis;
  PathHandler onFrame;
  std::function<void(const std::string& code, const Json& event)> onDecoded;
  PathHandler onPaused;
  PathHandler onCaptured;
  std::function<void(const Json& event)> onCancel;
  std::function<void(const std::string& error, const Json& event)> onError;
};

struct CaptureAnswer {
  bool ok = false;
  std::string reason;  // when not ok
};

// scannerCard; a missing field travels as an empty text.
struct ScannerCard {
  std::optional<std::string> key, title, protein, fat, carb, kcal, mass;
  std::optional<std::string> barcode;  // default: the key
  std::optional<std::string> style;    // "found" (default), "missing", "warning" or "error"
  std::optional<std::string> labels;
};

bool isAvailable();
// Opens the camera; an open session is closed first.
CaptureAnswer capture(const CaptureOptions& options);
bool ackFrame();
bool showCard(const ScannerCard& card);
bool showStatus(const std::string& text, const std::string& kind = "info");
bool clearStatus();
bool showLoading(bool on = true);
bool pause();
bool resume();
bool takePicture();
// Closes the plug-in's camera whenever it is loaded, and drops the session without a callback.
void close();

bool hasSession();

// Drops the session without calling the plug-in; for a fresh runtime (tests).
void reset();

}  // namespace zem::platform::native_camera
