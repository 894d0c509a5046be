// One drawing routine for the star chart, used alike for the window, the
// printer and the picture put on the clipboard: the sky inside the horizon
// circle, the grid, the Sun, the Moon with its lit part, the cardinal
// letters, the stars and the planets. It fills the hit list of what it drew
// in the canvas's pixels.
#pragma once

#include <vector>

#include "core/sky/chart_layout.h"
#include "platform/canvas.h"

namespace views {

struct StarChartPicture {
  const starchart::SkyChart* chart = nullptr;
  const std::vector<astro::SkyObject>* catalogue = nullptr;
  starchart::ChartLayout layout;
  bool inverted = false;
  bool grid = false;
  platform::Colour gridColour = platform::Rgb(240, 240, 240);
  double moonEarthRadii = 0.27249;  // MoonEarthRU
  int statusHeight = 0;             // room the status line takes at the bottom
};

// The colour of the Sun's disk.
inline constexpr platform::Colour kSunColour = platform::Rgb(255, 205, 0);

void DrawStarChart(platform::Canvas& dc, const StarChartPicture& p,
                   std::vector<starchart::Hit>& hits);

}  // namespace views
