#pragma once
// Where the star chart puts things on a device: the layout of the chart
// area, the projection of the sky onto it (zenith at the centre, altitude
// linear in the distance from it), the disks by magnitude, the lit part of
// the Moon, the hit list of the drawn objects and the texts shown for them.
// Device coordinates are integer pixels, y downwards.

#include <optional>
#include <string>
#include <vector>

#include "core/sky/sky_chart.h"

namespace starchart {

// Margin of the chart area at the left and the top of the device, pixels.
inline constexpr int kChartMargin = 20;

// What the layout depends on: the device area (the window's client area,
// or a printer's printable area), the controls taking room in it, zoom and
// pan, the device's horizontal resolution and the display switches.
struct LayoutInput {
  int width = 0;
  int height = 0;
  int scrollBarHeight = 0;  // height of a horizontal scroll bar (0 on a printer)
  int statusHeight = 0;     // of the status line (0 on a printer)
  double zoom = 1;          // 1 ... 11
  int panX = 0;             // scroll bar 601, -9000 ... 9000
  int panY = 0;             // scroll bar 602
  int resolutionX = 1024;   // the device's width in pixels (HORZRES)
  double pixelAspect = 1;   // 1 on a printer
  bool northDown = false;
};

struct ChartLayout {
  int halfW = 0;
  int halfH = 0;
  int cx = 0;
  int cy = 0;
  double sx = 0;          // pixels per degree, horizontal (after the pixel aspect)
  double sy = 0;          // vertical
  int maxJump = 0;        // the longest line the grid draws in one piece
  int pickThreshold = 0;  // squared pixel distance below which the mouse hits
  double pixelAspect = 1;
  bool northDown = false;
  int resolutionX = 1024;  // the device's width in pixels: disk sizes are fractions of it
  int r170 = 0;            // resolutionX div 170: the smallest Sun and Moon radius
  // Steps of the pan scroll bars.
  int lineStep = 0;
  int pageStep = 0;
};

ChartLayout ComputeLayout(const LayoutInput& in);

// The chart's epoch for the precession of the catalogue (decimal year),
// the month counted from January = 0.
double ChartEpoch(const astro::CalendarDate& date);

struct Pixel {
  int x = 0;
  int y = 0;
  bool operator==(const Pixel&) const = default;
};

// The pixel of a place of date (hours, degrees); none below the horizon.
// South is at the bottom, west at the right; north down turns the chart by
// 180 degrees.
std::optional<Pixel> ProjectToChart(const ChartLayout& layout, const SkyChart& chart,
                                    double raHours, double decDeg);

// The box of a star or planet disk of magnitude m at p: from (x - a, y - a)
// to (x + b, y + b), right and bottom exclusive; brighter objects larger.
struct DiskBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};
DiskBox StarDisk(const ChartLayout& layout, Pixel p, double magnitude);

// Radii in pixels of the Moon's and the Sun's disks, at least r170.
int MoonRadiusPixels(const ChartLayout& layout, const SkyChart& chart, double moonEarthRadii);
int SunRadiusPixels(const ChartLayout& layout, const SkyChart& chart);

// The lit part of the Moon drawn at `centre` with radius `radius` pixels:
// 2n points (n = trunc(50 sqrt radius)), the terminator (a half ellipse of
// semi-axes radius and radius (1 - 2 phase)) and the bright limb, turned
// towards the Sun (the bearing of the Sun from the Moon plus the direction
// of north on the chart where it can be found). Empty when radius < 1.
std::vector<Pixel> LitMoonPolygon(const ChartLayout& layout, const SkyChart& chart, Pixel centre,
                                  int radius);

// One drawn object: its pixel and its index (a catalogue record number, or
// kSunIndex, kMoonIndex, PlanetIndex(k)).
struct Hit {
  int x = 0;
  int y = 0;
  int index = 0;
};

// The object of the list nearest to (x, y) whose squared distance is below
// the threshold (the first of equal distances); kNoObject when none.
int NearestHit(const std::vector<Hit>& hits, int x, int y, int threshold);

// The status line's text for an object: name, designation and magnitude of
// a star ("Index=" and its record number for a star without a name); name,
// magnitude and apparent radius of the Sun and the Moon; name and magnitude
// of a planet. Empty for kNoObject or an unknown index.
std::string ObjectText(const SkyChart& chart, const std::vector<astro::SkyObject>& catalogue,
                       int index, double moonEarthRadii);

// The angular distance in degrees (0 ... 180) between two objects, both at
// the chart's epoch: catalogue stars precessed from 2000.0 to it, the
// chart's own objects as computed. None when an index names nothing.
std::optional<double> AngularDistanceDeg(const SkyChart& chart,
                                         const std::vector<astro::SkyObject>& catalogue, int from,
                                         int to);
// "Winkel=" and the distance.
std::string AngularDistanceText(double degrees);

// The catalogue stars of the chart: every record from the second on whose
// kind is a star, precessed from 2000.0 to the chart's epoch.
struct ChartStar {
  int index = 0;  // record number
  double raHours = 0;
  double decDeg = 0;
  double magnitude = 0;
};
std::vector<ChartStar> StarsOfDate(const SkyChart& chart,
                                   const std::vector<astro::SkyObject>& catalogue);

}  // namespace starchart
