/*
 * Tabulates the sines and cosines of a layer's sixteen steps, which run unevenly from -7.4 to +7.6
 * times stepDeg in latitude.
 */
#include "core/map/step_table.h"

#include <cmath>
#include <numbers>

namespace worldmap {

StepTable BuildStepTable(double stepDeg) {
  StepTable t;
  t.stepDeg = stepDeg;
  for (int k = 0; k < 16; ++k) {
    const double a = (k - 7.4) * stepDeg * std::numbers::pi / 180.0;
    t.latSin[k] = std::sin(a);
    t.latCos[k] = std::cos(a);
    t.lonSin[k] = std::sin(2.0 * a);
    t.lonCos[k] = std::cos(2.0 * a);
  }
  return t;
}

}  // namespace worldmap
