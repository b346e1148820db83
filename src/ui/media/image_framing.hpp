#pragma once
// The image editor's arithmetic: the dialog and crop-square sizes, how a picture is fitted into
// the square, its transform, and the steppers of the food form.
#include <string>

namespace zem::ui::media::image_framing {

// Below this the crop square would be useless, so low screens get at least this side.
inline constexpr double minimumCropSide = 64;

struct Dialog {
  double width = 0, height = 0;  // the panel
  double cropSide = 0;
};

// For a safe area; the food form leaves room for its steppers and switches under the square.
Dialog dialog(double safeWidth, double safeHeight, bool foodForm);

// The base scale that makes a picture cover the square.
double coverScale(double cropSide, double pictureWidth, double pictureHeight);

// Base scale b, zoom z, axis scales sx and sy, mirror factors fx and fy, rotation r in degrees
// and the centre's position in the square.
struct Transform {
  double base = 1, zoom = 1, scaleX = 1, scaleY = 1;
  double mirrorX = 1, mirrorY = 1;
  double rotation = 0;
  double x = 0, y = 0;
  double xScale() const { return base * zoom * scaleX * mirrorX; }
  double yScale() const { return base * zoom * scaleY * mirrorY; }
};

// Fitted afresh: covering base scale, everything else neutral and centred.
Transform fitted(double cropSide, double pictureWidth, double pictureHeight);

struct Stepper {
  const char* label;
  double step, minimum, maximum;
  bool degrees;  // shown as whole degrees, else as a percentage
};

inline constexpr Stepper stepperX{"X", 0.1, 0.3, 3, false};
inline constexpr Stepper stepperY{"Y", 0.1, 0.3, 3, false};
inline constexpr Stepper stepperXY{"XY", 0.1, 0.8, 3, false};
inline constexpr Stepper stepperRotation{"°", 15, -180, 180, true};

// One step in a direction (+1 or -1), held within the limits and free of float drift.
double stepped(const Stepper& stepper, double value, int direction);
// "100%" or "-15°".
std::string shown(const Stepper& stepper, double value);

// The zoom buttons of the other forms.
inline constexpr double minimumZoom = 1, maximumZoom = 4, zoomStep = 0.1;
double zoomed(double zoom, int direction);

}  // namespace zem::ui::media::image_framing
