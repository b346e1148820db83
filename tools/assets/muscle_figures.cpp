#include "tools/assets/muscle_figures.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTransform>

#include <vector>

namespace zem::tools::assets::muscle_figures {

namespace {

// Design units: the canvas is 100 across and 200 down; the body's middle line is x = 50. Every
// shape is drawn for the limb on the viewer's left and mirrored onto the right.
constexpr double gridWidth = 100, gridHeight = 200;
// The app shows a figure up to about 170 wide on a phone and twice that on a tablet.
constexpr int figurePixels = 240;

const QColor body{160, 166, 173};
const QColor outline{88, 95, 104};
const QColor contour{128, 134, 142};
// Layers are pure red: the app turns their hue to the level's colour.
const QColor layerRed{255, 0, 0};

using Points = std::vector<QPointF>;

// A closed curve through the points (Catmull-Rom turned into cubic pieces), so a handful of
// points gives an organic outline.
QPainterPath smooth(const Points& points) {
  QPainterPath path(points.front());
  path.setFillRule(Qt::WindingFill);  // a tight bend may loop; the loop stays filled
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF& p0 = points[(i + n - 1) % n];
    const QPointF& p1 = points[i];
    const QPointF& p2 = points[(i + 1) % n];
    const QPointF& p3 = points[(i + 2) % n];
    path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
  }
  path.closeSubpath();
  return path;
}

QPainterPath mirrored(const QPainterPath& left) {
  return left.united(QTransform(-1, 0, 0, 1, gridWidth, 0).map(left)).simplified();
}

QPainterPath ellipse(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  return path;
}

QPainterPath silhouette() {
  QPainterPath left;
  const std::vector<Points> parts{
      {{50, 31}, {43, 31}, {33, 33.5}, {26.5, 36.5}, {24.5, 42}, {27.5, 50}, {32.5, 62}, {34.5, 76}, {33.5, 88},
       {31, 100}, {32, 108}, {50, 111}, {50, 70}},
      {{28, 36}, {22, 39.5}, {19, 50}, {18, 62}, {18.5, 72}, {25.5, 73.5}, {28.5, 62}, {30.5, 50}, {31, 41}},
      {{18.5, 69}, {14.5, 81}, {12.5, 95}, {13.5, 100.5}, {19, 100.5}, {23, 86}, {26.5, 72}},
      {{31, 99}, {30, 116}, {32, 134}, {34.5, 148}, {42, 151}, {47, 148}, {49, 130}, {50, 110}, {40, 105}},
      {{35, 145}, {33.5, 158}, {35.5, 172}, {37.5, 186}, {44, 186}, {46, 172}, {47.5, 158}, {47.5, 145}},
      {{38, 184}, {33.5, 192}, {38, 195}, {45.5, 194}, {45, 184}},
  };
  for (const Points& part : parts) left = left.united(smooth(part));
  left = left.united(ellipse({14.5, 106}, 4, 7));
  // Head and neck sit on the middle line, so they join the mirrored halves whole.
  QPainterPath neck;
  neck.addRect(QRectF(45, 22, 10, 10));
  return mirrored(left).united(ellipse({50, 15}, 8.5, 10.5).united(neck)).simplified();
}

struct Region {
  const char* file;
  const char* side;
  std::vector<int> muscles;  // ids of the reference's muscle list, all of one group
  Points shape;              // the viewer's left limb; mirrored onto the right
};

// Drawing order is list order: deep muscles come before the surface ones over them, so a loaded
// surface muscle covers its deep neighbour where both are coloured.
const std::vector<Region>& regions() {
  static const std::vector<Region> table{
      // Front: shoulders
      {"front_trapezius.png", "front", {6}, {{46, 27}, {46, 32}, {34, 34.5}, {40, 31}}},
      {"front_coracobrachialis.png", "front", {3}, {{29.5, 44}, {27.5, 48}, {26.5, 56}, {28.5, 57}, {30.5, 50}}},
      {"front_deltoid_lateral.png", "front", {1}, {{26, 37}, {22, 39}, {19.5, 46}, {21, 51}, {23, 46}, {24, 41}}},
      {"front_deltoid_anterior.png", "front", {2}, {{34, 35}, {28, 37}, {24, 41}, {23, 47}, {25, 50}, {29, 46}, {32, 40}}},
      // Front: chest, with the small pectoral under the upper part
      {"front_pectoralis_minor.png", "front", {19}, {{40, 38}, {34, 41}, {36, 47}, {41, 44}}},
      {"front_pectoralis_upper.png", "front", {16}, {{49, 36}, {36, 36}, {31.5, 41}, {33.5, 44}, {49, 42}}},
      {"front_pectoralis_mid.png", "front", {17}, {{49, 42}, {33.5, 44}, {31.5, 48}, {35, 52}, {49, 51}}},
      {"front_pectoralis_lower.png", "front", {18}, {{49, 51}, {35, 52}, {33.5, 55}, {38, 58}, {49, 57}}},
      // Front: the upper-back muscles seen from the front
      {"front_subscapularis.png", "front", {10}, {{31, 43}, {29.5, 46}, {30.5, 53}, {32, 50}}},
      {"front_serratus_anterior.png", "front", {12}, {{33.5, 56}, {31.5, 60}, {33.5, 66}, {36.5, 62.5}, {35.5, 58}}},
      // Front: abs, the deep ones first
      {"front_transverse_abdominis.png", "front", {30}, {{49, 82}, {40, 81}, {37.5, 91}, {43, 99}, {49, 100}}},
      {"front_internal_obliques.png", "front", {33}, {{40, 75}, {35.5, 79}, {36, 89}, {40.5, 92}, {42, 84}}},
      {"front_rectus_abdominis.png", "front", {31}, {{49, 58}, {42.5, 58}, {41.5, 70}, {42.5, 84}, {44.5, 96}, {49, 100}}},
      {"front_external_obliques.png", "front", {32}, {{41, 60}, {36.5, 62}, {34.5, 72}, {35.5, 86}, {40.5, 90}, {41.5, 74}}},
      // Front: the hip flexor under the groin
      {"front_iliopsoas.png", "front", {14}, {{44.5, 92}, {40.5, 96}, {41, 104}, {45, 108}, {47.5, 100}}},
      // Front: elbow flexors of the upper arm and the forearm
      {"front_brachialis.png", "front", {23}, {{20.5, 62}, {19.5, 70}, {23, 72.5}, {22.5, 66}}},
      {"front_biceps_long.png", "front", {21}, {{23, 50}, {20.5, 56}, {20.5, 66}, {23, 68}, {24.2, 58}}},
      {"front_biceps_short.png", "front", {20}, {{26, 50}, {24.6, 58}, {24.5, 67}, {27, 66}, {28.3, 56}}},
      {"front_pronator_teres.png", "front", {22}, {{25.5, 72}, {22.5, 75.5}, {21, 80.5}, {24.5, 77}}},
      {"front_brachioradialis.png", "front", {24}, {{19, 70}, {16, 78}, {14, 88}, {16, 89}, {19, 80}, {21.5, 73}}},
      {"front_forearm_flexors.png", "front", {26, 27}, {{21, 80.5}, {18, 88}, {16.5, 97}, {18.5, 98}, {21.2, 88}, {23.2, 80}}},
      {"front_flexor_carpi_ulnaris.png", "front", {25}, {{24.3, 77}, {22.3, 86}, {19.5, 98}, {21.3, 98}, {24.2, 86.5}, {25.8, 76}}},
      // Front: knee extensors, the deep one first
      {"front_vastus_intermedius.png", "front", {38}, {{40.8, 114}, {39.5, 127}, {41, 136}, {42.7, 127}, {42.6, 114}}},
      {"front_pectineus.png", "front", {35}, {{47, 108}, {43.5, 110}, {45, 118}, {49, 114}}},
      {"front_rectus_femoris.png", "front", {34}, {{41.5, 106}, {38.5, 116}, {38.5, 132}, {41.2, 140}, {44, 132}, {44, 116}}},
      {"front_vastus_lateralis.png", "front", {36}, {{33.5, 108}, {31.5, 118}, {33.2, 134}, {36, 144}, {38, 140}, {37, 124}, {36.2, 112}}},
      {"front_vastus_medialis.png", "front", {37}, {{46, 127}, {43.3, 136}, {43.3, 144}, {47, 146}, {48.6, 138}}},
      // Front: calves, seen at the inner side of the shin
      {"front_gastrocnemius.png", "front", {43}, {{46.2, 148.5}, {44.8, 153}, {45.8, 160}, {47.4, 153}}},
      {"front_soleus.png", "front", {44}, {{45.4, 161}, {44.2, 168}, {44.8, 177}, {46.2, 174}, {46.8, 165}}},
      // Back: shoulders
      {"back_deltoid_posterior.png", "back", {0}, {{33, 35}, {28, 37}, {24.2, 42}, {24.2, 48}, {28, 47}, {31, 42}}},
      {"back_deltoid_lateral.png", "back", {1}, {{26, 37}, {22, 39}, {19.5, 46}, {21, 51}, {23, 46}, {24, 41}}},
      // Back: upper back, the deep muscles under the trapezius first
      {"back_levator_scapulae.png", "back", {8}, {{45.5, 25.5}, {43.5, 28}, {41.5, 33}, {43.5, 33}, {46.3, 29}}},
      {"back_supraspinatus.png", "back", {7}, {{43, 36}, {37, 36.8}, {36, 39}, {43, 39.6}}},
      {"back_rhomboids.png", "back", {5}, {{48, 38}, {44.2, 38.5}, {43.2, 50}, {48, 54}}},
      {"back_trapezius.png", "back", {6}, {{50, 26}, {46, 27.5}, {44, 32}, {33.5, 34.8}, {40, 39.5}, {46, 50}, {50, 66}}},
      {"back_infraspinatus.png", "back", {4}, {{43, 41}, {36.5, 41}, {35.5, 47}, {40, 51.5}, {43, 49}}},
      {"back_teres_minor.png", "back", {11}, {{35.2, 43.8}, {32.2, 46}, {33, 49}, {35.8, 48}}},
      {"back_teres_major.png", "back", {9}, {{36, 48.5}, {32.3, 50.5}, {33.3, 54.2}, {38.5, 53}}},
      {"back_latissimus_dorsi.png", "back", {13}, {{44, 54}, {38.5, 54.5}, {32.6, 56.5}, {33.3, 66}, {36, 76}, {43.5, 80}, {47.6, 70}}},
      // Back: lower back
      {"back_erector_spinae.png", "back", {15}, {{49, 62}, {45.5, 64}, {44.5, 80}, {45.5, 96}, {49, 98}}},
      // Back: elbow extensors and the forearm's ulnar side
      {"back_triceps.png", "back", {28}, {{24.5, 48.5}, {20.5, 54}, {19.8, 66}, {22, 70.5}, {25.3, 66}, {27.3, 56}, {27.5, 50}}},
      {"back_anconeus.png", "back", {29}, {{21.5, 71.2}, {20.3, 75}, {23, 76.5}, {24.3, 72}}},
      {"back_flexor_carpi_ulnaris.png", "back", {25}, {{24.3, 77}, {22.3, 86}, {19.5, 98}, {21.3, 98}, {24.2, 86.5}, {25.8, 76}}},
      // Back: hip and knee flexors, the deep hamstring first
      {"back_semimembranosus.png", "back", {42}, {{47.6, 128}, {45.6, 132}, {45.6, 144}, {48, 146}, {49, 136}}},
      {"back_gluteus_maximus.png", "back", {39}, {{48, 96}, {40, 96.5}, {33.5, 102}, {32.5, 112}, {38, 120}, {48, 118}}},
      {"back_biceps_femoris.png", "back", {40}, {{34.5, 118}, {33.4, 128}, {35.2, 140}, {38.2, 146}, {40.2, 140}, {39.2, 128}, {38.2, 122}}},
      {"back_semitendinosus.png", "back", {41}, {{46, 120}, {41.5, 122}, {41.2, 136}, {42.2, 146}, {45, 146}, {46.8, 134}}},
      // Back: calves
      {"back_soleus.png", "back", {44}, {{37.2, 164}, {38.2, 178}, {41, 181}, {44, 181}, {46, 176}, {45.8, 166}, {41, 168}}},
      {"back_gastrocnemius.png", "back", {43},
       {{36.3, 148}, {35.2, 156}, {37.2, 166}, {41, 168.5}, {42.2, 160}, {43.2, 168}, {45.5, 168}, {47.2, 160}, {47.6, 150}}},
  };
  return table;
}

// Kept inside the figure, so no region shows beyond the body's outline.
QPainterPath shapeOf(const Region& region) {
  static const QPainterPath figure = silhouette();
  return mirrored(smooth(region.shape)).intersected(figure);
}

Drawing baseFigure(const std::string& side) {
  return [side](QPainter& painter, const QColor&) {
    const QPainterPath figure = silhouette();
    fill(painter, figure, body);
    // The regions' edges, faintly, so the bare figure reads as a body and a coloured layer sits
    // on the muscle the figure shows.
    for (const Region& region : regions())
      if (region.side == side) stroke(painter, shapeOf(region), contour, 0.35);
    if (side == "back") strokeLine(painter, {50, 30}, {50, 98}, contour, 0.35);
    stroke(painter, figure, outline, 0.9);
  };
}

catalog::Asset figureAsset(std::string file, const QColor& ink, Drawing draw) {
  return {folder + std::move(file), figurePixels, gridWidth, ink, std::move(draw), gridHeight};
}

}  // namespace

std::vector<catalog::Asset> assets() {
  std::vector<catalog::Asset> list{figureAsset("front_base.png", body, baseFigure("front")),
                                   figureAsset("back_base.png", body, baseFigure("back"))};
  for (const Region& region : regions()) {
    list.push_back(figureAsset(region.file, layerRed,
                               [&region](QPainter& painter, const QColor& ink) { fill(painter, shapeOf(region), ink); }));
  }
  return list;
}

std::string manifestJson() {
  QJsonArray layers;
  for (const Region& region : regions()) {
    QJsonArray indexes;
    for (int muscle : region.muscles) indexes.append(muscle);
    layers.append(QJsonObject{{"side", region.side}, {"file", region.file}, {"muscleIndexes", indexes}});
  }
  const QJsonObject manifest{
      {"bases", QJsonObject{{"front", "front_base.png"}, {"back", "back_base.png"}}},
      {"canvas", QJsonObject{{"width", gridWidth}, {"height", gridHeight}}},
      {"layers", layers},
  };
  return QJsonDocument(manifest).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace zem::tools::assets::muscle_figures
