#include "tools/assets/exercise_pictures.hpp"

namespace zem::tools::assets::exercise_pictures {

namespace {

constexpr double grid = 24;

QPainterPath star() {
  return polyline({{12, 2.5}, {14.9, 8.6}, {21.5, 9.3}, {16.5, 13.8}, {17.9, 20.4}, {12, 17.1}, {6.1, 20.4},
                   {7.5, 13.8}, {2.5, 9.3}, {9.1, 8.6}},
                  true);
}

void starOn(QPainter& painter, const QColor& ink) { fill(painter, star(), ink); }
void starOff(QPainter& painter, const QColor& ink) { stroke(painter, star(), ink, 1.8); }

// A flexed arm: the biceps bulging over the forearm raised to the fist.
void flexedArm(QPainter& painter, const QColor& ink) {
  QPainterPath arm;
  arm.moveTo(3, 20);
  arm.cubicTo(6, 12, 10, 10, 14, 11);
  arm.cubicTo(16, 8, 15, 5, 13, 4);
  arm.lineTo(17, 3);
  arm.cubicTo(20, 6, 20, 11, 18, 14);
  arm.cubicTo(16, 19, 10, 21, 3, 20);
  fill(painter, arm, ink);
}

// Shoulders: two caps over a neck.
void shoulders(QPainter& painter, const QColor& ink) {
  dot(painter, {12, 6}, 3, ink);
  stroke(painter, polyline({{3, 18}, {4, 12}, {8, 10.5}, {16, 10.5}, {20, 12}, {21, 18}}), ink);
  dot(painter, {5.5, 12.5}, 2.4, ink);
  dot(painter, {18.5, 12.5}, 2.4, ink);
}

// A back: the torso narrowing to the waist with the spine down its middle.
void back(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{4, 4}, {20, 4}, {16, 20}, {8, 20}}, true), ink);
  strokeLine(painter, {12, 5}, {12, 19}, ink, 1.6);
}

// The lower back: the torso's low half with the spine.
void lowerBack(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{5, 6}, {19, 6}, {17, 20}, {7, 20}}, true), ink);
  strokeLine(painter, {12, 9}, {12, 19}, ink, 1.6);
  strokeLine(painter, {8, 13}, {16, 13}, ink, 1.4);
}

// A chest: two plates side by side.
void chest(QPainter& painter, const QColor& ink) {
  stroke(painter, roundedRect({3, 6, 8.5, 10}, 3.5), ink);
  stroke(painter, roundedRect({12.5, 6, 8.5, 10}, 3.5), ink);
}

// Arms: a bent arm outline.
void arms(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{4, 20}, {7, 11}, {13, 9}, {14, 4}, {18, 4}, {18, 11}, {12, 16}, {8, 20}}, true), ink);
}

// Abs: six blocks in two columns.
void press(QPainter& painter, const QColor& ink) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 2; ++column)
      fill(painter, roundedRect({6.5 + column * 6.0, 3.5 + row * 6.0, 5, 5}, 1.5), ink);
  }
}

// Legs: two legs from the hips down.
void legs(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{6, 3}, {18, 3}, {17, 21}, {13.5, 21}, {12, 9}, {10.5, 21}, {7, 21}}, true), ink);
}

// A calf: the lower leg with its bulge and the foot.
void calf(QPainter& painter, const QColor& ink) {
  QPainterPath leg;
  leg.moveTo(10, 3);
  leg.lineTo(14, 3);
  leg.cubicTo(18, 8, 17, 13, 14, 17);
  leg.lineTo(19, 20);
  leg.lineTo(19, 21.5);
  leg.lineTo(9, 21.5);
  leg.cubicTo(9, 15, 7, 9, 10, 3);
  stroke(painter, leg, ink, 1.8);
}

}  // namespace

std::vector<catalog::Asset> assets() {
  const std::string ui = "assets/domains/training/images/ui/";
  const QColor gold(214, 150, 30), grey(128, 136, 146), muscle(201, 84, 70);
  return {
      {ui + "star_on.png", 72, grid, gold, starOn},
      {ui + "star_off.png", 72, grid, grey, starOff},
      {ui + "btn_musc.png", 72, grid, muscle, flexedArm},
      {ui + "gr_shoulders.png", 72, grid, white, shoulders},
      {ui + "gr_back.png", 72, grid, white, back},
      {ui + "gr_chest.png", 72, grid, white, chest},
      {ui + "gr_arms.png", 72, grid, white, arms},
      {ui + "gr_press.png", 72, grid, white, press},
      {ui + "gr_legs.png", 72, grid, white, legs},
      {ui + "pic_shoulder.png", 60, grid, muscle, shoulders},
      {ui + "pic_upback.png", 60, grid, muscle, back},
      {ui + "pic_downback.png", 60, grid, muscle, lowerBack},
      {ui + "pic_chest.png", 60, grid, muscle, chest},
      {ui + "pic_armsfront.png", 60, grid, muscle, arms},
      {ui + "pic_armsback.png", 60, grid, muscle, arms},
      {ui + "pic_press.png", 60, grid, muscle, press},
      {ui + "pic_legsfront.png", 60, grid, muscle, legs},
      {ui + "pic_legsback.png", 60, grid, muscle, legs},
      {ui + "pic_calf.png", 60, grid, muscle, calf},
  };
}

}  // namespace zem::tools::assets::exercise_pictures
