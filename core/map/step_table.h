#pragma once

#include <array>

namespace worldmap {

// Sines and cosines of the sixteen quantised steps of a map layer.
// Step k (0..15) moves the latitude by a = (k - 7.4) * s and the longitude by
// 2a, s the layer's step size in degrees; the tables hold sin/cos of a (in
// radians) for latitude and of 2a for longitude, so that decoding a point
// costs four multiplications per coordinate and no trigonometry.
struct StepTable {
  double stepDeg = 0.0;
  std::array<double, 16> latSin{};
  std::array<double, 16> latCos{};
  std::array<double, 16> lonSin{};
  std::array<double, 16> lonCos{};
};

// Step sizes of the shipped layers, degrees.
inline constexpr double kFineStepDeg = 0.043951;
inline constexpr double kCoarseStepDeg = 0.3;

StepTable BuildStepTable(double stepDeg);

// Latitude and longitude offsets of step nibble k in degrees, computed in the
// same order as the map data converter so that positions agree bit for bit.
inline double LatStepDeg(int k, double s) { return (k - 7.4) * s; }
inline double LonStepDeg(int k, double s) { return (k - 7.4) * 2.0 * s; }

}  // namespace worldmap
